/*
 * Draws small known pictures into a 640x480 one and reads single pixels back, to pin down how
 * blits, rectangles and remaps are cut at the clip. The fixture makes its blank screen the global
 * draw target; Blit takes no destination, so BeginDraw, and SetTargetClip where the clip matters,
 * must come before it. The path helpers and the quad test at the end need no target.
 */
#include <gtest/gtest.h>

#include "engine/BCanvas.h"
#include "engine/RenderTarget.h"
#include "engine/Utility.h"

namespace {

// A 10x10 picture whose pixel (x, y) is 1 + x + 10 y.
BImage Picture10() {
    BImage img;
    img.Create(BSize{10, 10}, 0);
    // Values run from 1 to 100, so a 0 on the screen marks a pixel the blit did not touch.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) img.pixels[y * 10 + x] = static_cast<uint8_t>(1 + x + 10 * y);
    return img;
}

struct ImageTest : ::testing::Test {
    BImage screen;
    void SetUp() override {
        screen.Create(BSize{640, 480}, 0);
        ASSERT_EQ(BeginDraw(&screen), 1);
    }
    uint8_t At(int x, int y) const { return screen.pixels[y * 640 + x]; }
};

}  // namespace

TEST_F(ImageTest, BlitClipsAtTheTopLeftAsStoredAndMirrored) {
    BImage pic = Picture10();
    // The last argument is 1 for as stored and 0 for mirrored. Here only the lower-right quarter
    // is visible, so At(0, 0) is 1 + 5 + 50 = 56.
    EXPECT_EQ(pic.Blit(-5, -5, 1), 1);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(At(x, y), 1 + (x + 5) + 10 * (y + 5));
    EXPECT_EQ(At(5, 0), 0);
    EXPECT_EQ(At(0, 5), 0);

    screen.Create(BSize{640, 480}, 0);
    BeginDraw(&screen);
    EXPECT_EQ(pic.Blit(-5, -5, 0), 1);
    // Mirrored: screen column x shows picture column 9 - (x + 5), the lower-left quarter.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(At(x, y), 1 + (4 - x) + 10 * (y + 5));
}

TEST_F(ImageTest, BlitClipsAtTheBottomRightAndRefusesWhatIsOutside) {
    BImage pic = Picture10();
    EXPECT_EQ(pic.Blit(635, 475, 1), 1);
    EXPECT_EQ(At(635, 475), 1);
    // Screen (639, 479) shows picture (4, 4), the last pixel before the cut.
    EXPECT_EQ(At(639, 479), 1 + 4 + 40);
    screen.Create(BSize{640, 480}, 0);
    BeginDraw(&screen);
    EXPECT_EQ(pic.Blit(635, 475, 0), 1);
    // The mirror image covers 635..644: column 635 + i shows picture column 9 - i.
    EXPECT_EQ(At(635, 475), 1 + 9);
    EXPECT_EQ(At(639, 475), 1 + 5);
    // Blit returns 0 when nothing is left to draw: 640 and 480 are the first column and row
    // outside, and a picture 10 wide at -10 ends at column -1.
    EXPECT_EQ(pic.Blit(640, 0, 1), 0);
    EXPECT_EQ(pic.Blit(0, 480, 1), 0);
    EXPECT_EQ(pic.Blit(-10, 0, 1), 0);
}

TEST_F(ImageTest, BlitInsideANarrowedClipAndWhole) {
    BImage pic = Picture10();
    // Both clip edges are inclusive: columns 100 and 104 are drawn, 99 and 105 stay 0. At x 100
    // the value is 1 + (9 - 2) = 8.
    SetTargetClip(100, 100, 104, 200);
    EXPECT_EQ(pic.Blit(98, 100, 0), 1);
    // Mirrored picture at x 98..107: column 98 + i shows picture column 9 - i.
    for (int x = 100; x <= 104; ++x) EXPECT_EQ(At(x, 100), 1 + (9 - (x - 98))) << x;
    EXPECT_EQ(At(99, 100), 0);
    EXPECT_EQ(At(105, 100), 0);
    SetTargetClip(0, 0, 639, 479);
    EXPECT_EQ(pic.Blit(20, 30, 1), 1);
    EXPECT_EQ(At(20, 30), 1);
    EXPECT_EQ(At(29, 39), 100);
}

