// Sprite sets (.qz7), picture sets (.img) and the one-off sprite with its draw kinds.
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "engine/ArtWriters.h"
#include "engine/BColorLut.h"
#include "engine/BDummySpr.h"
#include "engine/BImgSet.h"
#include "engine/BOverlapTbl.h"
#include "engine/BSprite.h"
#include "engine/ByteReader.h"
#include "engine/RenderTarget.h"

namespace {

BPixmap Solid(int w, int h, uint8_t colour) { return BPixmap(w, h, colour); }

// The header is 76 bytes: 68 zeros, the offset of the first record at byte 68 and the frame count
// at byte 72. An offset of 76 therefore puts the first record directly after the header.
std::vector<uint8_t> Header(int32_t offset, int32_t count) {
    BByteWriter out;
    out.Zeros(68);
    out.I32(offset);
    out.I32(count);
    return out.data;
}

// A 32 x 24 target, made current by the constructor because the draw calls name no target of their
// own. at() uses the fixed row length of 32 and checks no bounds.
struct Canvas {
    BImage image;
    explicit Canvas(uint8_t fill = 0) {
        image.Create(BSize{32, 24}, fill);
        BeginDraw(&image);
    }
    uint8_t at(int x, int y) const { return image.pixels[y * 32 + x]; }
};

TEST(Sprite, RecordsFollowEachOtherAfterRowTable) {
    // A 4 x 3 frame with 20 bytes of run data: rows of 10, 2 and 8 bytes.
    BByteWriter out;
    out.data = Header(76, 2);
    out.I16(4);
    out.I16(3);
    out.I32(20);
    // A row is a series of skip count, pixel count and pixels, closed by 0xFFFF; the counts are
    // 16-bit, low byte first. The last row skips one pixel and writes 5 and 6 at x = 1 and 2,
    // while the middle row is only the end mark.
    const uint8_t runs[20] = {0, 0, 4, 0, 1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 2, 0, 5, 6, 0xFF, 0xFF};
    out.Bytes(runs, sizeof runs);
    for (int32_t o : {0, 10, 12}) out.I32(o);
    EXPECT_EQ(out.size(), 76u + 40u);  // the next record starts 8 + 20 + 12 bytes later
    out.I16(1);
    out.I16(1);
    out.I32(7);
    const uint8_t one[7] = {0, 0, 1, 0, 9, 0xFF, 0xFF};
    out.Bytes(one, sizeof one);
    out.I32(0);
    BSprite set;
    const std::vector<uint8_t>& file = out.data;
    ASSERT_EQ(set.LoadFromMemory(file.data(), file.size()), 1);
    ASSERT_EQ(set.frameCount, 2);
    EXPECT_EQ(set.FrameWidth(0), 4);
    EXPECT_EQ(set.FrameHeight(0), 3);
    EXPECT_EQ(set.FrameWidth(1), 1);

    Canvas c;
    EXPECT_EQ(set.Draw(2, 2, 0, 1), 1);
    EXPECT_EQ(c.at(2, 2), 1);
    EXPECT_EQ(c.at(5, 2), 4);
    EXPECT_EQ(c.at(3, 4), 5);
    EXPECT_EQ(c.at(4, 4), 6);
    EXPECT_EQ(set.Draw(0, 0, 1, 1), 1);
    EXPECT_EQ(c.at(0, 0), 9);

    // The writer lays the records out the same way.
    const std::vector<uint8_t> written = BuildQz7({EncodeRunFrame(Solid(4, 3, 1), -1)});
    BByteReader r(written);
    int32_t offset = 0, count = 0, size = 0;
    int16_t w = 0, h = 0;
    // A solid 4 x 3 frame has three rows of 2 + 2 + 4 + 2 bytes, so 8 + 30 + 12 bytes must follow
    // the offset.
    ASSERT_TRUE(r.Seek(68) && r.I32(offset) && r.I32(count) && r.Seek(offset) && r.I16(w) && r.I16(h) && r.I32(size));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(written.size(), static_cast<size_t>(offset) + 8 + size + 4 * h);
}

TEST(Sprite, EmptySetLoadsAndDrawsNothing) {
    BSprite set;
    const std::vector<uint8_t> file = Header(76, 0);
    EXPECT_EQ(set.LoadFromMemory(file.data(), file.size()), 1);
    EXPECT_EQ(set.frameCount, 0);
    Canvas c;
    EXPECT_EQ(set.Draw(0, 0, 0, 1), 0);
    EXPECT_EQ(set.DrawKind(0, 0, 0, 1, 3), 0);
    EXPECT_EQ(set.FrameWidth(0), 0);
}

TEST(Sprite, FrameOutsideTheSetDrawsNothing) {
    BSprite set;
    ASSERT_TRUE(MakeSprite(set, {Solid(2, 2, 5)}, -1));
    Canvas c(3);
    // The entries are all 0, so a remap or shadow that did reach the canvas would change its 3s
    // and show in the pixel comparison.
    uint8_t table[256] = {};
    for (int frame : {-1, 1, 1000}) {
        EXPECT_EQ(set.Draw(0, 0, frame, 1), 0);
        EXPECT_EQ(set.DrawRemap(0, 0, frame, 1, table), 0);
        EXPECT_EQ(set.DrawShadow(0, 0, frame, 1, table), 0);
    }
    EXPECT_EQ(c.image.pixels, std::vector<uint8_t>(32 * 24, 3));
    // Frame 1 is now inside the count, so the 0 returned below comes from the slot being empty and
    // not from the range check.
    set.Allocate(2);  // two empty slots
    EXPECT_EQ(set.Draw(0, 0, 1, 1), 0);
}

TEST(Sprite, MissingFileKeepsTheFrames) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    BSprite set;
    ASSERT_TRUE(WriteQz7(".\\Spr\\Face.Qz7", {Solid(3, 3, 1), Solid(5, 2, 2)}, 0));
    ASSERT_EQ(set.Load(".\\spr\\face.qz7"), 1);  // any case
    EXPECT_EQ(set.frameCount, 2);
    EXPECT_EQ(set.Load(".\\Spr\\Nothing.Qz7"), 0);
    EXPECT_EQ(set.frameCount, 2);
    EXPECT_EQ(set.FrameWidth(1), 5);
}

