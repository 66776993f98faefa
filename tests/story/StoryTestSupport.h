// Shared set-up of the story suites: the global event and talk managers, the story hooks and
// the roster and item database they look names up in, cleared before and after every test.
#pragma once

#include <gtest/gtest.h>

#include "data/BItemDB.h"
#include "data/BMemberList.h"
#include "data/DataHooks.h"
#include "platform/Headless.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "story/StoryHooks.h"

inline void ClearStory() {
    g_EventMng.actions.clear();
    g_EventMng.ClearChecks();
    g_TalkMng.Reset();
    for (BTalkWindow& w : g_TalkMng.windows) w = BTalkWindow();
    g_TalkMng.sets.clear();
    g_StoryHooks = BStoryHooks();
    g_DataHooks = BDataHooks();
    g_MemberList.RemoveAll();
    g_ItemDB.RemoveAll();
}

class StoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        ClearStory();
    }
    void TearDown() override { ClearStory(); }
};

#include "engine/BScreen.h"
#include "engine/DD.h"

// A story test with a screen of its own as the current screen, and the frame the world map
// runs: talk windows, one story action, then the paint.
class StoryFrameTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        dd.Create();
        ASSERT_EQ(screen.Create(BSize{640, 480}, 180, 100, &dd), 1);
        ASSERT_TRUE(screen.surface);
        previousScreen = g_CurScreen;
        g_CurScreen = &screen;
    }
    void TearDown() override {
        g_CurScreen = previousScreen;
        StoryTest::TearDown();
    }
    void Frame() {
        g_TalkMng.Update();
        g_EventMng.RunHead();
        screen.DrawRows(0, 179);
        screen.ClearRows(0, 1999);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the condition holds, at most limit; the number run, or -1.
    template <class Condition>
    int FramesUntil(Condition done, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }
    const BTalkWindow& Window(int i) const { return g_TalkMng.windows[i]; }

    CDirectDraw dd;
    BScreen screen;
    BScreen* previousScreen = nullptr;
};
