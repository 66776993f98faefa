// The battle manager's answers to the parts of the battle that ask it: the map renderer's
// range overlay, the squads' questions of whose turn it is and who stands on a cell, and the
// story's end of a battle and its camera on a speaker.
#include "battle/BQTCamera.h"
#include "battle/BQTVPrn.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKRange.h"
#include "story/StoryHooks.h"

void ConnectBattleManager() {
    g_MapOverlay.rangeShown = [] { return static_cast<int>(g_GameMng.showMoveRange); };
    g_MapOverlay.pathShown = [] { return g_GameMng.pathPreviewMode == 1 ? 1 : 0; };
    g_MapOverlay.reachable = [](BPoint c) { return g_Range.IsReachable(c.x, c.y); };
    g_MapOverlay.onPath = [](BPoint c) { return g_Range.IsOnPath(c.x, c.y); };
    g_MapOverlay.actingCell = [](BPoint& cell) {
        const ZKParty* acting = g_GameMng.GetCurrentParty();
        if (!acting) return 0;
        cell = acting->GetCell();
        return 1;
    };
    g_MapOverlay.stateFrames = [] { return static_cast<int>(g_GameMng.stateFrames); };

    g_BattleHooks.currentSide = [] { return g_GameMng.GetCurrentSide(); };
    g_BattleHooks.showMoveRange = [] { return static_cast<int>(g_GameMng.showMoveRange); };
    g_BattleHooks.partyAt = [](BPoint cell) { return g_GameMng.PartyAt(cell); };
    g_StoryHooks.endBattle = [](int result) { g_GameMng.EndBattle(result); };
    g_StoryHooks.centerOnUnit = [](const std::string& name) { g_QTCamera.CenterOnUnit(name); };
    g_StoryHooks.battleRunning = [] { return static_cast<int>(g_GameMng.running); };
    g_StoryHooks.battleFileVictoryKind = [] { return static_cast<int>(g_BattleInfo.victoryKind); };
}
