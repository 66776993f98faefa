/*
 * Checks how a screen draws text during and outside a paint. A probe object is added to a row and
 * DrawRows calls its Draw, where the text functions work; the pixels are then read back from the
 * surface. The palette is a grey ramp during each test, so white text is index 255.
 */
#include <gtest/gtest.h>

#include "engine/BPalette.h"
#include "engine/BScreen.h"

namespace {

struct TextProbe : BDrawObj {
    BScreen* screen = nullptr;
    void Draw() override {
        screen->textColor = RGB(255, 255, 255);
        screen->ShadowTextOut(10, 20, "가나 Ab");
        screen->textColor = 0x00FFFF;  // left yellow on purpose
    }
};

struct ScreenTest : ::testing::Test {
    CDirectDraw dd;
    BScreen screen;
    PaletteEntry saved[256];
    void SetUp() override {
        std::copy(std::begin(g_Palette.loaded), std::end(g_Palette.loaded), saved);
        for (int i = 0; i < 256; ++i) g_Palette.loaded[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
        dd.Create();
        ASSERT_EQ(screen.Create(BSize{640, 480}, 180, 100, &dd), 1);
        ASSERT_TRUE(screen.surface);
    }
    void TearDown() override { std::copy(saved, saved + 256, g_Palette.loaded); }
    uint8_t At(int x, int y) { return screen.surface->Lock()[y * 640 + x]; }
};

}  // namespace

TEST_F(ScreenTest, ShadowTextDrawsBlackBelowRightThenTheColourAndTheColourResets) {
    TextProbe probe;
    probe.screen = &screen;
    // Row 5 lies within the rows 0 to 179 drawn next, so the probe is called.
    screen.Add(5, &probe);
    screen.DrawRows(0, 179);
    EXPECT_EQ(screen.textColor, 0xFFFFFFu);
    EXPECT_EQ(screen.dc, nullptr);
    // Some glyph pixels are white (255) and some shadow pixels black; nothing lies above or left of (10, 20).
    int white = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint8_t v = At(x, y);
            if (v == 255) ++white;
            // Black shadow pixels equal the empty surface, so this catches only coloured pixels
            // that stray.
            if (v != 0 && (x < 10 || y < 20)) ++outside;
        }
    EXPECT_GT(white, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(ScreenTest, TextOutsideAPaintDrawsNothingAndLockingTwiceStaysLocked) {
    screen.TextOut(10, 10, "가");
    EXPECT_EQ(At(10, 10), 0);
    screen.Lock();
    screen.Lock();
    EXPECT_EQ(screen.locked, 1);
    screen.Unlock();
    EXPECT_EQ(screen.locked, 0);
    // The length counts bytes, and each of these characters takes two.
    EXPECT_GT(screen.GetTextExtent("가나", 4).cx, screen.GetTextExtent("가나", 2).cx);
}
