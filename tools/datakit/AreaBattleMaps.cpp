// The battle maps: the five quarter-view tile sets with their attribute files, the two wood
// sets, the five border sets, and the battle files with their maps: one per story battle, one
// per terrain for fights at places without a castle and one per terrain, with a castle, for
// fights at towns with a castle building.
//
// Every tile set holds the same 20 tile numbers in its terrain's colours:
//   0, 9, 10, 17  ground          11  road               18  tall grass
//   1             the castle keep (the castle cell)      2-8 the castle's yard
//   12  water (blocked)           13  rock (blocked)      16  hill (blocked)   19  ruins (blocked)
//   14  bush, drawn over ground 0 15  bridge, drawn over water 12
#include <cmath>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/ZKBattleInfo.h"
#include "battle/ZKMapAttr.h"
#include "battle/ZKMapInfo.h"
#include "battle/ZkrinMapMng.h"
#include "data/BJobDB.h"
#include "engine/BSprite.h"
#include "engine/Utility.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/Paint.h"
#include "tools/datakit/Widgets.h"
#include "tools/datakit/WorldLayout.h"
#include "world/WFMapMng.h"
#include "world/WFTownItem.h"

namespace {

constexpr int kTiles = 20;
constexpr int kGroundA = 0, kCastle = 1, kGroundB = 9, kGroundC = 10, kRoad = 11, kWater = 12, kRock = 13, kBush = 14,
              kBridge = 15, kHill = 16, kGroundD = 17, kTallGrass = 18, kRuins = 19;
constexpr bool IsBlockedTile(int t) { return t == kWater || t == kRock || t == kHill || t == kRuins; }

const char* const kTownFile = ".\\Field\\Main.twn";
const char* const kJobFile = ".\\Data\\work.jdb";

// ---------------------------------------------------------------- tile art

struct TerrainLook {
    Ramp ground;
    Ramp edge;
    Ramp road;
};

TerrainLook LookOf(int terrain) {
    switch (terrain) {
        case 1: return {col::Forest, col::Brown, col::Brown};
        case 2: return {col::Rust, col::Brown, col::Sand};
        case 3: return {col::Snow, col::Rock, col::Ash};
        case 4: return {col::Sand, col::Rust, col::Orange};
        default: return {col::Grass, col::Brown, col::Sand};
    }
}

// A flat cell: the diamond in the top 68 rows with a 3-pixel earth edge below.
constexpr int kFlat = 71;
std::vector<KitPoint> DiamondAt(double top, double inset = 0) {
    return {{68, top + inset / 2}, {136 - inset, top + 34}, {68, top + 68 - inset / 2}, {inset, top + 34}};
}

BPixmap Ground(const TerrainLook& look, int level, const std::string& seed, int speckles) {
    BPixmap p(136, kFlat, col::Clear);
    paint::Polygon(p, {{0, 34}, {68, 68}, {136, 34}, {136, 37}, {68, 71}, {0, 37}}, look.edge(7));
    paint::Polygon(p, DiamondAt(0), look.ground(level));
    KitRandom rnd(seed);
    for (int k = 0; k < speckles; ++k) {
        const double u = rnd.Unit() - 0.5, v = rnd.Unit() - 0.5;  // inside the diamond
        const double x = 68 + (u - v) * 120, y = 34 + (u + v) * 60;
        paint::Dot(p, static_cast<int>(x), static_cast<int>(y), look.ground(level + (k % 2 ? 2 : -1)));
    }
    return p;
}

// A tile that rises `rise` pixels above its cell.
BPixmap Raised(const BPixmap& ground, int rise) {
    BPixmap p(136, kFlat + rise, col::Clear);
    paint::Stamp(p, ground, 0, rise);
    return p;
}

BPixmap Water(int terrain) {
    const Ramp w = terrain == 3 ? col::Steel : col::Water;
    BPixmap p(136, kFlat, col::Clear);
    paint::Polygon(p, DiamondAt(0), w(5));
    for (int k = 0; k < 5; ++k) paint::Line(p, 30 + k * 14, 24 + (k % 2) * 12, 44 + k * 14, 24 + (k % 2) * 12, w(2));
    return p;
}

// What stands on a cell, outlined on its own and laid over the raised ground.
BPixmap OnGround(const BPixmap& ground, BPixmap thing) {
    paint::Outline(thing, col::Black);
    BPixmap p = Raised(ground, thing.height - kFlat);
    paint::Stamp(p, thing, 0, 0);
    return p;
}

BPixmap Rock(const BPixmap& ground) {
    BPixmap r(136, kFlat + 40, col::Clear);
    paint::ShadedEllipse(r, 66, 58, 40, 30, col::Rock);
    paint::ShadedEllipse(r, 92, 72, 22, 16, col::Rock);
    return OnGround(ground, r);
}

BPixmap Hill(const TerrainLook& look, const BPixmap& ground) {
    BPixmap h(136, kFlat + 34, col::Clear);
    paint::Polygon(h, {{8, 68}, {50, 12}, {70, 20}, {96, 4}, {130, 68}, {68, 98}}, look.edge(4));
    paint::Polygon(h, {{50, 12}, {70, 20}, {96, 4}, {80, 40}, {58, 44}}, look.edge(2));
    return OnGround(ground, h);
}

BPixmap Ruins(const BPixmap& ground) {
    BPixmap p = Raised(ground, 44);
    for (const int x : {30, 62, 94}) {
        const int h = 30 + (x % 3) * 8;
        p.FillRect(x, 78 - h, x + 14, 78, col::Ash(5));
        paint::Rect(p, x, 78 - h, x + 14, 78, col::Ash(9));
    }
    return p;
}

BPixmap Keep(const BPixmap& yard) {
    BPixmap p(136, kFlat + 70, col::Clear);
    p.FillRect(34, 40, 102, 104, col::Ash(4));
    p.FillRect(34, 40, 67, 104, col::Ash(3));
    for (int x = 34; x < 102; x += 12) p.FillRect(x, 32, x + 6, 40, col::Ash(4));
    p.FillRect(60, 76, 76, 104, col::Brown(9));
    paint::Polygon(p, {{40, 30}, {68, 2}, {96, 30}}, col::Crimson(5));
    return OnGround(yard, p);
}

BPixmap Yard(int variant) {
    BPixmap p(136, kFlat, col::Clear);
    paint::Polygon(p, {{0, 34}, {68, 68}, {136, 34}, {136, 37}, {68, 71}, {0, 37}}, col::Ash(9));
    paint::Polygon(p, DiamondAt(0), col::Ash(3 + variant % 3));
    for (int k = 1; k < 4; ++k) {
        paint::Line(p, 17 * k, 34 - 8.5 * k, 17 * k + 68, 68 - 8.5 * k, col::Ash(7));
        paint::Line(p, 17 * k, 34 + 8.5 * k, 17 * k + 68, 8.5 * k, col::Ash(7));
    }
    if (variant >= 4) {  // a post of the low wall at the yard's edge
        BPixmap q = Raised(p, 20);
        q.FillRect(60, 8, 76, 40, col::Ash(5));
        paint::Rect(q, 60, 8, 76, 40, col::Ash(10));
        return q;
    }
    return p;
}

BPixmap Bush(const TerrainLook& look) {
    BPixmap p(136, kFlat + 10, col::Clear);
    paint::ShadedEllipse(p, 60, 40, 20, 14, col::Forest);
    paint::ShadedEllipse(p, 80, 46, 16, 11, col::Forest);
    paint::Outline(p, col::Black);
    return p;
}

BPixmap Bridge() {
    BPixmap p(136, kFlat, col::Clear);
    for (int k = 0; k < 9; ++k) {
        const double x = 24 + k * 10, y = 12 + k * 5;
        paint::Line(p, x, y + 24, x + 22, y + 13, col::Brown(3 + k % 2), 4);
    }
    paint::Line(p, 22, 35, 108, 78 - 35, col::Brown(8), 2);
    return p;
}

BPixmap TallGrass(const TerrainLook& look, const BPixmap& ground) {
    BPixmap p = Raised(ground, 10);
    KitRandom rnd("tall grass");
    for (int k = 0; k < 40; ++k) {
        const double u = rnd.Unit() - 0.5, v = rnd.Unit() - 0.5;
        const double x = 68 + (u - v) * 100, y = 44 + (u + v) * 50;
        paint::Line(p, x, y, x + rnd.Range(-3, 3), y - rnd.Range(6, 12), look.ground(8));
    }
    return p;
}

std::vector<BPixmap> TileSet(int terrain) {
    const TerrainLook look = LookOf(terrain);
    const std::string seed = "tiles " + std::to_string(terrain);
    std::vector<BPixmap> f(kTiles);
    f[kGroundA] = Ground(look, 4, seed + "a", 30);
    f[kGroundB] = Ground(look, 5, seed + "b", 40);
    f[kGroundC] = Ground(look, 3, seed + "c", 60);
    f[kGroundD] = Ground(look, 6, seed + "d", 20);
    // The road fills its cell, so that neighbouring road cells join.
    BPixmap road = Ground(look, 4, seed + "r", 0);
    paint::Polygon(road, DiamondAt(0, 6), look.road(3));
    for (int k = 0; k < 3; ++k) paint::Line(road, 30 + 20 * k, 30 + 4 * k, 40 + 20 * k, 32 + 4 * k, look.road(5));
    f[kRoad] = road;
    for (int v = 2; v <= 8; ++v) f[static_cast<size_t>(v)] = Yard(v - 2);
    f[kCastle] = Keep(Yard(0));
    f[kWater] = Water(terrain);
    f[kRock] = Rock(f[kGroundA]);
    f[kBush] = Bush(look);
    f[kBridge] = Bridge();
    f[kHill] = Hill(look, f[kGroundB]);
    f[kTallGrass] = TallGrass(look, f[kGroundA]);
    f[kRuins] = Ruins(f[kGroundD]);
    return f;
}

std::vector<std::string> AttributeLines() {
    std::vector<std::string> lines = {"; tile attributes: TILEk = passability (0 blocks), flag, base frame",
                                      "TILENUM = " + std::to_string(kTiles)};
    for (int t = 0; t < kTiles; ++t) {
        std::string line = "TILE" + std::to_string(t) + " = " + (IsBlockedTile(t) ? "0" : "1");
        if (t == kBush) line += ", 1, " + std::to_string(kGroundA);
        if (t == kBridge) line += ", 1, " + std::to_string(kWater);
        lines.push_back(line);
    }
    return lines;
}

// ---------------------------------------------------------------- wood and borders

// Frames 4k to 4k + 3: four trees of one grove at the top, left, right and bottom of the cell,
// painted in that order; frames 12 to 15: one tree in the middle. The cell's diamond lies in
// rows 39 to 107.
std::vector<BPixmap> Wood(bool snow) {
    std::vector<BPixmap> f;
    const KitPoint spots[4] = {{68, 58}, {36, 73}, {100, 73}, {68, 90}};
    auto tree = [&](BPixmap& p, KitPoint at, double h, bool conifer) {
        paint::Line(p, at.x, at.y, at.x, at.y - h * 0.35, col::Brown(8), 3);
        if (conifer) {
            paint::Polygon(p, {{at.x - 13, at.y - h * 0.25}, {at.x, at.y - h}, {at.x + 13, at.y - h * 0.25}}, col::Forest(6));
            if (snow) paint::Polygon(p, {{at.x - 5, at.y - h * 0.75}, {at.x, at.y - h}, {at.x + 5, at.y - h * 0.75}}, col::Snow(1));
        } else {
            paint::ShadedEllipse(p, at.x, at.y - h * 0.65, 12, h * 0.33, snow ? col::Snow : col::Forest);
        }
    };
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 4; ++i) {
            BPixmap p(136, 110, col::Clear);
            tree(p, spots[i], 40 + ((k + i) * 9) % 16, (k + i) % 2 == 0 || snow);
            paint::Outline(p, col::Black);
            f.push_back(std::move(p));
        }
    for (int k = 0; k < 4; ++k) {
        BPixmap p(136, 110, col::Clear);
        tree(p, {68, 76}, 56 + k * 4, k % 2 == 1 || snow);
        paint::Outline(p, col::Black);
        f.push_back(std::move(p));
    }
    return f;
}

