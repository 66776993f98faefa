/*
 * Builds small maps of towns and roads and checks the search for the cheapest route, the points
 * along a leg and the lookups of towns. Road joins two towns through numbered exits, and its last
 * number is the count of road points, which is also the cost of the leg. FindRoute leaves its
 * result in the global map, where BestRoute and GetBestTotal read it, so it has to run first, and
 * a later search replaces what an earlier one found.
 */
#include "WorldFixture.h"

namespace {

class Routes : public WorldTest {
protected:
    // The names along the best route, "A-B-D".
    static std::string BestRoute() {
        std::string s;
        for (int i = 0; i < g_WorldMap.GetBestLength(); ++i) {
            const WFTownItem *from = nullptr, *to = nullptr;
            int exit = -1;
            g_WorldMap.GetBestLeg(i, from, to, exit);
            // The first leg names both its ends, later ones only add where they lead. With no legs
            // the result is empty.
            if (i == 0) s = from->name;
            s += "-" + to->name;
        }
        return s;
    }
};

TEST_F(Routes, CheapestOfSeveralRoutes) {
    WFTownItem* a = Town("A", 0, 0);
    WFTownItem* b = Town("B", 10, 0);
    WFTownItem* c = Town("C", 0, 10);
    WFTownItem* d = Town("D", 10, 10);
    // A-B-D costs 5 + 1 = 6 and A-C-D 2 + 10 = 12, so taking the cheaper first leg would give the
    // wrong route.
    Road(a, 0, b, 0, 5);
    Road(b, 1, d, 0, 1);
    Road(a, 1, c, 0, 2);
    Road(c, 1, d, 1, 10);
    ASSERT_EQ(g_WorldMap.FindRoute(*a, *d), 1);
    EXPECT_EQ(BestRoute(), "A-B-D");
    EXPECT_EQ(g_WorldMap.GetBestTotal(), 6);
}

TEST_F(Routes, ReachingTheTargetDoesNotEndTheTownsOtherExits) {
    // X-T directly costs 100; through Y, on a later exit of X, it costs 2.
    WFTownItem* x = Town("X", 0, 0);
    WFTownItem* t = Town("T", 50, 0);
    WFTownItem* y = Town("Y", 25, 5);
    Road(x, 0, t, 0, 100);
    Road(x, 1, y, 0, 1);
    Road(y, 1, t, 1, 1);
    ASSERT_EQ(g_WorldMap.FindRoute(*x, *t), 1);
    EXPECT_EQ(BestRoute(), "X-Y-T");
    EXPECT_EQ(g_WorldMap.GetBestTotal(), 2);
}

TEST_F(Routes, EqualCostsKeepTheFirstFoundInExitOrder) {
    WFTownItem* a = Town("A", 0, 0);
    WFTownItem* b = Town("B", 10, 0);
    WFTownItem* c = Town("C", 0, 10);
    WFTownItem* d = Town("D", 10, 10);
    // Both routes cost 6. The road to C is added first but leaves by exit 2, so exit 1 toward B is
    // tried before it and wins the tie.
    Road(a, 2, c, 0, 3);
    Road(c, 1, d, 1, 3);
    Road(a, 1, b, 0, 3);
    Road(b, 1, d, 0, 3);
    ASSERT_EQ(g_WorldMap.FindRoute(*a, *d), 1);
    EXPECT_EQ(BestRoute(), "A-B-D");
}

TEST_F(Routes, RoadStoredOnTheFarSide) {
    WFTownItem* a = Town("A", 0, 0);
    WFTownItem* b = Town("B", 10, 0);
    Road(b, 2, a, 1, 4);  // stored at B, running from B toward A
    EXPECT_EQ(g_WorldMap.LegCost(*a, *b), 4);
    EXPECT_EQ(g_WorldMap.LegCost(*b, *a), 4);
    for (int k = 0; k < 4; ++k) {
        BPoint forward, backward;
        ASSERT_EQ(g_WorldMap.GetRoadPoint(*b, *a, k, forward), 1);
        // Points count from the town the walk starts at: with 4 points, number 0 from B is number
        // 3 from A.
        ASSERT_EQ(g_WorldMap.GetRoadPoint(*a, *b, 3 - k, backward), 1);
        EXPECT_EQ(forward.x, b->exits[2].routePoints[static_cast<size_t>(k)].x);
        EXPECT_EQ(backward.x, forward.x);
    }
    BPoint unchanged{7, 7};
    EXPECT_EQ(g_WorldMap.GetRoadPoint(*a, *b, 4, unchanged), 0);
    EXPECT_EQ(unchanged.x, 7);
}

TEST_F(Routes, ExitsToUnknownTownsAreSkipped) {
    WFTownItem* a = Town("A", 0, 0);
    WFTownItem* b = Town("B", 10, 0);
    a->SetExit(0, "nowhere", BPoint{5, 5});
    Road(a, 1, b, 0, 2);
    ASSERT_EQ(g_WorldMap.FindRoute(*a, *b), 1);
    EXPECT_EQ(BestRoute(), "A-B");
}

TEST_F(Routes, NoRouteToItselfOrToAnUnconnectedTown) {
    WFTownItem* a = Town("A", 0, 0);
    WFTownItem* b = Town("B", 10, 0);
    WFTownItem* lone = Town("lone", 50, 50);
    Road(a, 0, b, 0, 2);
    ASSERT_EQ(g_WorldMap.FindRoute(*a, *b), 1);
    // Run after a search that succeeded, to show that a refused one clears the old route.
    EXPECT_EQ(g_WorldMap.FindRoute(*a, *a), 0);
    EXPECT_EQ(g_WorldMap.GetBestLength(), 0);
    EXPECT_EQ(g_WorldMap.FindRoute(*a, *lone), 0);
}

TEST_F(Routes, AliasesNameTownsByteForByte) {
    WFTownItem* a = Town("소로스 평야", 0, 0);
    a->alias = "소로스평야";
    WFTownItem* b = Town("B", 10, 0);
    b->SetExit(0, "소로스평야", a->position);  // the road names A by its alias
    a->SetExit(1, "B", b->position);
    // Two points stored at A give the leg from B its cost of 2, though B's exit knows A only by
    // the alias.
    a->SetRoute(1, {{3, 0}, {6, 0}});
    EXPECT_EQ(g_WorldMap.FindTown("소로스평야"), a);
    EXPECT_EQ(g_WorldMap.GetTownIndex("B"), 1);
    EXPECT_EQ(g_WorldMap.GetTownIndex("b"), -1);
    EXPECT_EQ(g_WorldMap.HasTown(""), 0);
    EXPECT_EQ(g_WorldMap.LegCost(*b, *a), 2);
    ASSERT_EQ(g_WorldMap.FindRoute(*b, *a), 1);
}

TEST_F(Routes, FindTownNearIsWithinTheRootOf20) {
    Town("far", 100, 100);
    Town("A", 10, 10);
    // The squared distance must be below 20: (14, 11) gives 16 + 1 = 17 and is near, (14, 12)
    // gives 16 + 4 = 20 and is not.
    struct {
        BPoint point;
        int found;
    } cases[] = {{{14, 11}, 1}, {{14, 12}, 0}, {{6, 9}, 1}, {{10, 10}, 1}, {{10, 15}, 0}};
    for (const auto& c : cases) {
        BPoint p = c.point;
        std::string name = "?";
        EXPECT_EQ(g_WorldMap.FindTownNear(p, name), c.found) << c.point.x << "," << c.point.y;
        if (c.found) {
            // A hit moves the point onto the town; a miss leaves the name as it was.
            EXPECT_EQ(name, "A");
            EXPECT_EQ(p.x, 10);
        } else {
            EXPECT_EQ(name, "?");
        }
    }
}

TEST_F(Routes, BattlePlacesInListOrder) {
    Town("town", 0, 0);
    Town("place1", 1, 1)->battlePlace = 1;
    Town("other", 2, 2);
    Town("place2", 3, 3)->battlePlace = 1;
    EXPECT_EQ(g_WorldMap.CountBattlePlaces(), 2);
    // The index counts battle places only, so 1 is the second of them, although it is the fourth
    // town.
    EXPECT_EQ(g_WorldMap.GetBattlePlace(1)->name, "place2");
    EXPECT_EQ(g_WorldMap.GetBattlePlace(2), nullptr);
    EXPECT_EQ(g_WorldMap.FindTownAt(2, 2)->name, "other");
    EXPECT_EQ(g_WorldMap.FindTownAt(2, 3), nullptr);
}

}  // namespace
