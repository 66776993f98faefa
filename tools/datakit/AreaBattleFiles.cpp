// The battle stage's files: the battle panel's buttons, a tile set with its attribute file and
// a border set for each terrain, and the battles themselves (battle file, map and team file)
// for the new game's first battle and the fights at the battle places of the world.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/ZKBattleInfo.h"
#include "battle/ZKMapAttr.h"
#include "battle/ZKMapInfo.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZkrinMapMng.h"
#include "data/BMemberList.h"
#include "engine/BSprite.h"
#include "platform/Platform.h"
#include "world/WFTeamItem.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/Paint.h"
#include "tools/datakit/Widgets.h"

namespace {

// ---------------------------------------------------------------- panel buttons

// Frames normal, pressed, hover of the seven panel buttons, in frame order: 0-2 (unused, shown
// disabled), 3-5 end the squad's turn, 6-8 end the side's turn, 9-11 options, 12-14 give up,
// 15-17 centre on the squad, 18-20 next squad.
std::vector<BPixmap> PanelButtons() {
    const struct {
        const char* label;
        int w, h;
    } kButtons[] = {{"-", 64, 54}, {"부대끝", 64, 54}, {"턴끝", 64, 54}, {"설정", 128, 30},
                    {"포기", 128, 30}, {"중앙", 64, 54}, {"다음", 64, 54}};
    std::vector<BPixmap> frames;
    for (const auto& b : kButtons)
        for (const ButtonState state : {ButtonState::Normal, ButtonState::Pressed, ButtonState::Hover})
            frames.push_back(Button(b.w, b.h, b.label, state, Font15(), col::Steel));
    return frames;
}

// ---------------------------------------------------------------- tiles

constexpr int kTileW = 136, kTileH = 68, kFoot = 71;

// Tile numbers of every terrain's set.
enum Tile { kGround = 0, kKeep = 1, kWallLast = 8, kRock = 9, kWater = 10, kRoad = 11, kTileCount = 12 };

struct TerrainLook {
    Ramp ground;
    Ramp rock;
};

// A diamond of the cell with a 3-pixel edge below it, raised by lift pixels (a block).
BPixmap Diamond(Ramp face, int shade, int lift) {
    BPixmap p(kTileW, kFoot + lift, col::Clear);
    const double top = 0, mid = kTileH / 2.0;
    if (lift > 0) {
        paint::Polygon(p, {{0, mid + lift}, {kTileW / 2.0, kTileH + lift}, {kTileW / 2.0, mid}, {0, mid - 0.0}}, face(3));
        paint::Polygon(p, {{kTileW / 2.0, kTileH + lift}, {kTileW - 1.0, mid + lift}, {kTileW - 1.0, mid}, {kTileW / 2.0, mid}},
                       face(1));
    }
    paint::Polygon(p, {{kTileW / 2.0, top}, {kTileW - 1.0, mid}, {kTileW / 2.0, kTileH - 1.0}, {0, mid}}, face(shade));
    paint::Line(p, 0, mid + 1 + lift, kTileW / 2.0, kTileH + lift, face(2));
    paint::Line(p, kTileW / 2.0, kTileH + lift, kTileW - 1.0, mid + 1 + lift, face(2));
    paint::Line(p, kTileW / 2.0, top, kTileW - 1.0, mid, face(std::min(shade + 2, face.count - 1)));
    return p;
}

std::vector<BPixmap> TileSet(const TerrainLook& look) {
    std::vector<BPixmap> f;
    f.push_back(Diamond(look.ground, 6, 0));
    for (int t = kKeep; t <= kWallLast; ++t) {
        BPixmap wall = Diamond(col::Steel, t == kKeep ? 7 : 5, 0);
        // Battlements on the castle's tiles; the keep carries a banner.
        for (int k = 0; k < 5; ++k) paint::Rect(wall, 38 + 12 * k, 28, 44 + 12 * k, 36, col::Steel(2));
        if (t == kKeep) {
            paint::Line(wall, 68, 34, 68, 8, col::Brown(3), 2);
            paint::Polygon(wall, {{69, 8}, {88, 13}, {69, 18}}, col::Crimson(6));
        }
        f.push_back(wall);
    }
    f.push_back(Diamond(look.rock, 6, 30));
    f.push_back(Diamond(col::Water, 8, 0));
    f.push_back(Diamond(col::Sand, 4, 0));
    return f;
}

// Passable tiles have the value 1; rock and water block.
std::vector<std::string> TileAttributes() {
    std::vector<std::string> lines = {"; passability of each tile", "TILENUM = " + std::to_string(kTileCount)};
    for (int t = 0; t < kTileCount; ++t)
        lines.push_back("TILE" + std::to_string(t) + " = " + (t == kRock || t == kWater ? "0" : "1"));
    return lines;
}

// Frames 1 to 5 of a border set: the near edges and corners under the map.
std::vector<BPixmap> BorderSet(Ramp ramp) {
    std::vector<BPixmap> f;
    f.push_back(Blank(4, 4));
    for (int k = 1; k <= 5; ++k) f.push_back(Diamond(ramp, 2, 12));
    return f;
}

// Snowy firs for the winter terrain: four to a wood cell, and four single ones.
std::vector<BPixmap> SnowTrees() {
    std::vector<BPixmap> f;
    for (int k = 0; k < 16; ++k) {
        const int h = 40 + (k * 7) % 20, w = 26 + (k * 5) % 10;
        BPixmap p(kTileW, kFoot, col::Clear);
        const double cx = 30 + (k % 4) * 24, foot = 30 + (k % 4) * 10;
        paint::Line(p, cx, foot, cx, foot - 8, col::Brown(3), 3);
        paint::Polygon(p, {{cx - w / 2.0, foot - 6}, {cx + w / 2.0, foot - 6}, {cx, foot - 6 - h}}, col::Forest(2));
        paint::Polygon(p, {{cx - w / 4.0, foot - 6 - h / 2.0}, {cx + w / 4.0, foot - 6 - h / 2.0}, {cx, foot - 6 - h}},
                       col::Snow(10));
        f.push_back(p);
    }
    return f;
}

const TerrainLook kLooks[5] = {
    {col::Grass, col::Rock}, {col::Grass, col::Rock}, {col::Sand, col::Rock}, {col::Snow, col::Steel}, {col::Grass, col::Rock},
};

std::string TileSetPath(int terrain) { return ZkrinMapMng::TileSetPath(terrain); }

// ---------------------------------------------------------------- battles

constexpr int kMapW = 14, kMapH = 14;

// Open ground with a few rocks, a pond and woods; the enemy gathers in the north, the company
// in the south.
ZKMapInfo BattleMap(int terrain, const std::string& name) {
    ZKMapInfo m;
    m.Create(kMapW, kMapH);
    KitRandom r(name);
    for (int y = 0; y < kMapH; ++y)
        for (int x = 0; x < kMapW; ++x) {
            uint32_t word = kGround;
            const bool nearStart = y <= 4 || y >= kMapH - 5;
            if (!nearStart && r.Chance(8)) word = kRock;
            if (!nearStart && r.Chance(10)) word = kGround | 0x80000000u;  // woods
            m.SetCell(x, y, word);
        }
    for (int y = 6; y <= 7; ++y)
        for (int x = 9; x <= 11; ++x) m.SetCell(x, y, kWater);
    for (int i = 0; i < ZKMapInfo::kStarts; ++i) {
        m.enemyStarts[i] = {3 + 2 * i, 2};
        m.allyStarts[i] = {3 + 2 * i, kMapH - 3};
    }
    m.terrain = terrain;
    m.border = terrain;
    return m;
}

struct SquadPlan {
    const char* name;
    const char* leader;
    int soldierClass, grade, count;
};

// A side's squads on cell (0, 0), placed at a start point when the battle begins.
void AddSquads(ZKObjectMng& sides, const std::string& side, int value, const std::vector<SquadPlan>& squads) {
    sides.AddSide(side, value);
    ZKSide* s = sides.FindSide(side);
    for (const SquadPlan& plan : squads) {
        if (!s->AddParty(plan.name)) continue;
        ZKParty* squad = s->FindParty(plan.name);
        squad->leader = g_MemberList.Find(plan.leader);
        for (int i = 0; i < plan.count && i < 9; ++i) squad->InitMember(i / 3, i % 3, plan.soldierClass, plan.grade);
    }
}

// The company's side as the sample battles bring it, until the party-building screen forms it.
void AddCompany(ZKObjectMng& sides) {
    AddSquads(sides, "플레이어1", 0, {{"레이반대", "레이반", 0, 0, 6}, {"창병대", "레이반", 2, 0, 6}});
}

void WriteBattle(Kit& kit, const std::string& name, int terrain, int victoryKind, const ZKObjectMng& sides) {
    const std::string folder = ".\\ZKMap\\";
    ZKBattleInfo info;
    info.name = name;
    info.mapFile = name + ".qvm";
    info.victoryKind = victoryKind;
    kit.Bytes(folder + name + ".bif", info.SaveBytes());
    kit.Bytes(folder + name + ".qvm", BattleMap(terrain, name).SaveBytes());
    kit.Bytes(folder + name + ".def", sides.SaveDefBytes());
}

std::vector<std::string> FieldBattles() { return {"field01", "field02", "field03", "field04", "field05"}; }

}  // namespace

