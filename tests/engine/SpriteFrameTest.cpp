// The run-length blitters against a per-pixel reference drawn from the frame's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/ArtWriters.h"
#include "engine/BSpriteFrame.h"
#include "engine/Projection.h"
#include "engine/RenderTarget.h"

namespace {

// Picture colours therefore run from 1 to 255; a 0 in a picture is a hole.
constexpr int kTransparent = 0;

// A frame made from a picture through the writers' encoder; the picture is the reference.
struct TestFrame {
    BPixmap picture;
    BSpriteFrame frame;
    bool Opaque(int fx, int fy) const { return picture.at(fx, fy) != kTransparent; }
};

std::unique_ptr<TestFrame> MakeFrame(const BPixmap& picture) {
    auto f = std::make_unique<TestFrame>();
    f->picture = picture;
    BRunFrame runs = EncodeRunFrame(picture, kTransparent);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(f->frame.Set(BSize{runs.width, runs.height}, runs.data, runs.rowOffsets));
    return f;
}

// Characters: opaque stretches of 1 to 12 pixels between gaps; some rows empty.
BPixmap RandomPicture(std::mt19937& rng, int w, int h) {
    BPixmap p(w, h, kTransparent);
    for (int y = 0; y < h; ++y) {
        if (rng() % 7 == 0) continue;
        for (int x = 0; x < w;) {
            // The gap is 0 to 5 pixels. A gap of 0 joins two stretches into one longer run, and a
            // gap may also carry x past the width, which the loop below checks before writing.
            x += static_cast<int>(rng() % 6);
            const int run = 1 + static_cast<int>(rng() % 12);
            for (int i = 0; i < run && x < w; ++i, ++x) p.at(x, y) = static_cast<uint8_t>(1 + rng() % 255);
        }
    }
    return p;
}

// A target with a pattern, so that shade and blend results differ from pixel to pixel, and a
// clip rectangle inside it, so that a write outside the clip shows.
struct Target {
    // The clip edges are inclusive, so the clip is 76 by 64 pixels. At least 8 rows and 10 columns
    // remain around it to catch stray writes.
    static constexpr int W = 96, H = 80, L = 10, T = 8, R = 85, B = 71;
    BImage image;
    Target() {
        image.Create(BSize{W, H}, 0);
        Reset();
        // Makes this image the global draw target and then narrows its clip. One target is current
        // at a time, so a later BeginDraw elsewhere redirects the drawing.
        BeginDraw(&image);
        SetTargetClip(L, T, R, B);
    }
    void Reset() {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) image.pixels[y * W + x] = static_cast<uint8_t>(x * 5 + y * 11 + 3);
    }
    static bool InClip(int x, int y) { return x >= L && x <= R && y >= T && y <= B; }
};

enum class Op { Draw, Remap, Shade, Blend, Shadow };

// Multiplying by the odd 37 gives each index its own result, so a wrong index cannot pass unseen.
// The blend formula is not symmetric: source 1 on target 2 gives 18, source 2 on target 1 gives
// 14, which exposes swapped arguments. The row pointers lead into the object's own array, so a
// copy would still point at the first object.
struct Tables {
    uint8_t remap[256];
    uint8_t blendData[256][256];
    const uint8_t* blendRows[256];
    Tables() {
        for (int i = 0; i < 256; ++i) remap[i] = static_cast<uint8_t>(i * 37 + 11);
        for (int s = 0; s < 256; ++s) {
            for (int d = 0; d < 256; ++d) blendData[s][d] = static_cast<uint8_t>(s * 3 + d * 7 + 1);
            blendRows[s] = blendData[s];
        }
    }
};

// Remap, shade and shadow share one table; they differ in whether the frame's pixel or the
// target's pixel is looked up in it.
int Call(const BSpriteFrame& f, Op op, int x, int y, int orient, const Tables& t) {
    switch (op) {
        case Op::Draw: return f.Draw(x, y, orient);
        case Op::Remap: return f.DrawRemap(x, y, orient, t.remap);
        case Op::Shade: return f.DrawShade(x, y, orient, t.remap);
        case Op::Blend: return f.DrawBlend(x, y, orient, t.blendRows);
        case Op::Shadow: return f.DrawShadow(x, y, orient, t.remap);
    }
    return 0;
}

