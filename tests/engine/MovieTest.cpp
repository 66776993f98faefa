// The opening movie without a video decoder: it counts as over at once, so the hand-back's
// first poll finishes it whether or not the file is there.
#include <gtest/gtest.h>

#include "TestSupport.h"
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