// The faces under the map's near edges: frame 1 under the edge toward y - 1 (cells (x, H)),
// frame 2 under the edge toward x - 1 (cells (W, y)), 3 and 4 their ends, 5 the near corner.
std::vector<BPixmap> BorderSet(Ramp r) {
    std::vector<BPixmap> f(6, BPixmap(136, kFlat, col::Clear));
    f[0] = Blank(2, 2);
    auto face = [&](BPixmap& p, bool towardY) {
        if (towardY)
            paint::Polygon(p, {{68, 0}, {136, 34}, {136, 60}, {68, 26}}, r(6));
        else
            paint::Polygon(p, {{0, 34}, {68, 0}, {68, 26}, {0, 60}}, r(8));
    };
    face(f[1], true);
    face(f[2], false);
    face(f[3], true);
    paint::Polygon(f[3], {{68, 0}, {80, 6}, {80, 32}, {68, 26}}, r(9));
    face(f[4], false);
    paint::Polygon(f[4], {{56, 6}, {68, 0}, {68, 26}, {56, 32}}, r(9));
    paint::Polygon(f[5], {{64, 2}, {68, 0}, {72, 2}, {72, 28}, {68, 26}, {64, 28}}, r(9));
    return f;
}

Ramp BorderRamp(int k) {
    const Ramp r[5] = {col::Water, col::Rock, col::Forest, col::Sand, col::Brown};
    return r[k];
}

