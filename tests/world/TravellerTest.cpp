/*
 * Walks a traveller over small road networks and compares the tiles it passes with the stored road
 * points. Towns and roads come first, then Init puts the walker in a town, GoTo chooses the way
 * and sets facing, and Update takes one step at a time until moving drops to 0. Towns and road
 * points are given in tiles, while walker.position counts three units to a tile. placeState is 1
 * on a road, 0 on arrival at a town and 2 once inside it. GoTo may be called again halfway along a
 * road.
 */
#include "WorldFixture.h"

namespace {

class Traveller : public WorldTest {
protected:
    WFObject walker;

    BPoint Tile() const { return walker.GetTile(); }
    static BPoint Point(const WFTownItem* t, int exit, int k) { return t->exits[exit].routePoints[static_cast<size_t>(k)]; }
    // Updates until the walk ends; the tiles passed, at most limit steps.
    std::vector<BPoint> WalkToEnd(int limit = 1000) {
        std::vector<BPoint> tiles;
        // The last Update clears moving without a change of place, so a finished walk holds one
        // tile more than the points and towns passed: 3 points and a town give 5.
        while (walker.moving && limit-- > 0) {
            walker.Update();
            tiles.push_back(Tile());
        }
        return tiles;
    }
    static bool Same(BPoint a, BPoint b) { return a.x == b.x && a.y == b.y; }
};

TEST_F(Traveller, WalksTheRoadAndLandsExactlyOnTheEndTown) {
    WFTownItem* a = Town("A", 0, 0);
    WFTownItem* b = Town("B", 10, 0);
    Road(a, 0, b, 0, 3);
    ASSERT_EQ(walker.Init("hero", "A", 0), 1);
    walker.GoTo("B");
    ASSERT_EQ(walker.moving, 1);
    EXPECT_EQ(walker.facing, 3);
    for (int k = 0; k < 3; ++k) {
        walker.Update();
        EXPECT_TRUE(Same(Tile(), Point(a, 0, k))) << k;
        EXPECT_EQ(walker.placeState, 1);
    }
    walker.Update();
    EXPECT_EQ(walker.position.x, 30);
    EXPECT_EQ(walker.position.y, 0);
    EXPECT_EQ(walker.moving, 1);
    walker.Update();
    EXPECT_EQ(walker.moving, 0);
    EXPECT_EQ(walker.placeState, 0);
    EXPECT_EQ(walker.GetTownName(), "B");
    EXPECT_EQ(walker.position.x, 30);
}

TEST_F(Traveller, RoadStoredOnTheNeighbourIsWalkedBackwards) {
    WFTownItem* a = Town("A", 0, 0);
    WFTownItem* b = Town("B", 10, 0);
    Road(b, 0, a, 0, 4);
    walker.Init("hero", "A", 0);
    walker.GoTo("B");
    const std::vector<BPoint> tiles = WalkToEnd();
    ASSERT_EQ(tiles.size(), 6u);
    // The points are stored on B's side, so a walker leaving A meets them in the order 3, 2, 1, 0.
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Same(tiles[static_cast<size_t>(k)], Point(b, 0, 3 - k))) << k;
    EXPECT_TRUE(Same(tiles[4], b->position));
}

TEST_F(Traveller, PassesThroughTownsLegByLeg) {
    WFTownItem* a = Town("A", 0, 0);
    WFTownItem* b = Town("B", 10, 0);
    WFTownItem* c = Town("C", 20, 0);
    Road(a, 0, b, 0, 2);
    Road(b, 1, c, 0, 2);
    walker.Init("hero", "A", 0);
    walker.GoTo("C");
    const std::vector<BPoint> tiles = WalkToEnd();
    // 2 points, B, 2 points, C, and the arrival step.
    ASSERT_EQ(tiles.size(), 7u);
    // A town on the way costs one step, like a road point; the next leg starts right after it.
    EXPECT_TRUE(Same(tiles[2], b->position));
    EXPECT_TRUE(Same(tiles[3], Point(b, 1, 0)));
    EXPECT_TRUE(Same(tiles[5], c->position));
    EXPECT_EQ(walker.GetTownName(), "C");
}

