/*
 * Keeps the state of the player's company and carries it through walking, monthly wages and
 * saving. Step runs once a world frame: it slows the inherited Update by stress, reports changes
 * of placeState to g_WorldGame and queues the figure that Draw paints. Clicks reach the walk
 * through GoToCell and TurnBack, which are ignored while talk is pending. The inventory stays
 * sorted with one entry per id because additions go through AddPieces, and totalSoldiers is
 * changed together with the soldiers table. SaveBytes and LoadBytes must agree on field order.
 */
#include "world/WFPlayer.h"

#include <algorithm>
#include <cmath>

#include "data/BItemDB.h"
#include "data/BMemberList.h"
#include "data/RuleTables.h"
#include "engine/ByteReader.h"
#include "engine/BOverlapTbl.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/GameRandom.h"
#include "platform/Platform.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/WFCamera.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"

namespace {

constexpr int kStartGold = 5000;
// Only classes 0 to 9 draw wages and lose soldiers each month; classes 10 to 15 are left out of
// both.
constexpr int kTownSoldierClasses = 10;

// While talk is shown or waits to be, the company neither walks nor takes orders.
bool TalkBusy() { return !g_TalkMng.IsIdle(nullptr); }

// Callers add in 64 bits and cut the result here, so a sum too large stops at the limit instead of
// wrapping.
int32_t ClampToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

bool ValidClassGrade(int soldierClass, int grade) {
    return soldierClass >= 0 && soldierClass < WFPlayer::kClasses && grade >= 0 && grade < WFPlayer::kGrades;
}

}  // namespace

int WFPlayer::StartNewGame(const std::string& town, int state) {
    // Init fails on an unknown town before anything is reset, so the old company survives a 0.
    if (!Init("레이반", town, state)) return 0;
    ResetForNewGame();
    return 1;
}

void WFPlayer::ResetForNewGame() {
    inventory.clear();
    animation = 0;
    stress = 0;
    gold = kStartGold;
    for (auto& row : soldiers) std::fill(std::begin(row), std::end(row), 0);
    // Zeroed along with the table, since AddSoldiers adds to both; the three calls below bring it
    // to 62.
    totalSoldiers = 0;
    fame = 0;
    AddSoldiers(0, 0, 30);
    AddSoldiers(4, 0, 20);
    AddSoldiers(1, 0, 12);
}

// ---------------------------------------------------------------- inventory

BGoods* WFPlayer::FindEntry(int id) const {
    // Entries are held by pointer, so the result survives insertions but not the removal of its
    // own entry.
    for (const auto& g : inventory)
        if (g->id == id) return g.get();
    return nullptr;
}

void WFPlayer::AddPieces(int id, int64_t pieces) {
    // Also drops entries that a loaded file lists with 0 pieces.
    if (pieces <= 0) return;
    BItemObj* item = g_ItemDB.FindById(id);
    if (!item) return;
    // One entry per id: a repeated id adds to the amount already held.
    if (BGoods* g = FindEntry(id)) {
        g->amount = ClampToInt32(g->amount + pieces);
        return;
    }
    auto g = std::make_unique<BGoods>();
    g->item = item;
    g->id = id;
    g->name = item->name;
    g->amount = ClampToInt32(pieces);
    // Sorted by id: the new entry goes after every entry of a lower or equal id.
    const auto at = std::upper_bound(inventory.begin(), inventory.end(), id,
                                     [](int v, const std::unique_ptr<BGoods>& e) { return v < e->id; });
    inventory.insert(at, std::move(g));
}

void WFPlayer::AddItem(int id) { AddPieces(id, 1); }

void WFPlayer::RemoveItem(int id) {
    for (auto it = inventory.begin(); it != inventory.end(); ++it) {
        if ((*it)->id != id) continue;
        // The last piece takes the entry with it. The erase invalidates the iterator, so the loop
        // must end here.
        if (--(*it)->amount <= 0) inventory.erase(it);
        return;
    }
}

int WFPlayer::GetItem(int i, std::string& itemName, int& count) const {
    if (i < 0 || i >= GetItemCount()) return 0;
    itemName = inventory[static_cast<size_t>(i)]->name;
    count = inventory[static_cast<size_t>(i)]->amount;
    return 1;
}

int WFPlayer::GetItemId(int i) const { return i >= 0 && i < GetItemCount() ? inventory[static_cast<size_t>(i)]->id : 0; }

// Index i is a position in the item database, which GetAt turns into the id the inventory uses. A
// wanted position without an item fails the request, and a request with no positive count
// succeeds.
int WFPlayer::HasQuestItems(std::span<const int32_t> itemCounts) const {
    const size_t n = std::min(itemCounts.size(), static_cast<size_t>(kQuestItems));
    for (size_t i = 0; i < n; ++i) {
        if (itemCounts[i] <= 0) continue;
        const BItemObj* item = g_ItemDB.GetAt(static_cast<int>(i));
        const BGoods* held = item ? FindEntry(item->id) : nullptr;
        if (!held || held->amount < itemCounts[i]) return 0;
    }
    return 1;
}