// ---------------------------------------------------------------- maps and battle files

struct BattleDesign {
    const char* file;  // the battle file's name without ".bif"; the map has the same name
    const char* name;
    int width, height;
    int terrain, border;
    int victoryKind;
    bool castle;
    const char* why;
    // Three bridges over the stream: where the enemy holds a castle behind it, or where the
    // stream runs between the sides' starts (the forest's and the snow's places), a squad that
    // waits by the one bridge stalls the battle.
    bool bridges = false;
    // A town's keep a step further in from the enemy's corner: by the corner, the enemy's squads
    // start behind it and stay there, out of the company's reach and sheltered by its shells.
    bool keepInFront = false;
};

// The story's battles (story/ requests them by these names), then, by terrain, those of the
// places without a castle and those of the towns with one (the town file names them).
constexpr BattleDesign kDesigns[] = {
    {"s01-01", "소로스 평야의 도적떼", 16, 16, 0, 0, 0, false, "the first battle of a new game"},
    {"s07-01", "벨라스의 스콜피온 도적단", 16, 14, 2, 1, 0, false, "a story battle"},
    {"s10-01", "브로만 성 앞의 함정", 18, 14, 0, 2, 0, false, "a story battle"},
    {"s13-01", "볼타의 추격대", 18, 16, 1, 2, 0, false, "a story battle"},
    {"s17-01", "여관의 가라이어", 12, 12, 2, 4, 0, false, "a story battle"},
    {"s18-01", "훈트발룬 수비대", 20, 18, 3, 1, 2, true, "a story battle"},
    {"s18-02", "훈트발룬 감옥탑", 14, 14, 3, 1, 0, false, "a story battle"},
    {"s20-01", "브로만 성의 볼타", 22, 20, 0, 0, 2, true, "the last story battle", true},
    {"field01", "평원의 전투", 16, 16, 0, 0, 0, false, "places without a castle on the plains"},
    {"field02", "숲의 전투", 16, 16, 1, 2, 0, false, "places without a castle in the forest", true},
    {"field03", "언덕의 전투", 16, 16, 2, 1, 0, false, "places without a castle in the hills"},
    {"field04", "설원의 전투", 16, 16, 3, 0, 0, false, "places without a castle in the snow", true},
    {"field05", "사막의 전투", 16, 16, 4, 3, 0, false, "places without a castle in the desert"},
    {"castle01", "평원의 성", 18, 18, 0, 0, 2, true, "towns with a castle on the plains", false, true},
    {"castle02", "숲의 성", 18, 18, 1, 2, 2, true, "towns with a castle in the forest", false, true},
    {"castle03", "언덕의 성", 18, 18, 2, 1, 2, true, "towns with a castle in the hills", false, true},
    {"castle04", "설원의 성", 18, 18, 3, 0, 2, true, "towns with a castle in the snow", false, true},
    // A castle cannot stand on desert tiles: desert towns with a castle fight on the hills' tiles.
    {"castle05", "사막의 성", 18, 18, 2, 3, 2, true, "towns with a castle in the desert", false, true},
};

