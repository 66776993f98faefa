// Bitmap fonts: the frame of each character, text widths and drawing.
#include <gtest/gtest.h>

#include "engine/ArtWriters.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "engine/RenderTarget.h"

namespace {

// Frame 0 ("A") 10 pixels wide, the digits 5, the rest 3; every frame filled with its number + 1.
void MakeFontSet(BSprite& set, int frames, int digitStart) {
    std::vector<BPixmap> pics;
    for (int i = 0; i < frames; ++i) {
        const int w = i == 0 ? 10 : (i >= digitStart && i < digitStart + 10) ? 5 : 3;
        pics.emplace_back(w, 4, static_cast<uint8_t>(i + 1));
    }
    ASSERT_TRUE(MakeSprite(set, pics, -1));
}

std::vector<int> Frames(const BSprFont& f, const char* text) {
    std::vector<int> out;
    for (const char* p = text; *p; ++p) out.push_back(f.FrameOf(static_cast<unsigned char>(*p)));
    return out;
}

TEST(SprFont, LabelFlagsMapUpperCaseDigitsAndSlash) {
    BSprite set;
    MakeFontSet(set, 38, 26);
    BSprFont f;
    EXPECT_EQ(f.Init(&set, 0xB0000000u), 1);
    EXPECT_EQ(Frames(f, "12/3"), (std::vector<int>{27, 28, 36, 29}));
    EXPECT_EQ(f.FrameOf('-'), 37);
    EXPECT_EQ(f.FrameOf('.'), -1);
    EXPECT_EQ(Frames(f, "ab"), Frames(f, "AB"));
    EXPECT_EQ(f.spaceWidth, 5);
    EXPECT_EQ(f.GetTextWidth("1 1"), 6 + 5 + 6);
    EXPECT_EQ(f.GetTextWidth(""), 0);
    EXPECT_EQ(f.GetTextWidth("."), 0);
    EXPECT_EQ(f.GetTextWidth("\xB0\xA1"), 0);  // a Korean character has no frame
}

TEST(SprFont, AllGroups) {
    BSprite set;
    MakeFontSet(set, 67, 52);
    BSprFont f;
    f.Init(&set, 0xF8000000u);
    EXPECT_EQ(f.FrameOf('a'), 26);
    EXPECT_EQ(f.FrameOf('z'), 51);
    EXPECT_EQ(f.FrameOf('0'), 52);
    EXPECT_EQ(f.FrameOf('/'), 62);
    EXPECT_EQ(f.FrameOf('-'), 63);
    EXPECT_EQ(f.FrameOf(','), 64);
    EXPECT_EQ(f.FrameOf('.'), 65);
    EXPECT_EQ(f.FrameOf('='), 66);
}

TEST(SprFont, DigitsOnlySkipsLetters) {
    BSprite set;
    MakeFontSet(set, 10, 0);
    BSprFont f;
    f.Init(&set, 0x20000000u);
    EXPECT_EQ(f.FrameOf('A'), -1);
    EXPECT_EQ(f.FrameOf('7'), 7);
    EXPECT_EQ(f.GetTextWidth("ABC"), 0);
    EXPECT_EQ(f.GetTextWidth("A1"), 6);
    EXPECT_EQ(f.spaceWidth, 5);  // half of frame 0, which is "0" here
}

TEST(SprFont, LowerCaseAloneServesUpperCase) {
    BSprite set;
    MakeFontSet(set, 26, 100);
    BSprFont f;
    f.Init(&set, 0x40000000u);
    EXPECT_EQ(f.FrameOf('C'), 2);
    EXPECT_EQ(f.FrameOf('c'), 2);
}

TEST(SprFont, DrawTextPlacesCharactersOneApart) {
    BSprite set;
    MakeFontSet(set, 38, 26);
    BSprFont f;
    f.Init(&set, 0xB0000000u);
    BImage image;
    image.Create(BSize{80, 10}, 0);
    BeginDraw(&image);
    f.DrawText(2, 3, "A1 B", 0);
    auto at = [&](int x, int y) { return image.pixels[y * 80 + x]; };
    EXPECT_EQ(at(2, 3), 1);    // A, 10 wide: 2..11
    EXPECT_EQ(at(11, 6), 1);
    EXPECT_EQ(at(12, 3), 0);   // the gap
    EXPECT_EQ(at(13, 3), 28);  // 1: 13..17
    EXPECT_EQ(at(17, 3), 28);
    EXPECT_EQ(at(19, 3), 0);   // 18 gap, then the space of 5: 19..23
    EXPECT_EQ(at(24, 3), 2);   // B
    EXPECT_EQ(at(2, 2), 0);
    // The set has fewer frames than the flags announce: missing characters are skipped.
    BSprite small;
    MakeFontSet(small, 27, 26);
    BSprFont g;
    g.Init(&small, 0xB0000000u);
    EXPECT_EQ(g.GetTextWidth("A1/"), 11);
    BSprFont none;
    EXPECT_EQ(none.GetTextWidth("A"), 0);
    none.DrawText(0, 0, "A", 0);
}

}  // namespace