void WriteBattleFileArea(Kit& kit) {
    kit.Sprites(".\\ZKMapQz7\\ZkButton.qz7", PanelButtons());
    for (int terrain = 0; terrain < 5; ++terrain) {
        kit.Sprites(TileSetPath(terrain), TileSet(kLooks[terrain]));
        kit.Text(ZkrinMapMng::AttributePath(terrain), TileAttributes());
    }
    kit.Sprites(ZkrinMapMng::WoodSetPath(3), SnowTrees());
    const Ramp borders[5] = {col::Water, col::Rock, col::Forest, col::Sand, col::Brown};
    for (int b = 0; b < 5; ++b) kit.Sprites(ZkrinMapMng::BorderSetPath(b), BorderSet(borders[b]));

    // The team files name their leaders by roster position.
    g_MemberList.Load(".\\Data\\member.mdb");
    {
        ZKObjectMng sides;
        AddCompany(sides);
        AddSquads(sides, "적군1", 1, {{"산적1", "적군", 0, 0, 3}, {"산적2", "적군", 3, 0, 3}});
        WriteBattle(kit, "s01-01", 0, 0, sides);
    }
    const std::vector<std::string> fields = FieldBattles();
    for (size_t i = 0; i < fields.size(); ++i) {
        ZKObjectMng sides;
        AddCompany(sides);
        AddSquads(sides, "적군1", 1, {{"적1", "적군", 0, 1, 6}, {"적2", "적군", 4, 0, 6}});
        WriteBattle(kit, fields[i], static_cast<int>(i), 0, sides);
    }
    // The rival companies' teams: the company and the rival's squads under its leader.
    for (int t = 1; t <= WFTeamItem::kTypes; ++t) {
        ZKObjectMng sides;
        AddCompany(sides);
        const BMemberItem* leader = g_MemberList.GetAt(WFTeamItem::TypeLeader(t));
        const std::string lead = leader ? leader->name : "적군";
        AddSquads(sides, WFTeamItem::TypeName(t), 1, {{"용병대1", lead.c_str(), 1, 0, 5}, {"용병대2", lead.c_str(), 4, 0, 6}});
        const std::string n = (t < 10 ? "0" : "") + std::to_string(t);
        kit.Bytes(".\\ZKMap\\team" + n + ".def", sides.SaveDefBytes());
    }
    g_MemberList.RemoveAll();
}