std::string BattlePath(const std::string& file) { return std::string(ZKBattleInfo::kFolder) + file + ".bif"; }
std::string MapPath(const std::string& file) { return std::string(ZKBattleInfo::kFolder) + file + ".qvm"; }

// The company's start points by the left corner of the screen (low x, high y), the enemy's by
// the right corner (high x, low y), each a knight's move from the next.
void PlaceStarts(ZKMapInfo& m) {
    const int w = m.width, h = m.height;
    const BPoint ally[5] = {{1, h - 2}, {3, h - 2}, {1, h - 4}, {3, h - 4}, {5, h - 3}};
    const BPoint enemy[5] = {{w - 2, 1}, {w - 4, 1}, {w - 2, 3}, {w - 4, 3}, {w - 3, 5}};
    for (int i = 0; i < ZKMapInfo::kStarts; ++i) {
        m.allyStarts[i] = ally[i];
        m.enemyStarts[i] = enemy[i];
    }
}

bool NearStart(const ZKMapInfo& m, int x, int y, int radius) {
    for (int i = 0; i < ZKMapInfo::kStarts; ++i)
        for (const BPoint s : {m.allyStarts[i], m.enemyStarts[i]})
            if (std::abs(s.x - x) <= radius && std::abs(s.y - y) <= radius) return true;
    return false;
}

