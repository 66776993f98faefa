// The quarter-view camera: world area, scroll limits, cell picking and the glide.
#include <gtest/gtest.h>

#include "battle/BQTCamera.h"
#include "battle/ZKMapInfo.h"
#include "world/WFGameMng.h"

namespace {

// Checks how the quarter-view camera turns cells into world and screen pixels and back, and how
// its view moves. CameraOn sizes the caller's map and sets up a view of 640 by 480 on it. A cell's
// box is 136 by 68 pixels and is given by its top left corner, so its centre lies 68 right and 34
// down, an offset used throughout. Scroll moves the view at once and ends a glide, while CenterOn
// only starts one, which each Update then carries on.
BQTCamera CameraOn(ZKMapInfo& map, int w, int h) {
    map.Create(w, h);
    BQTCamera cam;
    cam.SetUp(BSize{640, 480}, &map);
    return cam;
}

}  // namespace

// The width follows the longer side and the height the sum of both: 136 * 10 + 480 = 1840 and 34 *
// 20 + 240 = 920. The origin is half the width across and 120 down; the box of cell (0, 0) starts
// 68 to the left of it, at 852.
TEST(QTCamera, WorldAreaFromTheMapSize) {
    ZKMapInfo map;
    BQTCamera cam = CameraOn(map, 10, 10);
    EXPECT_EQ(cam.worldWidth, 1840);
    EXPECT_EQ(cam.originX, 920);
    EXPECT_EQ(cam.worldHeight, 920);
    EXPECT_EQ(cam.originY, 120);
    EXPECT_EQ(cam.CellToWorld({0, 0}).x, 852);
    EXPECT_EQ(cam.CellToWorld({0, 0}).y, 120);
    cam = CameraOn(map, 20, 12);
    EXPECT_EQ(cam.worldWidth, 3200);
    EXPECT_EQ(cam.worldHeight, 34 * 32 + 240);
    cam = CameraOn(map, 5, 9);  // the longer side counts, whichever it is
    EXPECT_EQ(cam.worldWidth, 136 * 9 + 480);
}

TEST(QTCamera, ScrollStaysInsideTheWorld) {
    ZKMapInfo map;
    BQTCamera cam = CameraOn(map, 10, 10);
    cam.Scroll(-50, -50);
    EXPECT_EQ(cam.scrollX, 0);
    EXPECT_EQ(cam.scrollY, 0);
    cam.Scroll(100, 30);
    EXPECT_EQ(cam.scrollX, 100);
    EXPECT_EQ(cam.scrollY, 30);
    cam.Scroll(100000, 100000);
    // The scroll ends at world size less view size, here 1200 and 440.
    EXPECT_EQ(cam.scrollX, 1840 - 640);
    EXPECT_EQ(cam.scrollY, 920 - 480);
    // A world smaller than the view does not scroll at all.
    BQTCamera small = CameraOn(map, 1, 1);
    small.Scroll(35, 35);
    EXPECT_EQ(small.scrollX, 0);
    EXPECT_EQ(small.scrollY, 0);
    EXPECT_EQ(small.CellToScreen({0, 0}).x, small.CellToWorld({0, 0}).x);
}

// World is screen plus scroll: (3, 4) with a scroll of (70, 45) is (73, 49). The scroll is well
// inside the limits, so it is not cut.
TEST(QTCamera, ScreenAndWorldDifferByTheScroll) {
    ZKMapInfo map;
    BQTCamera cam = CameraOn(map, 10, 10);
    cam.Scroll(70, 45);
    const BPoint w = cam.ScreenToWorld({3, 4});
    EXPECT_EQ(w.x, 73);
    EXPECT_EQ(w.y, 49);
    const BPoint s = cam.WorldToScreen(w);
    EXPECT_EQ(s.x, 3);
    EXPECT_EQ(s.y, 4);
    const BPoint c = cam.CellToScreen({2, 1});
    EXPECT_EQ(c.x, cam.CellToWorld({2, 1}).x - 70);
    EXPECT_EQ(c.y, cam.CellToWorld({2, 1}).y - 45);
}

