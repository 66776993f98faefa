// PCX pictures: decoding, encoding and a screen written and read back.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/ArtWriters.h"
#include "engine/BPcxImage.h"
#include "engine/BScreen.h"
#include "engine/ByteReader.h"

namespace {

// A header for a w x h picture followed by the given encoded bytes.
std::vector<uint8_t> File(int w, int h, const std::vector<uint8_t>& encoded) {
    // Builds the smallest file the loader takes: no palette follows the pixel data. The right and
    // bottom fields are inclusive, so a width of 4 is stored as 3.
    BByteWriter out;
    out.U8(10);
    out.U8(5);
    out.U8(1);
    out.U8(8);
    out.I16(0);
    out.I16(0);
    out.I16(static_cast<int16_t>(w - 1));
    out.I16(static_cast<int16_t>(h - 1));
    // Pixel data starts at byte 128, whatever part of the header is filled.
    out.PadTo(128);
    out.Bytes(encoded.data(), encoded.size());
    return out.data;
}

TEST(Pcx, DecodesRunsAndLiterals) {
    BPcxImage p;
    // C3 05: three pixels of 5; C0 xx: no pixel; BF: one pixel of 191.
    const auto file = File(4, 1, {0xC3, 0x05, 0xC0, 0x77, 0xBF});
    // A byte with both top bits set is a count in its low six bits, and the next byte is the
    // value. C0 counts zero but still uses up its 77; BF has only one of the two bits, so it is a
    // pixel itself.
    ASSERT_EQ(p.LoadFromMemory(file.data(), file.size()), 1);
    EXPECT_EQ(p.width, 4);
    EXPECT_EQ(p.height, 1);
    EXPECT_EQ(p.pixels, (std::vector<uint8_t>{5, 5, 5, 191}));
    EXPECT_EQ(p.notTarget, 0);
}

TEST(Pcx, RunPastTheRowEndIsCut) {
    BPcxImage p;
    // The run of three meets a row of two: its third pixel is dropped, not carried over, and the
    // second row starts with 02.
    const auto file = File(2, 2, {0xC3, 0x01, 0x02, 0x03});
    ASSERT_EQ(p.LoadFromMemory(file.data(), file.size()), 1);
    EXPECT_EQ(p.pixels, (std::vector<uint8_t>{1, 1, 2, 3}));
}

TEST(Pcx, FullScreenHeaderGivesFullScreenPicture) {
    const std::vector<uint8_t> black(640 * 480, 0);
    const auto file = EncodePcx(640, 480, 640, black.data(), nullptr);
    BPcxImage p;
    ASSERT_EQ(p.LoadFromMemory(file.data(), file.size()), 1);
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 480);
    EXPECT_EQ(p.clipRight, 639);
    EXPECT_EQ(p.clipBottom, 479);
}

TEST(Pcx, EncodesLoneHighPixelsAndLongRuns) {
    const uint8_t lone[1] = {200};
    auto file = EncodePcx(1, 1, 1, lone, nullptr);
    // The header, one encoded pair, then 769 bytes of palette: the marker 12 and 256 colours of
    // three bytes.
    ASSERT_EQ(file.size(), 128u + 2 + 769);
    // 200 is C8, which has both top bits set and would be read as a count, so even a single such
    // pixel is written as a run of one.
    EXPECT_EQ(file[128], 0xC1);
    EXPECT_EQ(file[129], 0xC8);
    EXPECT_EQ(file[130], 12);

    const std::vector<uint8_t> sevens(640, 7);
    file = EncodePcx(640, 1, 640, sevens.data(), nullptr);
    std::vector<uint8_t> want;
    // Six bits count to 63 at most, so 640 equal pixels become ten runs of 63 (FF) and one of 10
    // (CA).
    for (int i = 0; i < 10; ++i) want.insert(want.end(), {0xFF, 0x07});
    want.insert(want.end(), {0xCA, 0x07});
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 128, file.begin() + 128 + static_cast<ptrdiff_t>(want.size())), want);
    EXPECT_EQ(file.size(), 128 + want.size() + 769);
    // Header fields as written.
    EXPECT_EQ(file[0], 10);
    EXPECT_EQ(file[1], 5);
    EXPECT_EQ(file[2], 1);
    EXPECT_EQ(file[3], 8);
    // Two-byte fields are stored low byte first. 639 is the inclusive right edge, while the row
    // length at byte 66 is the full 640.
    EXPECT_EQ(file[8] | (file[9] << 8), 639);
    EXPECT_EQ(file[65], 1);
    EXPECT_EQ(file[66] | (file[67] << 8), 640);
}