// The cells reachable from a cell over open tiles, four ways.
std::vector<bool> Reach(const ZKMapInfo& m, const ZKMapAttr& attr, BPoint from) {
    std::vector<bool> seen(static_cast<size_t>(m.width * m.height), false);
    if (!m.Contains(from.x, from.y) || attr.IsBlocked(m.TileAt(from.x, from.y))) return seen;
    std::queue<BPoint> todo;
    todo.push(from);
    seen[static_cast<size_t>(from.y * m.width + from.x)] = true;
    while (!todo.empty()) {
        const BPoint c = todo.front();
        todo.pop();
        for (const BPoint n : {BPoint{c.x - 1, c.y}, BPoint{c.x + 1, c.y}, BPoint{c.x, c.y - 1}, BPoint{c.x, c.y + 1}}) {
            if (!m.Contains(n.x, n.y) || attr.IsBlocked(m.TileAt(n.x, n.y))) continue;
            const size_t at = static_cast<size_t>(n.y * m.width + n.x);
            if (!seen[at]) {
                seen[at] = true;
                todo.push(n);
            }
        }
    }
    return seen;
}

ZKMapAttr KitAttributes() {
    ZKMapAttr attr;
    std::string text;
    for (const std::string& line : AttributeLines()) text += line + "\r\n";
    attr.LoadText(text);
    return attr;
}

