// The rival companies. A new game gives each its type from the game's own table and reads no
// .tem file, so the set holds nothing of theirs yet (their armies' team files come with the
// battles). The checker starts a new game on the set and lets the rival companies' manager run
// day after day, as the world map does, until every company has waited at a battle place; and
// it looks up every company's leader in the roster.
#include <cstdint>
#include <string>

#include "data/BMemberList.h"
#include "data/StepTables.h"
#include "engine/BScreen.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/SampleGame.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"

namespace {

const std::string kTownFile = ".\\Field\\Main.twn";
constexpr int kTeams = WFTeamMng::kTeams;
// Far more days than six places at a time need to seat 22 companies for their 5 to 14 days.
constexpr int kDays = 2000;
constexpr int kFramesPerDay = 4;

std::string Which(int t) { return "rival company " + std::to_string(t) + " (" + WFTeamMng::GetTeamName(t) + ")"; }

void CheckLeaders(Checker& check) {
    for (int t = 1; t <= kTeams; ++t) {
        const int position = WFTeamItem::TypeLeader(t);
        const std::string leader = g_TeamMng.GetTeam(t)->GetLeaderName();
        // The month step finds the leader by name.
        check.Expect(!leader.empty() && g_MemberList.Find(leader) == g_MemberList.GetAt(position), ".\\Data\\member.mdb",
                     Which(t) + ": its leader at roster position " + std::to_string(position));
    }
}

void CheckPlacement(Checker& check) {
    const int places = g_WorldMap.CountBattlePlaces();
    if (places == 0) return;  // reported with the town file
    g_Player.fame = INT32_MAX;  // every company known
    bool waited[kTeams + 1] = {};
    int seen = 0;
    for (int day = 0; day < kDays && seen < kTeams; ++day) {
        for (int f = 0; f < kFramesPerDay; ++f) {
            g_TeamMng.Update();
            g_CurScreen->ClearRows(0, 1999);  // the waiting companies queue themselves to be drawn
        }
        for (int i = 0; i < places; ++i) {
            const WFTeamItem* team = g_TeamMng.FindTeamAtTown(g_WorldMap.GetBattlePlace(i)->name);
            if (team && team->type >= 1 && team->type <= kTeams && !waited[team->type]) {
                waited[team->type] = true;
                ++seen;
            }
        }
        g_WorldGame.date.AddDays(1);
    }
    for (int t = 1; t <= kTeams; ++t) {
        if (!check.Expect(StepTeam[t - 1] <= WFPlayer::kMaxFameLevel, ".\\Data\\StepTeam.ini",
                          Which(t) + " opens at step " + std::to_string(StepTeam[t - 1]) + ", above the highest fame level"))
            continue;
        check.Expect(waited[t], kTownFile, Which(t) + " never waits at a battle place in " + std::to_string(kDays) + " days");
    }
}

}  // namespace

void WriteRivalArea(Kit&) {}

void CheckRivalArea(Checker& check) {
    const std::string bad = StartSampleGame();
    if (!check.Expect(bad.empty(), bad, "a new game cannot start: the file does not load")) return;
    CheckLeaders(check);
    CheckPlacement(check);
}