TEST_F(Traveller, TurningBackStepsBackAtOnce) {
    WFTownItem* a = Town("A", 0, 0);
    WFTownItem* b = Town("B", 10, 0);
    Road(a, 0, b, 0, 5);
    // From each place on the road: after s steps the traveller stands on point s - 1.
    for (int s = 1; s <= 5; ++s) {
        walker = WFObject();
        walker.Init("hero", "A", 0);
        walker.GoTo("B");
        for (int i = 0; i < s; ++i) walker.Update();
        ASSERT_TRUE(Same(Tile(), Point(a, 0, s - 1)));
        walker.GoTo("A");
        const std::vector<BPoint> tiles = WalkToEnd();
        // For s = 3 the walker turns on point 2 and passes points 1 and 0, A, and the arrival
        // step: 4 tiles. For s = 1 its first step is A itself.
        ASSERT_EQ(tiles.size(), static_cast<size_t>(s + 1)) << s;
        for (int k = 0; k < s - 1; ++k) EXPECT_TRUE(Same(tiles[static_cast<size_t>(k)], Point(a, 0, s - 2 - k))) << s;
        EXPECT_TRUE(Same(tiles[static_cast<size_t>(s - 1)], a->position));
        EXPECT_EQ(walker.GetTownName(), "A");
    }
}

TEST_F(Traveller, TowardAnEndOfItsRoadItWalksThatRoadNeverADetour) {
    WFTownItem* x = Town("X", 0, 0);
    WFTownItem* t = Town("T", 200, 0);
    Road(x, 0, t, 0, 100);
    walker.Init("hero", "X", 0);
    walker.GoTo("T");
    for (int i = 0; i < 10; ++i) walker.Update();
    // Now a cheap way round through Y opens.
    WFTownItem* y = Town("Y", 100, 50);
    // Laid after the walker set out; otherwise the first GoTo would have taken the two points
    // through Y instead of the long road.
    Road(x, 1, y, 0, 1);
    Road(y, 1, t, 1, 1);
    const WFObject onRoad = walker;

    walker.GoTo("T");
    std::vector<BPoint> tiles = WalkToEnd();
    // From point 9 there remain points 10 to 99, which are 90 steps, then T and the arrival step.
    // The way back below is points 8 to 0, X and arrival: 11.
    ASSERT_EQ(tiles.size(), 92u);
    EXPECT_TRUE(Same(tiles[89], Point(x, 0, 99)));
    EXPECT_TRUE(Same(tiles[90], t->position));
    EXPECT_EQ(walker.GetTownName(), "T");

    walker = onRoad;
    walker.GoTo("X");
    tiles = WalkToEnd();
    ASSERT_EQ(tiles.size(), 11u);
    EXPECT_TRUE(Same(tiles[0], Point(x, 0, 8)));
    EXPECT_TRUE(Same(tiles[9], x->position));
    EXPECT_EQ(walker.GetTownName(), "X");
}

TEST_F(Traveller, OnARoadItTurnsBackWhenTheWayBehindIsCheaper) {
    WFTownItem* f = Town("F", 0, 0);
    WFTownItem* t = Town("T", 100, 0);
    WFTownItem* behind = Town("D", -50, 0);
    WFTownItem* ahead = Town("E", 150, 0);
    Road(f, 0, t, 0, 10);
    Road(f, 1, behind, 0, 2);
    Road(t, 1, ahead, 0, 3);
    // After 5 steps the walker stands on point 4, so the next is 3 or 5. Toward D the sums are 16
    // ahead against 7 back, toward E 7 ahead against 18 back.
    struct {
        const char* dest;
        int expectedPoint;  // the next point of F-T's road
    } cases[] = {
        {"D", 3},  // 10 - 5 + 12 - 1 > 5 + 2: back
        {"E", 5},  // 10 - 5 + 3 - 1 < 5 + 13: ahead
    };
    for (const auto& c : cases) {
        walker = WFObject();
        walker.Init("hero", "F", 0);
        walker.GoTo("T");
        for (int i = 0; i < 5; ++i) walker.Update();
        walker.GoTo(c.dest);
        EXPECT_EQ(walker.legIndex, -1);
        walker.Update();
        EXPECT_TRUE(Same(Tile(), Point(f, 0, c.expectedPoint))) << c.dest;
        WalkToEnd();
        EXPECT_EQ(walker.GetTownName(), c.dest);
    }
}

