// The battle map as a whole: the picture behind it, the tile, wood and border sets chosen by the
// map's terrain and border kinds, the cells, the tile attributes, the castle cell and the value
// of each cell, where the battle marks its traps. It answers the cell questions of movement,
// placement and the castle and queues the renderer to paint the map one diagonal a row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/ZKMapAttr.h"
#include "battle/ZKMapInfo.h"
#include "engine/BDrawObj.h"
#include "engine/BPcxImage.h"
#include "engine/BSprite.h"

class BQTCamera;

class ZkrinMapMng : public BDrawObj {
public:
    static constexpr int kTerrains = 5;
    static constexpr int kBorders = 5;
    static const char* const kBackground;
    // The set files by kind; the attribute file is the tile set's path with ".MAS".
    static const char* TileSetPath(int terrain);
    static const char* WoodSetPath(int terrain);
    static const char* BorderSetPath(int border);
    static std::string AttributePath(int terrain);

    enum CellKind { kPlain = 0, kFlag80 = 1, kFlag40 = 2, kBlocked = 3, kCastle = 4 };

    // An empty map of zero cells with the sets of the two kinds; 0 when a set or the picture
    // does not load.
    int Create(BSize size, int terrain, int border);
    // The map file at path, its extension made "QVM"; 0 only when that does not load. The sets
    // follow the map's kinds; a set that does not load leaves the one before.
    int Load(const std::string& path);
    int Save(const std::string& path) const;
    // The same from a map file's bytes.
    int LoadBytes(const uint8_t* data, size_t size);
    int LoadTileSets(int terrain, int border);
    void AttachCamera(BQTCamera* cam);

    int HasCastle() const { return hasCastle; }
    BPoint GetCastleCell() const { return castleCell; }
    int GetCellKind(BPoint cell) const;
    // 1 when every side neighbour inside the map stands on a blocked tile.
    int AllNeighboursBlocked(BPoint cell) const;
    int IsBlocked(BPoint cell) const { return attributes.IsBlocked(grid.TileAt(cell.x, cell.y)); }
    int GetCellValue(BPoint cell) const;
    void SetCellValue(BPoint cell, int value);

    // Rows 0 (the picture) and 171, and the renderer's rows when the attributes are loaded.
    void QueueForDrawing();
    // Row 162: the start points, for the editor and preview views.
    void QueueStartPoints();
    void Draw() override;

    BPcxImage background;
    BQTCamera* camera = nullptr;
    BSprite tiles;
    BSprite borders;
    ZKMapInfo grid;
    ZKMapAttr attributes;
    int32_t hasCastle = 0;
    BPoint castleCell;
    std::vector<int32_t> cellValues;  // width x height, row by row

private:
    void FindCastleCell();
    void ResetCellValues();
    void DrawStartPoints();
};

extern ZkrinMapMng g_BattleMap;