// Works item by item: one held in too small a number is kept while the others go. Call
// HasQuestItems first to make it all or nothing.
void WFPlayer::TakeQuestItems(std::span<const int32_t> itemCounts) {
    const size_t n = std::min(itemCounts.size(), static_cast<size_t>(kQuestItems));
    for (size_t i = 0; i < n; ++i) {
        if (itemCounts[i] <= 0) continue;
        const BItemObj* item = g_ItemDB.GetAt(static_cast<int>(i));
        // Every piece held goes, not only the pieces asked for.
        if (item)
            std::erase_if(inventory, [&](const std::unique_ptr<BGoods>& g) {
                return g->id == item->id && g->amount >= itemCounts[i];
            });
    }
}

// ---------------------------------------------------------------- soldiers, stress, fame

void WFPlayer::AddSoldiers(int soldierClass, int grade, int n) {
    if (!ValidClassGrade(soldierClass, grade)) return;
    soldiers[soldierClass][grade] = ClampToInt32(static_cast<int64_t>(soldiers[soldierClass][grade]) + n);
    totalSoldiers = ClampToInt32(static_cast<int64_t>(totalSoldiers) + n);
}

void WFPlayer::RemoveSoldiers(int soldierClass, int grade, int n) {
    if (n <= 0 || !ValidClassGrade(soldierClass, grade)) return;
    // Capped at what is there so that the cell and the total fall by the same amount: asking for 4
    // of 3 removes 3 from both.
    n = std::min(n, soldiers[soldierClass][grade]);
    soldiers[soldierClass][grade] -= n;
    totalSoldiers -= n;
}

int WFPlayer::GetSoldiers(int soldierClass, int grade) const {
    return ValidClassGrade(soldierClass, grade) ? soldiers[soldierClass][grade] : 0;
}

// Stress stays within 0 to 100, the range LoadBytes also demands and the square root in Step
// relies on. 95 plus 10 gives 100.
void WFPlayer::AddStress(int n) { stress = static_cast<int32_t>(std::clamp<int64_t>(int64_t{stress} + n, 0, 100)); }
void WFPlayer::AddStressRound() { AddStress(STRESS[0]); }
void WFPlayer::AddStressDay() { AddStress(STRESS[1]); }
void WFPlayer::AddStressDefeat() { AddStress(STRESS[2]); }
// The entry is negated, so a positive value in the table lowers stress.
void WFPlayer::ReduceStressVictory() { AddStress(-STRESS[3]); }

// Fame never goes below 0, so the roots taken of it stay real.
void WFPlayer::AddFame(int n) { fame = static_cast<int32_t>(std::clamp<int64_t>(int64_t{fame} + n, 0, INT32_MAX)); }
// INT32_MIN has no positive counterpart in 32 bits, so it is replaced by the largest loss that
// fits.
void WFPlayer::SubFame(int n) { AddFame(n == INT32_MIN ? INT32_MAX : -n); }

// With a step of 100, fame 450 is level 4, and fame 2500 is cut from 25 to 19.
int WFPlayer::GetFameLevel() const {
    // Before the rules are read the step is 0; a step counts as at least 1.
    return std::min(fame / std::max(FAME_STEP, 1), kMaxFameLevel);
}

// ---------------------------------------------------------------- wages and the roster

int WFPlayer::PayMonthly() {
    int64_t sum = 0;
    // The division is done per mercenary and drops the fraction: a hireCost of 250 at SALARY 15
    // costs 37.
    for (int n = 0; BMemberItem* m = GetHired(n); ++n) sum += int64_t{m->hireCost} * SALARY / 100;
    // Each grade adds 1 to the class's pay per head: 10 soldiers of grade 2 in a class paid 3 cost
    // 10 * (3 + 2) = 50.
    for (int c = 0; c < kTownSoldierClasses; ++c)
        for (int g = 0; g < kGrades; ++g) sum += int64_t{soldiers[c][g]} * (int64_t{PAY_SOLDIER[c]} + g);
    // Gold may go below zero. ApplyUnpaidMonth reads that sign, so wages have to be taken before
    // it runs.
    gold = ClampToInt32(int64_t{gold} - sum);
    return ClampToInt32(sum);
}

