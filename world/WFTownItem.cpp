/*
 * Holds what one place on the world map offers and keeps it current. Restock is the centre: it
 * finds the table row for the town's index, sets the buildings from it and goes through the five
 * stock lists. Shop and temple goods are replaced after a fixed number of days, members and
 * commissions are rebuilt on every call, and soldier offers are rebuilt from stored counts that
 * are drawn anew once their period is over. The town file puts saved stock back through the same
 * Add methods. Drawing is limited to a name label near the cursor.
 */
#include "world/WFTownItem.h"

#include <algorithm>
#include <cstdlib>

#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "data/StepTables.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/GameRandom.h"
#include "engine/GameWindow.h"
#include "world/RegionIndex.h"
#include "world/TownTables.h"
#include "world/WFCamera.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"

namespace {

constexpr int kShopPeriodDays = 20;
constexpr int kTemplePeriodDays = 16;
constexpr int kSoldierPeriodDays = 7;
constexpr int kTownSoldierClasses = 10;  // classes 0 to 9 are trained in towns

// Works on its own copy, so the stored restock date does not move.
BDate Plus(BDate d, int days) {
    d.AddDays(days);
    return d;
}

}  // namespace

// Leaves the buildings, stock lists, restock dates, soldier flags and battle fields as they are,
// so a town that is set up again keeps them.
int WFTownItem::Init(const std::string& townName, BPoint tile) {
    name = townName;
    alias.clear();
    // Draw shows no label when this is negative.
    labelFrame = GetRegionIndex(townName);
    position = tile;
    reserved = 0;
    for (int i = 0; i < kExits; ++i) ClearExit(i);
    for (auto& row : soldierStock) std::fill(std::begin(row), std::end(row), 0);
    return 1;
}

bool WFTownItem::IsNamed(const std::string& text) const {
    // Without the empty check, an empty text would match a town whose alias is not set.
    return !text.empty() && (text == name || text == alias);
}

void WFTownItem::SetExit(int i, const std::string& neighbour, BPoint point) {
    if (i < 0 || i >= kExits) return;
    exits[i].neighbourName = neighbour;
    exits[i].exitPoint = point;
    // The old road led to the old neighbour; a new one is given afterwards through SetRoute.
    exits[i].routePoints.clear();
}

void WFTownItem::SetRoute(int i, std::vector<BPoint> points) {
    if (i < 0 || i >= kExits) return;
    if (points.size() > static_cast<size_t>(WFTownExit::kMaxRoute)) points.resize(WFTownExit::kMaxRoute);
    exits[i].routePoints = std::move(points);
}

void WFTownItem::ClearExit(int i) { SetExit(i, "", BPoint{-1, -1}); }

int WFTownItem::HasExit(int i) const {
    const WFTownExit* e = ExitAt(i);
    return e && !e->neighbourName.empty() ? 1 : 0;
}

std::string WFTownItem::GetExitName(int i) const {
    const WFTownExit* e = ExitAt(i);
    return e ? e->neighbourName : std::string();
}

int WFTownItem::FindExit(const std::string& neighbour) const {
    for (int i = 0; i < kExits; ++i)
        if (exits[i].neighbourName == neighbour) return i;
    // Exit 0 can also be a real match, so a caller that has to tell the two apart must compare
    // that exit's name.
    return 0;
}

BPoint WFTownItem::GetRoutePoint(int i, int k) const {
    const WFTownExit* e = ExitAt(i);
    if (!e || k < 0 || k >= e->RouteLength()) return BPoint{-1, -1};
    return e->routePoints[static_cast<size_t>(k)];
}

int WFTownItem::HasBuilding(int k) const { return k >= 0 && k < kBuildings ? buildings[k] : 0; }

int WFTownItem::GetListCount(int k) const {
    return k >= 0 && k < kLists ? static_cast<int>(lists[k].size()) : 0;
}

// The town keeps the entry; the pointer lasts only until its list is cleared, which a Restock may
// do.
BGoods* WFTownItem::GetListItem(int k, int j) const {
    if (k < 0 || k >= kLists || j < 0 || j >= GetListCount(k)) return nullptr;
    return lists[k][static_cast<size_t>(j)].get();
}

int WFTownItem::OffersMember(const BMemberItem& member) const {
    for (const auto& g : lists[kMembers])
        if (g->name == member.name) return 1;
    return 0;
}

void WFTownItem::TakeSoldiers(int soldierClass, int grade, int n) {
    if (soldierClass < 0 || soldierClass >= kClasses || grade < 0 || grade >= kGrades) return;
    int32_t& stock = soldierStock[soldierClass][grade];
    // Subtracted in 64 bits and held at 0: taking 50 from a stock of 40 leaves 0. Offers already
    // in the list hold their own amount and do not change.
    stock = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(stock) - n));
}

// An unknown id or an item not available now is left out without a word, so the list can be
// shorter than its table row.
void WFTownItem::AddItemEntry(int k, int id, int pieces) {
    BItemObj* item = g_ItemDB.FindById(id);
    if (!item || !item->IsAvailableNow()) return;
    auto g = std::make_unique<BGoods>();
    g->item = item;
    g->id = id;
    g->name = item->name;
    g->amount = pieces;
    lists[k].push_back(std::move(g));
}

void WFTownItem::AddShopItem(int id, int pieces) { AddItemEntry(kShop, id, pieces); }

void WFTownItem::AddTempleGood(int id, int pieces) { AddItemEntry(kTemple, id, pieces); }

