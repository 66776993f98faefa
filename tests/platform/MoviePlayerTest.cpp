// The movie device on the headless clock: movies of the common formats, made with ffmpeg at
// test time, play to their end in true colour with their sound decoded; files that are not
// movies, or broken ones, end at once or where they break, each with one line on stderr.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestSupport.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

namespace {

constexpr const char* kPath = "AVI\\Opening.avi";

// Makes a temporary folder the data root, so a file written at Host("x.avi") is opened by the game
// path AVI\x.avi.
struct MoviePlayer : ::testing::Test {
    void SetUp() override { plat::headless::Reset(); }
    void TearDown() override { plat::headless::Reset(); }
    std::string Host(const std::string& name) const { return dir.path() + "/AVI/" + name; }
    // Declared before root, whose initialiser reads dir.path(). Members are destroyed in reverse
    // order, so root also goes before the folder does.
    TempDir dir;
    ScopedDataRoot root{dir.path()};
};

// The frame is read as rows of kScreenW pixels; at() throws when no frame of that size has been
// shown.
uint32_t Pixel(int x, int y) { return plat::headless::LastTrueColourFrame().at(static_cast<size_t>(y) * plat::kScreenW + x); }

// Compares red, green and blue one by one and ignores the top byte. With the default tolerance
// 0xC82818 is near 0xC02020, as each channel is 8 off; one channel more than 24 off is enough to
// fail.
bool Near(uint32_t pixel, uint32_t rgb, int tolerance = 24) {
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// A file that can't be opened gives an empty vector, not an error.
std::vector<uint8_t> Bytes(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces a file already there; the folder has to exist, since a stream does not create it.
void WriteBytes(const std::string& hostPath, const std::vector<uint8_t>& bytes) {
    std::ofstream out(hostPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Plays an open movie on the headless clock until it stops; the picture at midMs is checked by
// atMiddle. Returns the milliseconds it played.
uint64_t PlayThrough(plat::MovieId id, uint32_t midMs, const std::function<void()>& atMiddle) {
    EXPECT_TRUE(plat::MoviePlay(id));
    const uint64_t start = plat::headless::ElapsedMs();
    plat::MovieMode mode = plat::MovieMode::Playing;
    bool checked = false;
    // The limit of 20000 ms of headless time keeps a movie that never stops from hanging the test;
    // the mode check after the loop then fails.
    while (mode != plat::MovieMode::Stopped && plat::headless::ElapsedMs() - start < 20000) {
        EXPECT_TRUE(plat::MovieUpdate(id, mode));
        // Checked after the update, so the picture due at this time is already on the screen. The
        // callback runs once, and not at all if the movie stops before midMs.
        if (!checked && plat::headless::ElapsedMs() - start >= midMs) {
            atMiddle();
            checked = true;
        }
        // The clock moves only by these steps. The one after the last update counts too, so the
        // returned time can be 5 ms past the moment the movie stopped.
        plat::headless::AdvanceMs(5);
    }
    EXPECT_EQ(mode, plat::MovieMode::Stopped);
    return plat::headless::ElapsedMs() - start;
}

}  // namespace

TEST_F(MoviePlayer, MoviesOfTheCommonFormatsPlayToTheirEndInTrueColourWithTheirSound) {
    const struct {
        const char* file;
        const char* options;
        const char* size;
        int tolerance;
    } cases[] = {
        {"mpeg4.avi", "-c:v mpeg4 -c:a pcm_s16le", "64x48", 24},
        {"h264.mp4", "-c:v libx264 -pix_fmt yuv420p -c:a libmp3lame", "64x48", 24},
        {"mjpeg.avi", "-c:v mjpeg -pix_fmt yuvj420p -c:a pcm_s16le", "64x48", 24},
        {"cinepak.avi", "-c:v cinepak -c:a libmp3lame", "64x48", 24},
        // Uncompressed 8-bit pictures (ffmpeg dithers the colour to its palette), and a wide
        // movie: black above and below it.
        {"pal8.avi", "-c:v rawvideo -pix_fmt pal8 -c:a pcm_s16le", "64x48", 64},
        {"wide.avi", "-c:v mpeg4 -c:a pcm_s16le", "64x36", 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(MakeMovie(Host(c.file), c.options, c.size)) << "ffmpeg could not make the movie";
        const plat::MovieId id = plat::MovieOpen(std::string("AVI\\") + c.file);
        ASSERT_NE(id, 0);
        // Scaled to a width of 640, a 64x36 picture is 360 high and leaves bars of 60 rows above
        // and below, so row 20 is black. A 64x48 picture fills all 480 rows.
        const bool wide = std::string(c.size) == "64x36";
        const uint64_t played = PlayThrough(id, 500, [&] {
            ASSERT_TRUE(plat::headless::LastFrameIsTrueColour());
            EXPECT_TRUE(Near(Pixel(320, 240), 0xC02020, c.tolerance)) << std::hex << Pixel(320, 240);
            EXPECT_TRUE(Near(Pixel(320, 20), wide ? 0x000000 : 0xC02020, c.tolerance)) << std::hex << Pixel(320, 20);
        });
        // 25 pictures of 40 ms make 1000 ms; the margin covers the 5 ms steps and small
        // differences between the formats.
        EXPECT_GE(played, 990u);
        EXPECT_LE(played, 1100u);
        int64_t position = 0, length = 0;
        EXPECT_TRUE(plat::MoviePosition(id, position));
        EXPECT_TRUE(plat::MovieLength(id, length));
        // The position counts the pictures shown, so at the end it equals the length.
        EXPECT_EQ(position, 25);
        EXPECT_EQ(length, 25);
        // Closing writes the movie.end line, so the log is read only after this.
        plat::MovieClose(id);
        // "movie.end PICTURES SOUND_MS": about a second of sound came out of the decoder.
        const std::string& end = plat::headless::Log().back();
        ASSERT_EQ(end.rfind("movie.end 25 ", 0), 0u) << end;
        // "movie.end 25 " is 13 characters long, so the number parsed here is the milliseconds of
        // sound.
        EXPECT_NEAR(std::atoi(end.c_str() + 13), 1000, 100) << end;

        plat::MovieFacts facts;
        std::string error;
        const std::vector<uint8_t> bytes = Bytes(Host(c.file));
        // Inspecting works on the bytes alone, without an open movie, and reports the movie's own
        // width of 64, not the screen's.
        ASSERT_TRUE(plat::MovieInspect(bytes.data(), bytes.size(), facts, error)) << error;
        EXPECT_EQ(facts.pictures, 25);
        EXPECT_EQ(facts.width, 64);
        EXPECT_TRUE(facts.soundTrack);
        EXPECT_EQ(facts.broken, "");
    }
}

TEST_F(MoviePlayer, TheOldUncompressedMovieShowsItsPaletteColours) {
    // Three 5x3 pictures of 8-bit pixels, bottom row first, with a palette: pixel value v is
    // (v, 255 - v, 7), and the first picture's middle pixel is 7.
    const std::string fixture = SourceDir() + "/fuzz/seeds/movie/three_frames.avi";
    // copy_file does not create folders, so AVI has to be made first.
    std::filesystem::create_directories(dir.path() + "/AVI");
    std::filesystem::copy_file(fixture, Host("Opening.avi"));
    const plat::MovieId id = plat::MovieOpen(kPath);
    ASSERT_NE(id, 0);
    ASSERT_TRUE(plat::MoviePlay(id));
    plat::MovieMode mode;
    ASSERT_TRUE(plat::MovieUpdate(id, mode));
    EXPECT_EQ(mode, plat::MovieMode::Playing);
    // The middle pixel has the value 7, so its colour is (7, 248, 7), or 0x07F807. The mask drops
    // the top byte.
    EXPECT_EQ(Pixel(320, 240) & 0xFFFFFF, 0x07F807u);
    // A 5:3 picture 640 wide is 384 high, which leaves bars of 48 rows; row 20 lies in the upper
    // one.
    EXPECT_EQ(Pixel(320, 20), 0xFF000000u);  // 5:3 is wider than the screen
    plat::MovieClose(id);
}

TEST_F(MoviePlayer, PauseHoldsThePictureAndStepShowsTheNext) {
    ASSERT_TRUE(MakeMovie(Host("Opening.avi"), "-c:v mpeg4 -c:a pcm_s16le"));
    const plat::MovieId id = plat::MovieOpen(kPath);
    ASSERT_NE(id, 0);
    plat::MovieMode mode;
    ASSERT_TRUE(plat::MovieUpdate(id, mode));
    EXPECT_EQ(mode, plat::MovieMode::Paused);  // opened, not yet played
    ASSERT_TRUE(plat::MoviePlay(id));
    ASSERT_TRUE(plat::MovieUpdate(id, mode));
    plat::headless::AdvanceMs(100);
    ASSERT_TRUE(plat::MovieUpdate(id, mode));
    int64_t position = 0;
    ASSERT_TRUE(plat::MoviePosition(id, position));
    EXPECT_EQ(position, 3);  // pictures at 0, 40 and 80 ms
    ASSERT_TRUE(plat::MoviePause(id));
    // Five seconds is longer than the whole movie, so a clock that ran on during the pause would
    // have ended it.
    plat::headless::AdvanceMs(5000);
    ASSERT_TRUE(plat::MovieUpdate(id, mode));
    EXPECT_EQ(mode, plat::MovieMode::Paused);
    ASSERT_TRUE(plat::MoviePosition(id, position));
    EXPECT_EQ(position, 3);
    const int presents = plat::headless::PresentCount();
    // The step shows its picture at once, with no MovieUpdate in between: one more present and one
    // more picture.
    ASSERT_TRUE(plat::MovieStep(id));
    ASSERT_TRUE(plat::MoviePosition(id, position));
    EXPECT_EQ(position, 4);
    EXPECT_EQ(plat::headless::PresentCount(), presents + 1);
    // Played on, it goes on from there: 21 pictures and their time left.
    const uint64_t rest = PlayThrough(id, 0, [] {});
    EXPECT_GE(rest, 830u);
    EXPECT_LE(rest, 900u);
    plat::MovieClose(id);
    EXPECT_FALSE(plat::MoviePlay(id));  // closed: the id names nothing
}

TEST_F(MoviePlayer, WhatIsNoMovieEndsAtOnceWithOneLineNamingTheFileAndTheReason) {
    ASSERT_TRUE(MakeMovie(Host("whole.mp4"), "-c:v libx264 -pix_fmt yuv420p -c:a libmp3lame"));
    ASSERT_TRUE(MakeMovie(Host("whole.avi"), "-c:v mpeg4 -c:a pcm_s16le"));
    std::vector<uint8_t> random(20000);
    uint32_t state = 12345;
    // A fixed start value gives the same bytes in each run; the top byte of each new state is
    // used.
    for (uint8_t& b : random) b = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 24);
    std::vector<uint8_t> mp4 = Bytes(Host("whole.mp4")), avi = Bytes(Host("whole.avi"));
    mp4.resize(mp4.size() / 3);
    const std::string movi = "movi";
    // Keeps the movi tag, 4 bytes, and the 8 bytes of the chunk header after it, so the file's
    // header is complete but no picture data follows.
    avi.resize(static_cast<size_t>(std::search(avi.begin(), avi.end(), movi.begin(), movi.end()) - avi.begin()) + 12);
    std::vector<uint8_t> header(avi.begin(), avi.begin() + 300);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;  // none: no file at all
        const char* reason;
    } cases[] = {
        {"missing", {}, "no such file"},
        {"random", random, "not a movie"},
        {"cut mp4", mp4, "not a movie"},
        {"cut avi", avi, "ends after 0 of 25 pictures"},  // the header, but not one whole picture
        {"avi header cut", header, "not a movie"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file of the case before, so that "missing" would find nothing; remove does
        // not fail when there is no file.
        std::filesystem::remove(Host("Opening.avi"));
        if (!c.bytes.empty()) WriteBytes(Host("Opening.avi"), c.bytes);
        const int presents = plat::headless::PresentCount();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(plat::MovieOpen(kPath), 0);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("movie AVI\\Opening.avi: "), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        // A movie that can't be opened must not touch the screen.
        EXPECT_EQ(plat::headless::PresentCount(), presents);

        plat::MovieFacts facts;
        std::string error;
        if (!c.bytes.empty()) {
            EXPECT_FALSE(plat::MovieInspect(c.bytes.data(), c.bytes.size(), facts, error));
        }
    }
}

TEST_F(MoviePlayer, AStreamThatBreaksHalfWayEndsThere) {
    ASSERT_TRUE(MakeMovie(Host("whole.avi"), "-c:v mpeg4 -c:a pcm_s16le"));
    std::vector<uint8_t> avi = Bytes(Host("whole.avi"));
    // Half the file still holds the header and some whole pictures, so opening succeeds and the
    // break shows only while playing.
    avi.resize(avi.size() / 2);
    WriteBytes(Host("Opening.avi"), avi);
    const plat::MovieId id = plat::MovieOpen(kPath);
    ASSERT_NE(id, 0);
    ::testing::internal::CaptureStderr();
    const uint64_t played = PlayThrough(id, 0, [] {});
    const std::string err = ::testing::internal::GetCapturedStderr();
    int64_t position = 0, length = 0;
    ASSERT_TRUE(plat::MoviePosition(id, position));
    ASSERT_TRUE(plat::MovieLength(id, length));
    EXPECT_GT(position, 3);
    EXPECT_LT(position, 25);
    // The header promised 25 pictures; once the stream breaks, the length becomes what was really
    // shown.
    EXPECT_EQ(length, position);
    EXPECT_LT(played, 1000u);
    // PlayThrough updates many times, yet the break is reported once.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("movie AVI\\Opening.avi: "), std::string::npos) << err;
    plat::MovieClose(id);
}

TEST_F(MoviePlayer, TheFuzzSeedsDecode) {
    int read = 0;
    for (const auto& e : std::filesystem::directory_iterator(SourceDir() + "/fuzz/seeds/movie")) {
        SCOPED_TRACE(e.path().filename().string());
        const std::vector<uint8_t> bytes = Bytes(e.path().string());
        plat::MovieFacts facts;
        std::string error;
        ASSERT_TRUE(plat::MovieInspect(bytes.data(), bytes.size(), facts, error)) << error;
        EXPECT_GE(facts.pictures, 1);
        // The cut ones keep their whole pictures; the others are whole.
        if (e.path().filename().string().find("cut") == std::string::npos) {
            EXPECT_EQ(facts.broken, "");
        }
        ++read;
    }
    // Without this an empty seed folder would pass, as the loop would check nothing.
    EXPECT_GE(read, 3);
}