TEST(QTCamera, TileCentreAndInsidePointsPickTheirCell) {
    ZKMapInfo map;
    for (BPoint scroll : {BPoint{0, 0}, BPoint{333, 77}}) {
        BQTCamera cam = CameraOn(map, 8, 6);
        cam.Scroll(scroll.x, scroll.y);
        // The range takes in a ring of cells around the map. Cells at -1 must come back as -1;
        // rounding toward zero would merge them with cell 0.
        for (int y = -1; y <= 6; ++y)
            for (int x = -1; x <= 8; ++x) {
                const BPoint box = cam.CellToScreen({x, y});
                const BPoint centre = cam.ScreenToCell({box.x + 68, box.y + 34});
                EXPECT_EQ(centre.x, x) << x << "," << y;
                EXPECT_EQ(centre.y, y) << x << "," << y;
                // Points well inside the diamond, toward each of its corners.
                const BPoint inside[] = {{box.x + 68, box.y + 4}, {box.x + 68, box.y + 64}, {box.x + 8, box.y + 34},
                                         {box.x + 128, box.y + 34}, {box.x + 40, box.y + 25}, {box.x + 100, box.y + 45}};
                // Each point keeps within the diamond, where the distance from the centre as a
                // share of 68 across plus a share of 34 down is below 1. For (40, 25) that is
                // 28/68 + 9/34, about 0.68.
                for (BPoint p : inside) {
                    const BPoint c = cam.ScreenToCell(p);
                    EXPECT_EQ(c.x, x) << x << "," << y << " at " << p.x - box.x << "," << p.y - box.y;
                    EXPECT_EQ(c.y, y) << x << "," << y << " at " << p.x - box.x << "," << p.y - box.y;
                }
            }
    }
}

// Two different coordinates, so a swap of x and y would show.
TEST(QTCamera, CellCentreOfThreeFive) {
    ZKMapInfo map;
    BQTCamera cam = CameraOn(map, 10, 10);
    const BPoint box = cam.CellToScreen({3, 5});
    const BPoint c = cam.ScreenToCell({box.x + 68, box.y + 34});
    EXPECT_EQ(c.x, 3);
    EXPECT_EQ(c.y, 5);
}

TEST(QTCamera, PointsBeyondTheEdgesPickCellsOutsideTheMap) {
    ZKMapInfo map;
    BQTCamera cam = CameraOn(map, 4, 4);
    // Just past the top corner of cell (0, 0): above the map.
    const BPoint top = cam.CellToScreen({0, 0});
    // Cells outside are reported as they are and not pulled back onto the map, so a caller has to
    // check the range itself.
    const BPoint above = cam.ScreenToCell({top.x + 68, top.y - 4});
    EXPECT_TRUE(above.x < 0 || above.y < 0) << above.x << "," << above.y;
    // Just right of the right corner of cell (3, 0): beyond x.
    const BPoint right = cam.CellToScreen({3, 0});
    const BPoint past = cam.ScreenToCell({right.x + 136 + 4, right.y + 34});
    EXPECT_GE(past.x, 4);
    // The bottom corner of cell (3, 3) and just below it.
    const BPoint last = cam.CellToScreen({3, 3});
    // The box is 68 high, so 64 is still four pixels inside the bottom corner and 72 is four
    // pixels past it.
    const BPoint in = cam.ScreenToCell({last.x + 68, last.y + 64});
    EXPECT_EQ(in.x, 3);
    EXPECT_EQ(in.y, 3);
    const BPoint below = cam.ScreenToCell({last.x + 68, last.y + 72});
    EXPECT_TRUE(below.x > 3 || below.y > 3);
}

// The view has to move up from w.y - 6 to w.y - 206. The steps shrink on the way: the first update
// covers 128 of the 200 pixels, the second 24, the last two 1 each. The cell lies far from the
// world's edges, so no limit interferes.
TEST(QTCamera, GlideOfTwoHundredPixels) {
    ZKMapInfo map;
    BQTCamera cam = CameraOn(map, 40, 40);
    const BPoint cell{20, 20};
    const BPoint w = cam.CellToWorld(cell);
    // The cell's centre 200 pixels above the screen centre.
    cam.scrollX = w.x + 68 - 320;
    cam.scrollY = w.y + 34 - 40;
    cam.CenterOn(cell);
    EXPECT_EQ(cam.gliding, 1);
    EXPECT_EQ(cam.glideTotal, 200);
    const int expected[] = {72, 48, 32, 27, 22, 18, 14, 11, 8, 6, 4, 2, 1, 0};
    for (int left : expected) {
        cam.Update();
        EXPECT_EQ(cam.glideLeft, left);
        // Whatever is left of the glide is the distance between the scroll and its goal.
        EXPECT_EQ(cam.scrollY, w.y + 34 - 240 + left);
    }
    const BPoint centre = cam.CellToScreen(cell);
    EXPECT_EQ(centre.x + 68, 320);
    EXPECT_EQ(centre.y + 34, 240);
    cam.Update();  // stays there, still gliding until the next scroll
    EXPECT_EQ(cam.gliding, 1);
    EXPECT_EQ(cam.CellToScreen(cell).y + 34, 240);
}