void WFTownItem::AddMember(int rosterPosition) {
    BMemberItem* m = g_MemberList.GetAt(rosterPosition);
    // These tests come before the draw below, so a mercenary who cannot appear uses up no random
    // number.
    if (!m || m->hired == 1 || m->fameToAppear > g_Player.fame) return;
    // Each qualifying mercenary stays away with a chance of 1 in 30.
    if (GameRand() % 30 == 0) return;
    auto g = std::make_unique<BGoods>();
    g->member = m;
    g->id = rosterPosition;
    g->name = m->name;
    g->amount = 1;
    lists[kMembers].push_back(std::move(g));
}

void WFTownItem::AddCommission(BJobDBItem& contract) {
    if (!IsNamed(contract.origin) || contract.fameToAppear > g_Player.fame || contract.accepted ||
        contract.completed)
        return;
    auto g = std::make_unique<BGoods>();
    // The entry points at the contract itself, which must therefore outlive the list.
    g->contract = &contract;
    g->id = contract.id;
    g->name = contract.title;
    g->amount = 1;
    lists[kCommissions].push_back(std::move(g));
}

void WFTownItem::AddSoldierOffer(int soldierClass, int grade, int count) {
    auto g = std::make_unique<BGoods>();
    g->soldierClass = soldierClass;
    g->soldierGrade = grade;
    g->amount = count;
    lists[kSoldiers].push_back(std::move(g));
}

void WFTownItem::ResetStock() { ResetStock(g_WorldMap.IndexOf(this)); }

void WFTownItem::ResetStock(int townIndex) {
    for (BDate& d : restockDates) d.Clear();
    Restock(townIndex);
}

void WFTownItem::Restock() { Restock(g_WorldMap.IndexOf(this)); }

void WFTownItem::SetBuildings(int townIndex) {
    const TownTableRow* row = FindTownTableRow(townIndex);
    // An index without a table row gives a town without buildings.
    for (int k = 0; k < kBuildings; ++k) buildings[k] = row ? row->buildings[k] : 0;
}

void WFTownItem::RefillItems(int k, int periodDays, std::span<const TownStockEntry> row, const BDate& today) {
    // Stock dated day 100 stays through day 119 and is replaced from day 120 on. Returning early
    // keeps both the list and its date.
    if (today.Compare(Plus(restockDates[k], periodDays)) < 0) return;
    ClearList(k);
    for (const TownStockEntry& e : row) AddItemEntry(k, e.id, e.pieces);
    restockDates[k] = today;
}

void WFTownItem::Restock(int townIndex) {
    SetBuildings(townIndex);
    const TownTableRow* row = FindTownTableRow(townIndex);
    BDate today;
    g_WorldGame.GetDate(today);

    // Without a row the span is empty, and a refill that is due still clears the list and moves
    // its date on.
    RefillItems(kShop, kShopPeriodDays, row ? row->shop : std::span<const TownStockEntry>(), today);

    ClearList(kMembers);
    if (row)
        for (int position : row->members) AddMember(position);
    // Recorded only; no period is tested here, since the members are rebuilt on every call.
    restockDates[kMembers] = today;

    ClearList(kCommissions);
    // AddCommission tests fame and origin again and also turns away accepted and completed
    // contracts.
    for (const auto& c : g_JobDB.contracts)
        if (c->fameToAppear <= g_Player.fame && IsNamed(c->origin)) AddCommission(*c);

    // Strictly later, unlike the shop: counts drawn on day 100 last through day 107 and change
    // from day 108 on. Settled before the loop, so one call treats all offers alike.
    const bool reroll = today.Compare(Plus(restockDates[kSoldiers], kSoldierPeriodDays)) > 0;
    ClearList(kSoldiers);
    const int level = g_Player.GetFameLevel();
    for (int c = 0; c < kTownSoldierClasses; ++c)
        for (int g = 0; g < kGrades; ++g) {
            // StepPJ has one fame level per class and grade: class 2, grade 1 is entry 7. A pair
            // skipped here keeps its old count even when the others are drawn again.
            if (level < StepPJ[c * kGrades + g] || !soldierFlags[c][g]) continue;
            // From 3 to 42 soldiers.
            if (reroll) soldierStock[c][g] = GameRand() % 40 + 3;
            // Built from the stored count, so soldiers removed by TakeSoldiers stay gone until the
            // next draw. A count of 0 still gets an entry.
            AddSoldierOffer(c, g, soldierStock[c][g]);
        }
    if (reroll) restockDates[kSoldiers] = today;

    RefillItems(kTemple, kTemplePeriodDays, row ? row->temple : std::span<const TownStockEntry>(), today);
}

void WFTownItem::ClearList(int k) {
    if (k >= 0 && k < kLists) lists[k].clear();
}

// The restock dates and the soldier counts stay as they are.
void WFTownItem::ClearAll() {
    std::fill(std::begin(buildings), std::end(buildings), 0);
    for (int k = 0; k < kLists; ++k) ClearList(k);
}

void WFTownItem::QueueDraw() {
    if (g_WorldGame.state == 0 || g_WorldGame.state == 4) g_CurScreen->Add(172, this);
}

void WFTownItem::Draw() {
    if (labelFrame < 0) return;
    const BPoint p = g_WorldCamera.TileToScreen(position);
    BPoint cursor;
    GetGameCursorPos(cursor);
    // The label appears only while the cursor is within 30 pixels of the town on both axes.
    if (std::abs(cursor.x - p.x) > 30 || std::abs(cursor.y - p.y) > 30) return;
    g_sprTownName.Draw(p.x - g_sprTownName.FrameWidth(labelFrame) / 2, p.y - 50, labelFrame, 1);
}
