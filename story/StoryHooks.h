// What the story needs from the world map, the town and building screens and the battle,
// which are built above the game data but alongside the story. Those subsystems set the
// hooks when they start; an unset hook does nothing and an unset query answers as if no
// world, town list, rival company or battle existed.
#pragma once

#include <string>
#include <vector>

#include "data/BDate.h"

class WFMenuBox;
class WFTeamItem;

// The fields of the world map's battle request that a story battle writes.
struct BStoryBattle {
    int battleKind = 0;
    int carts = 0;
    int turnLimit = 0;
    int enemyTeamFile = 0;
    int partyBuildingFirst = 0;
    int requestOrigin = 0;
    std::string battleMap;
    int battleId = 0;
    WFTeamItem* team = nullptr;
    BDate battleDate;
    int commissionId = 0;
};

struct BStoryHooks {
    // The company set up at a town with a place state under the leader's name.
    void (*initPlayer)(const std::string& town, int placeState, const std::string& leader) = nullptr;
    // World-map mode manager.
    void (*leaveTown)() = nullptr;
    void (*setStateAndEnterTown)(int state, const std::string& town) = nullptr;
    // Unset: the main window's own entry into the world map.
    void (*enterWorldMap)() = nullptr;
    void (*setBattleRequest)(const BStoryBattle& request) = nullptr;
    // 0 when the battle's files did not load (the battle is then called off).
    int (*loadBattleFiles)() = nullptr;
    void (*openPartyBuilding)(int battleMode, int maxTeams) = nullptr;
    void (*prepareBattle)() = nullptr;
    void (*startBattle)() = nullptr;
    // Town screen and building screens.
    void (*onCommand)(int command) = nullptr;
    void (*onEvent)(WFMenuBox& box, int message, int value) = nullptr;
    // Battle manager and battle camera.
    void (*endBattle)(int result) = nullptr;
    // 1 from the battle's start until it has handed back to the world map.
    int (*battleRunning)() = nullptr;
    // The victory kind of the battle file loaded last.
    int (*battleFileVictoryKind)() = nullptr;
    void (*centerOnUnit)(const std::string& name) = nullptr;

    // The battle request's place, rival company and enemy leader names, for the talk tags.
    std::string (*encounterTown)() = nullptr;
    std::string (*teamName)() = nullptr;
    std::string (*leaderName)() = nullptr;
    // The leader of the battle request's rival company; false when the request has none.
    bool (*requestTeamLeader)(std::string& out) = nullptr;
    // The town list and the rival companies, by index.
    int (*townCount)() = nullptr;
    std::string (*townName)(int index) = nullptr;
    int (*companyCount)() = nullptr;
    std::string (*companyName)(int index) = nullptr;
    // The battle's sides: the leaders of the player's side's squads in order (false when the
    // side does not exist), and the leader of the first squad of the first hostile side.
    bool (*playerSquadLeaders)(std::vector<std::string>& out) = nullptr;
    bool (*firstHostileLeader)(std::string& out) = nullptr;
};

extern BStoryHooks g_StoryHooks;

// The hooks with their defaults.
void StoryInitPlayer(const std::string& town, int placeState, const std::string& leader);
void StoryLeaveTown();
void StorySetStateAndEnterTown(int state, const std::string& town);
void StoryEnterWorldMap();
void StorySetBattleRequest(const BStoryBattle& request);
int StoryLoadBattleFiles();
void StoryOpenPartyBuilding(int battleMode, int maxTeams);
void StoryPrepareBattle();
void StoryStartBattle();
void StoryOnCommand(int command);
void StoryOnEvent(WFMenuBox* box, int message, int value);
void StoryEndBattle(int result);
int StoryBattleRunning();
int StoryBattleFileVictoryKind();
void StoryCenterOnUnit(const std::string& name);
std::string StoryEncounterTown();
std::string StoryTeamName();
std::string StoryLeaderName();
bool StoryRequestTeamLeader(std::string& out);
int StoryTownCount();
std::string StoryTownName(int index);
int StoryCompanyCount();
std::string StoryCompanyName(int index);
bool StoryPlayerSquadLeaders(std::vector<std::string>& out);
bool StoryFirstHostileLeader(std::string& out);
