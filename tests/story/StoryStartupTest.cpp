// The main window's start-up loads the event flags and the talk script, clears the flags for
// the new game and resets the talk.
#include <gtest/gtest.h>

#include "StoryTestSupport.h"
#include "TestSupport.h"
#include "app/ZKMainWnd.h"

TEST_F(StoryTest, StartUpLoadsTheFlagsAndTheTalkScriptAndResetsTheWindows) {
    TempDir data;
    ScopedDataRoot root(data.path());
    BEventMng flags;
    flags.AddFlag("첫 전투", 901011, 1);
    flags.AddFlag("꿈", 80801, 0);
    const std::vector<uint8_t> ecb = flags.SaveChecksBytes();
    data.Write("Data/event.ecb", std::vector<unsigned char>(ecb.begin(), ecb.end()));
    data.Write("Data/event.tlk", std::string("NAME = \"꿈1\"\r\n{\r\n\"[레이반]...\"\r\n}\r\n"));
    g_TalkMng.windows[1].open = 1;
    g_TalkMng.serialCounter = 9;

    auto* window = new ZKMainWnd();
    ASSERT_EQ(window->Create(), 1);
    EXPECT_EQ(g_EventMng.GetCheckCount(), 2);
    EXPECT_EQ(g_EventMng.IndexOfFlag(901011), 0);
    EXPECT_EQ(g_EventMng.GetFlag(901011), 0);  // the start-up's new game clears every flag
    EXPECT_TRUE(g_TalkMng.HasSet("꿈1"));
    EXPECT_EQ(g_TalkMng.windows[1].open, 0);
    EXPECT_EQ(g_TalkMng.serialCounter, 0);
    window->DestroyWindow();
}
