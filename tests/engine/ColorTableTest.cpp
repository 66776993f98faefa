// Colour tables built from the palette, table files and overlap tables.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "TestSupport.h"
#include "engine/ArtWriters.h"
#include "engine/BColorLut.h"
#include "engine/BOverlapTbl.h"
#include "engine/BPalette.h"
#include "engine/BSprite.h"
#include "engine/ColorTables.h"
#include "engine/RenderTarget.h"

namespace {

// A palette of far-apart colours: entry i is (i, 255 - i, i / 2) except where a test sets it.
std::unique_ptr<BPalette> Palette() {
    auto p = std::make_unique<BPalette>();
    for (int i = 0; i < 256; ++i)
        p->working[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2), 0};
    return p;
}

// The ramp places a colour by brightness between lo and hi, and dir chooses the end that black
// maps to.
TEST(ColorLut, GreyRampMapsBlackToHiAndWhiteNearLo) {
    auto pal = Palette();
    pal->working[3] = {0, 0, 0, 0};
    pal->working[4] = {255, 255, 255, 0};
    BColorLut t;
    t.MakeGreyRamp(*pal, 145, 154, 0);
    EXPECT_EQ(t.table[3], 154);
    // 255 * 9 / 256 is 8 in whole numbers, not 9. White therefore stops one short of the far end:
    // 146 with dir 0, and 145 + 8 = 153 with dir 1.
    EXPECT_EQ(t.table[4], 154 - (255 * 9) / 256);  // 146
    t.MakeGreyRamp(*pal, 145, 154, 1);
    EXPECT_EQ(t.table[3], 145);
    EXPECT_EQ(t.table[4], 153);
    for (int i = 0; i < 256; ++i) ASSERT_NE(t.table[i], 154) << "dir 1 never reaches hi";
}

TEST(ColorLut, NearestColorTakesTheLowerOfEqualEntries) {
    auto pal = Palette();
    pal->working[40] = {10, 20, 30, 0};
    pal->working[90] = {10, 20, 30, 0};
    EXPECT_EQ(BColorLut::NearestColor(*pal, BRgb{10, 20, 30}), 40);
    // Not an exact match, but both copies are equally far from it, so the lower index wins again.
    EXPECT_EQ(BColorLut::NearestColor(*pal, BRgb{12, 21, 30}), 40);
    // Two entries at the same distance above 1: the first one scanned wins as well.
    pal->working[40] = {10, 20, 34, 0};
    // Both entries are now 4 away in blue, one above the wanted 30 and one below.
    pal->working[90] = {10, 20, 26, 0};
    EXPECT_EQ(BColorLut::NearestColor(*pal, BRgb{10, 20, 30}), 40);
}

// The percentage is the share of the original colour that is kept. A table holds palette indices,
// so each expected result is planted at a known entry for the nearest colour search to find.
TEST(ColorLut, BlendsKeepTheirShareOfTheColour) {
    auto pal = Palette();
    pal->working[7] = {255, 255, 255, 0};
    BColorLut t;
    t.MakeBlendWhite(*pal, 40);
    EXPECT_EQ(t.table[7], 7);  // white stays white
    // 76 % of (100, 0, 200) and 24 % of white is (137, 61, 213).
    pal->working[0] = {100, 0, 200, 0};
    pal->working[200] = {137, 61, 213, 0};
    t.MakeBlendWhite(*pal, 76);
    EXPECT_EQ(t.table[0], 200);
    // Black adds nothing, so 76 % of (100, 0, 200) is simply (76, 0, 152).
    pal->working[201] = {76, 0, 152, 0};
    t.MakeBlendBlack(*pal, 76);
    EXPECT_EQ(t.table[0], 201);
}

TEST(ColorLut, TableFileMustBe256Bytes) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    uint8_t bytes[256];
    // A reversed table differs from the identity in each entry, so a load that did nothing could
    // not pass the comparison.
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<uint8_t>(255 - i);
    ASSERT_TRUE(WriteTbl(".\\Data\\FI2.tbl", bytes));
    BColorLut t;
    t.MakeIdentity();
    EXPECT_EQ(t.Load(".\\Data\\FI2.tbl"), 1);
    EXPECT_EQ(std::memcmp(t.table, bytes, 256), 0);
    // One byte too few and one too many: the size must be exactly 256.
    dir.Write("Data/short.tbl", std::vector<unsigned char>(255, 1));
    dir.Write("Data/long.tbl", std::vector<unsigned char>(257, 1));
    EXPECT_EQ(t.Load(".\\Data\\short.tbl"), 0);
    EXPECT_EQ(t.Load(".\\Data\\long.tbl"), 0);
    EXPECT_EQ(t.Load(".\\Data\\none.tbl"), 0);
    // The three refused loads have left the earlier table whole, so a caller can go on using it
    // after a failure.
    EXPECT_EQ(std::memcmp(t.table, bytes, 256), 0);
}

