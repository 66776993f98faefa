/*
 * Passes each story request on through a function pointer in one shared table. The pointer is
 * tested on each call, so a hook can be set, replaced or cleared at any time between calls. With
 * its pointer null a command is dropped and a query gives 0, false or an empty string; entering
 * the world map is the exception, as it has a second way to go. Nothing is kept here between
 * calls.
 */
#include "app/Modes.h"
#include "story/StoryHooks.h"


// Constant-initialised, so it is ready before any global object is built.
BStoryHooks g_StoryHooks;

void StoryInitPlayer(const std::string& town, int placeState, const std::string& leader) {
    if (g_StoryHooks.initPlayer) g_StoryHooks.initPlayer(town, placeState, leader);
}

void StoryLeaveTown() {
    if (g_StoryHooks.leaveTown) g_StoryHooks.leaveTown();
}

void StorySetStateAndEnterTown(int state, const std::string& town) {
    if (g_StoryHooks.setStateAndEnterTown) g_StoryHooks.setStateAndEnterTown(state, town);
}

// The fallback needs a mode manager; when Modes() gives null as well, the call does nothing.
void StoryEnterWorldMap() {
    if (g_StoryHooks.enterWorldMap)
        g_StoryHooks.enterWorldMap();
    else if (AppModes* modes = Modes())
        modes->EnterWorldMap();
}

void StorySetBattleRequest(const BStoryBattle& request) {
    if (g_StoryHooks.setBattleRequest) g_StoryHooks.setBattleRequest(request);
}

// An unset hook reads as a failed load, so the caller sees the same 0 as for missing files.
int StoryLoadBattleFiles() { return g_StoryHooks.loadBattleFiles ? g_StoryHooks.loadBattleFiles() : 0; }

void StoryOpenPartyBuilding(int battleMode, int maxTeams) {
    if (g_StoryHooks.openPartyBuilding) g_StoryHooks.openPartyBuilding(battleMode, maxTeams);
}

void StoryPrepareBattle() {
    if (g_StoryHooks.prepareBattle) g_StoryHooks.prepareBattle();
}

void StoryStartBattle() {
    if (g_StoryHooks.startBattle) g_StoryHooks.startBattle();
}

void StoryOnCommand(int command) {
    if (g_StoryHooks.onCommand) g_StoryHooks.onCommand(command);
}

// The hook takes the box by reference, so a null box has to be dropped before it is dereferenced.
void StoryOnEvent(WFMenuBox* box, int message, int value) {
    if (box && g_StoryHooks.onEvent) g_StoryHooks.onEvent(*box, message, value);
}

void StoryEndBattle(int result) {
    if (g_StoryHooks.endBattle) g_StoryHooks.endBattle(result);
}

int StoryBattleRunning() { return g_StoryHooks.battleRunning ? g_StoryHooks.battleRunning() : 0; }

int StoryBattleFileVictoryKind() {
    return g_StoryHooks.battleFileVictoryKind ? g_StoryHooks.battleFileVictoryKind() : 0;
}

void StoryCenterOnUnit(const std::string& name) {
    if (g_StoryHooks.centerOnUnit) g_StoryHooks.centerOnUnit(name);
}

std::string StoryEncounterTown() { return g_StoryHooks.encounterTown ? g_StoryHooks.encounterTown() : std::string(); }

std::string StoryTeamName() { return g_StoryHooks.teamName ? g_StoryHooks.teamName() : std::string(); }

std::string StoryLeaderName() { return g_StoryHooks.leaderName ? g_StoryHooks.leaderName() : std::string(); }

// With the hook unset, out keeps its old value: test the result before reading the name.
bool StoryRequestTeamLeader(std::string& out) {
    return g_StoryHooks.requestTeamLeader ? g_StoryHooks.requestTeamLeader(out) : false;
}

int StoryTownCount() { return g_StoryHooks.townCount ? g_StoryHooks.townCount() : 0; }

// The index goes to the hook unchecked; its range is StoryTownCount's.
std::string StoryTownName(int index) { return g_StoryHooks.townName ? g_StoryHooks.townName(index) : std::string(); }

int StoryCompanyCount() { return g_StoryHooks.companyCount ? g_StoryHooks.companyCount() : 0; }

std::string StoryCompanyName(int index) {
    return g_StoryHooks.companyName ? g_StoryHooks.companyName(index) : std::string();
}

// Cleared before the hook is tested, so even an unset hook leaves an empty list and no names from
// an earlier call.
bool StoryPlayerSquadLeaders(std::vector<std::string>& out) {
    out.clear();
    return g_StoryHooks.playerSquadLeaders ? g_StoryHooks.playerSquadLeaders(out) : false;
}

bool StoryFirstHostileLeader(std::string& out) {
    return g_StoryHooks.firstHostileLeader ? g_StoryHooks.firstHostileLeader(out) : false;
}
