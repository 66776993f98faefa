// The battle map grid and its file: layout, round trips and files that do not hold a map.
#include <gtest/gtest.h>

#include "battle/ZKMapInfo.h"
#include "engine/ByteReader.h"
#include "platform/Platform.h"
#include "TestSupport.h"

namespace {

// Reads four bytes at an offset without a bounds check, so the caller makes sure that at + 4 lies
// within the buffer.
int32_t IntAt(const std::vector<uint8_t>& b, size_t at) {
    BByteReader r(b.data() + at, 4);
    int32_t v = 0;
    r.I32(v);
    return v;
}

// Nearly every field gets a number of its own, so swapped coordinates, sides or fields show up
// after a round trip. With i = 1, for example, the enemy start is (11, 21) and the ally start (31,
// 41).
ZKMapInfo SampleMap() {
    ZKMapInfo m;
    m.Create(3, 2);
    m.SetCell(0, 0, 7);
    m.SetCell(2, 0, 0xC0000000u | 0x3FFF0000u | 0xFFFFu);  // both flags, the unread bits, a tile no set holds
    m.SetCell(1, 1, ZKMapInfo::kFlag40 | 12);
    for (int i = 0; i < ZKMapInfo::kStarts; ++i) {
        m.enemyStarts[i] = {10 + i, 20 + i};
        m.allyStarts[i] = {30 + i, 40 + i};
    }
    m.terrain = 3;
    m.border = 4;
    return m;
}

}  // namespace

TEST(MapInfo, StartsEmptyAndCreatesZeroCells) {
    ZKMapInfo m;
    EXPECT_EQ(m.width, 0);
    EXPECT_EQ(m.height, 0);
    EXPECT_TRUE(m.rows.empty());
    // Width comes first, but rows is indexed by y: 4 by 3 gives three rows of four cells.
    EXPECT_EQ(m.Create(4, 3), 1);
    ASSERT_EQ(m.rows.size(), 3u);
    for (const auto& row : m.rows) EXPECT_EQ(row, std::vector<uint32_t>(4, 0));
    m.Free();
    EXPECT_EQ(m.width, 0);
    EXPECT_TRUE(m.rows.empty());
}

TEST(MapInfo, OneByOneFileIs228Bytes) {
    ZKMapInfo m;
    // 128 zero bytes, 8 for the two sizes, 4 for the single cell and 88 for the starts, terrain
    // and border make 228.
    m.Create(1, 1);
    EXPECT_EQ(m.SaveBytes().size(), 228u);
}

TEST(MapInfo, FileLayoutRowByRowWithInterleavedStarts) {
    const ZKMapInfo m = SampleMap();
    const std::vector<uint8_t> b = m.SaveBytes();
    // 136 is the zero block plus width and height, then six cells of 4 bytes. The last 88 are five
    // enemy and ally pairs of 16 bytes, then terrain and border. It must be an ASSERT, because the
    // reads below index the buffer directly.
    ASSERT_EQ(b.size(), 136u + 4 * 6 + 88);
    for (size_t i = 0; i < 128; ++i) ASSERT_EQ(b[i], 0) << i;
    EXPECT_EQ(IntAt(b, 128), 3);
    EXPECT_EQ(IntAt(b, 132), 2);
    EXPECT_EQ(IntAt(b, 136), 7);  // (0, 0)
    // Cell (x, y) lies at 136 + 4 * (y * width + x): (2, 0) gives 144 and (1, 1) gives 152.
    EXPECT_EQ(static_cast<uint32_t>(IntAt(b, 144)), 0xFFFFFFFFu);  // (2, 0)
    EXPECT_EQ(static_cast<uint32_t>(IntAt(b, 152)), ZKMapInfo::kFlag40 | 12);  // (1, 1): row 1 after row 0
    const size_t starts = 136 + 24;
    EXPECT_EQ(IntAt(b, starts), 10);  // enemy 0 x
    EXPECT_EQ(IntAt(b, starts + 4), 20);
    EXPECT_EQ(IntAt(b, starts + 8), 30);  // ally 0 x, before enemy 1
    EXPECT_EQ(IntAt(b, starts + 12), 40);
    EXPECT_EQ(IntAt(b, starts + 16), 11);  // enemy 1 x
    EXPECT_EQ(IntAt(b, starts + 80), 3);
    EXPECT_EQ(IntAt(b, starts + 84), 4);
}

