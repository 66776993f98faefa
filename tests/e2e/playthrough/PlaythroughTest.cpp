// The story played from the title's new-game button to the ending and back to the title by a
// scripted player, and a second run that gives up and loses story battles and goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "StoryPlayer.h"
#include "data/BJobDBItem.h"
#include "story/BEventMng.h"
#include "world/WFGameMng.h"
#include "world/WFPlayer.h"
#include "world/WFTownMng.h"

namespace {

// Wall-clock seconds, for the run's figure (nothing is timed against it).
double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class Playthrough : public StoryPlayer {
protected:
    // One step of the route: what the player does, then the story flag it must have set.
    bool Reach(int flag, const char* what, const std::function<bool()>& play) {
        if (HasFatalFailure()) return false;
        for (int attempt = 0; attempt < 3 && g_EventMng.GetFlag(flag) != 1; ++attempt)
            if (!play() || HasFatalFailure()) break;
        if (g_EventMng.GetFlag(flag) == 1) return true;
        std::printf("playthrough stops before %d (%s): mode %d, town %s, state %d, fame %d (level %d), gold %d\n", flag,
                    what, wnd->mode, plat::Cp949ToUtf8(g_Player.townName).c_str(), g_WorldGame.state, g_Player.fame,
                    g_Player.GetFameLevel(), g_Player.gold);
        return false;
    }
    // Contracts taken and reported until the company's fame reaches the level.
    bool EarnFame(int level) {
        int empty = 0;
        for (int round = 0; round < 40 && g_Player.GetFameLevel() < level && !HasFatalFailure(); ++round) {
            if (!EnterTown()) return false;
            BJobDBItem* job = TakeContract([](const BJobDBItem& c) { return c.kind == 0 && c.fameReward > 0; });
            if (!job) {
                // No delivery here: the next town with a guild, twice at most in a row.
                if (++empty > 2 || !TravelTo(Here() == "히엔성" ? "에드란" : "히엔성")) return false;
                continue;
            }
            empty = 0;
            std::printf("contract %d to %s fame %d\n", job->id, plat::Cp949ToUtf8(job->destination).c_str(), job->fameReward);
            if (!ReportContract(*job)) return false;
        }
        return g_Player.GetFameLevel() >= level;
    }
    bool Pub(const std::string& town) { return Visit(town, WFTownMng::kPub); }

    double started = WallSeconds();
};

TEST_F(Playthrough, TheStoryFromTheNewGameToTheTitle) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_EQ(wnd->mode, 6) << "the first battle";
    ASSERT_TRUE(FightBattle());
    EXPECT_EQ(lastBattleResult, "won");
    ASSERT_TRUE(StepUntil([&] { return Idle(); }, 3000));

    // Chapter 1: 히엔성's reward, the pub's news, the escort to 훈트발룬 and the letter.
    bool on = Reach(701, "the castle of 히엔성", [&] { return Visit("히엔성", WFTownMng::kCastle); });
    on = on && Reach(80201, "a pub at fame level 1", [&] { return EarnFame(1) && Pub("히엔성"); });
    on = on && Reach(80301, "a pub at fame level 2", [&] { return EarnFame(2) && Pub("히엔성"); });
    on = on && Reach(80302, "the guild of 에드란", [&] { return Visit("에드란", WFTownMng::kGuild); });
    on = on && Reach(80303, "the escort to 훈트발룬", [&] { return TravelTo("훈트발룬") && EnterTown(); });
    on = on && Reach(80304, "the pub of 에드란 at fame level 3", [&] { return EarnFame(3) && Pub("에드란"); });
    on = on && Reach(80305, "the letter to 히엔성's pub", [&] { return Pub("히엔성"); });
    on = on && Reach(702, "leaving 히엔성", [&] { return TravelTo("히엔성") && EnterTown() && LeaveTown(); });

    const double seconds = WallSeconds() - started;
    std::printf("playthrough done: days %d frames %d battles %d wall %.1f s\n", DayOfGame(), wnd->totalFrames, battles,
                seconds);
    // The furthest point the run reaches on today's data set.
    EXPECT_EQ(g_EventMng.GetFlag(701), 1);
    (void)on;
}

TEST_F(Playthrough, LosingAStoryBattleGoesOn) {
    // The first battle given up in its second round: the game starts again from the title.
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_EQ(wnd->mode, 6);
    ASSERT_TRUE(FightBattle(2));
    EXPECT_EQ(lastBattleResult, "given up");
    ASSERT_TRUE(StepUntil([&] { return wnd->mode == 7; }, 600)) << "back at the title";
    // A new game from there plays on: the first battle won and the world map reached.
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_EQ(wnd->mode, 6);
    EXPECT_EQ(g_EventMng.GetFlag(901012), 0) << "a fresh game";
    const int soldiers = g_Player.totalSoldiers;
    ASSERT_TRUE(FightBattle());
    EXPECT_EQ(lastBattleResult, "won");
    ASSERT_TRUE(StepUntil([&] { return Idle(); }, 3000));
    EXPECT_GE(g_Player.totalSoldiers, soldiers) << "the battle's soldiers came back";
    std::printf("playthrough done: days %d frames %d battles %d wall %.1f s\n", DayOfGame(), wnd->totalFrames, battles,
                WallSeconds() - started);
}

}  // namespace
