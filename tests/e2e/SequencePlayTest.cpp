// The full-screen sequences in the real main window on the sample data set: the opening of a
// new game, the ending and the step card after it, each played to its end or cut short with
// Escape, handing over to the mode that follows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MainWindowPlay.h"
#include "TestSupport.h"
#include "app/BTitle.h"
#include "app/ZKMainWnd.h"
#include "melee/Sequences.h"
#include "melee/WEffect.h"
#include "platform/Headless.h"
#include "story/BEventMng.h"
#include "world/WFGameMng.h"


namespace {

class SequencePlay : public MainWindowPlay {
protected:
    void SetUp() override {
        MainWindowPlay::SetUp();
        if (HasFatalFailure()) return;
        Frame();  // the movie's hand-back: the title
        ASSERT_EQ(wnd->mode, 7);
    }
    // Frames while the mode lasts, at most limit; the number run.
    int FramesIn(int mode, int limit) {
        int n = 0;
        while (wnd->mode == mode && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    // Pixels of the last frame that are not colour c.
    static int NotColour(int c) {
        int n = 0;
        for (uint8_t p : plat::headless::LastFrame()) n += p != c;
        return n;
    }
};

}  // namespace

TEST_F(SequencePlay, ANewGamesOpeningPlaysToItsEndAndHandsOver) {
    g_EventMng.NewGame();
    ASSERT_EQ(wnd->mode, 9);
    EXPECT_EQ(wnd->msPerFrame, 83);
    ASSERT_NE(g_openingText, nullptr);
    const int lines = g_openingText->frameCount;
    ASSERT_GT(lines, 1);
    for (int n = 0; n < 12; ++n) Frame();
    Shot("opening_picture");
    EXPECT_GT(NotColour(0), 640 * 480 / 2);  // the picture has faded in
    for (int n = 0; n < 188; ++n) Frame();
    Shot("opening_lines");
    EXPECT_GT(EffectListCount(), 1);
    const int frames = 200 + FramesIn(9, 3000);
    // A line every 25 frames, each on screen for 411; the last one ends it.
    EXPECT_EQ(frames, 25 * lines + 410 + 1);
    // Then the first battle, the lines gone with the sets.
    EXPECT_EQ(wnd->mode, 6);
    EXPECT_EQ(g_WorldGame.battleMap, "s01-01");
    EXPECT_EQ(EffectListCount(), 0);
    EXPECT_EQ(g_openingText, nullptr);
}

TEST_F(SequencePlay, EscapeHeldCutsTheOpeningShortAndTakesItsLinesAway) {
    g_EventMng.NewGame();
    for (int n = 0; n < 100; ++n) Frame();
    ASSERT_EQ(wnd->mode, 9);
    ASSERT_GT(EffectListCount(), 0);
    TapEscape();
    EXPECT_EQ(wnd->mode, 6);  // the first battle
    EXPECT_EQ(EffectListCount(), 0);
    EXPECT_EQ(g_openingPicture, nullptr);
}

TEST_F(SequencePlay, TheEndingRunsIntoTheStepCardAndThatBackToTheTitle) {
    ASSERT_EQ(wnd->EnterEnding(), 1);
    EXPECT_EQ(wnd->mode, 10);
    EXPECT_EQ(wnd->msPerFrame, 83);
    for (int n = 0; n < 60; ++n) Frame();
    Shot("ending_first_picture");
    for (int n = 0; n < 300; ++n) Frame();
    Shot("ending_second_picture");
    EXPECT_EQ(g_Ending.stage, 1);
    FramesIn(10, 3000);
    ASSERT_EQ(wnd->mode, 11);
    EXPECT_EQ(EffectListCount(), 0);
    EXPECT_EQ(wnd->msPerFrame, 41);
    for (int n = 0; n < 75; ++n) Frame();
    Shot("step_card_2");
    EXPECT_GT(NotColour(239), 640 * 480 / 2);
    const int frames = 75 + FramesIn(11, 1000);
    EXPECT_EQ(frames, 308 + 1);  // 300 frames of cards, the last fade, then the hand-over
    EXPECT_EQ(wnd->mode, 7);
    EXPECT_EQ(g_Title.state, BTitle::kLogo);
    EXPECT_EQ(g_Title.tick, 0);  // with the logo
}

TEST_F(SequencePlay, EscapeCutsTheEndingAndTheStepCardShort) {
    ASSERT_EQ(wnd->EnterEnding(), 1);
    for (int n = 0; n < 400; ++n) Frame();
    ASSERT_GT(EffectListCount(), 0);
    plat::headless::SetKeyHeld(plat::VK_ESCAPE, true);
    Frame();
    EXPECT_EQ(wnd->mode, 11);
    EXPECT_EQ(EffectListCount(), 0);
    Frame();  // still held: the step card goes too
    plat::headless::SetKeyHeld(plat::VK_ESCAPE, false);
    EXPECT_EQ(wnd->mode, 7);
}
