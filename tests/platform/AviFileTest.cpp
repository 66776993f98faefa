// The movie player's reader: uncompressed 8-bit movies read frame by frame, anything else
// refused without touching what it was given.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>

#include "engine/ArtWriters.h"
#include "engine/BPalette.h"
#include "platform/AviFile.h"

namespace {

// Within a small frame every pixel differs, so flipped rows or a wrong row stride show up. For 5
// by 4, frame 0 holds 0 to 19 and frame 1 holds 50 to 69, so swapped frames show too.
std::vector<BPixmap> Frames(int count, int w, int h) {
    std::vector<BPixmap> f;
    for (int i = 0; i < count; ++i) {
        BPixmap p(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.at(x, y) = static_cast<uint8_t>(i * 50 + y * w + x);
        f.push_back(p);
    }
    return f;
}

// The table is static, so the pointer stays valid after the call. The first component rises while
// the third falls, which exposes a swapped colour order.
PaletteEntry* Colours() {
    static PaletteEntry c[256];
    for (int i = 0; i < 256; ++i) c[i] = PaletteEntry{static_cast<uint8_t>(i), 10, static_cast<uint8_t>(255 - i), 0};
    return c;
}

}  // namespace

TEST(AviFile, AMovieReadsBackFrameByFrameTopRowFirstWithItsPaletteAndPace) {
    // A width of 5 pads each stored row to 8 bytes.
    const std::vector<BPixmap> frames = Frames(3, 5, 4);
    const std::vector<uint8_t> file = BuildAvi(frames, Colours(), 83333);
    plat::AviMovie m;
    ASSERT_TRUE(plat::ParseAvi(file.data(), file.size(), m));
    EXPECT_EQ(m.width, 5);
    EXPECT_EQ(m.height, 4);
    EXPECT_EQ(m.usPerFrame, 83333u);
    ASSERT_EQ(m.frames.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(m.frames[i], frames[i].pixels) << i;
    // The palette is flat with four bytes an entry, so entry 7 starts at byte 28 and its third
    // byte is 255 - 7 = 248.
    EXPECT_EQ(m.palette[7 * 4], 7);
    EXPECT_EQ(m.palette[7 * 4 + 1], 10);
    EXPECT_EQ(m.palette[7 * 4 + 2], 248);
}

TEST(AviFile, BadFilesAreRefusedAndLeaveTheMovieAsItWas) {
    const std::vector<uint8_t> good = BuildAvi(Frames(2, 4, 4), Colours(), 40000);
    // Each case alters one byte of a copy of a good file, so a refusal can only come from that
    // byte.
    auto changed = [&](size_t at, uint8_t v) {
        std::vector<uint8_t> f = good;
        f[at] = v;
        return f;
    };
    auto find = [&](const char* id) {
        return static_cast<size_t>(std::search(good.begin(), good.end(), id, id + 4) - good.begin());
    };
    // Skips the chunk's four-byte id and four-byte size to reach the bitmap header, where width is
    // at 4, bits per pixel at 14 and compression at 16. Values are little-endian, so clearing the
    // low byte of width 4 makes it 0.
    const size_t strf = find("strf") + 8;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", changed(0, 'X')},
        {"not AVI", changed(8, 'W')},
        {"24 bits a pixel", changed(strf + 14, 24)},
        {"compressed", changed(strf + 16, 1)},
        {"no width", changed(strf + 4, 0)},
        {"only the header", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(find("movi")))},
    };
    for (const auto& c : cases) {
        plat::AviMovie m;
        // A marker no case would produce: if it survives, the parser wrote nothing before
        // refusing.
        m.width = 99;
        EXPECT_FALSE(plat::ParseAvi(c.bytes.data(), c.bytes.size(), m)) << c.what;
        EXPECT_EQ(m.width, 99) << c.what;
        EXPECT_TRUE(m.frames.empty()) << c.what;
    }
}

TEST(AviFile, ACutFileKeepsItsWholeFrames) {
    std::vector<uint8_t> file = BuildAvi(Frames(3, 4, 4), Colours(), 40000);
    // Five bytes short leaves the third frame's 16 bytes incomplete, so it is dropped while the
    // two before it are kept and the parse still succeeds.
    file.resize(file.size() - 5);
    plat::AviMovie m;
    ASSERT_TRUE(plat::ParseAvi(file.data(), file.size(), m));
    EXPECT_EQ(m.frames.size(), 2u);
}

TEST(AviFile, TheFuzzSeedsRead) {
    const std::filesystem::path dir = std::filesystem::path(SourceDir()) / "fuzz" / "seeds" / "avi";
    int read = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream f(e.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        plat::AviMovie m;
        EXPECT_TRUE(plat::ParseAvi(bytes.data(), bytes.size(), m)) << e.path();
        ++read;
    }
    // Without this an empty seed folder would pass with nothing checked.
    EXPECT_GT(read, 0);
}