TEST(Pcx, BrokenFilesKeepThePicture) {
    BPcxImage p;
    // Loaded first so that each failed load below has a picture it could spoil.
    const auto good = File(2, 1, {4, 5});
    ASSERT_EQ(p.LoadFromMemory(good.data(), good.size()), 1);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> inverted = File(2, 1, {4, 5});
    inverted[8] = 0;
    inverted[4] = 1;  // xmin 1 > xmax 0
    // In the last case two data bytes give at most 63 pixels, against the 900 million the header
    // asks for.
    const Case cases[] = {
        {"a short header", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
        {"pixel data ends early", File(3, 1, {4, 5})},
        {"a run without its value", File(4, 1, {0xC3})},
        {"xmax before xmin", inverted},
        {"more pixels than the file can hold", File(30000, 30000, {0xFF, 1})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.LoadFromMemory(c.file.data(), c.file.size()), 0) << c.what;
        EXPECT_EQ(p.width, 2) << c.what;
        EXPECT_EQ(p.pixels, (std::vector<uint8_t>{4, 5})) << c.what;
    }
    EXPECT_EQ(p.Load(".\\no\\such.pcx"), 0);
    EXPECT_EQ(p.width, 2);
    p.Free();
    EXPECT_EQ(p.width, 0);
    EXPECT_TRUE(p.pixels.empty());
}

TEST(Pcx, ScreenWrittenAndReadBackIsTheScreen) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    CDirectDraw dd;
    dd.Create();
    BScreen screen;
    ASSERT_TRUE(screen.Create(BSize{640, 480}, 180, 100, &dd));
    ASSERT_TRUE(screen.surface);
    uint8_t* bits = screen.GetBits();
    // Gives stretches of up to seven equal pixels, broken by the diagonal. The cast wraps at 256,
    // so values with both top bits set occur too.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) bits[y * 640 + x] = static_cast<uint8_t>((x / 7) * 3 + (y / 5) * 11 + (x == y ? 200 : 0));
    // Copied before Unlock, while the pointer from GetBits may still be read.
    const std::vector<uint8_t> shown(bits, bits + 640 * 480);
    screen.Unlock();
    ASSERT_EQ(WritePcx(".\\shot.pcx", screen), 1);
    // WritePcx leaves the screen unlocked, as it found it.
    EXPECT_EQ(screen.locked, 0);
    BPcxImage back;
    ASSERT_EQ(back.Load(".\\shot.pcx"), 1);
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 480);
    EXPECT_EQ(back.pixels, shown);
}

TEST(Pcx, WriterFileLoadsBack) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    BPixmap p(10, 4, 3);
    // 250 needs the run form even for one pixel, 3 does not, so both ways of encoding are used.
    p.FillRect(2, 1, 5, 2, 250);
    ASSERT_TRUE(WritePcxFile(".\\Field\\wfield.pcx", p, nullptr));
    BPcxImage back;
    // Folder and file are spelled in another case than when written; the lookup must still find
    // them.
    ASSERT_EQ(back.Load(".\\field\\WField.pcx"), 1);
    EXPECT_EQ(back.pixels, p.pixels);
}

}  // namespace
