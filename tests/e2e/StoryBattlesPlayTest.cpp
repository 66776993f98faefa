// Every story battle of the sample data set played out in the real battle mode, with the
// computer's own behaviour commanding the company's side as well as the enemy's: the squads
// go for the nearest enemy, strike when beside it and shoot when in reach, the close-combat
// scenes are played by the computer. The company is the one the story gives at that point
// (the team file's, or the squads party building forms from what the company can own then).
// Each battle prints one line, e.g. "battle s07-01 won rounds 6 squads 4/4 enemy 0/4", the
// measure the data set's numbers are chosen by: a battle is decided in a handful of rounds,
// the company wins it, and a company that only ends its turns loses the first battle.
// VARNHEST_BATTLE_SEED=N plays that course of the dice every time; VARNHEST_BATTLE_TRACE=1
// prints every squad at the start of every round.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "MainWindowPlay.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKRunNPc.h"
#include "battle/ZKSide.h"
#include "data/BMemberList.h"
#include "engine/GameRandom.h"
#include "melee/ZKMeleeMng.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "story/BEventMng.h"
#include "tools/datakit/StoryBattles.h"
#include "world/WFGameMng.h"

namespace {

struct Outcome {
    std::string result;  // won, lost, scripted or undecided
    int rounds = 0;
    int companyLeft = 0, companySquads = 0;
    int enemyLeft = 0, enemySquads = 0;
};

// Story battle ids: 901011 for s01-01, 907011 for s07-01, ...
int BattleId(const std::string& map) { return 900011 + std::stoi(map.substr(1, 2)) * 1000 + (std::stoi(map.substr(4, 2)) - 1) * 10; }

class StoryBattlesPlay : public MainWindowPlay {
protected:
    // The battle started as the story starts it, with the company of that point in it.
    void Start(const StoryBattle& battle, uint32_t course = 1) {
        // The game seeds its dice from the wall clock; pinned, the course does not hang on how
        // long the start-up's movie played.
        plat::headless::SetWallSeconds(1000000002);
        Frame();  // the title
        WFGameMng& w = g_WorldGame;
        w.battleMap = battle.file;
        w.battleId = BattleId(battle.file);
        w.requestOrigin = 20;
        w.partyBuildingFirst = 0;
        w.team = nullptr;
        ASSERT_EQ(w.LoadBattleFiles(), 1) << battle.file;
        w.battleKind = g_BattleInfo.victoryKind;  // a story battle keeps its file's victory kind
        if (battle.partyBuilding) {
            ZKSide* company = g_ObjectMng.FindSide(ZKObjectMng::kPlayerSide);
            ASSERT_NE(company, nullptr);
            company->squads.clear();
            AddCompanySquads(g_ObjectMng, battle.company);
        }
        if (std::string(battle.file) == "s10-01") g_EventMng.SetFlag(80604, 1);  // sent out by 볼타
        // The battle goals, the victory or defeat message and what the story shows after it.
        for (int i = 0; i < 4; ++i) plat::headless::QueueAnswer(1);
        w.PrepareBattle();
        w.StartBattle();
        ASSERT_EQ(wnd->mode, 6) << battle.file;
        // A fixed course of the dice, or another one to see how the battle fares by chance.
        const char* seed = std::getenv("VARNHEST_BATTLE_SEED");
        GameSrand(seed ? static_cast<uint32_t>(std::atoi(seed)) : course);
    }

