// The range grid on small maps: where a squad can move and at what cost (terrain, zones of
// control), which hostile squads it reaches in melee, by volley and by bombardment, and the
// path traced back from a chosen cell.
#include <gtest/gtest.h>

#include "UnitFixtures.h"
#include "battle/ZKRange.h"

namespace {

// The reachable cells as text: 'R' reachable, 'E' a hostile squad, '.' neither.
std::string Reach(const ZKRange& r) {
    std::string out;
    for (int y = 0; y < r.Height(); ++y) {
        if (y) out += '/';
        for (int x = 0; x < r.Width(); ++x) out += r.HostileAt(x, y) ? 'E' : r.IsReachable(x, y) ? 'R' : '.';
    }
    return out;
}

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> rows(1);
    for (char c : s) {
        if (c == '/')
            rows.emplace_back();
        else
            rows.back() += c;
    }
    return rows;
}

}  // namespace

class RangeGrid : public UnitTest {
protected:
    // A one-fighter squad (25 points; a plain cell costs it 5) at `at`, enemy fighters where the
    // map text has 'E' (the cell itself plain).
    ZKParty* Setup(const std::string& map, BPoint at, const std::string& soldiers = "0........") {
        std::vector<std::string> rows = Split(map);
        std::vector<BPoint> enemies;
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] == 'E') {
                    rows[y][x] = '.';
                    enemies.push_back({static_cast<int>(x), static_cast<int>(y)});
                }
        UseMap(rows);
        ZKParty* p = Squad("플레이어1", 0, "p", at, soldiers);
        for (size_t i = 0; i < enemies.size(); ++i) Squad("적군", 1, "e" + std::to_string(i), enemies[i]);
        Begin();
        p->SetReady(1);
        range.Resize(field.Width(), field.Height());
        range.Compute(g_ObjectMng.FindSide("플레이어1"), p);
        return p;
    }
    ZKRange range;
};

TEST_F(RangeGrid, MoveRangeOnSmallMaps) {
    const struct {
        const char* map;
        BPoint at;
        const char* reach;
    } cases[] = {
        {".......", {0, 0}, "RRRRRR."},
        {".......", {3, 0}, "RRRRRRR"},
        {"...E...", {0, 0}, "RRRE..."},          // the cell beside the enemy costs double
        {"#......", {0, 0}, "R......"},           // the own cell costs more than the budget
        {"ff.....", {0, 0}, "RRRR..."},           // a forest costs 15
        {"..#....", {0, 0}, "RR....."},           // blocked tiles stop a walk
        {".E./.../.E.", {0, 1}, "RE./RRR/RE."},   // between two enemies: four times
        {"..../..../....", {3, 2}, "RRRR/RRRR/RRRR"},
    };
    for (const auto& c : cases) {
        g_ObjectMng.RemoveAllSides();
        Setup(c.map, c.at);
        EXPECT_EQ(Reach(range), c.reach) << c.map;
    }
}

TEST_F(RangeGrid, SpentPointsAndZonesOfControl) {
    Setup(".E./.../.E.", {0, 1});
    EXPECT_EQ(range.SpentAt(0, 1), 0);
    EXPECT_EQ(range.SpentAt(0, 0), 10);  // next to one enemy: twice
    EXPECT_EQ(range.SpentAt(1, 1), 20);  // next to two: four times
    EXPECT_EQ(range.SpentAt(2, 1), 25);
    EXPECT_EQ(range.RemainingAt(2, 1), 0);
    EXPECT_EQ(range.CellCost(range.squad, {1, 1}), 20);
    EXPECT_EQ(range.CellCost(range.squad, {2, 1}), 5);
}

TEST_F(RangeGrid, AFullCostBeyondTheLastPointsStillReachesTheCell) {
    // 5 points left arrive beside the enemy, where the cell costs 10: the cell is reached with
    // -5 and nothing lies beyond it.
    Setup("......E/.......", {0, 0});
    EXPECT_EQ(range.IsReachable(5, 0), 1);
    EXPECT_EQ(range.RemainingAt(5, 0), -5);
    EXPECT_EQ(range.SpentAt(5, 0), 30);
    EXPECT_EQ(range.IsReachable(5, 1), 0);
}

TEST_F(RangeGrid, FlyersCrossWhatOthersCannot) {
    Setup("..#....", {0, 0}, "7........");
    EXPECT_EQ(Reach(range), "RRRRRR.");
}

