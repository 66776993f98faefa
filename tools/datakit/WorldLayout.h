// The sample world: its size, its places in town-index order (the order the building, stock,
// background, music and rumour tables key on), their terrain, and the roads between them.
// The painted world map draws from this table, and the town file is written from it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/BCanvas.h"

constexpr int kWorldWidth = 1920;   // pixels of .\field\wfield.pcx
constexpr int kWorldHeight = 1440;
constexpr int kTilePixels = 3;      // town positions and road points are in tiles

// The terrain of a place: the close-combat background family of its battles (0 to 2 green,
// 3 snow, 4 desert) and the look of the map around it.
enum class KitTerrain { Plain = 0, Forest = 1, Hills = 2, Snow = 3, Desert = 4 };

struct KitTown {
    const char* name;
    const char* alias;  // "" for none
    int x, y;           // tiles
    bool battlePlace;   // "전투_<town>-<n>": rival companies wait there; it cannot be entered
    KitTerrain terrain;
};

// A road, stored on the side of `from`; bend moves its middle sideways (tiles).
struct KitRoad {
    int from, to;
    int bend;
};

std::span<const KitTown> KitTowns();
std::span<const KitRoad> KitRoads();
int KitTownIndex(const std::string& name);  // -1 when there is none

// The road's steps in tiles, one tile apart (diagonals allowed), from the town after `from`
// up to and including `to`'s position.
std::vector<BPoint> RoadPoints(const KitRoad& road);
// The battle file of fights at a place (".bif" in .\ZKMap\), by its terrain: with a castle
// at a town that has a castle building, without one everywhere else.
std::string BattleFileOf(KitTerrain terrain, bool castle);

// Empty when the layout is sound: every town reachable, at most four roads a town, no road
// longer than the town file's 500 points, no two places on one tile.
std::string WorldLayoutProblem();
