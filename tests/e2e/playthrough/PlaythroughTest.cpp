// The story played from the title's new-game button to the ending and back to the title by a
// scripted player, and a second run that gives up and loses story battles and goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "StoryPlayer.h"
#include "data/BJobDBItem.h"
#include "story/BEventMng.h"
#include "world/WFGameMng.h"
#include "world/WFPlayer.h"
#include "world/WFTownItem.h"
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
        if (StopFlag() && g_EventMng.GetFlag(StopFlag()) == 1) {
            std::printf("playthrough stops after %d, as VARNHEST_PLAYTHROUGH_UNTIL asks\n", StopFlag());
            return false;
        }
        for (int attempt = 0; attempt < 3 && g_EventMng.GetFlag(flag) != 1; ++attempt)
            if (!play() || HasFatalFailure() || wnd->mode == 7) break;
        if (g_EventMng.GetFlag(flag) == 1) return true;
        std::printf("playthrough stops before %d (%s): mode %d, town %s, state %d, fame %d (level %d), gold %d\n", flag,
                    what, wnd->mode, plat::Cp949ToUtf8(g_Player.townName).c_str(), g_WorldGame.state, g_Player.fame,
                    g_Player.GetFameLevel(), g_Player.gold);
        return false;
    }
    // The story flag after which a shorter run ends (the sanitizer build's); 0: the whole story.
    static int StopFlag() {
        const char* until = std::getenv("VARNHEST_PLAYTHROUGH_UNTIL");
        return until ? std::atoi(until) : 0;
    }
    bool Pub(const std::string& town) { return Visit(town, WFTownMng::kPub); }
    // A picture of the mode once it has faded in, two seconds on.
    void ShotAfter(const std::string& name, int mode) {
        for (int i = 0; i < 120 && wnd->mode == mode; ++i) Step();
        Shot(name);
    }

    // The story from the first battle won to the title after the ending; false where it stops.
    // The losing run gives s10-01 up in its second round and then loses the next story battle.
    bool PlayStory(bool losing) {
    // Chapter 1: 히엔성's reward, the pub's news, the escort to 훈트발룬 and the letter.
        bool on = Reach(701, "the castle of 히엔성", [&] { return Visit("히엔성", WFTownMng::kCastle); });
        on = on && Reach(80201, "a pub at fame level 1", [&] { return EarnFame(1) && Pub("히엔성"); });
        on = on && Reach(80301, "a pub at fame level 2", [&] { return EarnFame(2) && Pub("히엔성"); });
        on = on && Reach(80302, "the guild of 에드란", [&] { return Visit("에드란", WFTownMng::kGuild); });
        on = on && Reach(80303, "the escort to 훈트발룬", [&] { return TravelTo("훈트발룬") && EnterTown(); });
        on = on && Reach(80304, "the pub of 에드란 at fame level 3", [&] { return EarnFame(3) && Pub("에드란"); });
        on = on && Reach(80305, "the letter to 히엔성's pub", [&] { return Pub("히엔성"); });
        on = on && Reach(702, "leaving 히엔성", [&] { return TravelTo("히엔성") && EnterTown() && LeaveTown(); });

        // Chapter 2: 벨라스 and its battle.
        on = on && Reach(80401, "a guild at fame level 6", [&] { return EarnFame(6) && Visit("히엔성", WFTownMng::kGuild); });
        on = on && Reach(80402, "arriving at 벨라스", [&] { return TravelTo("벨라스") && EnterTown(); });
        on = on && Reach(80403, "the pub of 벨라스", [&] { return Pub("벨라스"); });
        on = on && Reach(80406, "the battle s07-01", [&] {
            return TravelTo("벨라스") && EnterTown() && Reinforce() && LeaveTown() && Settle();
        });
        on = on && Reach(703, "the pub of 벨라스 after the battle", [&] { return Pub("벨라스"); });

        // Chapter 3: 브로만 성 and the battle s10-01.
        on = on && Reach(704, "a day at fame level 8", [&] { return EarnFame(8) && WaitForNextDay(); });
        on = on && Reach(80601, "a pub at fame level 9", [&] { return EarnFame(9) && Pub(NearestTownWith(WFTownItem::kPub, "브로만 성")); });
        on = on && Reach(80602, "arriving at 브로만 성", [&] { return TravelTo("브로만 성") && EnterTown(); });
        on = on && Reach(80603, "the castle of 브로만 성", [&] { return Visit("브로만 성", WFTownMng::kCastle); });
        if (losing) giveUp["s10-01"] = 2;
        on = on && Reach(80605, "the battle s10-01", [&] {
            return TravelTo("브로만 성") && EnterTown() && Reinforce() && LeaveTown() && Settle();
        });
        // The soldiers who stood at the end came back to the company.
        if (on) {
            EXPECT_EQ(soldiersAfter, soldiersKept + soldiersStanding) << "after s10-01";
        }
        if (on && losing) {
            // The story went on after s10-01 given up; the next story battle lost sends the
            // game back to the title.
            EXPECT_EQ(lastBattleResult, "given up");
            giveUp["s13-01"] = giveUp["s17-01"] = 2;
        }
        on = on && Reach(705, "the inn of 에드란", [&] { return Settle() && Visit("에드란", WFTownMng::kInn); });

        // Chapter 4: 클라노드, the battle s13-01 on the way, 프로테츠 and 로슈.
        on = on && Reach(80701, "arriving at 클라노드", [&] { return TravelTo("에드란") && EnterTown() && Reinforce() && LeaveTown() &&
                                                                    TravelTo("클라노드") && EnterTown(); });
        on = on && Reach(80702, "the pub of 클라노드", [&] { return Pub("클라노드"); });
        on = on && Reach(80705, "arriving at 프로테츠", [&] { return TravelTo("프로테츠") && EnterTown() && Settle(); });
        on = on && Reach(80706, "the inn of 프로테츠", [&] { return Visit("프로테츠", WFTownMng::kInn); });
        on = on && Reach(706, "the pub of 프로테츠", [&] { return Pub("프로테츠"); });

        // Chapter 5: 가라이어, 훈트발룬 and the last battle.
        on = on && Reach(80802, "an inn at fame level 13: the battle s17-01", [&] {
            return EarnFame(13) && Visit(NearestTownWith(WFTownItem::kInn), WFTownMng::kInn) && Settle();
        });
        on = on && Reach(707, "leaving the town", [&] { return EnterTown() && LeaveTown() && Settle(); });
        on = on && Reach(708, "훈트발룬: the battles s18-01 and s18-02", [&] {
            // Entering the town starts the battles, so it does not end inside the town.
            if (!TravelTo("훈트발룬")) return false;
            EnterTown();
            return Settle();
        });
        on = on && Reach(81001, "an inn after 훈트발룬, where 가라이어 joins", [&] {
            return Settle() && Visit(NearestTownWith(WFTownItem::kInn, "훈트발룬"), WFTownMng::kInn);
        });
        // Leaving the inn's town sets out for the last battle.
        on = on && Reach(81002, "setting out for s20-01", [&] { return Settle() && EnterTown() && LeaveTown(); });
        if (on) {
            // The battle, its victory talk, then the ending.
            on = Settle() && StepUntil([&] { return wnd->mode == 10; }, 6000);
            EXPECT_EQ(battleResults["s20-01"], "won");
            EXPECT_TRUE(on) << "the ending";
            ShotAfter("ending", 10);
            on = on && StepUntil([&] { return wnd->mode == 11; }, 20000);
            EXPECT_TRUE(on) << "the step card";
            ShotAfter("step-card", 11);
            on = on && StepUntil([&] { return wnd->mode == 7; }, 20000);
            EXPECT_TRUE(on) << "the title";
        }
        return on;
    }

    double started = WallSeconds();
};

