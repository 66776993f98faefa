/*
 * Builds the battle map from a size, a file or bytes, answers questions about its cells and queues
 * its layers on the current screen. The grid is filled before the sets are loaded and the values
 * reset, because the castle search reads its tiles and the value table takes its size. Queued
 * entries come back through Draw, which picks what to paint by the screen's current row.
 */
#include "battle/ZkrinMapMng.h"

#include "battle/BQTCamera.h"
#include "battle/BQTVPrn.h"
#include "engine/BScreen.h"
#include "engine/Utility.h"

const char* const ZkrinMapMng::kBackground = ".\\Backimg\\ZKMainBg.pcx";

const char* ZkrinMapMng::TileSetPath(int terrain) {
    static const char* const kPaths[kTerrains] = {
        ".\\ZkmapQz7\\ZKMap002.qz7", ".\\ZkmapQz7\\ZKMap003.qz7", ".\\ZkmapQz7\\ZKMap004.qz7",
        ".\\ZkmapQz7\\ZKMap005.qz7", ".\\ZkmapQz7\\ZKMap006.qz7",
    };
    return terrain >= 0 && terrain < kTerrains ? kPaths[terrain] : nullptr;
}

const char* ZkrinMapMng::WoodSetPath(int terrain) {
    if (terrain < 0 || terrain >= kTerrains) return nullptr;
    return terrain == 3 ? ".\\ZkmapQz7\\Woodw.qz7" : ".\\ZkmapQz7\\Woodg.qz7";
}

const char* ZkrinMapMng::BorderSetPath(int border) {
    static const char* const kPaths[kBorders] = {
        ".\\ZkmapQz7\\Borderw.qz7", ".\\ZkmapQz7\\Borderr.qz7", ".\\ZkmapQz7\\Borderf.qz7",
        ".\\ZkmapQz7\\Borderd.qz7", ".\\ZkmapQz7\\Borderb.qz7",
    };
    return border >= 0 && border < kBorders ? kPaths[border] : nullptr;
}

// Terrain 0 gives the path of ZKMap002 with the extension MAS; an unknown terrain gives an empty
// path.
std::string ZkrinMapMng::AttributePath(int terrain) {
    const char* tilesPath = TileSetPath(terrain);
    if (!tilesPath) return {};
    std::string path = tilesPath;
    ReplaceExtension(path, "MAS");
    return path;
}

// One failure does not stop the rest: each set is tried on its own and the result only tells
// whether all loaded. The wood goes into the global g_sprWood, not into a member.
int ZkrinMapMng::LoadTileSets(int terrain, int border) {
    int ok = 1;
    const char* tilesPath = TileSetPath(terrain);
    // A kind without sets loads nothing and counts as a failure.
    if (!tilesPath || !tiles.Load(tilesPath)) ok = 0;
    if (!tilesPath || !attributes.Load(AttributePath(terrain))) ok = 0;
    if (const char* wood = WoodSetPath(terrain); !wood || !g_sprWood.Load(wood)) ok = 0;
    if (const char* b = BorderSetPath(border); !b || !borders.Load(b)) ok = 0;
    // Needs the grid's tiles and its terrain, so callers set both before loading the sets.
    FindCastleCell();
    return ok;
}

void ZkrinMapMng::ResetCellValues() {
    cellValues.assign(static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height), 0);
}

int ZkrinMapMng::Create(BSize size, int terrain, int border) {
    // A size no map can have changes nothing.
    if (size.cx < 0 || size.cy < 0 || size.cx > ZKMapInfo::kMaxSide || size.cy > ZKMapInfo::kMaxSide) return 0;
    // Emptied first, since a terrain without a tile set never reaches the load and would otherwise
    // keep the former map's tiles.
    tiles.Clear();
    cellValues.clear();
    grid.Create(size.cx, size.cy);
    grid.terrain = terrain;
    grid.border = border;
    int ok = LoadTileSets(terrain, border);
    if (!background.Load(kBackground)) ok = 0;
    ResetCellValues();
    return ok;
}

int ZkrinMapMng::Load(const std::string& pathArg) {
    std::string path = pathArg;
    ReplaceExtension(path, "QVM");
    if (!grid.Load(path)) return 0;
    LoadTileSets(grid.terrain, grid.border);
    ResetCellValues();
    return 1;
}

int ZkrinMapMng::LoadBytes(const uint8_t* data, size_t size) {
    if (!grid.LoadBytes(data, size)) return 0;
    LoadTileSets(grid.terrain, grid.border);
    ResetCellValues();
    return 1;
}

int ZkrinMapMng::Save(const std::string& pathArg) const {
    std::string path = pathArg;
    ReplaceExtension(path, "QVM");
    return grid.Save(path);
}