TEST(MapInfo, SaveAndLoadKeepEveryBit) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    const ZKMapInfo m = SampleMap();
    ASSERT_EQ(m.Save(".\\ZKMap\\t.qvm"), 1);
    ZKMapInfo back;
    // The path differs from the saved one in case, in both the folder and the file name, and must
    // still find the file.
    ASSERT_EQ(back.Load(".\\zkmap\\T.QVM"), 1);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rows, m.rows);
    for (int i = 0; i < ZKMapInfo::kStarts; ++i) {
        EXPECT_EQ(back.enemyStarts[i].x, m.enemyStarts[i].x);
        EXPECT_EQ(back.enemyStarts[i].y, m.enemyStarts[i].y);
        EXPECT_EQ(back.allyStarts[i].x, m.allyStarts[i].x);
        EXPECT_EQ(back.allyStarts[i].y, m.allyStarts[i].y);
    }
    EXPECT_EQ(back.terrain, 3);
    EXPECT_EQ(back.border, 4);
    EXPECT_EQ(back.SaveBytes(), m.SaveBytes());
    // The tile number is the low 16 bits alone; the flags and unread bits above do not leak into
    // it.
    EXPECT_EQ(back.TileAt(2, 0), 0xFFFF);
    EXPECT_EQ(back.HasFlag80(2, 0), 1);
    EXPECT_EQ(back.HasFlag40(2, 0), 1);
    EXPECT_EQ(back.HasFlag80(1, 1), 0);
    EXPECT_EQ(back.HasFlag40(1, 1), 1);
    EXPECT_EQ(back.HasFlag40(3, 0), 0);  // outside the map
}

// Loading is all or nothing: a rejected file leaves sizes, cells and terrain as they were.
TEST(MapInfo, BadFilesKeepTheGrid) {
    const std::vector<uint8_t> good = SampleMap().SaveBytes();
    std::vector<std::vector<uint8_t>> bad;
    bad.push_back({});
    bad.push_back(std::vector<uint8_t>(good.begin(), good.begin() + 136));  // sizes, no cells
    // Everything but the last byte of the border is present, including a terrain of 3. The terrain
    // still being 2 afterwards shows that nothing is taken over before the whole file has been
    // read.
    bad.push_back(std::vector<uint8_t>(good.begin(), good.end() - 1));      // border cut short
    // Builds a header with the given sizes and 4096 zero bytes after it, so that only the sizes
    // can be the reason for rejection.
    auto sized = [&](int32_t w, int32_t h) {
        BByteWriter b;
        b.Zeros(128);
        b.I32(w);
        b.I32(h);
        b.Zeros(4096);
        return b.data;
    };
    bad.push_back(sized(-1, 1));
    // In 32 bits this product wraps to 1, a cell count the file does hold, so the size check must
    // not be done in 32-bit arithmetic.
    bad.push_back(sized(0x7FFFFFFF, 0x7FFFFFFF));  // cells that no file can hold
    // 1600 cells need 6400 bytes, and 4096 follow the header.
    bad.push_back(sized(40, 40));                  // more cells than the file holds
    for (size_t i = 0; i < bad.size(); ++i) {
        ZKMapInfo m;
        m.Create(2, 2);
        m.SetCell(1, 1, 5);
        m.terrain = 2;
        EXPECT_EQ(m.LoadBytes(bad[i].data(), bad[i].size()), 0) << i;
        EXPECT_EQ(m.width, 2) << i;
        EXPECT_EQ(m.TileAt(1, 1), 5) << i;
        EXPECT_EQ(m.terrain, 2) << i;
    }
}

TEST(MapInfo, MissingFileAndUnwritablePath) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    ZKMapInfo m;
    m.Create(1, 1);
    EXPECT_EQ(m.Load(".\\ZKMap\\none.qvm"), 0);
    EXPECT_EQ(m.width, 1);
    dir.Write("ZKMap/dir.qvm/x", std::string("x"));  // a folder where the file should be
    EXPECT_EQ(m.Save(".\\ZKMap\\dir.qvm"), 0);
}

// The grid must grow from 3 by 2 to 30 by 40, and the old 7 at (0, 0) must give way to the file's
// zero.
TEST(MapInfo, LargerMapAfterSmallerOne) {
    ZKMapInfo big;
    big.Create(30, 40);
    big.SetCell(29, 39, 3);
    const std::vector<uint8_t> b = big.SaveBytes();
    ZKMapInfo m = SampleMap();
    ASSERT_EQ(m.LoadBytes(b.data(), b.size()), 1);
    EXPECT_EQ(m.width, 30);
    EXPECT_EQ(m.height, 40);
    EXPECT_EQ(m.TileAt(29, 39), 3);
    EXPECT_EQ(m.TileAt(0, 0), 0);
}
