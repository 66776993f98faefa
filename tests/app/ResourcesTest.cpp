// The main window's start-up loading, the cursor and the F12 screenshot.
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "engine/ArtWriters.h"
#include "engine/BColorLut.h"
#include "engine/BDummySpr.h"
#include "engine/BPcxImage.h"
#include "engine/BScreen.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

namespace {

// Start is separate from SetUp so that a test can first write the files that Create loads. The
// screenshots have a folder of their own, apart from the data root.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        // The screenshot folder is a setting of the platform that outlives the test, so the old
        // one is kept here and put back in TearDown.
        previousShots = plat::ScreenshotDir();
        plat::SetScreenshotDir(shots.path());
    }
    void Start() {
        window = new ZKMainWnd();
        ASSERT_EQ(window->Create(), 1);
    }
    void TearDown() override {
        // window is still null when a test fails an assertion before it calls Start.
        if (window) window->DestroyWindow();  // deletes the window
        plat::SetScreenshotDir(previousShots);
    }

    TempDir data, shots;
    ScopedDataRoot root{data.path()};
    std::string previousShots;
    ZKMainWnd* window = nullptr;
};

TEST_F(MainWindow, LoadsSpriteSetsFontsAndColourTables) {
    ASSERT_TRUE(WriteQz7(".\\Spr\\Face.Qz7", {BPixmap(4, 4, 1), BPixmap(2, 2, 2)}, 0));
    // The file's name decides the slot: goremf fills front set 9 and elf front set 11. Their frame
    // counts, 3 and 1, differ so that a mix-up would show.
    ASSERT_TRUE(WriteQz7(".\\charqz7\\goremf.qz7", {BPixmap(1, 1, 1), BPixmap(1, 1, 1), BPixmap(1, 1, 1)}, 0));
    ASSERT_TRUE(WriteQz7(".\\charqz7\\elf.qz7", {BPixmap(1, 1, 1)}, 0));
    std::vector<BPixmap> glyphs(67, BPixmap(8, 9, 5));
    ASSERT_TRUE(WriteQz7(".\\Town\\MenuFont.Qz7", glyphs, 0));
    Start();
    EXPECT_EQ(g_sprFace.frameCount, 2);
    EXPECT_EQ(g_sprCharFront[9].frameCount, 3);
    EXPECT_EQ(g_sprCharFront[11].frameCount, 1);
    // Only the front file was written, so the back set of the same slot must stay empty.
    EXPECT_EQ(g_sprCharBack[9].frameCount, 0);
    EXPECT_EQ(g_sprSFace.frameCount, 0);  // missing: empty, and start-up went on
    EXPECT_EQ(g_fontMenu.sprite, &g_sprMenuFont);
    EXPECT_EQ(g_fontMenu.flags, 0xF8000000u);
    EXPECT_EQ(g_fontMenu.spaceWidth, 4);
    EXPECT_EQ(g_fontS.flags, 0xB0000000u);
    EXPECT_EQ(g_fontS.sprite, &g_sprSFont);
    // Table 20 has to be the identity, each colour mapped to itself.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(g_colorTables[20].table[i], i);
}

TEST_F(MainWindow, EditorViewsDrawTheCursor) {
    Start();
    BPixmap arrow(3, 2, 77);
    // Colour 0 is the transparent one. With the cursor at 100, 50 this pixel falls on 102, 51.
    arrow.at(2, 1) = 0;
    ASSERT_TRUE(MakeSprite(g_sprIntface, {arrow}, 0));
    plat::headless::SetCursor(100, 50);
    window->mode = 0;
    window->StepMapEditor();
    const std::vector<uint8_t>& frame = plat::headless::LastFrame();
    ASSERT_EQ(frame.size(), 640u * 480u);
    EXPECT_EQ(frame[50 * 640 + 100], 77);
    EXPECT_EQ(frame[51 * 640 + 101], 77);
    EXPECT_EQ(frame[51 * 640 + 102], 0);  // transparent
    // The step must leave no cursor draw waiting in the queue.
    EXPECT_EQ(g_Cursor.QueuedCount(), 0);
    EXPECT_EQ(window->StepTileBrush(1), 0);  // no battle map, no tiles
    EXPECT_EQ(window->tileBrushIndex, 0);
}

TEST_F(MainWindow, F12WritesTheNextFreeScreenshot) {
    Start();
    // The number is a global that earlier screenshots may have moved on.
    g_ScreenshotNo = 0;
    // Number 1 is taken: the first press writes QD00, the second steps over QD01 and writes QD02,
    // and the counter ends at 3.
    std::ofstream(shots.path() + "/QD01.pcx") << "an earlier shot";
    g_CurScreen = &g_Screen;
    uint8_t* bits = g_Screen.GetBits();
    ASSERT_NE(bits, nullptr);
    // 251 does not divide the row width: each row starts 640 % 251 = 138 further on, so a shifted
    // or swapped row would not compare equal.
    for (int i = 0; i < 640 * 480; ++i) bits[i] = static_cast<uint8_t>(i % 251);
    // Copied while the surface is still locked, as bits is not to be used after Unlock.
    const std::vector<uint8_t> shown(bits, bits + 640 * 480);
    g_Screen.Unlock();

    window->OnKeyDown(plat::VK_F12);
    window->OnKeyDown(plat::VK_F12);
    EXPECT_EQ(g_ScreenshotNo, 3);
    BPcxImage first, second;
    // The root of drive C stands for the screenshot folder set in SetUp, so this reads back from
    // shots.
    ASSERT_EQ(first.Load("C:\\QD00.pcx"), 1);
    ASSERT_EQ(second.Load("C:\\QD02.pcx"), 1);
    EXPECT_EQ(first.pixels, shown);
    EXPECT_EQ(second.pixels, shown);
    // The earlier file is read again to show that it was stepped over and not written to.
    std::ifstream kept(shots.path() + "/QD01.pcx");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "an earlier shot");
}

}  // namespace
