/*
 * Links the world to the battle, the game data and the story through tables of function pointers.
 * Calls towards the battle go through the World functions, which test their pointer on every call,
 * so a hook may be set late or replaced. In the other direction, the two Connect functions fill
 * the data and story tables with captureless lambdas. These reach the global world objects only
 * when called, so they answer with the state of that moment, not of the time of connection.
 */
#include "world/WorldHooks.h"

#include "data/BDate.h"
#include "data/DataHooks.h"
#include "story/BEventMng.h"
#include "story/StoryHooks.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WFTownMng.h"

// Constant-initialised, so it is ready before any global object is built.
WFWorldHooks g_WorldHooks;

// Without a hook the result is 0, the same as for a file that does not load, so a caller can treat
// both alike.
int WorldLoadBattle(const std::string& path) { return g_WorldHooks.loadBattle ? g_WorldHooks.loadBattle(path) : 0; }

void WorldLoadEnemyTeam(const std::string& path) {
    if (g_WorldHooks.loadEnemyTeam) g_WorldHooks.loadEnemyTeam(path);
}

void WorldBalanceEnemies() {
    if (g_WorldHooks.balanceEnemies) g_WorldHooks.balanceEnemies();
}

void WorldSetUpBattle(const WFBattleSetup& setup) {
    if (g_WorldHooks.setUpBattle) g_WorldHooks.setUpBattle(setup);
}

void WorldPlaceSides(int mode) {
    if (g_WorldHooks.placeSides) g_WorldHooks.placeSides(mode);
}

void ConnectWorldToData() {
    g_DataHooks.today = [](BDate& out) { g_WorldGame.GetDate(out); };
    g_DataHooks.itemStepsSinceStart = [] { return g_WorldGame.ItemStepsSinceStart(); };
    g_DataHooks.townIndex = [](const std::string& name) { return g_WorldMap.GetTownIndex(name); };
    g_DataHooks.townCount = [] { return g_WorldMap.GetTownCount(); };
    g_DataHooks.townAt = [](int index, BDataTown& out) {
        const WFTownItem* town = g_WorldMap.GetTown(index);
        // On false, out has not been touched, so the caller must test the result before reading
        // it.
        if (!town) return false;
        out.name = town->name;
        out.battlePlace = town->battlePlace;
        for (int k = 0; k < WFTownItem::kBuildings; ++k) out.buildings[k] = town->HasBuilding(k);
        return true;
    };
    g_DataHooks.teamType = [](int company) {
        const WFTeamItem* team = g_TeamMng.GetTeam(company);
        // Type 0 stands for a company without a team.
        return team ? team->type : 0;
    };
    g_DataHooks.teamName = [](int type) { return WFTeamMng::GetTeamName(type); };
}

void ConnectWorldToStory() {
    BStoryHooks& h = g_StoryHooks;
    h.onCommand = [](int command) { g_TownMng.OnCommand(command); };
    h.onEvent = [](WFMenuBox& box, int message, int value) { box.OnEvent(message, value); };
    // This one goes into the data table, not the story's, so ConnectWorldToData alone does not set
    // it.
    g_DataHooks.onSkillUp = [](BMemberItem& member) { g_EventMng.OnSkillUp(member); };
    h.initPlayer = [](const std::string& town, int placeState, const std::string& leader) {
        // The order changes here: the hook takes the town first, Init the leader. Both are
        // strings, so a swap would still compile.
        g_Player.Init(leader, town, placeState);
    };
    h.leaveTown = [] { g_WorldGame.LeaveTown(); };
    h.setStateAndEnterTown = [](int state, const std::string& town) { g_WorldGame.SetStateAndEnterTown(state, town); };
    // Only stores the request in the world game; loading, preparing and starting are separate
    // hooks below.
    h.setBattleRequest = [](const BStoryBattle& r) {
        WFGameMng& w = g_WorldGame;
        w.battleKind = r.battleKind;
        w.carts = r.carts;
        w.turnLimit = r.turnLimit;
        w.enemyTeamFile = r.enemyTeamFile;
        w.partyBuildingFirst = r.partyBuildingFirst;
        w.requestOrigin = r.requestOrigin;
        w.battleMap = r.battleMap;
        w.battleId = r.battleId;
        w.team = r.team;
        w.battleDate = r.battleDate;
        w.commissionId = r.commissionId;
    };
    h.loadBattleFiles = [] { return g_WorldGame.LoadBattleFiles(); };
    h.openPartyBuilding = [](int battleMode, int maxTeams) { g_WorldGame.OpenPartyBuilding(battleMode, maxTeams); };
    h.prepareBattle = [] { g_WorldGame.PrepareBattle(); };
    h.startBattle = [] { g_WorldGame.StartBattle(); };
    h.encounterTown = [] { return g_WorldGame.encounterTown; };
    h.teamName = [] { return g_WorldGame.teamName; };
    h.leaderName = [] { return g_WorldGame.leaderName; };
    h.requestTeamLeader = [](std::string& out) {
        // Depends on the team stored by setBattleRequest; without one, out keeps its old value.
        if (!g_WorldGame.team) return false;
        out = g_WorldGame.team->GetLeaderName();
        return true;
    };
    h.townCount = [] { return g_WorldMap.GetTownCount(); };
    h.townName = [](int i) {
        const WFTownItem* town = g_WorldMap.GetTown(i);
        return town ? town->name : std::string();
    };
    h.companyCount = [] { return WFTeamMng::kTeams; };
    // The story counts companies from 0, team types here start at 1: index 0 asks for type 1, and
    // the last index, kTeams - 1, for type kTeams.
    h.companyName = [](int i) { return WFTeamMng::GetTeamName(i + 1); };
}
