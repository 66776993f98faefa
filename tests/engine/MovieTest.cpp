// The opening movie without a video decoder: it counts as over at once, so the hand-back's
// first poll finishes it whether or not the file is there.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/ArtWriters.h"
#include "engine/BMovie.h"
#include "engine/BPalette.h"
#include "platform/Headless.h"

namespace {

struct MovieTest : ::testing::Test {
    void SetUp() override { plat::headless::Reset(); }
    void TearDown() override { plat::headless::Reset(); }
    TempDir dir;
    ScopedDataRoot root{dir.path()};
    BMovie movie;
};

}  // namespace

TEST_F(MovieTest, AMovieThatCannotBePlayedIsFinishedByTheFirstPoll) {
    const struct {
        bool fileThere;
        int error;
    } cases[] = {{false, BMovie::kNoFile}, {true, BMovie::kCannotPlay}};
    for (const auto& c : cases) {
        BMovie m;
        if (c.fileThere) {
            ASSERT_TRUE(plat::WriteFileAtomic(".\\AVI\\Opening.avi", "RIFF", 4));
        }
        EXPECT_EQ(m.Play(".\\AVI\\Opening.avi"), 0);
        EXPECT_EQ(m.lastError, c.error);
        EXPECT_TRUE(m.shown);
        EXPECT_FALSE(m.finished);
        EXPECT_EQ(m.open, 0);
        m.Poll();
        EXPECT_TRUE(m.finished) << c.fileThere;
        m.Reset();
        EXPECT_FALSE(m.shown);
        EXPECT_FALSE(m.finished);
    }
}

TEST_F(MovieTest, AnEscapePressedBeforeTheMovieIsForgotten) {
    ASSERT_TRUE(plat::WriteFileAtomic(".\\AVI\\Opening.avi", "RIFF", 4));
    plat::headless::Key(plat::VK_ESCAPE);
    movie.Play(".\\AVI\\Opening.avi");
    EXPECT_FALSE(plat::KeyPressedLatch(plat::VK_ESCAPE));
    ASSERT_FALSE(plat::headless::Log().empty());
    EXPECT_EQ(plat::headless::Log().back(), "movie .\\AVI\\Opening.avi");
}

TEST_F(MovieTest, PollAndResetWaitForTheirFlags) {
    movie.Poll();  // never shown: nothing to finish
    EXPECT_FALSE(movie.finished);
    movie.shown = true;
    movie.Reset();  // not finished yet: kept
    EXPECT_TRUE(movie.shown);
}

namespace {

// A movie of count frames, frame i all colour 10 + i, at 12 frames a second.
void WriteMovie(int count) {
    std::vector<BPixmap> frames;
    for (int i = 0; i < count; ++i) frames.push_back(BPixmap(32, 24, static_cast<uint8_t>(10 + i)));
    PaletteEntry colours[256] = {};
    colours[12] = PaletteEntry{200, 100, 50, 0};
    const std::vector<uint8_t> file = BuildAvi(frames, colours, 1000000 / 12);
    ASSERT_TRUE(plat::WriteFileAtomic(".\\AVI\\Opening.avi", file.data(), file.size()));
}

}  // namespace

TEST_F(MovieTest, AnUncompressedMoviePlaysEveryFrameAtItsPaceThenTheFirstPollFinishesIt) {
    WriteMovie(6);
    const int presents = plat::headless::PresentCount();
    const uint64_t start = plat::headless::ElapsedMs();
    EXPECT_EQ(movie.Play(".\\AVI\\Opening.avi"), 1);
    EXPECT_EQ(plat::headless::PresentCount() - presents, 6);
    EXPECT_EQ(plat::headless::ElapsedMs() - start, 6u * 83);
    // The last frame fills the screen through the movie's palette.
    EXPECT_EQ(plat::headless::LastFrame()[320 * 640 + 600], 15);
    EXPECT_EQ(plat::headless::LastPalette()[12 * 4], 200);
    EXPECT_EQ(plat::headless::Log().back(), "movie.end 6");
    EXPECT_FALSE(movie.finished);
    movie.Poll();
    EXPECT_TRUE(movie.finished);
}

TEST_F(MovieTest, EscapeDuringTheMovieEndsItAtOnce) {
    WriteMovie(40);
    plat::headless::SetScript({{300, "key", 27, 0, ""}, {400, "keyup", 27, 0, ""}});
    const int presents = plat::headless::PresentCount();
    EXPECT_EQ(movie.Play(".\\AVI\\Opening.avi"), 1);
    EXPECT_LT(plat::headless::PresentCount() - presents, 6);
    EXPECT_GT(plat::headless::PresentCount() - presents, 2);
}
