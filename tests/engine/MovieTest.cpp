// The opening movie played modally: to its end at its own pace, or cut short by Escape; one that
// cannot be played counts as over at once, so the hand-back's first poll finishes it whether or
// not the file is there.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/BMovie.h"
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
    } cases[] = {{false, BMovie::kCannotOpen}, {true, BMovie::kCannotOpen}};
    for (const auto& c : cases) {
        BMovie m;
        if (c.fileThere) {
            ASSERT_TRUE(plat::WriteFileAtomic(".\\AVI\\Opening.avi", "RIFF", 4));
        }
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(m.Play(".\\AVI\\Opening.avi"), 0);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("movie .\\AVI\\Opening.avi: "), std::string::npos);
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

TEST_F(MovieTest, AnEscapePressedBeforeTheMovieDoesNotEndIt) {
    ASSERT_TRUE(MakeMovie(dir.path() + "/AVI/Opening.avi", "-c:v mpeg4 -c:a pcm_s16le"));
    plat::headless::Key(plat::VK_ESCAPE);
    plat::headless::KeyUp(plat::VK_ESCAPE);
    const int presents = plat::headless::PresentCount();
    EXPECT_EQ(movie.Play(".\\AVI\\Opening.avi"), 1);
    EXPECT_EQ(plat::headless::PresentCount() - presents, 25);
    const auto& log = plat::headless::Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "movie .\\AVI\\Opening.avi"), log.end());
}

TEST_F(MovieTest, PollAndResetWaitForTheirFlags) {
    movie.Poll();  // never shown: nothing to finish
    EXPECT_FALSE(movie.finished);
    movie.shown = true;
    movie.Reset();  // not finished yet: kept
    EXPECT_TRUE(movie.shown);
}

TEST_F(MovieTest, AMoviePlaysToItsEndAtItsPaceThenTheFirstPollFinishesIt) {
    ASSERT_TRUE(MakeMovie(dir.path() + "/AVI/Opening.avi", "-c:v mpeg4 -c:a pcm_s16le"));
    plat::headless::SetShotDir(dir.path());
    plat::headless::SetScript({{500, "shot", 0, 0, "middle"}});
    const int presents = plat::headless::PresentCount();
    const uint64_t start = plat::headless::ElapsedMs();
    EXPECT_EQ(movie.Play(".\\AVI\\Opening.avi"), 1);
    EXPECT_EQ(movie.playing, 1);  // stopped at its end, not paused
    EXPECT_EQ(plat::headless::PresentCount() - presents, 25);
    EXPECT_NEAR(static_cast<double>(plat::headless::ElapsedMs() - start), 1000, 10);
    // The shot in the middle was taken, and what the movie showed is its picture in true colour.
    EXPECT_GT(std::filesystem::file_size(dir.path() + "/middle.png"), 640u * 480 * 3);
    ASSERT_TRUE(plat::headless::LastFrameIsTrueColour());
    const uint32_t middle = plat::headless::LastTrueColourFrame()[240 * 640 + 320];
    EXPECT_NEAR(static_cast<int>(middle >> 16 & 0xFF), 0xC0, 24);
    EXPECT_NEAR(static_cast<int>(middle & 0xFF), 0x20, 24);
    // The game's own 8-bit picture takes over again with its next frame.
    const std::vector<uint8_t> screen(640 * 480, 3);
    plat::DisplayPresent(screen.data(), 640);
    EXPECT_FALSE(plat::headless::LastFrameIsTrueColour());
    EXPECT_FALSE(movie.finished);
    movie.Poll();
    EXPECT_TRUE(movie.finished);
    EXPECT_EQ(movie.open, 0);
    EXPECT_EQ(plat::headless::Log().back().rfind("movie.end 25 ", 0), 0u) << plat::headless::Log().back();
}

TEST_F(MovieTest, EscapeDuringTheMovieEndsItAtOnce) {
    ASSERT_TRUE(MakeMovie(dir.path() + "/AVI/Opening.avi", "-c:v mpeg4 -c:a pcm_s16le", "64x48", 2.0));
    plat::headless::SetScript({{300, "key", 27, 0, ""}, {400, "keyup", 27, 0, ""}});
    const uint64_t start = plat::headless::ElapsedMs();
    EXPECT_EQ(movie.Play(".\\AVI\\Opening.avi"), 1);
    EXPECT_EQ(movie.playing, 0);  // paused where Escape came
    EXPECT_NEAR(static_cast<double>(plat::headless::ElapsedMs() - start), 300, 10);
    movie.Poll();
    EXPECT_TRUE(movie.finished);
}