TEST_F(RangeGrid, AttackReachByKind) {
    const struct {
        const char* map;
        BPoint at;
        const char* soldiers;
        BPoint enemy;
        int melee, volley, bombard;
    } cases[] = {
        {"E......", {1, 0}, "4........", {0, 0}, 1, 0, 0},   // beside an archer: melee only
        {"......E", {3, 0}, "4........", {6, 0}, 0, 1, 0},
        {".......E", {3, 0}, "4........", {7, 0}, 0, 0, 0},  // out of volley range
        {".......E", {3, 0}, "5........", {7, 0}, 0, 0, 1},
        {"E......", {1, 0}, "5........", {0, 0}, 1, 0, 0},
        {"......E", {3, 0}, "0........", {6, 0}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        g_ObjectMng.RemoveAllSides();
        Setup(c.map, c.at, c.soldiers);
        EXPECT_EQ(range.InMeleeReach(c.enemy.x, c.enemy.y), c.melee) << c.map << " " << c.soldiers;
        EXPECT_EQ(range.InVolleyReach(c.enemy.x, c.enemy.y), c.volley) << c.map << " " << c.soldiers;
        EXPECT_EQ(range.InBombardReach(c.enemy.x, c.enemy.y), c.bombard) << c.map << " " << c.soldiers;
    }
}

TEST_F(RangeGrid, BlockedTilesStopMeleeUnlessTheSquadShootsOrFlies) {
    const struct {
        const char* map;
        BPoint at;
        const char* soldiers;
        const char* melee;
    } cases[] = {
        {".#../....", {2, 0}, "0........", "...M/..M."},
        {".#../....", {2, 0}, "4........", ".M.M/..M."},
        {".#../....", {1, 0}, "0........", "..../...."},  // standing on a blocked tile
        {".#../....", {1, 0}, "6........", "M.M./.M.."},
    };
    for (const auto& c : cases) {
        g_ObjectMng.RemoveAllSides();
        Setup(c.map, c.at, c.soldiers);
        std::string marks;
        for (int y = 0; y < range.Height(); ++y) {
            if (y) marks += '/';
            for (int x = 0; x < range.Width(); ++x) marks += range.InMeleeReach(x, y) ? 'M' : '.';
        }
        EXPECT_EQ(marks, c.melee) << c.map << " " << c.soldiers;
    }
}

TEST_F(RangeGrid, ASquadThatHasAttackedReachesNobody) {
    ZKParty* p = Setup("......E", {3, 0}, "4........");
    p->attacked = 1;
    range.Compute(g_ObjectMng.FindSide("플레이어1"), p);
    EXPECT_EQ(range.InVolleyReach(6, 0), 0);
    EXPECT_EQ(range.InMeleeReach(4, 0), 0);
    EXPECT_EQ(range.IsReachable(4, 0), 1);
}

TEST_F(RangeGrid, PathsLeadBackToTheOrigin) {
    Setup("..../..../....", {0, 0});
    BPoint target{2, 2};
    EXPECT_EQ(range.TracePath({0, 0}, target), 4);
    EXPECT_EQ(target.x, 0);
    EXPECT_EQ(target.y, 0);
    // Each step goes to the first neighbour, in the order x - 1, x + 1, y - 1, y + 1, that has
    // more points left: along the row first, then up the column.
    std::string path;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) path += range.IsOnPath(x, y) ? 'P' : '.';
    EXPECT_EQ(path, "P...P...PPP.");
}

TEST_F(RangeGrid, NoPathToACellOutOfReach) {
    Setup("........", {0, 0});
    BPoint target{7, 0};
    EXPECT_EQ(range.TracePath({0, 0}, target), -1);
    EXPECT_EQ(target.x, 7);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(range.IsOnPath(x, 0), 0) << x;
}

TEST_F(RangeGrid, HostileAirborneSquadsAreMarked) {
    UseMap({"...."});
    Squad("플레이어1", 0, "p", {0, 0});
    Squad("적군", 1, "g", {2, 0}, "67.......");
    Squad("중립", 3, "n", {3, 0});
    Begin();
    range.Resize(4, 1);
    range.MarkHostiles(g_ObjectMng.FindSide("플레이어1"));
    EXPECT_EQ(range.HostileAt(2, 0), 1);
    EXPECT_EQ(range.HostileAirborneAt(2, 0), 1);
    EXPECT_EQ(range.HostileAt(3, 0), 0);  // neutrals are nobody's enemy
    range.ClearHostiles();
    EXPECT_EQ(range.HostileAt(2, 0), 0);
}

TEST_F(RangeGrid, EverythingOffTheMapAnswersZero) {
    Setup("...", {1, 0});
    for (const BPoint p : {BPoint{-1, 0}, BPoint{3, 0}, BPoint{0, -1}, BPoint{0, 1}, BPoint{100000, 5}}) {
        EXPECT_EQ(range.IsReachable(p.x, p.y), 0);
        EXPECT_EQ(range.InMeleeReach(p.x, p.y), 0);
        EXPECT_EQ(range.SpentAt(p.x, p.y), 0);
        EXPECT_EQ(range.HostileAt(p.x, p.y), 0);
        EXPECT_EQ(range.MoveKindAt(p), 0);
    }
    range.Resize(0, 0);
    EXPECT_EQ(range.IsReachable(0, 0), 0);
    BPoint t{0, 0};
    EXPECT_EQ(range.TracePath({0, 0}, t), -1);
}