void WFPlayer::ApplyUnpaidMonth() {
    // Months without debt count downward past zero and build up credit: from -3 it takes five
    // months in debt to reach the 2 at which mercenaries may leave. The loyalty and soldier losses
    // below do not depend on this count.
    unpaidMonths = std::clamp(unpaidMonths + (gold < 0 ? 1 : -1), -kMaxUnpaidMonths, kMaxUnpaidMonths);
    // The mercenary behind one who leaves moves into its place and is passed over this month.
    for (int i = 0; i < CountHired(); ++i) {
        BMemberItem* m = GetHired(i);
        // Loyalty above 2 keeps the divisor at 1 or more. At 3 the divisor is 1 and the mercenary
        // surely leaves; at 39 it is 19, so only a multiple of 19 sends it away.
        if (unpaidMonths >= 2 && m->loyalty > 2 && m->loyalty < 40 && GameRand() % (m->loyalty / 2) == 0) {
            // Dismissal only clears the hired flag, so m still points at the roster entry for the
            // notice.
            DismissMember(m->name);
            g_EventMng.MemberLeftNotice(*m);
        } else {
            m->loyalty -= GameRand() % 3 + 1;
        }
    }
    // Grade 0 loses 1 to 4 soldiers, grade 1 up to 3 and grade 2 up to 2; RemoveSoldiers stops at
    // an empty cell.
    for (int c = 0; c < kTownSoldierClasses; ++c) {
        RemoveSoldiers(c, 0, GameRand() % 4 + 1);
        RemoveSoldiers(c, 1, GameRand() % 3 + 1);
        RemoveSoldiers(c, 2, GameRand() % 2 + 1);
    }
}

void WFPlayer::HireMember(const std::string& memberName) {
    BMemberItem* m = g_MemberList.Find(memberName);
    if (!m) return;
    m->hired = 1;
    // Equipment and formation places are cleared on hiring, not on dismissal, so a dismissed
    // mercenary's entry still holds the old ones.
    std::fill(std::begin(m->items), std::end(m->items), 0);
    std::fill(std::begin(m->formation), std::end(m->formation), -1);
}

void WFPlayer::DismissMember(const std::string& memberName) {
    if (BMemberItem* m = g_MemberList.Find(memberName)) m->hired = 0;
}

int WFPlayer::CountHired() const { return g_MemberList.CountHired(); }

BMemberItem* WFPlayer::GetHired(int n) const {
    if (n < 0) return nullptr;
    for (int i = 0; i < g_MemberList.GetSize(); ++i) {
        BMemberItem* m = g_MemberList.GetAt(i);
        // n counts down only on hired entries, since && skips the decrement for the rest. With
        // flags 1, 0, 1, n = 1 gives the third entry. A dismissal therefore shifts the numbers of
        // those behind it.
        if (m->hired == 1 && n-- == 0) return m;
    }
    return nullptr;
}

int WFPlayer::GetHiredName(int n, std::string& out) const {
    const BMemberItem* m = GetHired(n);
    if (!m) return 0;
    out = m->name;
    return 1;
}

// ---------------------------------------------------------------- the map

void WFPlayer::Step() {
    if (!active) return;
    // Remembered before the walk so that a change is reported once, not on each frame spent in the
    // same state.
    const int before = placeState;
    if (g_WorldGame.state != 5 && !TalkBusy()) {
        if (stress < 1) {
            Update();
        } else {
            // 1 - 0.04 sqrt(stress) steps a frame (0.6 at stress 100), counted in 25ths of a
            // step so that whole roots add up exactly.
            const double next = walkAccumulator + 25 - std::sqrt(static_cast<double>(stress));
            // A step falls due when the sum crosses a multiple of 25. At stress 25 each frame adds
            // 20: from 0 the sums 20, 40, 60, 80, 100 give four steps in five frames. No frame
            // adds more than 25, so there is at most one step a frame.
            const bool steps = std::floor(next / 25) != std::floor(walkAccumulator / 25);
            walkAccumulator = next;
            if (steps) Update();
        }
    }
    if (placeState != before) {
        if (placeState == kAtTown) {
            g_WorldGame.HaltAtTown(townName);
            // A company only passing through is still moving and keeps its pose.
            if (!moving) {
                animation = 0;
                facing = 1;
            }
        } else if (placeState == kOnRoad) {
            g_WorldGame.SetOnRoad();
        }
    }
    // Queued even when the walk is held up by talk, so the figure stays visible. Of the two rows,
    // Draw paints only in row 4.
    g_CurScreen->Add(4, this);
    g_CurScreen->Add(173, this);
}

