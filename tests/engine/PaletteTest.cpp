/*
 * Checks that a palette file is scaled up on loading and that fades change the working colours
 * only. Each fade starts from the loaded colours, so fades do not add up.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/BPalette.h"

TEST(Palette, LoadsSixBitChannelsAndFades) {
    TempDir dir;
    std::vector<unsigned char> pal(768, 0);
    // Bytes 3 to 5 are colour 1. Channels are multiplied by four: 63 becomes 252, 32 becomes 128.
    pal[3] = 63;
    pal[4] = 32;
    pal[5] = 0;
    dir.Write("Data/sample.pal", pal);
    ScopedDataRoot root(dir.path());
    BPalette p;
    ASSERT_EQ(p.Load(".\\Data\\sample.pal"), 1);
    EXPECT_EQ(p.working[1].red, 252);
    EXPECT_EQ(p.working[1].green, 128);
    EXPECT_EQ(p.working[1].blue, 0);
    // Takes off 30 percent: 252 * 70 / 100 is 176 after rounding down.
    p.Darken(30);
    EXPECT_EQ(p.working[1].red, 176);
    EXPECT_EQ(p.loaded[1].red, 252);
    // A negative amount counts as 0, and below a brightness of 150 counts as 100.
    p.Darken(-5);
    EXPECT_EQ(p.working[1].red, 252);
    p.SetBrightness(0);
    EXPECT_EQ(p.working[1].red, 0);
    p.SetBrightness(150);
    EXPECT_EQ(p.working[1].green, 128);
    p.SetBrightness(50);
    p.Reset();
    EXPECT_EQ(p.working[1].red, 252);
}

TEST(Palette, AMissingOrShortFileKeepsTheColours) {
    TempDir dir;
    // 68 bytes short of the full 768.
    dir.Write("Data/short.pal", std::vector<unsigned char>(700, 10));
    ScopedDataRoot root(dir.path());
    BPalette p;
    p.loaded[2].red = 8;
    p.working[2].red = 8;
    EXPECT_EQ(p.Load(".\\Data\\none.pal"), 0);
    EXPECT_EQ(p.Load(".\\Data\\short.pal"), 0);
    EXPECT_EQ(p.working[2].red, 8);
}