// What the target should hold after the operation, pixel by pixel from the definitions.
std::vector<uint8_t> Reference(const TestFrame& tf, Op op, int x, int y, int orient, const Tables& t,
                               std::vector<uint8_t> px) {
    // Takes px by value and returns it changed, so the caller keeps its picture from before the
    // draw.
    const int w = tf.picture.width, h = tf.picture.height;
    auto put = [&](int col, int row, uint8_t s) {
        if (!Target::InClip(col, row)) return;
        uint8_t& d = px[row * Target::W + col];
        switch (op) {
            case Op::Draw: d = s; break;
            case Op::Remap: d = t.remap[s]; break;
            case Op::Shade:
            case Op::Shadow: d = t.remap[d]; break;
            case Op::Blend: d = t.blendRows[s][d]; break;
        }
    };
    // Only orient 1 is unmirrored; any other value flips the columns. In a frame 8 wide at base 0,
    // column 2 then lands on 0 + 8 - 1 - 2 = 5.
    auto column = [&](int base, int fx) { return orient == 1 ? base + fx : base + w - 1 - fx; };
    if (op != Op::Shadow) {
        for (int fy = 0; fy < h; ++fy)
            for (int fx = 0; fx < w; ++fx)
                if (tf.Opaque(fx, fy)) put(column(x, fx), y + fy, tf.picture.at(fx, fy));
        return px;
    }
    const BProjection& pr = g_Projection;
    // The shadow's height in rows. With the factor 128 it is half the frame's, so 10 rows give 5
    // and a single row gives 0.
    const int n = (h * pr.heightFactor) >> 8;
    for (int i = 0; i < n && i < 512; ++i) {
        // Reads the frame from its bottom row upwards, skipping rows as the map says: for height
        // 10 and i = 4 the map gives 7, so row 2 is used.
        const int src = h - 1 - pr.rowMap[i];
        if (src < 0) break;
        // The shift of a negative product rounds down, so with a shear of -305 the row i = 1 moves
        // by -2, not -1. The blitter has to round the same way.
        const int shift = (i * pr.shear) >> 8;
        for (int fx = 0; fx < w; ++fx)
            if (tf.Opaque(fx, src)) put(column(x + shift, fx), y - i, 0);
    }
    return px;
}

// Positions of a span of the given size that lie outside, across and inside [lo, hi].
std::vector<int> Positions(int lo, int hi, int size) {
    // For a span of 7 in [10, 85], position 3 ends just outside at 9, while 4 puts one pixel
    // inside. At the other end 79 is the last full fit and 86 the first position outside.
    return {lo - size - 2, lo - size, lo - size + 1, lo - 3, lo, (lo + hi) / 2 - size / 2,
            hi - size + 1, hi - size + 2, hi - 1, hi, hi + 1};
}

// Draws each frame at positions around all clip edges and compares the whole target with the
// reference, so a wrong pixel inside the clip and a stray one outside both fail.
class BlitterOracle : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed seed gives the same pictures on every run, so a failure can be repeated.
        std::mt19937 rng(1234);
        // The frame 90 wide exceeds the clip's 76 columns, so it can be cut on both sides at once.
        const BSize sizes[] = {{1, 1}, {7, 5}, {23, 17}, {40, 30}, {90, 12}, {8, 3}};
        for (BSize s : sizes) frames.push_back(MakeFrame(RandomPicture(rng, s.cx, s.cy)));
        BPixmap solid(16, 10, 9);  // opaque throughout: one run a row
        frames.push_back(MakeFrame(solid));
        BPixmap empty(12, 6, kTransparent);  // terminators only
        frames.push_back(MakeFrame(empty));
    }
    // The projection is a global that the shadow tests change.
    void TearDown() override { g_Projection = saved; }

    void Check(Op op) {
        Target target;
        const Tables tables;
        for (const auto& tf : frames) {
            const int w = tf->picture.width, h = tf->picture.height;
            // A shadow covers the rows up to its foot row y, about half the frame's height.
            const int extent = op == Op::Shadow ? std::max(1, (h * g_Projection.heightFactor) >> 8) : h;
            // Orient 2 is included to show that it mirrors as 0 does.
            for (int orient : {1, 0, 2}) {
                for (int x : Positions(Target::L, Target::R, w)) {
                    for (int top : Positions(Target::T, Target::B, extent)) {
                        // A shadow is placed by its bottom row and grows upwards, so the wanted
                        // top row is turned into that foot row.
                        const int y = op == Op::Shadow ? top + extent - 1 : top;
                        target.Reset();
                        const std::vector<uint8_t> before = target.image.pixels;
                        const std::vector<uint8_t> want = Reference(*tf, op, x, y, orient, tables, before);
                        const int result = Call(tf->frame, op, x, y, orient, tables);
                        ASSERT_EQ(target.image.pixels, want)
                            << "frame " << w << "x" << h << " at (" << x << ", " << y << ") orient " << orient;
                        // For a shadow this is the only demand on the result: 0 may be returned
                        // only if nothing changed, while 1 is accepted even without a changed
                        // pixel.
                        ASSERT_TRUE(result == 1 || want == before) << "a draw that changed pixels returned 0";
                        if (op != Op::Shadow) {
                            // Visibility is judged by the frame's rectangle, not its pixels, so
                            // the frame with no opaque pixel also has to return 1 when its
                            // rectangle meets the clip.
                            const bool visible = x <= Target::R && x + w - 1 >= Target::L && y <= Target::B &&
                                                 y + h - 1 >= Target::T;
                            ASSERT_EQ(result, visible ? 1 : 0) << "at (" << x << ", " << y << ")";
                        }
                    }
                }
            }
        }
    }

    std::vector<std::unique_ptr<TestFrame>> frames;
    BProjection saved = g_Projection;
};

