// The town file ".\Field\Main.twn", built from the world layout with the game's own town
// records and written with the world map's writer: names, aliases, positions, battle places,
// battle files, the soldier classes each guild trains, and the roads, each stored on one side.
// The stock blocks are empty: a new game restocks every town from the town tables.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/BPcxImage.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/WorldLayout.h"
#include "world/WFMapMng.h"

namespace {

const std::string kTownFile = ".\\Field\\Main.twn";
constexpr int kClasses = 10;  // the classes a guild can train
constexpr int kGrades = WFTownItem::kGrades;

// The classes each guild trains, as the number of grades from grade 1: F K S M A C G D Y R.
// Every class and grade is trained somewhere, so the rumour tables can name a place for it.
struct Training {
    // The name has to match one FindTown accepts, because BuildWorld passes over a row whose town
    // is not found and that guild then trains nothing.
    const char* town;
    // A count, not a grade number: 3 sets flags 0, 1 and 2 of that class in BuildWorld. No value
    // may exceed kGrades, since the fill loop there takes it as its bound.
    int grades[kClasses];
};
// The column order is the first index of soldierFlags. The eighth column is filled in the 훈트발룬 row
// alone, so lowering that 3 makes CheckPlaces report a grade that no guild trains.
constexpr Training kTraining[] = {
    {"히엔성", {3, 2, 2, 1, 2, 1, 0, 0, 0, 0}},       {"에드란", {2, 0, 2, 1, 1, 0, 0, 0, 0, 0}},
    {"벨라스", {2, 0, 1, 0, 2, 0, 0, 0, 0, 0}},       {"트레비아", {1, 0, 2, 0, 2, 0, 0, 0, 0, 0}},
    {"브로만 성", {2, 3, 2, 2, 0, 2, 0, 0, 0, 0}},    {"클라노드", {1, 0, 0, 0, 3, 0, 1, 0, 0, 0}},
    {"프로테츠", {3, 2, 3, 2, 2, 3, 0, 0, 1, 0}},     {"튀베르성", {2, 2, 2, 3, 1, 2, 0, 0, 0, 0}},
    {"에뮈즈", {1, 0, 1, 1, 1, 0, 0, 0, 0, 0}},       {"오즈본 마을", {1, 0, 1, 0, 2, 0, 0, 0, 0, 0}},
    {"알테아", {0, 1, 0, 0, 2, 0, 3, 0, 2, 0}},       {"알페르노가의 신전", {0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
    {"세레스", {0, 1, 0, 2, 0, 2, 0, 0, 3, 3}},       {"훈트발룬", {3, 3, 0, 0, 3, 0, 2, 3, 0, 0}},
};

// The places the story and the tables name, with the buildings the story goes into there.
struct NamedTown {
    const char* name;
    // These are WFTownItem building numbers. An empty list still demands that the town exists and
    // is not a battle place.
    std::vector<int> buildings;
    const char* why;
};
const NamedTown kNamedTowns[] = {
    {"소로스 평야", {}, "the start and the first battle"},
    {"히엔성", {WFTownItem::kCastle, WFTownItem::kPub, WFTownItem::kInn, WFTownItem::kGuild, WFTownItem::kItemShop, WFTownItem::kTempleBuilding},
     "the first chapters, and a castle of the siege contracts"},
    {"에드란", {WFTownItem::kGuild, WFTownItem::kPub, WFTownItem::kInn}, "the escort, the letter and the retreat"},
    {"벨라스", {WFTownItem::kGuild, WFTownItem::kPub}, "the second chapter"},
    {"브로만 성", {WFTownItem::kCastle}, "the fraud, and a castle of the siege contracts"},
    {"클라노드", {WFTownItem::kPub}, "the search for 로슈"},
    {"프로테츠", {WFTownItem::kInn, WFTownItem::kPub}, "로슈 joins"},
    {"에뮈즈", {}, "rumours of 가라이어"},
    {"오즈본 마을", {}, "rumours of 가라이어"},
    {"훈트발룬", {}, "the escort's end and the rescue"},
    {"튀베르성", {WFTownItem::kCastle}, "a castle of the siege contracts"},
    {"알테아", {WFTownItem::kCastle}, "a castle of the siege contracts"},
};
// Indexed by the building constants, so the order here must follow theirs or the failure messages
// name the wrong building.
const char* const kBuildingNames[WFTownItem::kBuildings] = {"guild", "pub", "temple", "item shop", "castle", "inn"};
// Scouting regions of the contract generator.
constexpr const char* kRegions[] = {"소로스 평야", "베다의 숲", "켈리먼 산맥", "에티즈 평원", "훈트발룬", "프란시스 평원",
                                    "라에프 평원", "드래곤 루트", "알테아", "히엔성", "벨라스"};

// Towns go in first, in layout order, so that a layout index is also a map index. The training
// rows and roads that follow look towns up by name or by that index and need them all present.
std::unique_ptr<WFMapMng> BuildWorld() {
    auto map = std::make_unique<WFMapMng>();
    const auto towns = KitTowns();
    for (size_t i = 0; i < towns.size(); ++i) {
        const KitTown& t = towns[i];
        WFTownItem* town = map->AddTown(std::make_unique<WFTownItem>());
        town->Init(t.name, BPoint{t.x, t.y});
        town->alias = t.alias;
        // The buildings come from the game's table by town index, as when the file is read.
        town->SetBuildings(static_cast<int>(i));
        // SetBuildings has to run first: the castle test reads the buildings it has just set, and
        // the answer helps to choose the battle file.
        town->battleFile = BattleFileOf(t.terrain, town->HasBuilding(WFTownItem::kCastle));
        town->battlePlace = t.battlePlace ? 1 : 0;
    }
    for (const Training& tr : kTraining)
        if (WFTownItem* town = map->FindTown(tr.town))
            for (int c = 0; c < kClasses; ++c)
                for (int g = 0; g < tr.grades[c]; ++g) town->soldierFlags[c][g] = 1;
    // Exits in road order; the road's points go with the side it starts from.
    std::vector<int> used(towns.size(), 0);
    // The counters in used hand out exit slots. If the first two roads are 0-1 and 0-2, town 0
    // gets exits 0 and 1, while towns 1 and 2 each use their exit 0.
    for (const KitRoad& r : KitRoads()) {
        const KitTown& a = towns[static_cast<size_t>(r.from)];
        const KitTown& b = towns[static_cast<size_t>(r.to)];
        const int ea = used[static_cast<size_t>(r.from)]++, eb = used[static_cast<size_t>(r.to)]++;
        map->GetTown(r.from)->SetExit(ea, b.name, BPoint{b.x, b.y});
        // The far side gets an exit but no points. CheckRoads demands exactly one side with
        // points, so storing them on both would fail there.
        map->GetTown(r.from)->SetRoute(ea, RoadPoints(r));
        map->GetTown(r.to)->SetExit(eb, a.name, BPoint{a.x, a.y});
    }
    return map;
}

// One step of a road: to one of the eight neighbouring tiles.
bool Adjacent(BPoint a, BPoint b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)) == 1; }

// Tests the tile's top left pixel. With 3-pixel tiles and a picture 300 pixels wide, tile 99
// starts at 297 and passes, while tile 100 starts at 300 and fails.
bool Inside(BPoint tile, const BPcxImage& world) {
    return tile.x >= 0 && tile.y >= 0 && tile.x * kTilePixels < world.width && tile.y * kTilePixels < world.height;
}

// The town a battle place's name points at: "전투", one byte, the town, "-", a number.
std::string PlaceTown(const std::string& name) {
    // The offsets count two bytes for a Hangul syllable: "전투" fills bytes 0 to 3, byte 4 may be
    // anything and the town starts at 5. In "전투 히엔성-2" the dash is at byte 11, so six bytes are
    // returned. A dash at 5 means an empty town and a dash at the end means no number; both give
    // an empty result.
    const size_t dash = name.find('-', 5);
    if (name.compare(0, 4, "전투") != 0 || dash == std::string::npos || dash == 5 || dash + 1 >= name.size()) return "";
    for (size_t i = dash + 1; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return "";
    return name.substr(5, dash - 5);
}

// Walks the used exits of all towns. The exit point and the way back are tested from both ends of
// a road, the stored points once for the pair. A failed step skips the later ones that rely on it.
void CheckRoads(Checker& check, const WFMapMng& map, const BPcxImage& world) {
    const int n = map.GetTownCount();
    for (int i = 0; i < n; ++i) {
        const WFTownItem& a = *map.GetTown(i);
        for (int e = 0; e < WFTownItem::kExits; ++e) {
            if (!a.HasExit(e)) continue;
            const WFTownExit& ex = *a.ExitAt(e);
            const WFTownItem* b = map.FindTown(ex.neighbourName);
            const std::string road = "the road from " + a.name + " to " + ex.neighbourName;
            if (!check.Expect(b != nullptr, kTownFile, road + " leads to no town")) continue;
            check.Expect(ex.exitPoint.x == b->position.x && ex.exitPoint.y == b->position.y, kTownFile, road + ": its exit point is not the town");
            // The slot found is accepted only if it is in use and names this town, which is tested
            // before its route is read below.
            const int back = b->FindExit(a.name);
            const bool twoWay = b->HasExit(back) && b->GetExitName(back) == a.name;
            if (!check.Expect(twoWay, kTownFile, road + " has no way back")) continue;
            if (i > map.IndexOf(b)) continue;  // each pair once
            const int here = ex.RouteLength(), there = b->ExitAt(back)->RouteLength();
            // Past this test exactly one side holds points, which is what makes front() and back()
            // below valid. On failure both sides agree, so looking at here alone picks the right
            // message.
            if (!check.Expect((here > 0) != (there > 0), kTownFile, road + (here ? " is stored on both sides" : " is stored on neither side")))
                continue;
            // The points run from the town that stores them, which may be b, although the messages
            // still name the road from a to b.
            const WFTownItem& from = here ? a : *b;
            const WFTownItem& to = here ? *b : a;
            const std::vector<BPoint>& pts = (here ? ex : *b->ExitAt(back)).routePoints;
            // The starting town's own tile is not in the list, but the end town's is. From (10,10)
            // to (13,11) the points could be (11,10), (12,11), (13,11). A repeated point fails,
            // because its distance is 0 and not 1.
            bool steps = Adjacent(from.position, pts.front()), inside = true;
            for (size_t k = 0; k < pts.size(); ++k) {
                if (k) steps = steps && Adjacent(pts[k - 1], pts[k]);
                inside = inside && Inside(pts[k], world);
            }
            const BPoint end = pts.back();
            check.Expect(steps && end.x == to.position.x && end.y == to.position.y, kTownFile, road + " does not run tile by tile to the town");
            check.Expect(inside, kTownFile, road + " leaves the world picture");
        }
    }
}

// Searches outwards from town 0 along the exits, so battle places must be connected too. It needs
// at least one town, which the caller makes sure of. Marking a town when it is pushed keeps it
// from entering the list twice.
void CheckReach(Checker& check, const WFMapMng& map) {
    const int n = map.GetTownCount();
    std::vector<bool> seen(static_cast<size_t>(n), false);
    std::vector<int> todo{0};
    seen[0] = true;
    while (!todo.empty()) {
        const WFTownItem& t = *map.GetTown(todo.back());
        todo.pop_back();
        for (int e = 0; e < WFTownItem::kExits; ++e) {
            // An unused exit gives -1, and a negative index is passed over here; exits that lead
            // to no town are reported by CheckRoads.
            const int k = t.HasExit(e) ? map.GetTownIndex(t.GetExitName(e)) : -1;
            if (k >= 0 && !seen[static_cast<size_t>(k)]) {
                seen[static_cast<size_t>(k)] = true;
                todo.push_back(k);
            }
        }
    }
    for (int i = 0; i < n; ++i)
        check.Expect(seen[static_cast<size_t>(i)], kTownFile, map.GetTown(i)->name + " cannot be reached from " + map.GetTown(0)->name);
}

void CheckPlaces(Checker& check, const WFMapMng& map, const BPcxImage& world) {
    const int n = map.GetTownCount();
    // Names and aliases share one set, so an alias may not equal another town's name, nor its own
    // town's name.
    std::set<std::string> names;
    // Filled over all the towns and read after the loop, since a grade may be missing from one
    // guild as long as some other guild trains it.
    bool trained[kClasses][kGrades] = {};
    for (int i = 0; i < n; ++i) {
        const WFTownItem& t = *map.GetTown(i);
        const std::string which = "town " + std::to_string(i) + " (" + t.name + ")";
        check.Expect(!t.name.empty() && names.insert(t.name).second && (t.alias.empty() || names.insert(t.alias).second), kTownFile,
                     which + ": its name or alias is empty or taken");
        check.Expect(Inside(t.position, world), kTownFile, which + " lies outside the world picture");
        // The length test comes first so that size() - 4 cannot wrap round, and it also turns away
        // a bare ".bif".
        check.Expect(t.battleFile.size() > 4 && t.battleFile.compare(t.battleFile.size() - 4, 4, ".bif") == 0, kTownFile, which + ": no battle file");
        const bool battleName = t.name.compare(0, 4, "전투") == 0;
        check.Expect(battleName == (t.battlePlace == 1), kTownFile, which + (battleName ? " is named as a battle place but is not one" : " is a battle place without a battle place's name"));
        if (t.battlePlace) {
            check.Expect(map.HasTown(PlaceTown(t.name)), kTownFile, which + ": a battle place is named \"전투\", one byte, a town, \"-\" and a number");
            // The buildings follow from the town's index, so moving a battle place in the layout
            // can put it on an index that has buildings and fail here.
            int any = 0;
            for (const int32_t b : t.buildings) any |= b;
            check.Expect(!any, kTownFile, which + ": a battle place cannot be entered, but the town tables give it buildings");
        }
        // Compares with the earlier towns, so a pair is tested once. The limit is on the squared
        // distance in tiles: an offset of (4,2) gives 20 and passes, (3,3) gives 18 and fails.
        for (int j = 0; j < i; ++j) {
            const BPoint d{t.position.x - map.GetTown(j)->position.x, t.position.y - map.GetTown(j)->position.y};
            check.Expect(d.x * d.x + d.y * d.y >= 20, kTownFile, which + " stands so near " + map.GetTown(j)->name + " that a click finds the other");
        }
        bool trains = false;
        for (int c = 0; c < kClasses; ++c)
            for (int g = 0; g < kGrades; ++g)
                if (t.soldierFlags[c][g]) trained[c][g] = trains = true;
        if (trains) check.Expect(t.HasBuilding(WFTownItem::kGuild), kTownFile, which + " trains soldiers without a guild");
    }
    check.Expect(map.CountBattlePlaces() > 0, kTownFile, "no battle places, where rival companies wait");
    for (int c = 0; c < kClasses; ++c)
        for (int g = 0; g < kGrades; ++g)
            check.Expect(trained[c][g], kTownFile, "no guild trains soldier class " + std::to_string(c) + " grade " + std::to_string(g + 1));
}

}  // namespace

// The bytes come from the map's own writer, and the temporary map lives until they have been
// handed to the kit.
void WriteTownFileArea(Kit& kit) { kit.Bytes(kTownFile, BuildWorld()->SaveTownBytes()); }

// The picture is loaded first because the place and road checks need its size. A file that fails
// to load or holds no towns ends the checks early, as CheckReach reads town 0; too few towns is
// reported and the rest still runs.
void CheckTownFileArea(Checker& check) {
    BPcxImage world;
    if (!check.Expect(world.Load(".\\field\\wfield.pcx") == 1, ".\\field\\wfield.pcx", "the world picture does not load")) return;
    auto map = std::make_unique<WFMapMng>();
    if (!check.Expect(map->LoadTowns(kTownFile) == 1, kTownFile, "the town file does not load")) return;
    const int n = map->GetTownCount();
    check.Expect(n >= 37, kTownFile, "holds " + std::to_string(n) + " towns, needs 37 (the rumour tables key on 0 to 36)");
    if (n == 0) return;
    for (const NamedTown& t : kNamedTowns) {
        const WFTownItem* town = map->FindTown(t.name);
        // A missing town or a battle place is reported once and its buildings are skipped, since
        // town may be null here.
        if (!check.Expect(town && !town->battlePlace, kTownFile, std::string("the town ") + t.name + " (" + t.why + ")")) continue;
        for (const int b : t.buildings)
            check.Expect(town->HasBuilding(b), kTownFile,
                         std::string(t.name) + " at town index " + std::to_string(map->IndexOf(town)) + " has no " + kBuildingNames[b] +
                             " by the town tables (" + t.why + ")");
    }
    for (const char* region : kRegions)
        check.Expect(map->HasTown(region), kTownFile, std::string("the region ") + region + " of the scouting contracts");
    CheckPlaces(check, *map, world);
    CheckRoads(check, *map, world);
    CheckReach(check, *map);
}
