/*
 * Checks how the global world camera follows an object, scrolls at the screen edges, stays inside
 * the world and converts coordinates. The fixture points the camera at a traveller, each test
 * places him at a screen position, and one Update then moves the view by the square root of his
 * distance from the wanted spot. The camera is global, so SetUp puts view and cursor back to known
 * values before each test.
 */
#include "WorldFixture.h"

namespace {

class Camera : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_WorldCamera.Follow(&traveller);
        g_WorldCamera.x = 500;
        g_WorldCamera.y = 400;
        plat::headless::SetCursor(320, 240);
    }
    // Puts the traveller at a screen position of the current view.
    void At(int sx, int sy) { traveller.position = BPoint{g_WorldCamera.x + sx, g_WorldCamera.y + sy}; }
    BPoint Moved() {
        const BPoint before{g_WorldCamera.x, g_WorldCamera.y};
        g_WorldCamera.Update();
        return BPoint{g_WorldCamera.x - before.x, g_WorldCamera.y - before.y};
    }
    WFObject traveller;
};

TEST_F(Camera, EasesTheTravellerTowardTheMiddle) {
    const struct {
        int sx, sy, dx, dy;
    } cases[] = {
        {320, 240, 0, 0},
        {330, 240, 3, 0},    // sqrt 10
        {310, 250, -3, 3},
        {320, 340, 0, 10},   // sqrt 100
        {320, 140, 0, -10},
    };
    // The root is cut to a whole number and keeps the sign of the offset: 10 pixels give 3, not
    // 3.16. The view is reset after each case so that the steps do not add up.
    for (const auto& c : cases) {
        At(c.sx, c.sy);
        const BPoint m = Moved();
        EXPECT_EQ(m.x, c.dx) << c.sx << "," << c.sy;
        EXPECT_EQ(m.y, c.dy) << c.sx << "," << c.sy;
        g_WorldCamera.x = 500;
        g_WorldCamera.y = 400;
    }
}

TEST_F(Camera, EdgeScrollingRunsAheadUpTo32Across) {
    g_WorldCamera.SetEdgeScroll(1);
    plat::headless::SetCursor(0, 240);
    At(320, 240);
    // Scrolling left wants the traveller at the right edge, 640 - 320 = 320 pixels away, and the
    // root of 320 is 17. Repeated updates stop at 580, short of that edge.
    EXPECT_EQ(Moved().x, -17);  // sqrt 320: the traveller moves 17 right on the screen
    for (int i = 0; i < 100; ++i) g_WorldCamera.Update();
    EXPECT_EQ(traveller.position.x - g_WorldCamera.x, 580);

    // The arrow keys do the same.
    plat::headless::SetCursor(320, 240);
    plat::headless::SetKeyHeld(plat::VK_UP, true);
    At(320, 130);
    EXPECT_EQ(Moved().y, -18);  // sqrt 350
    plat::headless::SetKeyHeld(plat::VK_UP, false);
    plat::headless::SetKeyHeld(plat::VK_RIGHT, true);
    At(400, 240);
    EXPECT_EQ(Moved().x, 20);  // sqrt 400
    plat::headless::SetKeyHeld(plat::VK_RIGHT, false);
}

TEST_F(Camera, WithoutEdgeScrollingTheStepIsNotLimited) {
    // 441 pixels right of the middle, with the view 21 pixels short of the world's right
    // border: the root step of 21 brings it right up to the border.
    g_WorldCamera.x = 1920 - 640 - 21;
    At(320 + 441, 240);
    EXPECT_EQ(Moved().x, 21);
    EXPECT_EQ(g_WorldCamera.x, 1920 - 640);
    // At the border the view stops and the traveller may stand past 580.
    At(600, 240);
    EXPECT_EQ(Moved().x, 0);
    EXPECT_EQ(traveller.position.x - g_WorldCamera.x, 600);
}

TEST_F(Camera, HoldOnlyKeepsTheViewInsideTheWorld) {
    g_WorldCamera.hold = 1;
    g_WorldCamera.x = -50;
    g_WorldCamera.y = 5000;
    At(600, 400);
    g_WorldCamera.Update();
    EXPECT_EQ(g_WorldCamera.x, 0);
    EXPECT_EQ(g_WorldCamera.y, 1440 - 480);

    g_WorldCamera.Follow(nullptr);
    g_WorldCamera.x = -50;
    g_WorldCamera.Update();
    EXPECT_EQ(g_WorldCamera.x, -50);  // nothing to follow: no clamping
}

TEST_F(Camera, ScrollByStopsAtTheWorldsEdgeAndASmallWorldStaysAt0) {
    g_WorldCamera.ScrollBy(-1000, 100000);
    EXPECT_EQ(g_WorldCamera.x, 0);
    EXPECT_EQ(g_WorldCamera.y, 960);
    g_WorldCamera.SetSizes(BSize{640, 480}, BSize{0, 0});
    g_WorldCamera.ScrollBy(15, 15);
    EXPECT_EQ(g_WorldCamera.x, 0);
    EXPECT_EQ(g_WorldCamera.y, 0);
}

TEST_F(Camera, FarOffTheScreenGivesNoNegativeRoots) {
    g_WorldCamera.SetEdgeScroll(1);
    plat::headless::SetCursor(-5, 600);
    // From y = 400 the traveller would stand at world y 100, and showing him at 120 would need a
    // view at -20, outside the world. From 900 he stands at 600 and the view can settle at 480.
    g_WorldCamera.y = 900;
    At(900, -300);
    g_WorldCamera.Update();
    EXPECT_EQ(traveller.position.x - g_WorldCamera.x, 580);
    EXPECT_EQ(traveller.position.y - g_WorldCamera.y, 120);
}

TEST_F(Camera, Conversions) {
    g_WorldCamera.x = 30;
    g_WorldCamera.y = 60;
    // A tile is 3 pixels wide and high: tile (20, 30) is world (60, 90), less the view's (30, 60).
    // Going back, world (62, 91) divides down to the same tile.
    const BPoint s = g_WorldCamera.TileToScreen(BPoint{20, 30});
    EXPECT_EQ(s.x, 30);
    EXPECT_EQ(s.y, 30);
    const BPoint t = g_WorldCamera.ScreenToTile(BPoint{32, 31});
    EXPECT_EQ(t.x, 20);
    EXPECT_EQ(t.y, 30);
    EXPECT_EQ(g_WorldCamera.WorldToTile(BPoint{8, 9}).x, 2);
    EXPECT_EQ(g_WorldCamera.TileToWorld(BPoint{8, 9}).y, 27);
    EXPECT_EQ(g_WorldCamera.WorldToScreen(BPoint{8, 9}).x, -22);
}

}  // namespace