ZKMapInfo MakeMap(const BattleDesign& d) {
    ZKMapInfo m;
    m.Create(d.width, d.height);
    m.terrain = d.terrain;
    m.border = d.border;
    PlaceStarts(m);
    KitRandom rnd(d.file);
    const int w = d.width, h = d.height;
    const int grounds[4] = {kGroundA, kGroundA, kGroundB, kGroundC};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.SetCell(x, y, static_cast<uint32_t>(rnd.Chance(8) ? kGroundD : grounds[rnd.Below(4)]));
    // A road from the company's corner to the enemy's: x grows and y shrinks in turns.
    std::set<std::pair<int, int>> road;
    int rx = 1, ry = h - 3;
    road.insert({rx, ry});
    while (rx < w - 2 || ry > 2) {
        if (ry <= 2 || (rx < w - 2 && rnd.Chance(50)))
            ++rx;
        else
            --ry;
        road.insert({rx, ry});
    }
    for (const auto& [x, y] : road) m.SetCell(x, y, kRoad);
    // A stream across the middle (not in the desert), with a bridge where the road meets it
    // (and, where the design asks, two more a third of the way from either edge).
    if (d.terrain != 4) {
        int x = w / 2 + rnd.Range(-2, 2);
        for (int y = 0; y < h; ++y) {
            if (y % 3 == 2) x += rnd.Range(-1, 1);
            x = std::max(2, std::min(w - 3, x));
            if (NearStart(m, x, y, 1)) continue;
            const bool bridge = road.count({x, y}) || (d.bridges && (y == h / 3 || y == h - 1 - h / 3));
            m.SetCell(x, y, bridge ? kBridge : kWater);
        }
    }
    // Obstacles and cover away from the start points and the road.
    const int cells = w * h;
    for (int k = 0; k < cells / 9; ++k) {
        const int x = rnd.Below(w), y = rnd.Below(h);
        if (NearStart(m, x, y, 1) || road.count({x, y}) || m.TileAt(x, y) == kWater || m.TileAt(x, y) == kBridge) continue;
        const int roll = rnd.Below(100);
        if (roll < 22) {
            m.SetCell(x, y, static_cast<uint32_t>(m.TileAt(x, y)) | ZKMapInfo::kFlag80);  // a grove
        } else if (roll < 40) {
            m.SetCell(x, y, static_cast<uint32_t>(m.TileAt(x, y)) | ZKMapInfo::kFlag40);  // one tree
        } else if (roll < 55) {
            m.SetCell(x, y, kRock);
        } else if (roll < 65) {
            m.SetCell(x, y, d.terrain == 4 ? kRuins : kHill);
        } else if (roll < 80) {
            m.SetCell(x, y, kBush);
        } else {
            m.SetCell(x, y, kTallGrass);
        }
    }
    if (d.castle) {
        // The keep by the enemy's corner, in a yard of tiles 2 to 8.
        const BPoint c = d.keepInFront ? BPoint{w - 7, 7} : BPoint{w - 6, 6};
        int yard = 2;
        for (int y = c.y - 1; y <= c.y + 1; ++y)
            for (int x = c.x - 1; x <= c.x + 1; ++x) {
                m.SetCell(x, y, static_cast<uint32_t>(x == c.x && y == c.y ? kCastle : yard));
                if (!(x == c.x && y == c.y)) yard = yard == 8 ? 2 : yard + 1;
            }
    }
    // Whatever the obstacles cut off is opened again toward the company's first start point.
    const ZKMapAttr attr = KitAttributes();
    for (int pass = 0; pass < 4; ++pass) {
        const std::vector<bool> seen = Reach(m, attr, m.allyStarts[0]);
        bool changed = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (seen[static_cast<size_t>(y * w + x)] || attr.IsBlocked(m.TileAt(x, y))) continue;
                // Walk toward the start point, opening blocked cells on the way.
                for (BPoint p{x, y}; p.x != m.allyStarts[0].x || p.y != m.allyStarts[0].y;) {
                    if (p.x != m.allyStarts[0].x)
                        p.x += p.x < m.allyStarts[0].x ? 1 : -1;
                    else
                        p.y += p.y < m.allyStarts[0].y ? 1 : -1;
                    const int t = m.TileAt(p.x, p.y);
                    if (attr.IsBlocked(t)) {
                        m.SetCell(p.x, p.y, static_cast<uint32_t>(t == kWater ? kBridge : kGroundA));
                        changed = true;
                    }
                }
            }
        if (!changed) break;
    }
    return m;
}