    // Each squad's soldiers, hit points and cell at the start of a round, for the one who tunes.
    static void TraceRound(int round) {
        for (int i = 0; i < g_ObjectMng.GetSideCount(); ++i) {
            const ZKSide* side = g_ObjectMng.GetSide(i);
            std::string line = "  round " + std::to_string(round) + " " + plat::Cp949ToUtf8(side->GetName()) + ":";
            for (const auto& squad : side->squads) {
                int hp = 0, soldiers = 0;
                for (const ZKMember& m : squad->members)
                    if (m.IsLive()) hp += m.hp, ++soldiers;
                line += " " + std::to_string(soldiers) + "/" + std::to_string(hp) + "hp@" + std::to_string(squad->cellX) + "," +
                        std::to_string(squad->cellY);
            }
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }

    static void Count(const ZKSide* side, int& left, int& all) {
        left = all = 0;
        if (!side) return;
        for (const auto& squad : side->squads) {
            if (squad->kind != ZKParty::kTroop) continue;
            ++all;
            left += squad->active ? 1 : 0;
        }
    }

    // Plays until the battle is decided or maxRounds have passed; the company's side is
    // commanded by the computer unless it idles, when it ends every turn at once.
    Outcome Play(const std::string& map, bool idle, int maxRounds) {
        ZKRunNPc pilot;
        bool piloting = false;
        int lastTurn = -1;
        const bool trace = std::getenv("VARNHEST_BATTLE_TRACE") != nullptr;
        for (int frame = 0; frame < 400000 && g_GameMng.turn < maxRounds; ++frame) {
            if (g_GameMng.state == ZKGameMng::kDecided || wnd->mode != 6) break;
            const bool companyTurn = g_GameMng.state == ZKGameMng::kSideTurn && g_GameMng.GetSideValue() == 0 &&
                                     g_GameMng.goalsShown && g_TalkMng.IsIdle(nullptr) && !g_GameMng.sceneRunning;
            if (companyTurn && !piloting) {
                piloting = true;
                if (idle)
                    g_GameMng.playerRunner.SideDone();
                else
                    pilot.BeginTurn(g_GameMng.GetCurrentSide());
            } else if (piloting && !g_GameMng.sceneRunning) {
                if (g_GameMng.state != ZKGameMng::kSideTurn || g_GameMng.GetSideValue() != 0)
                    piloting = false;
                else if (!idle)
                    pilot.Update();
            }
            // The company's close combat played by the computer, as the scene's own menu offers.
            for (ZKMeleeMng& scene : g_MeleeScenes)
                if (scene.running && scene.control == 1) scene.control = 2;
            if (trace && g_GameMng.turn != lastTurn) {
                lastTurn = g_GameMng.turn;
                TraceRound(lastTurn);
            }
            Frame();
            if (g_TalkMng.NewestWindow() >= 0) Click(BPoint{320, 240});
        }
        Outcome out;
        out.rounds = g_GameMng.turn + (g_GameMng.state == ZKGameMng::kDecided ? 1 : 0);
        const int id = BattleId(map);
        if (g_GameMng.state != ZKGameMng::kDecided && wnd->mode == 6)
            out.result = "undecided";
        else if (map == "s10-01" && g_EventMng.GetFlag(80605) && !g_EventMng.GetFlag(id))
            out.result = "scripted";
        else
            out.result = g_EventMng.GetFlag(id) ? "won" : "lost";
        Count(g_ObjectMng.FindSide(ZKObjectMng::kPlayerSide), out.companyLeft, out.companySquads);
        int left = 0, all = 0;
        for (int i = 0; i < g_ObjectMng.GetSideCount(); ++i)
            if (const ZKSide* s = g_ObjectMng.GetSide(i); s->GetValue() == 1) {
                Count(s, left, all);
                out.enemyLeft += left;
                out.enemySquads += all;
            }
        std::printf("battle %s %s rounds %d squads %d/%d enemy %d/%d\n", map.c_str(), out.result.c_str(), out.rounds,
                    out.companyLeft, out.companySquads, out.enemyLeft, out.enemySquads);
        std::fflush(stdout);
        Shot("story-battle-" + map);
        return out;
    }
};

// Rounds a battle may take to be decided: a handful, not a grind.
constexpr int kMaxRounds = 15;
// Each battle is played on three courses of the dice and must be won on two: the computer's
// side-by-side caution can stall a battle that a player would press on with.
constexpr int kCourses = 3, kWinsNeeded = 2;

class StoryBattleWon : public StoryBattlesPlay, public testing::WithParamInterface<const char*> {};

TEST_P(StoryBattleWon, ByTheCompanyOfThatPointInAHandfulOfRounds) {
    const StoryBattle* battle = FindStoryBattle(GetParam());
    ASSERT_NE(battle, nullptr);
    const bool scripted = std::string(battle->file) == "s10-01";
    int wins = 0;
    for (int course = 1; course <= kCourses; ++course) {
        if (course > 1) {
            // A fresh window on a fresh copy of the set.
            TearDown();
            for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(entry.path());
            SetUp();
        }
        ASSERT_NO_FATAL_FAILURE(Start(*battle, static_cast<uint32_t>(course)));
        const Outcome out = Play(battle->file, false, kMaxRounds + 1);
        if (scripted) {
            // The story ends it in its fourth round: the company must still stand then.
            EXPECT_EQ(out.result, "scripted") << "course " << course;
            EXPECT_EQ(out.rounds, 4) << "course " << course;
            continue;
        }
        EXPECT_GE(out.rounds, 3) << "course " << course << ": over before a fight";
        wins += out.result == "won" && out.rounds <= kMaxRounds;
    }
    if (!scripted) EXPECT_GE(wins, kWinsNeeded);
}

INSTANTIATE_TEST_SUITE_P(Story, StoryBattleWon,
                         testing::Values("s01-01", "s07-01", "s10-01", "s13-01", "s17-01", "s18-01", "s18-02", "s20-01"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(name.find('-'), 1);
                             return name;
                         });

TEST_F(StoryBattlesPlay, TheFirstBattleIsLostByACompanyThatDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(Start(*FindStoryBattle("s01-01")));
    const Outcome out = Play("s01-01", true, 30);
    EXPECT_EQ(out.result, "lost");
}

}  // namespace
