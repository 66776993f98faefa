// What the squads, the sides manager and the range grid ask of the battle map and its camera:
// size, passability, terrain flags, cell kinds, the trap values, start points and where a cell
// appears on screen. The battle map answers through an implementation of this; without one
// the field is an empty map of no cells, where every question answers 0. The battle map and
// its camera are the field unless another is set.
#pragma once

#include "engine/BCanvas.h"

class ZKBattleField {
public:
    virtual ~ZKBattleField() = default;

    virtual int Width() const { return 0; }
    virtual int Height() const { return 0; }
    bool OnMap(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
    // The cell's tile is impassable.
    virtual int IsBlocked(int x, int y) const { return 0; }
    virtual int HasFlag80(int x, int y) const { return 0; }
    virtual int HasFlag40(int x, int y) const { return 0; }
    // 4 castle tile, 3 blocked, 2 flag 0x40, 1 flag 0x80, 0 plain.
    virtual int CellKind(int x, int y) const { return 0; }
    // Trap values (101 poison, 102 blast) written into the map's cells.
    virtual int GetCellValue(int x, int y) const { return 0; }
    virtual void SetCellValue(int x, int y, int value) {}
    // Start point i (0 to 4) of set 0 (the enemy set) or set 1 (the ally set).
    virtual BPoint StartPoint(int set, int i) const { return {}; }
    // The screen position of the cell's tile box, and its world position.
    virtual BPoint CellToScreen(int x, int y) const { return {}; }
    virtual BPoint CellToWorld(int x, int y) const { return {}; }
    // 1 with the castle cell when the map has a castle.
    virtual int GetCastleCell(BPoint& out) const { return 0; }
    // Height of the frame of the cell's tile (blocked tiles lift the soldiers standing there).
    virtual int TileHeight(int x, int y) const { return 71; }
};

// The field the battle plays on now; never null.
ZKBattleField& BattleField();
// Null puts the battle map back.
void SetBattleField(ZKBattleField* field);