TEST_F(BlitterOracle, Draw) { Check(Op::Draw); }
TEST_F(BlitterOracle, Remap) { Check(Op::Remap); }
TEST_F(BlitterOracle, Shade) { Check(Op::Shade); }
TEST_F(BlitterOracle, Blend) { Check(Op::Blend); }

TEST_F(BlitterOracle, ShadowWithTheGameProjection) { Check(Op::Shadow); }

TEST_F(BlitterOracle, ShadowWithOtherProjections) {
    // Each point is used as a pair of angles. The second is positive, negative and zero in turn,
    // so the shadow leans both ways and not at all.
    for (const BPoint angles : {BPoint{60, 40}, BPoint{45, -30}, BPoint{30, 0}}) {
        SCOPED_TRACE(testing::Message() << "projection " << angles.x << ", " << angles.y);
        SetProjection(angles.x, angles.y);
        Check(Op::Shadow);
    }
}

// The projection present at start must equal what SetProjection computes for 60 and -40, including
// all 512 map entries.
TEST(Projection, GameAnglesGiveTheBuiltInValues) {
    const BProjection before = g_Projection;
    EXPECT_EQ(before.heightFactor, 128);
    EXPECT_EQ(before.shear, -305);
    EXPECT_EQ(before.rowMap[0], 0);
    EXPECT_EQ(before.rowMap[1], 1);
    EXPECT_EQ(before.rowMap[4], 7);
    SetProjection(60, -40);
    EXPECT_EQ(g_Projection.heightFactor, 128);
    EXPECT_EQ(g_Projection.shear, -305);
    for (int i = 0; i < 512; ++i) ASSERT_EQ(g_Projection.rowMap[i], before.rowMap[i]) << i;
    SetProjection(60, 0);
    EXPECT_EQ(g_Projection.shear, 0);
    g_Projection = before;
}

// One row of a frame, given as (skip, pixels) runs.
BSpriteFrame FrameOfRows(int w, const std::vector<std::vector<std::pair<int, std::vector<uint8_t>>>>& rows) {
    // Each skip counts from the end of the run before it: after three pixels from column 0, a skip
    // of 1 puts the next pixel in column 4. Pixel values must not be 0, or they are encoded as a
    // gap.
    BPixmap p(w, static_cast<int>(rows.size()), kTransparent);
    for (size_t y = 0; y < rows.size(); ++y) {
        int x = 0;
        for (const auto& [skip, pixels] : rows[y]) {
            x += skip;
            for (uint8_t v : pixels) p.at(x++, static_cast<int>(y)) = v;
        }
    }
    BRunFrame runs = EncodeRunFrame(p, kTransparent);
    BSpriteFrame f;
    EXPECT_TRUE(f.Set(BSize{runs.width, runs.height}, runs.data, runs.rowOffsets));
    return f;
}

// The constructor makes the image the current draw target, so with two of these the last one built
// receives the drawing until BeginDraw is called again.
struct Screen {
    BImage image;
    explicit Screen(int w = 64, int h = 48, uint8_t fill = 0) {
        image.Create(BSize{w, h}, fill);
        BeginDraw(&image);
    }
    uint8_t at(int x, int y) const { return image.pixels[y * image.width + x]; }
};

