// What the world map needs from the battle, which is built on top of it and not there yet: the
// battle sets the hooks when it starts. Until it does, no battle file loads, so every battle
// requested is called off. Also the connections of the world into the game data and the story.
#pragma once

#include <string>
#include <vector>

// The world's part in starting a battle.
struct WFBattleSetup {
    std::string map;  // the battle file's name
    int victoryKind = 0;
    int turnLimitOn = 0;
    int turnCount = 0;
    std::string leader;  // the roster's first mercenary, who leads the carts and the castle
    // Squads of kind 1 (behaviour 8) on the side "마차1" of value 2, at cell (0, 0).
    std::vector<std::string> carts;
    // Value of the side "성1" that holds the squad "castle1" (kind 2, behaviour 9) when the map
    // has a castle cell: 2 when the company defends it under contract, else 1.
    int castleSide = 1;
};

struct WFWorldHooks {
    // Reads a battle file with its map, range grid and team file; 0 when it does not load.
    int (*loadBattle)(const std::string& path) = nullptr;
    // A rival company's team file, its units lowered to the company's strength.
    void (*loadEnemyTeam)(const std::string& path) = nullptr;
    void (*balanceEnemies)() = nullptr;
    // Before the main window enters the battle: the carts, the castle and the battle
    // information. After it: the sides placed (mode 0 on the first start-point set).
    void (*setUpBattle)(const WFBattleSetup& setup) = nullptr;
    void (*placeSides)(int mode) = nullptr;
};

extern WFWorldHooks g_WorldHooks;

// The hooks with their defaults.
int WorldLoadBattle(const std::string& path);
void WorldLoadEnemyTeam(const std::string& path);
void WorldBalanceEnemies();
void WorldSetUpBattle(const WFBattleSetup& setup);
void WorldPlaceSides(int mode);

// Points the game data's hooks (today, item steps, towns, rival companies) at the world objects.
void ConnectWorldToData();
// Points the story's hooks into the world-map mode manager, the company, the town list and the
// rival companies.
void ConnectWorldToStory();
