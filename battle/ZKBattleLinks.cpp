// The battle's parts joined up at start-up: the squads' and the sides manager's view of the
// battle map and its camera, the battle file's team file and range grid, the camera's search
// for a talk line's speaker, the map renderer's range overlay, and the battle manager's answers
// to the squads and the story.
#include "battle/BQTCamera.h"
#include "battle/BQTVPrn.h"
#include "battle/ZKBattleField.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKRange.h"
#include "battle/ZKSide.h"
#include "battle/ZkrinMapMng.h"
#include "data/BMemberItem.h"
#include "story/StoryHooks.h"

namespace {

// The battle map and the quarter-view camera as the squads see them.
class ZKMapField : public ZKBattleField {
public:
    int Width() const override { return g_BattleMap.grid.width; }
    int Height() const override { return g_BattleMap.grid.height; }
    int IsBlocked(int x, int y) const override { return OnMap(x, y) ? g_BattleMap.IsBlocked({x, y}) : 0; }
    int HasFlag80(int x, int y) const override { return g_BattleMap.grid.HasFlag80(x, y); }
    int HasFlag40(int x, int y) const override { return g_BattleMap.grid.HasFlag40(x, y); }
    int CellKind(int x, int y) const override { return OnMap(x, y) ? g_BattleMap.GetCellKind({x, y}) : 0; }
    int GetCellValue(int x, int y) const override { return g_BattleMap.GetCellValue({x, y}); }
    void SetCellValue(int x, int y, int value) override { g_BattleMap.SetCellValue({x, y}, value); }
    BPoint StartPoint(int set, int i) const override {
        if (i < 0 || i >= ZKMapInfo::kStarts) return {};
        return set == 0 ? g_BattleMap.grid.enemyStarts[i] : g_BattleMap.grid.allyStarts[i];
    }
    BPoint CellToScreen(int x, int y) const override { return g_QTCamera.CellToScreen({x, y}); }
    BPoint CellToWorld(int x, int y) const override { return g_QTCamera.CellToWorld({x, y}); }
    int GetCastleCell(BPoint& out) const override {
        out = g_BattleMap.GetCastleCell();
        return g_BattleMap.HasCastle();
    }
    int TileHeight(int x, int y) const override {
        const int h = g_BattleMap.tiles.FrameHeight(g_BattleMap.grid.TileAt(x, y));
        return h > 0 ? h : 71;
    }
};

ZKMapField s_mapField;

bool AliveWithLeader(const ZKParty& squad) { return squad.leader && squad.active; }

}  // namespace

void ConnectBattleManager() {
    SetBattleField(&s_mapField);

    g_BattleInfoHooks.loadTeamFile = [](const std::string& path) { return g_ObjectMng.LoadDef(path); };
    g_BattleInfoHooks.saveTeamFile = [](const std::string& path) { return g_ObjectMng.SaveDef(path); };
    g_BattleInfoHooks.sizeRangeGrid = [](int w, int h) { g_Range.Resize(w, h); };

    g_CameraUnits.squadLedBy = [](const std::string& name, BPoint& cell) {
        for (const auto& side : g_ObjectMng.sides)
            for (const auto& squad : side->squads)
                if (AliveWithLeader(*squad) && squad->leader->name == name) {
                    cell = squad->GetCell();
                    return 1;
                }
        return 0;
    };
    g_CameraUnits.firstSquadOfSide = [](const std::string& sideName, BPoint& cell) {
        if (const ZKSide* side = g_ObjectMng.FindSide(sideName))
            for (const auto& squad : side->squads)
                if (AliveWithLeader(*squad)) {
                    cell = squad->GetCell();
                    return 1;
                }
        return 0;
    };
    g_CameraUnits.firstSquadHostileTo = [](const std::string& sideName, BPoint& cell) {
        const ZKSide* own = g_ObjectMng.FindSide(sideName);
        for (const auto& side : g_ObjectMng.sides) {
            if (!own || !g_GameMng.IsHostile(own, side.get())) continue;
            for (const auto& squad : side->squads)
                if (AliveWithLeader(*squad)) {
                    cell = squad->GetCell();
                    return 1;
                }
        }
        return 0;
    };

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
}
