/*
 * Drives a real main window on the headless platform to check frame pacing, focus, the battle
 * shake, the cursor and the quit question. The fixture creates and activates the window over an
 * empty data folder. StepAt sets the clock and calls Step, which answers 1 when a frame ran and 0
 * when none was due, so pairs of times one millisecond apart pin down the interval. Mouse routing
 * and region names are plain functions and are tested without a window.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "engine/BScreen.h"
#include "platform/Headless.h"
#include "world/RegionIndex.h"

namespace {

// Members are destroyed in reverse order, so root restores the data root before dir removes the
// folder.
struct MainWndTest : ::testing::Test {
    TempDir dir;
    std::unique_ptr<ScopedDataRoot> root;
    ZKMainWnd* wnd = nullptr;
    void SetUp() override {
        plat::headless::Reset();
        root = std::make_unique<ScopedDataRoot>(dir.path());
        wnd = new ZKMainWnd();
        ASSERT_EQ(wnd->Create(), 1);
        ASSERT_EQ(g_MainWnd, wnd);
        wnd->OnActivateApp(1);
    }
    // wnd dangles after DestroyWindow, so only the global pointer is looked at from here on.
    void TearDown() override {
        wnd->DestroyWindow();  // deletes itself
        EXPECT_EQ(g_MainWnd, nullptr);
    }
    // Runs Step at game time t (ms).
    int StepAt(uint32_t t) {
        plat::headless::SetTimeMs(t);
        return wnd->Step();
    }
};

}  // namespace

TEST_F(MainWndTest, StartUpEndsInTheMovieHandBackWhichTheFirstFrameRuns) {
    EXPECT_EQ(wnd->mode, 8);
    EXPECT_EQ(wnd->frameCounter, 0);
    EXPECT_EQ(StepAt(1000), 1);
    // Without the title's files the title is not entered; the rate is the title's.
    EXPECT_EQ(wnd->mode, 8);
    EXPECT_EQ(wnd->msPerFrame, 41);
}

// The interval is 1000 / fps in whole milliseconds: 24 gives 41 (41.67 cut down) and 12 gives 83.
// A rate of 0 gives one frame a second instead of a division by zero.
TEST_F(MainWndTest, FrameIntervalsFollowTheRate) {
    const struct {
        int fps, ms;
    } cases[] = {{24, 41}, {12, 83}, {8, 125}, {20, 50}, {0, 1000}};
    for (const auto& c : cases) {
        wnd->SetFrameRate(c.fps);
        EXPECT_EQ(wnd->msPerFrame, c.ms) << c.fps;
    }
    wnd->SetMode(2);
    wnd->SetFrameRate(24);
    EXPECT_EQ(StepAt(5000), 1);  // a rate change makes the next frame due at once
    EXPECT_EQ(StepAt(5040), 0);
    EXPECT_EQ(StepAt(5041), 1);
}

TEST_F(MainWndTest, ASlowFrameIsNotCaughtUp) {
    wnd->SetMode(2);
    wnd->SetFrameRate(24);
    ASSERT_EQ(StepAt(10000), 1);
    // The frame took 60 ms: the next one runs once, then waits a full interval from its start.
    EXPECT_EQ(StepAt(10060), 1);
    // Counted from 10060 the next frame is due at 10101. Had the old schedule been kept (10041,
    // 10082), the step at 10100 would have run.
    EXPECT_EQ(StepAt(10061), 0);
    EXPECT_EQ(StepAt(10100), 0);
    EXPECT_EQ(StepAt(10101), 1);
}

// Elapsed time has to be an unsigned 32-bit difference: 0x10 - 0xFFFFFFF0 wraps to 0x20, 32 ms,
// and 0x19 - 0xFFFFFFF0 to 0x29, 41 ms.
TEST_F(MainWndTest, PacingSurvivesTheClockWrapping) {
    wnd->SetMode(2);
    wnd->SetFrameRate(24);
    ASSERT_EQ(StepAt(0xFFFFFFF0u), 1);
    EXPECT_EQ(StepAt(0x00000010u), 0);  // 32 ms later
    EXPECT_EQ(StepAt(0x00000019u), 1);  // 41 ms later
}

TEST_F(MainWndTest, ARateChangeBetweenFramesRunsAtOnceButNotOneFromAFrameHandler) {
    wnd->SetMode(2);
    wnd->SetFrameRate(24);
    ASSERT_EQ(StepAt(20000), 1);
    wnd->SetFrameRate(12);  // as an input handler would, between frames
    EXPECT_EQ(StepAt(20001), 1);
    // Mode 1 sets 8 frames a second inside its handler: the next frame waits 125 ms.
    wnd->SetMode(1);
    // The rate goes back to 24 so that the handler's 8 is a real change. If a change from inside a
    // frame made the next one due at once, the step at 30001 would run.
    wnd->SetFrameRate(24);
    ASSERT_EQ(StepAt(30000), 1);
    EXPECT_EQ(wnd->msPerFrame, 125);
    EXPECT_EQ(StepAt(30001), 0);
    EXPECT_EQ(StepAt(30124), 0);
    EXPECT_EQ(StepAt(30125), 1);
}

TEST_F(MainWndTest, NothingRunsWhileInactive) {
    wnd->SetMode(2);
    wnd->SetFrameRate(24);
    wnd->OnActivateApp(0);
    // The rate change has just made a frame due, so only the lost focus holds it back; the same
    // time runs once the window is active again.
    EXPECT_EQ(StepAt(40000), 0);
    wnd->OnActivateApp(1);
    EXPECT_EQ(StepAt(40000), 1);
}

TEST_F(MainWndTest, TheShakeHalvesEachBattleFrameAndAlternatesSides) {
    uint8_t* px = g_Screen.surface->Lock();
    // The value rises by 1 across and by 3 down, so a shift along either axis changes the byte at
    // a sample point.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) px[y * 640 + x] = static_cast<uint8_t>((x + 3 * y) & 0xFF);
    auto pattern = [](int x, int y) { return static_cast<uint8_t>((x + 3 * y) & 0xFF); };
    wnd->SetMode(6);
    wnd->SetFrameRate(24);
    // The offset is halved toward zero each frame and changes side after the first: 9 gives 4, -2,
    // 1, 0 and -5 gives -2, 1, 0.
    wnd->SetShake(9, -5);
    const struct {
        int ox, oy;
    } expected[] = {{4, -2}, {-2, 1}, {1, 0}, {0, 0}};
    uint32_t t = 50000;
    for (const auto& e : expected) {
        ASSERT_EQ(StepAt(t), 1);
        t += 41;
        const auto& frame = plat::headless::LastFrame();
        // The samples start 10 pixels in, more than the largest shift, so x - ox and y - oy stay
        // inside the picture.
        for (int y = 10; y < 470; y += 37)
            for (int x = 10; x < 630; x += 53)
                ASSERT_EQ(frame[y * 640 + x], pattern(x - e.ox, y - e.oy)) << "offset " << e.ox << "," << e.oy << " at " << x << "," << y;
    }
    BPoint s;
    wnd->GetShake(s);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
}

TEST_F(MainWndTest, TheCursorWithoutAClientAreaIsOffScreen) {
    plat::headless::SetCursor(320, 240);
    BPoint p;
    GetGameCursorPos(p);
    EXPECT_EQ(p.x, 320);
    EXPECT_EQ(p.y, 240);
    plat::headless::SetClientSize(0, 0);
    GetGameCursorPos(p);
    EXPECT_EQ(p.x, -10);
    EXPECT_EQ(p.y, -10);
    // The client size belongs to the platform, not to the fixture, so it is put back for later
    // tests.
    plat::headless::SetClientSize(640, 480);
}

// Among these cases the message matters only in mode 1, where presses have a target and releases
// have none.
TEST(MouseRouting, ByModeAndMessage) {
    using T = MouseTarget;
    using M = MouseMsg;
    const struct {
        int mode;
        M msg;
        T target;
    } cases[] = {
        {1, M::LeftDown, T::ColorTool}, {1, M::RightDown, T::ColorTool}, {1, M::LeftUp, T::None}, {1, M::RightUp, T::None},
        {5, M::LeftDown, T::WorldGame}, {5, M::LeftUp, T::WorldGame},   {5, M::RightDown, T::WorldGame}, {5, M::RightUp, T::WorldGame},
        {6, M::LeftDown, T::Battle},    {6, M::RightUp, T::Battle},     {7, M::LeftDown, T::Title},      {7, M::RightUp, T::Title},
        {0, M::LeftDown, T::None},      {2, M::LeftDown, T::None},      {8, M::LeftDown, T::None},       {9, M::RightDown, T::None},
        {11, M::LeftUp, T::None},
    };
    for (const auto& c : cases) EXPECT_EQ(RouteMouse(c.mode, c.msg), c.target) << c.mode;
}

TEST(RegionIndex, NamesWithOrWithoutSpaces) {
    EXPECT_EQ(GetRegionIndex("켈리먼 산맥"), 3);
    EXPECT_EQ(GetRegionIndex("켈리먼산맥"), 3);
    // A second name shares index 3, so an index does not lead back to one name.
    EXPECT_EQ(GetRegionIndex("모테야 산맥"), 3);
    EXPECT_EQ(GetRegionIndex("소로스 평야"), 0);
    EXPECT_EQ(GetRegionIndex("알페르노가의 신전"), 20);
    EXPECT_EQ(GetRegionIndex("드래곤 루트"), 14);
    EXPECT_EQ(GetRegionIndex("없는 곳"), -1);
    EXPECT_EQ(GetRegionIndex(""), -1);
}

TEST_F(MainWndTest, TheQuitQuestionClosesOnYesOnly) {
    wnd->SetMode(5);
    // The answer is queued before the key, because OnKeyDown returns only once the question has
    // been answered.
    plat::headless::QueueAnswer(plat::ID_NO);
    wnd->OnKeyDown(plat::VK_ESCAPE);
    EXPECT_FALSE(plat::QuitRequested());
    wnd->SetMode(6);
    plat::headless::QueueAnswer(plat::ID_YES);
    wnd->OnKeyDown(plat::VK_ESCAPE);
    EXPECT_TRUE(plat::QuitRequested());
    plat::headless::Reset();
}
