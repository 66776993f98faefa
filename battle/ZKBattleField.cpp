/*
 * Answers questions about the battle's field by passing them to the global battle map and
 * quarter-view camera, and holds the switch that puts another field in their place. Nothing is
 * copied, so answers follow the map as it stands at each call.
 */
#include "battle/ZKBattleField.h"

#include "battle/BQTCamera.h"
#include "battle/ZkrinMapMng.h"

namespace {

// The battle map manager and the quarter-view camera answer for the field of a battle.
class MapField : public ZKBattleField {
public:
    int Width() const override { return g_BattleMap.grid.width; }
    int Height() const override { return g_BattleMap.grid.height; }
    // The bounds test comes first, so the map is not asked about a cell outside it; such a cell
    // answers 0, not blocked.
    int IsBlocked(int x, int y) const override { return OnMap(x, y) && g_BattleMap.IsBlocked({x, y}) ? 1 : 0; }
    int HasFlag80(int x, int y) const override { return g_BattleMap.grid.HasFlag80(x, y); }
    int HasFlag40(int x, int y) const override { return g_BattleMap.grid.HasFlag40(x, y); }
    int CellKind(int x, int y) const override { return OnMap(x, y) ? g_BattleMap.GetCellKind({x, y}) : 0; }
    int GetCellValue(int x, int y) const override { return g_BattleMap.GetCellValue({x, y}); }
    void SetCellValue(int x, int y, int value) override { g_BattleMap.SetCellValue({x, y}, value); }
    BPoint StartPoint(int set, int i) const override {
        // An index out of range gives a default point. Any set other than 0 reads the ally starts.
        if (i < 0 || i >= ZKMapInfo::kStarts) return {};
        return set == 0 ? g_BattleMap.grid.enemyStarts[i] : g_BattleMap.grid.allyStarts[i];
    }
    BPoint CellToScreen(int x, int y) const override { return g_QTCamera.CellToScreen({x, y}); }
    BPoint CellToWorld(int x, int y) const override { return g_QTCamera.CellToWorld({x, y}); }
    int GetCastleCell(BPoint& out) const override {
        if (!g_BattleMap.HasCastle()) return 0;
        out = g_BattleMap.GetCastleCell();
        return 1;
    }
    int TileHeight(int x, int y) const override {
        const BSpriteFrame* f = g_BattleMap.tiles.Frame(g_BattleMap.grid.TileAt(x, y));
        return f ? f->height : 71;
    }
};

MapField s_mapField;
ZKBattleField* s_field = nullptr;

}  // namespace

ZKBattleField& BattleField() { return s_field ? *s_field : s_mapField; }

// Only the pointer is kept and nothing here deletes it, so the field must outlive its use.
void SetBattleField(ZKBattleField* field) { s_field = field; }
