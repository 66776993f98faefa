// Every story battle of the sample data set played out with the computer commanding both
// sides (ComputerBattlePlay.h). The company is the one the story gives at that point (the team
// file's, or the squads party building forms from what the company can own then). A battle is
// decided in a handful of rounds, the company wins it, and a company that only ends its turns
// loses the first battle.
#include <gtest/gtest.h>

#include <string>

#include "ComputerBattlePlay.h"
#include "battle/ZKBattleInfo.h"
#include "data/BMemberList.h"
#include "tools/datakit/StoryBattles.h"
#include "world/WFGameMng.h"

namespace {

// Story battle ids: 901011 for s01-01, 907011 for s07-01, ...
int BattleId(const std::string& map) { return 900011 + std::stoi(map.substr(1, 2)) * 1000 + (std::stoi(map.substr(4, 2)) - 1) * 10; }

class StoryBattlesPlay : public ComputerBattlePlay {
protected:
    // The battle started as the story starts it, with the company of that point in it.
    void Start(const StoryBattle& battle, uint32_t course = 1) {
        PinClock();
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
        wonFlag = w.battleId;
        SeedCourse(course);
    }

    // s10-01 is ended by the story in its fourth round, which sets the scene's flag and not the
    // battle's.
    std::string Result(const std::string& map) override {
        if (map == "s10-01" && g_EventMng.GetFlag(80605) && !g_EventMng.GetFlag(wonFlag)) return "scripted";
        return ComputerBattlePlay::Result(map);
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
        if (course > 1) Fresh();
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