ZKBattleInfo MakeBattle(const BattleDesign& d) {
    ZKBattleInfo b;
    b.name = d.name;
    b.mapFile = std::string(d.file) + ".qvm";
    b.victoryKind = d.victoryKind;
    b.castleName = d.castle ? "성1" : "";
    return b;
}

const char* const kWoodPaths[2] = {".\\ZkmapQz7\\Woodg.qz7", ".\\ZkmapQz7\\Woodw.qz7"};

// ---------------------------------------------------------------- checks

void CheckSets(Checker& check) {
    std::vector<SpriteNeed> needs;
    for (int k = 0; k < ZkrinMapMng::kTerrains; ++k)
        needs.push_back({ZkrinMapMng::TileSetPath(k), kTiles, {{0, kTiles - 1, "tiles"}}});
    for (const char* wood : kWoodPaths) needs.push_back({wood, 16, {{0, 11, "groves"}, {12, 15, "single trees"}}});
    for (int k = 0; k < ZkrinMapMng::kBorders; ++k) needs.push_back({ZkrinMapMng::BorderSetPath(k), 6, {{1, 5, "the near border"}}});
    check.Sprites(needs);
    for (int k = 0; k < ZkrinMapMng::kTerrains; ++k) {
        const std::string path = ZkrinMapMng::AttributePath(k);
        std::vector<uint8_t> bytes;
        if (!check.Read(path, bytes)) continue;
        plat::headless::ClearLog();
        ZKMapAttr attr;
        attr.LoadText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        bool quiet = true;
        for (const std::string& line : plat::headless::Log()) quiet = quiet && line.rfind("msgbox", 0) != 0;
        check.Expect(quiet, path, "the attribute file has an error");
        check.Expect(attr.count >= kTiles, path, "fewer tile numbers than the tile set's " + std::to_string(kTiles));
        for (int t = 0; t < kTiles && t < attr.count; ++t) {
            if (attr.GetFlag(t)) check.Expect(attr.GetValue(t) < kTiles, path, "tile " + std::to_string(t) + ": its base frame is not a tile");
            if (t >= 1 && t <= 8) check.Expect(!attr.IsBlocked(t), path, "tile " + std::to_string(t) + ": the castle's tiles must be open");
        }
    }
}

// The battle file at path, its map and the map's sense as a battlefield.
void CheckBattle(Checker& check, const std::string& path, const std::string& why, int wantCastle) {
    std::vector<uint8_t> bytes;
    if (!check.Read(path, bytes)) {
        check.Fail(path, "the battle file is missing (" + why + ")");
        return;
    }
    ZKBattleInfo info;
    if (!check.Expect(info.LoadBytes(bytes.data(), bytes.size()) == 1, path, "the battle file does not load")) return;
    check.Expect(info.victoryKind >= 0 && info.victoryKind <= 4, path, "victory kind outside 0 to 4");
    std::string stored;
    FileNamePart(stored, info.mapFile);
    std::string mapPath = ZKBattleInfo::kFolder + stored;
    ReplaceExtension(mapPath, "QVM");
    ZKMapInfo m;
    if (!check.Expect(m.Load(mapPath) == 1, path, "its map " + mapPath + " does not load")) return;
    const std::string which = mapPath;
    check.Expect(m.width >= 8 && m.height >= 8, which, "smaller than 8 by 8");
    // Diagonal rows above 159 would paint over the screens' own rows.
    check.Expect(m.width + m.height - 1 < 160, which, "more diagonals than the draw rows below the panels");
    if (!check.Expect(m.terrain >= 0 && m.terrain < ZkrinMapMng::kTerrains && m.border >= 0 && m.border < ZkrinMapMng::kBorders,
                      which, "terrain or border kind outside 0 to 4"))
        return;
    const BSprite* tiles = check.Sprite(ZkrinMapMng::TileSetPath(m.terrain));
    std::vector<uint8_t> mas;
    ZKMapAttr attr;
    if (check.Read(ZkrinMapMng::AttributePath(m.terrain), mas))
        attr.LoadText(std::string_view(reinterpret_cast<const char*>(mas.data()), mas.size()));
    bool tilesKnown = true, castle = false;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const int t = m.TileAt(x, y);
            tilesKnown = tilesKnown && t < attr.count && (!tiles || t < tiles->frameCount);
            castle = castle || (t == 1 && m.terrain != 4);
        }
    check.Expect(tilesKnown, which, "a tile number that the tile set or its attributes lack");
    if (wantCastle >= 0)
        check.Expect(castle == (wantCastle == 1), which,
                     std::string(wantCastle ? "no castle cell (tile 1)" : "a castle cell (tile 1) where none belongs") + " (" + why + ")");
    if (info.victoryKind == 2 || info.victoryKind == 3) check.Expect(castle, which, "a castle battle on a map without a castle");
    std::set<std::pair<int, int>> taken;
    const std::vector<bool> reach = Reach(m, attr, m.allyStarts[0]);
    for (int i = 0; i < ZKMapInfo::kStarts; ++i)
        for (const BPoint s : {m.allyStarts[i], m.enemyStarts[i]}) {
            const std::string point = "start point (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")";
            if (!check.Expect(m.Contains(s.x, s.y), which, point + " lies outside the map")) continue;
            check.Expect(taken.insert({s.x, s.y}).second, which, point + " is used twice");
            check.Expect(!attr.IsBlocked(m.TileAt(s.x, s.y)), which, point + " is on a blocked tile");
            check.Expect(reach[static_cast<size_t>(s.y * m.width + s.x)], which, point + " cannot be reached from the company's first");
        }
    if (castle) {
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                if (m.TileAt(x, y) == 1) {
                    check.Expect(reach[static_cast<size_t>(y * m.width + x)], which, "the castle cell cannot be reached");
                    y = m.height;
                    break;
                }
    }
}

}  // namespace