void CheckBattleFileArea(Checker& check) {
    std::vector<SpriteNeed> sprites = {
        {".\\ZKMapQz7\\ZkButton.qz7", 21, {{0, 20, "panel buttons, normal, pressed and hover"}}},
    };
    check.Sprites(sprites);
    for (int terrain = 0; terrain < 5; ++terrain) {
        ZkrinMapMng map;
        const std::string tiles = TileSetPath(terrain);
        check.Expect(map.LoadTileSets(terrain, terrain) == 1, tiles, "the tile, wood or border set or the attribute file does not load");
        check.Expect(map.tiles.frameCount >= kTileCount, tiles, "fewer tiles than the maps use");
    }
    g_MemberList.Load(".\\Data\\member.mdb");
    std::vector<std::string> battles = FieldBattles();
    battles.insert(battles.begin(), "s01-01");
    for (const std::string& name : battles) {
        const std::string path = ".\\ZKMap\\" + name + ".bif";
        ZKBattleInfo info;
        std::vector<uint8_t> bytes;
        check.Expect(plat::ReadFile(path, bytes) && info.LoadBytes(bytes.data(), bytes.size()) == 1, path, "the battle file does not load");
        ZKMapInfo map;
        const std::string mapPath = ".\\ZKMap\\" + name + ".qvm";
        check.Expect(map.Load(mapPath) == 1 && map.width == kMapW && map.height == kMapH, mapPath, "the battle map does not load");
        ZKObjectMng sides;
        const std::string defPath = ".\\ZKMap\\" + name + ".def";
        check.Expect(sides.LoadDef(defPath) == 1 && sides.HasSide("플레이어1") && sides.GetSideCount() == 2, defPath,
                     "the team file does not bring the company and one enemy side");
    }
    for (int t = 1; t <= WFTeamItem::kTypes; ++t) {
        const std::string path = std::string(".\\ZKMap\\team") + (t < 10 ? "0" : "") + std::to_string(t) + ".def";
        ZKObjectMng sides;
        check.Expect(sides.LoadDef(path) == 1 && sides.HasSide(WFTeamItem::TypeName(t)), path, "the rival company's team does not load");
    }
    g_MemberList.RemoveAll();
}