TEST_F(Playthrough, TheStoryFromTheNewGameToTheTitle) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_EQ(wnd->mode, 6) << "the first battle";
    ASSERT_TRUE(FightBattle());
    EXPECT_EQ(lastBattleResult, "won");
    ASSERT_TRUE(StepUntil([&] { return Idle(); }, 3000));
    const bool ended = PlayStory(false);
    // s10-01 is ended by the story in its fourth round.
    if (battleResults.count("s10-01")) {
        EXPECT_EQ(battleResults["s10-01"], "scripted");
    }
    std::printf("playthrough done: days %d frames %d battles %d wall %.1f s\n", DayOfGame(), wnd->totalFrames, battles,
                WallSeconds() - started);
    std::printf("playthrough %s\n", ended ? "reached the title after the ending" : "did not reach the ending");
    if (StopFlag())
        EXPECT_TRUE(Told(StopFlag()));
    else
        EXPECT_TRUE(ended) << "the story from the new game to the title after the ending";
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
    // Then the story with s10-01 given up early and s13-01 given up: the first goes on to the
    // inn of 에드란, the second sends the game back to the title.
    if (!StopFlag()) {
        EXPECT_FALSE(PlayStory(true));
        EXPECT_EQ(battleResults["s10-01"], "given up");
        EXPECT_TRUE(Told(80605) && Told(705)) << "the story went on after s10-01 given up";
        EXPECT_EQ(battleResults["s13-01"], "given up");
        EXPECT_TRUE(StepUntil([&] { return wnd->mode == 7; }, 600)) << "back at the title";
    }
    std::printf("playthrough done: days %d frames %d battles %d wall %.1f s\n", DayOfGame(), wnd->totalFrames, battles,
                WallSeconds() - started);
}

}  // namespace