void WriteBattleMapArea(Kit& kit) {
    for (int k = 0; k < ZkrinMapMng::kTerrains; ++k) {
        kit.Sprites(ZkrinMapMng::TileSetPath(k), TileSet(k));
        kit.Text(ZkrinMapMng::AttributePath(k), AttributeLines());
    }
    kit.Sprites(kWoodPaths[0], Wood(false));
    kit.Sprites(kWoodPaths[1], Wood(true));
    for (int k = 0; k < ZkrinMapMng::kBorders; ++k) kit.Sprites(ZkrinMapMng::BorderSetPath(k), BorderSet(BorderRamp(k)));
    for (const BattleDesign& d : kDesigns) {
        kit.Bytes(MapPath(d.file), MakeMap(d).SaveBytes());
        kit.Bytes(BattlePath(d.file), MakeBattle(d).SaveBytes());
    }
}

void CheckBattleMapArea(Checker& check) {
    CheckSets(check);
    for (const BattleDesign& d : kDesigns) CheckBattle(check, BattlePath(d.file), d.why, d.castle ? 1 : 0);
    // Every battle file the town file and the contracts name. A place's battles are fought
    // at a castle exactly where the place has a castle building.
    std::set<std::string> named;
    std::set<std::pair<std::string, int>> atPlaces;
    auto world = std::make_unique<WFMapMng>();
    if (world->LoadTowns(kTownFile) == 1)
        for (int i = 0; i < world->GetTownCount(); ++i) {
            const WFTownItem& t = *world->GetTown(i);
            const int castle = t.HasBuilding(WFTownItem::kCastle) ? 1 : 0;
            if (t.GetBattleFile().empty() || !atPlaces.insert({t.GetBattleFile(), castle}).second) continue;
            named.insert(t.GetBattleFile());
            CheckBattle(check, ZKBattleInfo::kFolder + t.GetBattleFile(), "battles at " + t.name, castle);
        }
    auto board = std::make_unique<BJobDB>();
    if (board->Load(kJobFile) == 1)
        for (const auto& c : board->contracts)
            if (!c->battleFile.empty() && named.insert(c->battleFile).second)
                CheckBattle(check, ZKBattleInfo::kFolder + c->battleFile, "contract " + std::to_string(c->id), -1);
}
