/*
 * Fills the game's globals step by step, from the rules and step tables through towns, clock,
 * player and teams to items, roster and contracts. The first load that does not return 1 ends the
 * setup and its path is returned, with the earlier globals already changed.
 */
#include "tools/datakit/SampleGame.h"

#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "data/StepTables.h"
#include "engine/GameRandom.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WorldHooks.h"

std::string StartSampleGame() {
    const char* rules = ".\\Data\\member.inf";
    const char* towns = ".\\Field\\Main.twn";
    const char* items = ".\\Data\\Item.idb";
    const char* roster = ".\\Data\\member.mdb";
    const char* board = ".\\Data\\work.jdb";
    const char* rewards = ".\\Data\\Job.ini";
    if (g_MemberList.LoadRules(rules) != 1) return rules;
    if (LoadStepTables() != 1) return ".\\Data\\StepTeam.ini";
    if (g_WorldMap.LoadTowns(towns) != 1) return towns;
    ConnectWorldToData();
    g_WorldGame.SetStartDate();
    g_Player = WFPlayer();
    // This step reads no file of its own, so its failure is reported under the towns file.
    if (g_Player.StartNewGame(kStartTown, 0) != 1) return towns;
    g_TeamMng = WFTeamMng();
    g_TeamMng.InitTypes();
    if (g_ItemDB.Load(items) != 1) return items;
    if (g_MemberList.Load(roster) != 1) return roster;
    if (g_JobDB.Load(board) != 1) return board;
    if (g_JobDB.LoadIni(rewards) != 1) return rewards;
    g_WorldMap.ResetTownStocks();
    // A fixed seed, set last, makes later random draws start from the same state on each run.
    GameSrand(1);
    return "";
}
