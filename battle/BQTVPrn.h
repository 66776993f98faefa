// The quarter-view map renderer: queued in draw row d + 1 for every map diagonal d (the cells
// with x + y = d) and in row 0 for the map's near border, so each diagonal's tiles are painted
// after everything farther back and before the squads standing on them. It dims the cells the
// shown range leaves out, marks the acting squad's cell, shows traps and draws the wood of the
// two terrain flags.
#pragma once

#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"

// What the renderer overlays, from the battle manager and its range grid, which set these when
// a battle starts. Until they do, no range or path is shown, no squad acts and the battle's
// frame count stays 0.
struct BMapOverlay {
    int (*rangeShown)() = nullptr;
    int (*pathShown)() = nullptr;
    int (*reachable)(BPoint cell) = nullptr;
    int (*onPath)(BPoint cell) = nullptr;
    // 1 with the cell of the acting squad.
    int (*actingCell)(BPoint& cell) = nullptr;
    int (*stateFrames)() = nullptr;
};
extern BMapOverlay g_MapOverlay;
// Points the overlay at the battle manager and the map range grid (the acting squad's cell is
// left to the turn runners).
void ConnectMapOverlay();

class BQTVPrn : public BDrawObj {
public:
    static constexpr int kDimTable = 50;
    static constexpr int kClipBottom = 382;

    static int RowOfCell(BPoint cell) { return cell.x + cell.y + 1; }
    void Draw() override;
    // Row 0: the near border; row r: the diagonal r - 1.
    void DrawRow(int row);

private:
    void DrawBorder();
    void DrawDiagonal(int d);
};

extern BQTVPrn g_QTVPrn;
