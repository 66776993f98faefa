// The battles of the road and the contracts on the sample data set, fought by a new game's
// company with the computer commanding both sides (ComputerBattlePlay.h). They start as the
// world map starts them: the battle place's or the town's battle file, the enemy replaced by
// the army of the rival company that lies in wait or that the contract names (weakened to the
// company's fame level and brought to the rules' number of squads for it), and party
// building, where the soldiers are shared over the mercenaries who may go as a player shares
// them: fighters and knights in the front rows, archers behind. The early battles (the
// battle places, the rivals a new company meets first) are won in a handful of rounds with
// most of the company's soldiers kept, and so is a contract's battle in a town, under the
// enemy's castle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ComputerBattlePlay.h"
#include "data/BMemberList.h"
#include "data/RuleTables.h"
#include "data/StepTables.h"
#include "world/BBuildParty.h"
#include "world/WFGameMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WorldHooks.h"

namespace {

constexpr int kContractBattle = 11001;  // the generated contracts' battle id
constexpr int kCartsVictory = 4;

struct RoadBattle {
    const char* file;
    int rival;      // the rival company's type, whose army the battle brings
    int fameLevel;  // the company's
    int carts;      // a transport's or escort's carts; 0: every enemy beaten is the victory
    bool contract;
};

// The battle places with the early rivals met on the road at the fame level they appear at
// (StepTeam.ini), and every battle place and castle town under a contract of the first days,
// whose rival is any of the 22.
constexpr RoadBattle kBattles[] = {
    {"field01", 22, 0, 0, false}, {"field02", 3, 1, 0, false},  {"field03", 20, 1, 0, false},
    {"field04", 7, 2, 0, false},  {"field05", 11, 2, 0, false}, {"field01", 18, 2, 0, false},
    {"field01", 10, 0, 3, true},  {"field02", 4, 0, 1, true},   {"field03", 14, 0, 2, true},
    {"field04", 21, 0, 1, true},  {"field05", 6, 0, 4, true},   {"castle01", 9, 0, 0, true},
    {"castle02", 12, 0, 0, true}, {"castle03", 19, 0, 0, true}, {"castle04", 5, 0, 0, true},
    {"castle05", 15, 0, 0, true},
};

std::string Label(const RoadBattle& b) {
    return std::string(b.file) + (b.contract ? "-contract" : "-road") + "-team" + std::to_string(b.rival);
}

WFTeamItem* RivalOfType(int type) {
    for (int n = 1; n <= WFTeamMng::kTeams; ++n)
        if (WFTeamItem* t = g_TeamMng.GetTeam(n); t && t->type == type) return t;
    return nullptr;
}

class RoadBattlesPlay : public ComputerBattlePlay {
protected:
    void Start(const RoadBattle& b, uint32_t course) {
        PinClock();
        Frame();  // the title; the world holds a new game's company
        for (const char* friendName : {"세르지오", "아네스", "프랭크"}) g_Player.HireMember(friendName);
        g_Player.fame = b.fameLevel * FAME_STEP;
        g_EventMng.SetFlag(20001, 1);  // the first party building's talk, read long ago
        WFGameMng& w = g_WorldGame;
        w.battleMap = b.file;
        w.battleId = kContractBattle;
        w.commissionId = b.contract ? 1 : 0;
        w.requestOrigin = 12;
        w.enemyTeamFile = 1;
        w.team = RivalOfType(b.rival);
        w.battleKind = b.carts ? kCartsVictory : 0;
        w.carts = b.carts;
        w.turnLimit = b.carts ? 20 : 0;
        ASSERT_NE(w.team, nullptr);
        ASSERT_EQ(w.LoadBattleFiles(), 1) << b.file;
        WorldBalanceEnemies();
        // The screen the world map opens; its rows filled by its own commands.
        w.OpenPartyBuilding(1, 9);
        ASSERT_NE(w.partyBuilding, nullptr);
        FormSquads(*w.partyBuilding);
        // The battle goals, the victory or defeat message and what follows.
        for (int i = 0; i < 4; ++i) plat::headless::QueueAnswer(1);
        w.partyBuilding->Confirm();
        ASSERT_EQ(wnd->mode, 6) << b.file;
        wonFlag = kContractBattle;
        SeedCourse(course);
    }