// Null detaches the camera, after which DrawStartPoints paints nothing.
void ZkrinMapMng::AttachCamera(BQTCamera* cam) {
    camera = cam;
    if (camera) camera->SetUp(BSize{640, 480}, &grid);
}

// The scan goes row by row and stops at the first tile 1: with one at (5, 2) and one at (3, 4),
// the castle cell is (5, 2). Terrain 4 has no castle, whatever its tiles.
void ZkrinMapMng::FindCastleCell() {
    hasCastle = 0;
    castleCell = {};
    if (grid.terrain == 4) return;
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            if (grid.TileAt(x, y) == 1) {
                castleCell = {x, y};
                hasCastle = 1;
                return;
            }
}

// The order of the tests decides when several fit: castle tiles win over blocked ones, blocked
// over the flags, and flag 40 over flag 80. Without a castle, tiles 1 to 8 are judged like the
// others.
int ZkrinMapMng::GetCellKind(BPoint c) const {
    if (!grid.Contains(c.x, c.y)) return kPlain;
    const int t = grid.TileAt(c.x, c.y);
    if (hasCastle && t >= 1 && t <= 8) return kCastle;
    if (attributes.IsBlocked(t)) return kBlocked;
    if (grid.HasFlag40(c.x, c.y)) return kFlag40;
    if (grid.HasFlag80(c.x, c.y)) return kFlag80;
    return kPlain;
}

int ZkrinMapMng::AllNeighboursBlocked(BPoint c) const {
    const BPoint next[] = {{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}};
    // Neighbours off the map are skipped, so a corner cell needs only its two inner neighbours
    // blocked. The cell itself is not tested.
    for (const BPoint& n : next)
        if (grid.Contains(n.x, n.y) && !IsBlocked(n)) return 0;
    return 1;
}

int ZkrinMapMng::GetCellValue(BPoint c) const {
    if (!grid.Contains(c.x, c.y)) return 0;
    // Row by row: at width 30, cell (4, 2) is 2 * 30 + 4 = 64. The index is also checked against
    // the table, as the public grid can be resized without ResetCellValues.
    const size_t at = static_cast<size_t>(c.y) * static_cast<size_t>(grid.width) + static_cast<size_t>(c.x);
    return at < cellValues.size() ? cellValues[at] : 0;
}

void ZkrinMapMng::SetCellValue(BPoint c, int value) {
    if (!grid.Contains(c.x, c.y)) return;
    const size_t at = static_cast<size_t>(c.y) * static_cast<size_t>(grid.width) + static_cast<size_t>(c.x);
    if (at < cellValues.size()) cellValues[at] = value;
}

void ZkrinMapMng::QueueForDrawing() {
    if (!g_CurScreen) return;
    g_CurScreen->Add(0, this);
    g_CurScreen->Add(171, this);
    if (!attributes.IsLoaded()) return;
    // A 30 by 30 map has 59 diagonals, which take rows 1 to 59.
    const int diagonals = grid.width + grid.height - 1;
    for (int row = 1; row <= diagonals; ++row) g_CurScreen->Add(row, &g_QTVPrn);
    g_CurScreen->Add(0, &g_QTVPrn);
}

void ZkrinMapMng::QueueStartPoints() {
    if (g_CurScreen) g_CurScreen->Add(162, this);
}

void ZkrinMapMng::Draw() {
    // Without a current screen the row counts as 0, so the background is painted.
    const int row = g_CurScreen ? g_CurScreen->currentRow : 0;
    if (row == 0) {
        background.Blit(0, 0, 1);
    } else if (row == 162) {
        DrawStartPoints();
    }
}

void ZkrinMapMng::DrawStartPoints() {
    if (!camera || !g_CurScreen) return;
    auto mark = [&](BPoint cell, int lowerFrame, const std::string& label) {
        const BPoint s = camera->CellToScreen(cell);
        const int top = 21;
        // Frames hang from their bottom centre, so different sizes stand on the same spot. With
        // the cell at (100, 200) on screen, a frame 40 wide and 50 high goes to (150, 185).
        g_sprEffect.Draw(s.x + 70 - g_sprEffect.FrameWidth(top) / 2, s.y + 35 - g_sprEffect.FrameHeight(top), top, 1);
        g_sprEffect.Draw(s.x + 70 - g_sprEffect.FrameWidth(lowerFrame) / 2, s.y + 47 - g_sprEffect.FrameHeight(lowerFrame),
                         lowerFrame, 1);
        g_CurScreen->ShadowTextOut(s.x, s.y, label);
    };
    for (int i = 0; i < ZKMapInfo::kStarts; ++i) {
        mark(grid.enemyStarts[i], 14, "적" + std::to_string(i + 1) + "번째");
        mark(grid.allyStarts[i], 0, "아군" + std::to_string(i + 1) + "번째");
    }
}