TEST(Sprite, MalformedFilesLoadNothing) {
    const std::vector<uint8_t> good = BuildQz7({Solid(3, 2, 1), Solid(4, 4, 2)}, 0);
    // Overwrites bytes in place and keeps the file's length, so the bytes must fit inside the
    // file.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> f = good;
        std::copy(bytes.begin(), bytes.end(), f.begin() + static_cast<ptrdiff_t>(at));
        return f;
    };
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(n)); };
    // This record is 8 bytes of sizes, 18 of runs (two rows of 2 + 2 + 3 + 2) and a row table of
    // 8. The second table entry is thus at first + 8 + 18 + 4 and holds 9, which the last case
    // turns into 1.
    const size_t first = 76;  // the first record
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"shorter than the header", cut(75)},
        {"a negative count", with(72, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"a count the file cannot hold", with(72, {0, 0, 0, 1})},
        {"one frame more than there are", with(72, {3, 0, 0, 0})},
        {"a table offset past the end", with(68, {0, 0, 1, 0})},
        {"a negative table offset", with(68, {0xF0, 0xFF, 0xFF, 0xFF})},
        {"a negative width", with(first, {0xFF, 0xFF})},
        {"a narrower width than the runs", with(first, {2, 0})},
        {"a run-data size past the end", with(first + 4, {0, 0, 0, 0x10})},
        {"a missing row table", cut(good.size() - 3)},
        {"a row offset off its row", with(first + 8 + 18 + 4, {1, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        BSprite set;
        // The set starts with a 7 x 7 frame, so a loader that replaced frames before it had
        // checked the whole file would be caught by the count or the width.
        ASSERT_TRUE(MakeSprite(set, {Solid(7, 7, 7)}, -1));
        EXPECT_EQ(set.LoadFromMemory(c.file.data(), c.file.size()), 0) << c.what;
        EXPECT_EQ(set.frameCount, 1) << c.what;
        EXPECT_EQ(set.FrameWidth(0), 7) << c.what;
    }
}

TEST(Sprite, WriterEncodesTransparentGaps) {
    BPixmap p(6, 2, 0);
    p.at(1, 0) = 4;
    p.at(2, 0) = 5;
    p.at(5, 0) = 6;
    const BRunFrame f = EncodeRunFrame(p, 0);
    // Row 0 is 0, 4, 5, 0, 0, 6: skip 1, two pixels, skip 2, one pixel, end mark, 13 bytes in all.
    // Row 1 is wholly transparent and holds only the end mark, hence its offset of 13.
    const std::vector<uint8_t> want = {1, 0, 2, 0, 4, 5, 2, 0, 1, 0, 6, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(f.data, want);
    EXPECT_EQ(f.rowOffsets, (std::vector<int32_t>{0, 13}));
    // Without a transparent index, index 0 is an ordinary colour.
    EXPECT_EQ(EncodeRunFrame(p, -1).data.size(), 4u + 6 + 2 + 4 + 6 + 2);
    // A width of 40000 does not fit a signed 16-bit field, whose limit is 32767, so the builder
    // returns an empty file.
    EXPECT_TRUE(BuildQz7({BPixmap(40000, 1)}, 0).empty());
}

TEST(ImgSet, LoadsPicturesAndDrawsThemWhole) {
    BPixmap a(4, 2);
    for (int i = 0; i < 8; ++i) a.pixels[i] = static_cast<uint8_t>(10 + i);
    const std::vector<uint8_t> file = BuildImg({a, BPixmap(3, 3, 1)});
    BImgSet set;
    ASSERT_EQ(set.LoadFromMemory(file.data(), file.size()), 1);
    ASSERT_EQ(set.frameCount, 2);
    Canvas c;
    EXPECT_EQ(set.Draw(1, 1, 0, 1), 1);
    EXPECT_EQ(c.at(1, 1), 10);
    EXPECT_EQ(c.at(4, 2), 17);
    // Mirroring swaps columns within the picture's own width: column 0 of a 4-wide picture drawn
    // at x = 10 lands on 10 + 4 - 1 = 13.
    EXPECT_EQ(set.Draw(10, 10, 0, 0), 1);  // mirrored
    EXPECT_EQ(c.at(13, 10), 10);
    // The table operations draw nothing for pictures.
    uint8_t table[256] = {};
    const uint8_t* rows[256] = {};
    const std::vector<uint8_t> before = c.image.pixels;
    EXPECT_EQ(set.DrawRemap(0, 0, 0, 1, table), 0);
    EXPECT_EQ(set.DrawShade(0, 0, 0, 1, table), 0);
    EXPECT_EQ(set.DrawBlend(0, 0, 0, 1, rows), 0);
    EXPECT_EQ(set.DrawShadow(0, 0, 0, 1, table), 0);
    EXPECT_EQ(set.Draw(0, 0, 2, 1), 0);
    EXPECT_EQ(c.image.pixels, before);

    // A size field that is not width x height, or pixels past the end, load nothing.
    std::vector<uint8_t> bad = file;
    bad[76 + 4] = 9;
    EXPECT_EQ(set.LoadFromMemory(bad.data(), bad.size()), 0);
    bad = file;
    bad.resize(bad.size() - 1);
    EXPECT_EQ(set.LoadFromMemory(bad.data(), bad.size()), 0);
    EXPECT_EQ(set.frameCount, 2);
}

class DrawKinds : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are global, so they are kept before the first write and put back in TearDown;
        // otherwise later tests would draw through the values set here.
        std::memcpy(savedTables, g_colorTables, sizeof savedTables);
        // Table k holds 4k + 1 throughout, up to 217 for k = 54, so each table has its own value
        // and none equals the frame colour 200 or the background 50.
        for (int k = 0; k < 55; ++k)
            for (int i = 0; i < 256; ++i) g_colorTables[k].table[i] = static_cast<uint8_t>(k * 4 + 1);
        ASSERT_TRUE(MakeSprite(set, {Solid(2, 1, 200)}, -1));
    }
    void TearDown() override { std::memcpy(g_colorTables, savedTables, sizeof savedTables); }

    // Set returns 1 even for kinds outside the range; it is Draw that leaves the background as it
    // was for them.
    uint8_t DrawnWith(int kind) {
        Canvas c(50);
        BDummySpr s;
        EXPECT_EQ(s.Set(&set, 3, 4, 0, 1, kind), 1);
        s.Draw();
        return c.at(3, 4);
    }

    BColorLut savedTables[55];
    BSprite set;
};

TEST_F(DrawKinds, EachKindUsesItsTable) {
    EXPECT_EQ(DrawnWith(0), 200);                             // plain
    EXPECT_EQ(DrawnWith(1), g_colorTables[13].table[200]);   // lightened frame
    EXPECT_EQ(DrawnWith(2), g_colorTables[48].table[50]);    // darkened background
    EXPECT_EQ(DrawnWith(3), g_overlapTables[4].rowPtr[200][50]);
    EXPECT_EQ(DrawnWith(6), g_colorTables[2].table[50]);     // shade through table kind - 4
    // Table 54 is the last of the 55, so one kind further would index past the array.
    EXPECT_EQ(DrawnWith(58), g_colorTables[54].table[50]);
    EXPECT_EQ(DrawnWith(59), 50);                            // not a kind: nothing
    EXPECT_EQ(DrawnWith(-1), 50);
}

TEST(DummySpr, WithoutASetDrawsNothing) {
    Canvas c(1);
    BDummySpr s;
    s.Draw();
    EXPECT_EQ(c.image.pixels, std::vector<uint8_t>(32 * 24, 1));
}

}  // namespace