TEST(SpriteFrame, MirroredRunLandsRightToLeft) {
    Screen s;
    const BSpriteFrame f = FrameOfRows(8, {{{2, {11, 12, 13}}}});
    EXPECT_EQ(f.Draw(0, 0, 0), 1);
    EXPECT_EQ(s.at(5, 0), 11);
    EXPECT_EQ(s.at(4, 0), 12);
    EXPECT_EQ(s.at(3, 0), 13);
    EXPECT_EQ(s.at(6, 0), 0);
    EXPECT_EQ(s.at(2, 0), 0);
}

TEST(SpriteFrame, RunCrossingTheLeftEdgeKeepsItsTail) {
    Screen s;
    SetTargetClip(10, 0, 63, 47);
    const BSpriteFrame f = FrameOfRows(5, {{{0, {1, 2, 3, 4, 5}}}});
    // The frame starts at column 7, so its first three pixels fall left of the clip and the fourth
    // lands on column 10. The blitter must skip ahead in the run's data as well as on the target.
    EXPECT_EQ(f.Draw(10 - 3, 0, 1), 1);
    EXPECT_EQ(s.at(9, 0), 0);
    EXPECT_EQ(s.at(10, 0), 4);
    EXPECT_EQ(s.at(11, 0), 5);
}

TEST(SpriteFrame, ShadowOfHeightTenTakesRowsNineEightSixFourTwo) {
    // Row r of the frame has its one pixel in column r, so each shadow row shows its source row.
    std::vector<std::vector<std::pair<int, std::vector<uint8_t>>>> rows;
    for (int r = 0; r < 10; ++r) rows.push_back({{r, {1}}});
    const BSpriteFrame f = FrameOfRows(10, rows);
    Screen s(100, 60, 0);
    uint8_t table[256] = {};
    // Only entry 0 is set, so a target pixel shaded twice would go from 0 to 200 and back to 0,
    // and the check would fail.
    table[0] = 200;
    const int x = 50, y = 40;
    EXPECT_EQ(f.DrawShadow(x, y, 1, table), 1);
    // Shadow row i: target row y - i, shift (i * -305) >> 8, source row 9, 8, 6, 4, 2.
    const int shifts[5] = {0, -2, -3, -4, -5}, sources[5] = {9, 8, 6, 4, 2};
    for (int yy = 0; yy < 60; ++yy) {
        for (int xx = 0; xx < 100; ++xx) {
            const int i = y - yy;
            // For i = 1 this is row 39 and column 50 - 2 + 8 = 56.
            const bool want = i >= 0 && i < 5 && xx == x + shifts[i] + sources[i];
            ASSERT_EQ(s.at(xx, yy), want ? 200 : 0) << xx << ", " << yy;
        }
    }
    // The draw leaves its table installed in the target.
    EXPECT_EQ(g_Target.colorTable, table);
}

// Half of one row rounds down to no rows, so the draw returns 0 before it installs the table.
TEST(SpriteFrame, ShadowOfOneRowIsNothing) {
    Screen s;
    const BSpriteFrame f = FrameOfRows(4, {{{0, {1, 1, 1, 1}}}});
    uint8_t table[256] = {};
    SetColorTable(nullptr);
    EXPECT_EQ(f.DrawShadow(10, 10, 1, table), 0);
    EXPECT_EQ(g_Target.colorTable, nullptr);
    EXPECT_EQ(s.image.pixels, std::vector<uint8_t>(64 * 48, 0));
}

// The identity table must leave the target unchanged although the frame has other colours. With
// the second table 30 becomes 130; a lookup of the frame's own pixels would give 101 to 109, and
// shading a pixel twice 230.
TEST(SpriteFrame, ShadeUsesOnlyTheShape) {
    Screen s(64, 48, 30);
    const BSpriteFrame f = FrameOfRows(6, {{{0, {1, 2, 3}}, {1, {4, 5}}}, {{2, {6, 7, 8, 9}}}});
    uint8_t identity[256], shift[256];
    for (int i = 0; i < 256; ++i) {
        identity[i] = static_cast<uint8_t>(i);
        shift[i] = static_cast<uint8_t>(i + 100);
    }
    EXPECT_EQ(f.DrawShade(3, 3, 1, identity), 1);
    EXPECT_EQ(s.image.pixels, std::vector<uint8_t>(64 * 48, 30));
    EXPECT_EQ(f.DrawShade(3, 3, 0, shift), 1);
    for (uint8_t v : s.image.pixels) ASSERT_TRUE(v == 30 || v == 130) << int(v);
}

