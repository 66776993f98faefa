/*
 * Paints the battle map in rows: row 0 is the border, and row d + 1 holds the cells with x + y =
 * d. Draw takes the row from the current screen, and DrawRow narrows the clip before handing over
 * to DrawBorder or DrawDiagonal. Positions come from the battle map's camera, while the
 * g_MapOverlay hooks decide which cells are dimmed or marked.
 */
#include "battle/BQTVPrn.h"

#include <cstdlib>

#include "app/Modes.h"
#include "battle/BQTCamera.h"
#include "battle/ZkrinMapMng.h"
#include "engine/BColorLut.h"
#include "engine/BOverlapTbl.h"
#include "engine/BScreen.h"
#include "engine/RenderTarget.h"

BMapOverlay g_MapOverlay;

namespace {

// Frames stand on the cell's tile box: their foot 71 pixels below its top.
void DrawOnCell(BSprite& set, BPoint s, int frame, const uint8_t* dim) {
    const int y = s.y - set.FrameHeight(frame) + 71;
    if (dim)
        set.DrawRemap(s.x, y, frame, 1, dim);
    else
        set.Draw(s.x, y, frame, 1);
}

// An unset hook answers 0, which leaves its overlay off.
int Call(int (*f)()) { return f ? f() : 0; }

}  // namespace

void BQTVPrn::Draw() { DrawRow(g_CurScreen ? g_CurScreen->currentRow : 0); }

void BQTVPrn::DrawRow(int row) {
    if (!g_BattleMap.camera) return;
    // A copy, so the caller's clip can be put back once the row is painted.
    const RenderTarget saved = g_Target;
    // The battle's lower panel is not painted over.
    SetTargetClip(0, 0, 639, kClipBottom);
    if (row == 0)
        DrawBorder();
    else
        DrawDiagonal(row - 1);
    SetTargetClip(saved.clipLeft, saved.clipTop, saved.clipRight, saved.clipBottom);
}

void BQTVPrn::DrawBorder() {
    const ZKMapInfo& g = g_BattleMap.grid;
    const BQTCamera& cam = *g_BattleMap.camera;
    BSprite& set = g_BattleMap.borders;
    const int w = g.width, h = g.height;
    auto at = [&](int x, int y, int frame) { DrawOnCell(set, cam.CellToScreen({x, y}), frame, nullptr); };
    // The border stands on cells just outside the grid, at x = w or y = h. The three corners have
    // their own frames, so the loops start at 1.
    at(0, h, 3);
    at(w, 0, 4);
    for (int x = 1; x < w; ++x) at(x, h, 1);
    for (int y = 1; y < h; ++y) at(w, y, 2);
    at(w, h, 5);
}

void BQTVPrn::DrawDiagonal(int d) {
    ZkrinMapMng& m = g_BattleMap;
    const ZKMapInfo& g = m.grid;
    const BQTCamera& cam = *m.camera;
    const int w = g.width, h = g.height;
    if (d < 0 || d > w + h - 2) return;
    // Starts at the lower left end of the diagonal and walks up and right. On a 4 by 3 map, d = 4
    // starts at (2, 2) and ends at (3, 1).
    BPoint cell = d < h ? BPoint{0, d} : BPoint{d - h + 1, h - 1};
    // Every cell of a diagonal shares one screen row.
    const int sy = cam.CellToScreen(cell).y;
    if (sy + 67 < g_Target.clipTop || sy > g_Target.clipBottom) return;

    const BMapOverlay& o = g_MapOverlay;
    BPoint acting{-1, -1};
    const bool hasActing = o.actingCell && o.actingCell(acting);
    const bool blinkOn = Modes() && Modes()->FrameCounter() % 6 < 3;
    const bool rangeOn = Call(o.rangeShown) != 0;
    const bool pathOn = Call(o.pathShown) != 0;
    const int f = Call(o.stateFrames);
    const uint8_t* dimTable = g_colorTables[kDimTable].table;

    for (; cell.x < w && cell.y >= 0; ++cell.x, --cell.y) {
        const BPoint s = cam.CellToScreen(cell);
        const int t = g.TileAt(cell.x, cell.y);
        // With the range shown but no reachable hook set, every cell counts as unreachable.
        const bool unreachable = rangeOn && !(o.reachable && o.reachable(cell));
        const bool offPath = pathOn && !(o.onPath && o.onPath(cell));
        const uint8_t* dim = unreachable || offPath ? dimTable : nullptr;

        // The attribute's tile goes down first so that the cell's own tile lies over it.
        if (m.attributes.GetFlag(t)) DrawOnCell(m.tiles, s, m.attributes.GetValue(t), dim);
        DrawOnCell(m.tiles, s, t, dim);

        if (!dim && (rangeOn || pathOn)) {
            const bool blocked = m.attributes.IsBlocked(t) != 0;
            g_sprInfo.Draw(s.x, s.y - 10, blocked ? 24 : 18, 1);
            if (hasActing && acting.x == cell.x && acting.y == cell.y && blinkOn)
                g_sprInfo.Draw(s.x, s.y - 6, blocked ? 25 : 19, 1);
        }

        if (f % 6 < 3) {
            const int value = m.GetCellValue(cell);
            // Shown for three of every six state frames. At f = 7, value 101 picks 80 + 3 % 5 =
            // 83.
            const int frame = value == 101 ? 80 + (f / 2) % 5 : value == 102 ? 92 : -1;
            if (frame >= 0)
                g_sprItem.DrawBlend(s.x + 68 - g_sprItem.FrameWidth(frame) / 2, s.y + 34 - g_sprItem.FrameHeight(frame) / 2,
                                    frame, 1, g_overlapTables[4].rowPtr);
        }

        // Equals twice the larger coordinate, so a cell keeps the same wood frames from one paint
        // to the next. Cell (5, 2) gives 10: frame 14 for the first flag, frames 4 to 7 for the
        // second.
        const int spread = cell.x + cell.y + std::abs(cell.x - cell.y);
        // Wood is dimmed by the range alone; a cell off the path keeps its wood bright.
        const uint8_t* woodDim = unreachable ? dimTable : nullptr;
        if (g.HasFlag40(cell.x, cell.y)) DrawOnCell(g_sprWood, s, 12 + spread % 4, woodDim);
        if (g.HasFlag80(cell.x, cell.y)) {
            const int k = spread % 3;
            for (int i = 0; i < 4; ++i) DrawOnCell(g_sprWood, s, 4 * k + i, woodDim);
        }
    }
}