TEST(OverlapTbl, RowsComeFromTheFile) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    std::vector<unsigned char> bytes(65536);
    // For source s and destination d this comes to 7 * d + s modulo 256, for example 35 + 77 = 112
    // for (77, 5). Without the second term all rows would be alike and a wrong row would go
    // unnoticed.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 256);
    dir.Write("Data/Ovrlp30.tbl", bytes);
    auto t = std::make_unique<BOverlapTbl>();
    ASSERT_EQ(t->Load(".\\Data\\Ovrlp30.tbl"), 1);
    for (int s : {0, 1, 77, 255})
        for (int d : {0, 5, 255}) EXPECT_EQ(t->rowPtr[s][d], bytes[256 * s + d]);
    // One byte short of 256 x 256, so it is refused and the rows loaded before stay in use.
    dir.Write("Data/Ovrlp40.tbl", std::vector<unsigned char>(65535));
    EXPECT_EQ(t->Load(".\\Data\\Ovrlp40.tbl"), 0);
    EXPECT_EQ(t->rowPtr[77][5], bytes[256 * 77 + 5]);
}

// A table that was never loaded can be used for drawing at once: it gives back the source colour,
// so a blend acts like a plain copy.
TEST(OverlapTbl, UnloadedTableLetsTheSourceWin) {
    auto t = std::make_unique<BOverlapTbl>();
    for (int s : {0, 9, 255})
        for (int d : {0, 3, 255}) EXPECT_EQ(t->rowPtr[s][d], s);
    BSprite set;
    ASSERT_TRUE(MakeSprite(set, {BPixmap(3, 2, 17)}, -1));
    BImage image;
    image.Create(BSize{8, 8}, 40);
    BeginDraw(&image);
    EXPECT_EQ(set.DrawBlend(1, 1, 0, 1, t->rowPtr), 1);
    EXPECT_EQ(image.pixels[1 * 8 + 1], 17);
    EXPECT_EQ(image.pixels[0], 40);
}

TEST(ColorTables, BuiltFromPaletteAndFiles) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    // The palette is a global that BuildColorTables reads, so it is copied here and put back at
    // the end.
    const BPalette saved = g_Palette;
    for (int i = 0; i < 256; ++i)
        g_Palette.working[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>((i * 3) & 255), static_cast<uint8_t>(255 - i), 0};
    uint8_t kn3[256];
    // The exclusive or changes each index, so this table cannot be mistaken for an identity table.
    for (int i = 0; i < 256; ++i) kn3[i] = static_cast<uint8_t>(i ^ 0x55);
    ASSERT_TRUE(WriteTbl(".\\Data\\KN3.tbl", kn3));
    auto ovr = std::make_unique<BOverlapTbl>();
    // Row s holds 255 - s throughout, so source 10 gives 245 over any destination, where an
    // unloaded table would give 10.
    for (int s = 0; s < 256; ++s) std::memset(ovr->rowData[s], 255 - s, 256);
    ASSERT_TRUE(WriteOverlap(".\\Data\\Ovrlp70.tbl", *ovr));

    // Palette and files must be in place before this call, since the tables are built from them
    // here.
    BuildColorTables();

    BColorLut want;
    for (int k = 0; k < 10; ++k) {
        // The kept share falls from 94 % at k = 0 to 40 % at k = 9, in tables 10 to 19 for white
        // and 45 to 54 for black.
        want.MakeBlendWhite(g_Palette, 94 - 6 * k);
        EXPECT_EQ(std::memcmp(g_colorTables[10 + k].table, want.table, 256), 0) << "white " << k;
        want.MakeBlendBlack(g_Palette, 94 - 6 * k);
        EXPECT_EQ(std::memcmp(g_colorTables[45 + k].table, want.table, 256), 0) << "black " << k;
    }
    want.MakeGreyRamp(g_Palette, 145, 154, 0);
    EXPECT_EQ(std::memcmp(g_colorTables[0].table, want.table, 256), 0);
    want.MakeBlend(g_Palette, BRgb{0, 59, 107}, 65);
    EXPECT_EQ(std::memcmp(g_colorTables[9].table, want.table, 256), 0);
    EXPECT_EQ(std::memcmp(g_colorTables[5].table, g_colorTables[24].table, 256), 0);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(g_colorTables[20].table[i], i);
    EXPECT_EQ(std::memcmp(g_colorTables[28].table, kn3, 256), 0);  // 25 + 2 x 1 + 1: KN3
    EXPECT_EQ(g_overlapTables[6].rowPtr[10][99], 245);

    g_Palette = saved;
}

}  // namespace