TEST(QTCamera, GlideIsClampedAndScrollEndsIt) {
    ZKMapInfo map;
    BQTCamera cam = CameraOn(map, 10, 10);
    // Centring it would need a scrollY of 120 + 34 - 240 = -86, which is held at 0.
    cam.CenterOn({0, 0});  // the top corner cannot reach the centre
    for (int i = 0; i < 30; ++i) cam.Update();
    EXPECT_EQ(cam.scrollY, 0);
    cam.Scroll(0, 0);
    cam.CenterOn({9, 9});
    cam.Update();
    const BPoint during{cam.scrollX, cam.scrollY};
    // A scroll of nothing still ends the glide, so the next Update leaves the view where the first
    // one put it.
    cam.Scroll(0, 0);
    EXPECT_EQ(cam.gliding, 0);
    cam.Update();
    EXPECT_EQ(cam.scrollX, during.x);
    EXPECT_EQ(cam.scrollY, during.y);
}

// The cell is already in the middle, so the distance is 0, and Update has to cope with that total
// without moving the view.
TEST(QTCamera, GlideOfNoDistanceDoesNothing) {
    ZKMapInfo map;
    BQTCamera cam = CameraOn(map, 40, 40);
    const BPoint w = cam.CellToWorld({10, 10});
    cam.scrollX = w.x + 68 - 320;
    cam.scrollY = w.y + 34 - 240;
    cam.CenterOn({10, 10});
    EXPECT_EQ(cam.glideTotal, 0);
    cam.Update();
    EXPECT_EQ(cam.scrollX, w.x + 68 - 320);
}

// Names beginning with 레이반 or Layban pass with more text behind them; the others must match whole,
// so Frank2 and a trailing space fail.
TEST(QTCamera, HeroNames) {
    for (const char* n : {"레이반", "레이반2", "Layban", "Laybanx", "아네스", "로슈", "프랭크", "세르지오", "Anness", "Rossue", "Frank", "Sergio"})
        EXPECT_TRUE(BQTCamera::IsHeroName(n)) << n;
    for (const char* n : {"레이", "Frank2", "Sergi", "", "아네스 "}) EXPECT_FALSE(BQTCamera::IsHeroName(n)) << n;
}

TEST(QTCamera, CenterOnUnitOnlyInABattle) {
    ZKMapInfo map;
    BQTCamera cam = CameraOn(map, 20, 20);
    const BQTCameraUnits saved = g_CameraUnits;
    // Static, so the lambdas below can write to it without a capture.
    static std::string asked;
    g_CameraUnits.squadLedBy = [](const std::string& name, BPoint& cell) {
        if (name != "카를") return 0;
        cell = {15, 15};
        return 1;
    };
    g_CameraUnits.firstSquadOfSide = [](const std::string& side, BPoint& cell) {
        asked = side;
        cell = {2, 2};
        return 1;
    };
    g_CameraUnits.firstSquadHostileTo = [](const std::string& side, BPoint& cell) {
        asked = "hostile " + side;
        cell = {18, 1};
        return 1;
    };
    const int state = g_WorldGame.state;
    g_WorldGame.state = WFGameMng::kOnRoad;
    cam.CenterOnUnit("카를");
    EXPECT_EQ(cam.gliding, 0);

    g_WorldGame.state = WFGameMng::kInBattle;
    struct Case {
        const char* name;
        BPoint cell;
        const char* asked;
    } cases[] = {{"카를", {15, 15}, ""}, {"로슈", {2, 2}, "플레이어1"}, {"도적", {18, 1}, "hostile 플레이어1"}};
    for (const Case& c : cases) {
        asked.clear();
        // Ends the glide of the case before, so the flag checked next can only come from this
        // call.
        cam.Scroll(-10000, -10000);
        cam.CenterOnUnit(c.name);
        EXPECT_EQ(cam.gliding, 1) << c.name;
        const BPoint s = cam.CellToScreen(c.cell);
        // The target is kept in world pixels: scroll plus screen position plus half a box.
        EXPECT_EQ(cam.glideTargetX, cam.scrollX + s.x + 68) << c.name;
        EXPECT_EQ(cam.glideTargetY, cam.scrollY + s.y + 34) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
    }
    // With no hook to ask, the call starts no glide.
    g_CameraUnits.firstSquadHostileTo = nullptr;
    cam.Scroll(0, 0);
    cam.CenterOnUnit("도적");
    EXPECT_EQ(cam.gliding, 0);
    // The game state and the hooks are global, so both are put back for the tests that follow.
    g_WorldGame.state = state;
    g_CameraUnits = saved;
}