TEST_F(ImageTest, RectangleOperationsClampToTheClip) {
    // DrawRect draws an outline only. Its left side at -10 is moved to the clip edge rather than
    // dropped, while the inside, as at (10, 20), stays 0.
    screen.DrawRect(-10, 10, 20, 30, 9);
    EXPECT_EQ(At(0, 10), 9);
    EXPECT_EQ(At(0, 20), 9);  // the left edge runs along column 0
    EXPECT_EQ(At(20, 20), 9);
    EXPECT_EQ(At(10, 20), 0);
    screen.FillRect(630, 470, 700, 500, 4);
    EXPECT_EQ(At(639, 479), 4);
    EXPECT_EQ(At(629, 479), 0);
    uint8_t table[256];
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(255 - i);
    // Each pixel is replaced by its table entry, so the 4 filled above becomes 255 - 4 = 251.
    screen.RemapRect(639, 479, 639, 479, table);
    EXPECT_EQ(At(639, 479), 251);
    screen.FillRect(700, 0, 800, 10, 3);  // wholly outside: nothing
    EXPECT_EQ(At(639, 0), 0);
}

TEST_F(ImageTest, BeginDrawRefusesPicturesThatMayNotBeTargets) {
    BImage frame;
    frame.Init(1, BSize{4, 4});
    // A refused BeginDraw returns 0 and leaves the earlier target in place.
    EXPECT_EQ(BeginDraw(&frame), 0);
    EXPECT_EQ(g_Target.target, &screen);
    BImage never;
    EXPECT_EQ(BeginDraw(&never), 0);
}

TEST(PathHelpers, ExtensionsAndFileNames) {
    // The extension is passed without its dot. A dot in a folder name does not count, so "a.b\\c"
    // gains ".txt" instead of losing ".b\\c".
    struct {
        const char* path;
        const char* ext;
        const char* result;
    } cases[] = {
        {".\\ZKMap\\s01-01.bif", "scr", ".\\ZKMap\\s01-01.scr"},
        {".\\Save\\0", "mdb", ".\\Save\\0.mdb"},
        {"a.b\\c", "txt", "a.b\\c.txt"},
    };
    for (const auto& c : cases) {
        std::string p = c.path;
        EXPECT_EQ(ReplaceExtension(p, c.ext), 1);
        EXPECT_EQ(p, c.result);
    }
    std::string out;
    FileNamePart(out, ".\\ZKMap\\s01-01.bif");
    EXPECT_EQ(out, "s01-01.bif");
    FileNamePart(out, "plain.bif");
    EXPECT_EQ(out, "plain.bif");
}

TEST(QuadWedge, InsideOutsideAndOnTheEdge) {
    const BPoint a{0, 0}, b{10, 0}, c{10, 10}, d{0, 10};
    // One call is only half of the test: a point is inside when the calls starting at a and at b
    // both give 1. (-5, -5) passes the first and fails the second, and a point on an edge fails
    // the pair.
    EXPECT_EQ(QuadWedgeTest(a, b, c, d, {5, 5}), 1);
    EXPECT_EQ(QuadWedgeTest(b, c, d, a, {5, 5}), 1);
    EXPECT_EQ(QuadWedgeTest(a, b, c, d, {-5, -5}), 1);
    EXPECT_EQ(QuadWedgeTest(b, c, d, a, {-5, -5}), 0);
    EXPECT_EQ(QuadWedgeTest(a, b, c, d, {10, 5}) & QuadWedgeTest(b, c, d, a, {10, 5}), 0);
    // Large coordinates do not overflow.
    const BPoint A{-2000000000, -2000000000}, B{2000000000, -2000000000}, C{2000000000, 2000000000}, D{-2000000000, 2000000000};
    // The sides are 4,000,000,000 long, more than a signed 32-bit integer holds, though each
    // coordinate fits.
    EXPECT_EQ(QuadWedgeTest(A, B, C, D, {1, 1}), 1);
}
