/*
 * Keeps one mercenary's state and works out the numbers derived from it. Equipment is stored as
 * item numbers, and each item sum looks them up afresh in g_ItemDB, so nothing has to be updated
 * when a slot changes. The leader bonuses combine those sums with level and the rule tables, which
 * must be loaded first. A temple stay runs from StayAtTemple through IsStayOver to
 * ReturnFromTemple.
 */
#include "data/BMemberItem.h"

#include <algorithm>
#include <climits>

#include "data/BItemDB.h"
#include "data/DataHooks.h"
#include "data/RuleTables.h"

namespace {

const char* const kHeroPrefixes[] = {"레이반", "세르지오", "아네스", "프랭크", "프랜크", "로슈"};

// Values come from files, so arithmetic on them is done wide and brought back into range.
int ClampInt(__int128 v) { return static_cast<int>(std::clamp<__int128>(v, INT_MIN, INT_MAX)); }

// The member pointer picks which item field to add. Slot numbers start at 1 and 0 is an empty
// slot, hence id - 1. Six 32-bit values fit the 64-bit sum, which is clamped only at the end.
int SumItems(const int32_t (&slots)[BMemberItem::kItemSlots], int32_t BItemObj::*field) {
    long long sum = 0;
    for (int32_t id : slots)
        if (const BItemObj* item = id > 0 ? g_ItemDB.GetAt(id - 1) : nullptr) sum += item->*field;
    return ClampInt(sum);
}

}  // namespace

void BMemberItem::Reset() {
    name.clear();
    secondName.clear();
    remark.clear();
    job = ap = dp = dx = intel = loyalty = hireCost = face = fameToAppear = fameToHire = 0;
    std::fill(std::begin(leadFlags), std::end(leadFlags), 0);
    level = exp = valueA = valueB = hired = extra = training = townIndex = 0;
    std::fill(std::begin(items), std::end(items), 0);
    // Formation slots use -1 where item slots use 0.
    std::fill(std::begin(formation), std::end(formation), -1);
}

int BMemberItem::Set(const std::string& memberName, int memberJob, int memberAp, int memberDp, int memberDx,
                     int memberInt, int memberLoyalty, int memberHireCost, int memberFace) {
    // Clears first, so what the parameters don't cover, such as level, items and the fame limits,
    // starts from its default.
    Reset();
    name = memberName;
    job = memberJob;
    ap = memberAp;
    dp = memberDp;
    dx = memberDx;
    intel = memberInt;
    loyalty = memberLoyalty;
    hireCost = memberHireCost;
    face = memberFace;
    return 1;
}

int BMemberItem::IsCommon() const {
    for (const char* prefix : kHeroPrefixes)
        if (name.starts_with(prefix)) return 0;
    return 1;
}

// Level is worked out again from total experience: with LEVEL_UP at 100, 250 gives level 2 and
// 5000 gives 20, not 50. The hook runs once per call, even for a rise of several levels, and sees
// the new level.
void BMemberItem::AddExp(int n) {
    const int old = level;
    exp = ClampInt(static_cast<__int128>(exp) + n);
    // Without a level length in the rules experience earns no levels.
    if (LEVEL_UP >= 1) level = std::min(exp / LEVEL_UP, kMaxLevel);
    if (level > old && hired == 1) DataSkillUp(*this);
}

void BMemberItem::StayAtTemple(const std::string& townName) {
    training = 1;
    townIndex = DataTownIndex(townName);
    DataToday(trainingStart);
}

void BMemberItem::ReturnFromTemple() {
    training = 0;
    // 98 becomes 100, not 102. The length of the stay is not tested here; that is for IsStayOver.
    intel = std::min(ClampInt(static_cast<__int128>(intel) + 4), 100);
}

int BMemberItem::IsStayOver() const {
    BDate end = trainingStart;
    end.AddDays(REQ_INT_FOR_INC[1]);
    BDate today;
    DataToday(today);
    // The comparison is strict: a ten-day stay begun on the 1st ends on the 11th and counts as
    // over from the 12th.
    return end.Compare(today) < 0 ? 1 : 0;
}

int BMemberItem::EffValue(int sum, int value) const {
    // A product of three such values can outgrow 64 bits. Example: sum 12, level 5, parameter 10,
    // value 80 and weight 50 give a bonus of 40, then (12 + 40 + 80 - 60) * 50 / 100 = 36. Low
    // values give negative results.
    const __int128 bonus = static_cast<__int128>(level) * LEVEL_UP_PARAMETER * value / 100;
    return ClampInt((sum + bonus + value - 60) * MEMBER_WEIGHT / 100);
}

int BMemberItem::GetEffAP() const { return EffValue(SumItemAttack(), ap); }
int BMemberItem::GetEffDP() const { return EffValue(SumItemDefence(), dp); }
int BMemberItem::GetEffDX() const { return EffValue(SumItemAgility(), dx); }
int BMemberItem::GetItemKnowledge() const {
    return ClampInt(static_cast<__int128>(SumItemKnowledge()) * MEMBER_WEIGHT / 100);
}

int BMemberItem::SumItemAttack() const { return SumItems(items, &BItemObj::attack); }
int BMemberItem::SumItemDefence() const { return SumItems(items, &BItemObj::defence); }
int BMemberItem::SumItemAgility() const { return SumItems(items, &BItemObj::agility); }
int BMemberItem::SumItemKnowledge() const { return SumItems(items, &BItemObj::knowledge); }
int BMemberItem::SumItemMagicDefence() const { return SumItems(items, &BItemObj::magicDefence); }
int BMemberItem::SumItemTrapDefence() const { return SumItems(items, &BItemObj::trapDefence); }
int BMemberItem::SumItemHP() const { return SumItems(items, &BItemObj::hp); }
int BMemberItem::SumItemLongRange() const { return SumItems(items, &BItemObj::longRange); }
int BMemberItem::SumItemMovement() const { return SumItems(items, &BItemObj::movement); }

int BMemberItem::CanLead(int soldierClass) const {
    if (soldierClass >= 0 && soldierClass < kLeadFlags && leadFlags[soldierClass]) return 1;
    // Lead items 33 to 36 open classes 7, 6, 8 and 9.
    static const int kLeadItemClass[4] = {7, 6, 8, 9};
    // Item 34 has index 1 and so opens class 6.
    for (int32_t id : items)
        if (id >= 33 && id <= 36 && kLeadItemClass[id - 33] == soldierClass) return 1;
    return 0;
}

int BMemberItem::HasFlyingItem() const {
    return std::find(std::begin(items), std::end(items), BItemObj::kFlyingItem) != std::end(items) ? 1 : 0;
}