void WFPlayer::GoToCell(BPoint screenPoint) {
    if ((placeState != kAtTown && placeState != kOnRoad) || TalkBusy()) return;
    BPoint tile = g_WorldCamera.ScreenToTile(screenPoint);
    std::string found;
    if (!g_WorldMap.FindTownNear(tile, found)) {
        if (!townName.empty()) g_EventMng.FirstTravelTalk();
        return;
    }
    // Places whose names begin with this prefix cannot be chosen by a click.
    if (found.starts_with("전투")) return;
    GoTo(found);
    // When GoTo started no walk and the company stands at a town, the click opens that town's
    // screen, unless it is a battle place.
    if (!moving && !townName.empty() && placeState == kAtTown) {
        const WFTownItem* town = g_WorldMap.FindTown(townName);
        if (town && town->battlePlace != 1) g_WorldGame.EnterTown(townName);
    }
    g_EventMng.FirstTravelTalk();
}

void WFPlayer::TurnBack() {
    // Heading for fromTown makes GoTo reverse the road and swap its ends, so a second call turns
    // the company round again.
    if (placeState == kOnRoad && !TalkBusy()) GoTo(fromTown);
}

void WFPlayer::Draw() {
    if (g_CurScreen->currentRow != 4) return;
    // Eight frames per facing: facing 3 with animation 13 gives 3 * 8 + 5 = 29.
    const int frame = facing * 8 + animation % 8;
    animation = animation < INT32_MAX ? animation + 1 : 0;
    const BPoint s = g_WorldCamera.WorldToScreen(position);
    const int x = s.x - g_sprWFPlayer.FrameWidth(frame) / 2;
    const int y = s.y - g_sprWFPlayer.FrameHeight(frame) / 2 - 10;
    g_sprWField.DrawBlend(x, y, 16, 1, g_overlapTables[4].rowPtr);  // the shadow, Ovrlp50
    g_sprWFPlayer.Draw(x, y, frame, 1);
}

// ---------------------------------------------------------------- the .ppi file

std::vector<uint8_t> WFPlayer::SaveBytes() const {
    BByteWriter w;
    w.I32(gold);
    w.I32(unpaidMonths);
    for (const auto& row : soldiers)
        for (int32_t v : row) w.I32(v);
    w.I32(totalSoldiers);
    w.I32(stress);
    w.I32(fame);
    w.I32(static_cast<int32_t>(inventory.size()));
    for (const auto& g : inventory) {
        w.I32(g->id);
        w.I32(g->amount);
    }
    // Only the town's name is stored, not the position or the walk under way.
    w.String(townName);
    // A member of a local is not moved implicitly on return; without std::move the buffer would be
    // copied.
    return std::move(w.data);
}

int WFPlayer::LoadBytes(const uint8_t* data, size_t size) {
    BByteReader r(data, size);
    // Everything is read into locals first, so a failure at any field leaves the company
    // unchanged.
    int32_t newGold, newUnpaid, newTotal, newStress, newFame, count;
    int32_t newSoldiers[kClasses][kGrades];
    if (!r.I32(newGold) || !r.I32(newUnpaid, -kMaxUnpaidMonths, kMaxUnpaidMonths)) return 0;
    // 48 counts of up to INT32_MAX overflow 32 bits, so they are summed in 64 and checked
    // afterwards.
    int64_t sum = 0;
    for (auto& row : newSoldiers)
        for (int32_t& v : row) {
            if (!r.I32(v, 0, INT32_MAX)) return 0;
            sum += v;
        }
    if (sum > INT32_MAX || !r.I32(newTotal) || !r.I32(newStress, 0, 100) || !r.I32(newFame, 0, INT32_MAX)) return 0;
    // An entry takes 8 bytes, so the count is checked against the bytes left before memory is
    // reserved: 80 bytes allow at most 10 entries.
    if (!r.I32(count) || count < 0 || static_cast<size_t>(count) > r.left() / 8) return 0;
    std::vector<std::pair<int32_t, int32_t>> entries(static_cast<size_t>(count));
    for (auto& [id, pieces] : entries)
        if (!r.I32(id) || !r.I32(pieces, 0, INT32_MAX)) return 0;
    std::string newTown;
    if (!r.String(newTown)) return 0;

    gold = newGold;
    unpaidMonths = newUnpaid;
    std::copy(&newSoldiers[0][0], &newSoldiers[0][0] + kClasses * kGrades, &soldiers[0][0]);
    // Kept in step with the soldiers whatever the file says.
    totalSoldiers = static_cast<int32_t>(sum);
    stress = newStress;
    fame = newFame;
    inventory.clear();
    // Going through AddPieces restores the order, merges repeated ids and drops unknown ones, so
    // the item database has to be filled before loading.
    for (const auto& [id, pieces] : entries) AddPieces(id, pieces);
    // Position and placeState are not touched here; placing the company is up to the caller.
    townName = newTown;
    return 1;
}

int WFPlayer::Save(const std::string& path) const {
    const std::vector<uint8_t> bytes = SaveBytes();
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}

int WFPlayer::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadBytes(bytes.data(), bytes.size());
}