TEST_F(Traveller, EqualCostsBothWaysGoOn) {
    WFTownItem* f = Town("F", 0, 0);
    WFTownItem* t = Town("T", 100, 0);
    WFTownItem* d = Town("D", 50, 80);
    Road(f, 0, t, 0, 10);
    walker.Init("hero", "F", 0);
    walker.GoTo("T");
    for (int i = 0; i < 5; ++i) walker.Update();
    // Both roads must open after the first GoTo: 2 + 3 points through D are fewer than 10, so the
    // walker would have gone to T that way. Now each side comes to 7, and it keeps its heading.
    Road(f, 1, d, 0, 2);
    Road(t, 1, d, 1, 3);  // 10 - 5 + 3 - 1 == 5 + 2
    walker.GoTo("D");
    walker.Update();
    EXPECT_TRUE(Same(Tile(), Point(f, 0, 5)));
}

TEST_F(Traveller, WhatCannotBeReachedLeavesItAsItWas) {
    WFTownItem* a = Town("A", 0, 0);
    Town("lone", 50, 50);
    walker.Init("hero", "A", 2);
    // Neither an unknown name nor a town without roads may change moving, placeState or position;
    // the 2 from Init makes a change of placeState visible.
    walker.GoTo("nowhere");
    walker.GoTo("lone");
    EXPECT_EQ(walker.moving, 0);
    EXPECT_EQ(walker.placeState, 2);
    EXPECT_EQ(walker.position.x, a->position.x * 3);

    // Where it stands: no walk, placeState 0.
    walker.GoTo("A");
    EXPECT_EQ(walker.moving, 0);
    EXPECT_EQ(walker.placeState, 0);
    EXPECT_EQ(walker.GetTownName(), "A");
}

TEST_F(Traveller, DirectionOfEachStep) {
    WFTownItem* a = Town("A", 50, 50);
    WFTownItem* b = Town("B", 90, 50);
    a->SetExit(0, "B", b->position);
    b->SetExit(0, "A", a->position);
    // The steps go once around the circle. Direction 0 is toward smaller y and the numbers run
    // clockwise with y pointing down: (+1, 0) is 2 and (0, +1) is 4. The last step, (+1, -2), is
    // longer than one tile and still gives 1.
    a->SetRoute(0, {{51, 50}, {52, 51}, {52, 52}, {51, 53}, {50, 53}, {49, 52}, {49, 51}, {50, 49}});
    walker.Init("hero", "A", 0);
    walker.GoTo("B");
    for (int expected : {2, 3, 4, 5, 6, 7, 0, 1}) {
        walker.Update();
        EXPECT_EQ(walker.direction, expected);
    }
}

TEST_F(Traveller, FacingOfALeg) {
    WFTownItem* a = Town("A", 50, 50);
    // The longer axis decides: 3 and 2 for larger and smaller x, 1 and 0 for larger and smaller y.
    // When both are equal, as for (60, 60), y wins.
    struct {
        BPoint to;
        int facing;
    } cases[] = {{{60, 52}, 3}, {{40, 52}, 2}, {{52, 60}, 1}, {{52, 40}, 0}, {{60, 60}, 1}, {{40, 40}, 0}};
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "T" + std::to_string(n++);
        WFTownItem* t = Town(name, c.to.x, c.to.y);
        a->SetExit(0, name, t->position);
        t->SetExit(0, "A", a->position);
        walker = WFObject();
        walker.Init("hero", "A", 0);
        walker.GoTo(name);
        EXPECT_EQ(walker.facing, c.facing) << name;
    }
}

TEST_F(Traveller, EnteringAndLeavingATown) {
    Town("A", 5, 5);
    walker.Init("hero", "A", 0);
    walker.EnterTown("A");
    EXPECT_EQ(walker.placeState, 2);
    EXPECT_EQ(walker.GetTownName(), "A");
    walker.LeaveTown();
    EXPECT_EQ(walker.placeState, 0);
    walker.position = BPoint{1, 1};
    // Starts non-empty so that LocateTown's clearing of the name, at a place without a town, can
    // be seen.
    std::string name = "?";
    walker.LocateTown(name);
    EXPECT_EQ(name, "");
    EXPECT_EQ(walker.placeState, 1);
    EXPECT_EQ(walker.Init("hero", "missing", 0), 0);
}

}  // namespace