TEST(SpriteFrame, BlendWhereTheSourceWinsIsAPlainDraw) {
    const BSpriteFrame f = FrameOfRows(6, {{{0, {1, 2, 3}}, {1, {4, 5}}}, {{2, {6, 7, 8, 9}}}});
    static uint8_t data[256][256];
    const uint8_t* rows[256];
    for (int s = 0; s < 256; ++s) {
        // Each row gives back the source whatever the target holds, so the blend has to match a
        // plain draw, here mirrored and cut by the left edge.
        std::memset(data[s], s, 256);
        rows[s] = data[s];
    }
    Screen a(64, 48, 7), b(64, 48, 7);
    // Building b made it the current target, so a has to be selected again before drawing.
    BeginDraw(&a.image);
    f.DrawBlend(-2, 4, 0, rows);
    BeginDraw(&b.image);
    f.Draw(-2, 4, 0);
    EXPECT_EQ(a.image.pixels, b.image.pixels);
}

TEST(SpriteFrame, TablesAreSetOnlyWhenDrawing) {
    Screen s;
    const BSpriteFrame f = FrameOfRows(2, {{{0, {1, 2}}}});
    uint8_t table[256] = {};
    const uint8_t* rows[256] = {};
    SetColorTable(nullptr);
    // Column 100 is outside the 64 wide image, so nothing is drawn and the table pointer must stay
    // null.
    EXPECT_EQ(f.DrawRemap(100, 0, 1, table), 0);
    EXPECT_EQ(g_Target.colorTable, nullptr);
    EXPECT_EQ(f.DrawRemap(0, 0, 1, table), 1);
    EXPECT_EQ(g_Target.colorTable, table);
    // The row pointers are null until here and must lead to real tables before a blend that draws.
    for (auto& r : rows) r = table;
    EXPECT_EQ(f.DrawBlend(0, 0, 1, rows), 1);
    EXPECT_EQ(g_Target.blendRows, rows);
}

TEST(SpriteFrame, CheckRunsRefusesWhatTheBlittersCannotTrust) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<uint8_t> data;
        std::vector<int32_t> offsets;
    };
    const Case cases[] = {
        {"a run of zero pixels", 4, 1, {0, 0, 0, 0, 0xFF, 0xFF}, {0}},
        {"runs wider than the frame", 4, 1, {2, 0, 3, 0, 1, 2, 3, 0xFF, 0xFF}, {0}},
        {"a row without its terminator", 4, 1, {0, 0, 2, 0, 1, 2}, {0}},
        {"a run past the end of the data", 4, 1, {0, 0, 4, 0, 1, 2}, {0}},
        {"a half skip", 4, 1, {0}, {0}},
        {"a row offset not where the row starts", 4, 2, {0xFF, 0xFF, 0xFF, 0xFF}, {0, 1}},
        {"a negative row offset", 4, 2, {0xFF, 0xFF, 0xFF, 0xFF}, {0, -2}},
        {"a missing row", 4, 2, {0xFF, 0xFF}, {0, 2}},
    };
    // The offsets are passed without a count, so there has to be one for each of the h rows.
    for (const Case& c : cases)
        EXPECT_FALSE(BSpriteFrame::CheckRuns(c.w, c.h, c.data.data(), c.data.size(), c.offsets.data())) << c.what;
    // The first row takes nine bytes, so the second starts at offset 9. The run skips 1 and has 3
    // pixels, which just fits the width of 4.
    const std::vector<uint8_t> good = {1, 0, 3, 0, 7, 8, 9, 0xFF, 0xFF, 0xFF, 0xFF};
    const std::vector<int32_t> offsets = {0, 9};
    EXPECT_TRUE(BSpriteFrame::CheckRuns(4, 2, good.data(), good.size(), offsets.data()));

    BSpriteFrame f;
    ASSERT_TRUE(f.Set(BSize{4, 2}, good, offsets));
    // A refused Set leaves the earlier frame in place, as the width of 4 below shows.
    EXPECT_FALSE(f.Set(BSize{3, 2}, good, offsets));  // the run needs 4 columns
    EXPECT_EQ(f.width, 4);
    EXPECT_EQ(f.notTarget, 1);
}

}  // namespace