    // Every mercenary who may go takes part, with an even share of the soldiers: melee in the
    // front and middle rows, shooters behind, the best grade first.
    static void FormSquads(BBuildParty& party) {
        int stock = 0;
        for (const auto& c : party.stock)
            for (int n : c) stock += n;
        const int teams = std::max(1, std::min<int>(party.maxTeams, static_cast<int>(party.rows.size())));
        const int each = std::clamp(stock / teams, 1, 9);
        static constexpr int kMelee[] = {1, 0, 2, 3}, kShooters[] = {4, 5};
        for (size_t i = 0; i < party.rows.size(); ++i) {
            BBuildPartyItem& row = *party.rows[i];
            party.selectedRow = static_cast<int>(i);
            if (!row.takingPart) party.ToggleRow(row);
            if (!row.takingPart) continue;
            const int placed = static_cast<int>(std::count_if(row.cells.begin(), row.cells.end(), [](int v) { return v >= 0; }));
            int wanted = each - placed;
            // The back row first, so that a short share still has its shooters.
            for (int cell : {6, 7, 8, 0, 1, 2, 3, 4, 5}) {
                if (wanted <= 0) break;
                if (row.cells[static_cast<size_t>(cell)] >= 0) continue;
                int cls = -1, grade = -1;
                auto pick = [&](const int* classes, size_t n) {
                    for (int g = BBuildParty::kGrades - 1; g >= 0 && cls < 0; --g)
                        for (size_t k = 0; k < n && cls < 0; ++k)
                            if (row.member->CanLead(classes[k]) && party.HasStock(classes[k], g)) cls = classes[k], grade = g;
                };
                if (cell >= 6) pick(kShooters, std::size(kShooters));
                pick(kMelee, std::size(kMelee));
                if (cell < 6) pick(kShooters, std::size(kShooters));
                if (cls < 0) continue;
                party.classes.currentId = BBuildParty::kFirstClassId + cls;
                party.grades.currentId = BBuildParty::kFirstGradeId + grade;
                party.PlaceSoldier(cell);
                --wanted;
            }
        }
    }
};

// Rounds a battle is decided in, and the share of its soldiers the company may lose. Each
// battle is played on three courses of the dice and must be won on two.
constexpr int kFewestRounds = 3, kMostRounds = 10;
constexpr double kMostLost = 1.0 / 3;
constexpr int kCourses = 3, kWinsNeeded = 2;

class RoadBattleWon : public RoadBattlesPlay, public testing::WithParamInterface<RoadBattle> {};

TEST_P(RoadBattleWon, ByANewCompanyInAHandfulOfRounds) {
    const RoadBattle& b = GetParam();
    int wins = 0;
    for (int course = 1; course <= kCourses; ++course) {
        if (course > 1) Fresh();
        ASSERT_NO_FATAL_FAILURE(Start(b, static_cast<uint32_t>(course)));
        const Outcome out = Play(Label(b), false, kMostRounds + 1);
        EXPECT_NE(out.result, "undecided") << "course " << course;
        EXPECT_GE(out.rounds, kFewestRounds) << "course " << course << ": over before a fight";
        const bool kept = out.soldiersLeft >= out.soldiers * (1 - kMostLost);
        wins += out.result == "won" && out.rounds <= kMostRounds && kept;
    }
    EXPECT_GE(wins, kWinsNeeded);
}

INSTANTIATE_TEST_SUITE_P(Road, RoadBattleWon, testing::ValuesIn(kBattles), [](const testing::TestParamInfo<RoadBattle>& info) {
    std::string name = Label(info.param);
    std::erase(name, '-');
    return name;
});

}  // namespace
