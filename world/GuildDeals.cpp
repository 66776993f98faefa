/*
 * Builds the guild's lists, prices the marked entries and carries out the deals. A list function
 * picks the entries, the screen sets their chosen counts, and a deal function turns those counts
 * into changes of the company and clears them. The hiring lists point into the town's own entries,
 * so marks and amounts are written straight to the town, while the dismissal lists are built new
 * from the company's state. Both hiring deals take the total before they touch a mark and pay at
 * the end.
 */
#include "world/GuildDeals.h"

#include <algorithm>
#include <climits>

#include "data/BJobDBItem.h"
#include "data/BMemberList.h"
#include "data/RuleTables.h"
#include "world/WFPlayer.h"
#include "world/WFTownItem.h"

namespace guild {

namespace {

const char* const kClassNames[kClasses] = {"전사",       "기마병", "창병", "철퇴병", "궁수", "포병",
                                           "그리폰",     "드래곤", "사이클롭스", "고렘", "늑대", "엘프",
                                           "뱀족",       "도둑",   "수도승", "마법사"};

bool ValidClass(int c, int level) { return c >= 0 && c < kClasses && level >= 0 && level < kLevels; }

// The entry's own pointer goes first, then the roster by name; the result can still be null, which
// callers have to test.
BMemberItem* MemberOf(const BGoods& entry) {
    return entry.member ? entry.member : g_MemberList.Find(entry.name);
}

std::unique_ptr<BGoods> SoldierEntry(int c, int level, int amount) {
    auto g = std::make_unique<BGoods>();
    g->soldierClass = c;
    g->soldierGrade = level;
    g->amount = amount;
    g->name = SoldierEntryName(c, level);
    return g;
}

}  // namespace

const char* ClassName(int soldierClass) {
    return soldierClass >= 0 && soldierClass < kClasses ? kClassNames[soldierClass] : "";
}

std::string SoldierEntryName(int soldierClass, int level) {
    std::string name = ClassName(soldierClass);
    // "%4s": padded on the left to four bytes; every class name is already that long.
    if (name.size() < 4) name.insert(0, 4 - name.size(), ' ');
    return name + "-" + std::to_string(level + 1);
}

int SoldierPrice(int soldierClass, int level) {
    // The table runs class by class with three levels each: class 2, level 1 reads element 7.
    return ValidClass(soldierClass, level) ? SOLDIER_PAY[soldierClass * kLevels + level] : 0;
}

int SoldierWage(int soldierClass, int level) {
    // The company pays its monthly wages for the classes trained in towns only.
    constexpr int kPaidClasses = 10;
    if (!ValidClass(soldierClass, level) || soldierClass >= kPaidClasses) return 0;
    // This table has one figure per class, and the level is added to it: level 2 costs 2 more than
    // level 0.
    return PAY_SOLDIER[soldierClass] + level;
}

std::vector<BGoods*> MembersForHire(const WFTownItem& town) {
    std::vector<BGoods*> out;
    for (const auto& g : town.lists[WFTownItem::kMembers]) {
        const BMemberItem* m = MemberOf(*g);
        // Fame equal to the demand is enough to appear. Entries passed over here keep their old
        // amount and mark.
        if (!m || m->hired == 1 || m->fameToAppear > g_Player.fame) continue;
        g->amount = 1;
        g->chosen = 0;
        out.push_back(g.get());
    }
    return out;
}

BGoodsList MembersToDismiss() {
    BGoodsList out;
    // The roster is walked until the first null, so n counts heroes and trainees too although they
    // get no entry.
    for (int n = 0; BMemberItem* m = g_Player.GetHired(n); ++n) {
        if (!m->IsCommon() || m->training) continue;
        auto g = std::make_unique<BGoods>();
        g->member = m;
        g->name = m->name;
        g->amount = 1;
        out.push_back(std::move(g));
    }
    return out;
}

std::vector<BGoods*> SoldiersForHire(const WFTownItem& town) {
    std::vector<BGoods*> out;
    for (const auto& g : town.lists[WFTownItem::kSoldiers]) {
        if (g->amount <= 0) continue;
        // The name is rewritten in the town's own entry, which the returned pointer shares.
        g->name = SoldierEntryName(g->soldierClass, g->soldierGrade);
        g->chosen = 0;
        out.push_back(g.get());
    }
    return out;
}

BGoodsList SoldiersToDismiss() {
    BGoodsList out;
    for (int c = 0; c < kClasses; ++c)
        for (int level = 0; level < kLevels; ++level)
            if (const int n = g_Player.GetSoldiers(c, level); n > 0) out.push_back(SoldierEntry(c, level, n));
    return out;
}

std::vector<BGoods*> CommissionsOffered(const WFTownItem& town) {
    std::vector<BGoods*> out;
    for (const auto& g : town.lists[WFTownItem::kCommissions]) {
        const BJobDBItem* c = g->contract;
        if (!c || c->accepted || c->completed || c->battleResult > 0 || c->fameToAppear > g_Player.fame) continue;
        g->amount = 1;
        g->chosen = 0;
        out.push_back(g.get());
    }
    return out;
}

// Each count is widened to 64 bits before the multiplication: 100000 at a price of 30000 makes
// 3000000000, more than 32 bits hold. An entry whose mercenary can't be found adds nothing.
int64_t MembersTotal(const std::vector<BGoods*>& entries) {
    int64_t total = 0;
    for (const BGoods* g : entries)
        if (const BMemberItem* m = MemberOf(*g)) total += int64_t{g->chosen} * m->hireCost;
    return total;
}

int64_t SoldiersTotal(const std::vector<BGoods*>& entries) {
    int64_t total = 0;
    for (const BGoods* g : entries) total += int64_t{g->chosen} * SoldierPrice(g->soldierClass, g->soldierGrade);
    return total;
}

// This is a second threshold apart from fameToAppear: a mercenary can be listed and still refuse.
// HireMembers doesn't test it, so the caller has to ask here first.
bool RefusesToSign(const BGoods& entry) {
    const BMemberItem* m = MemberOf(entry);
    return m && m->fameToHire > g_Player.fame;
}

namespace {

void PayGold(int64_t total) {
    // The subtraction is done in 64 bits and clamped, so an extreme total ends at the limit of the
    // gold field and doesn't wrap round.
    g_Player.gold = static_cast<int32_t>(std::clamp<int64_t>(int64_t{g_Player.gold} - total, INT32_MIN, INT32_MAX));
}

}  // namespace

int HireMembers(const std::vector<BGoods*>& entries) {
    // Taken before the loop, which sets the marks back to 0; a total taken afterwards would be 0.
    // A total equal to the gold passes.
    const int64_t total = MembersTotal(entries);
    if (total > g_Player.gold) return 0;
    for (BGoods* g : entries) {
        for (int k = 0; k < g->chosen; ++k) g_Player.HireMember(g->name);
        g->amount -= g->chosen;
        g->chosen = 0;
    }
    PayGold(total);
    return 1;
}

void DismissMembers(const std::vector<BGoods*>& entries) {
    for (BGoods* g : entries) {
        if (g->chosen > 0) g_Player.DismissMember(g->name);
        g->chosen = 0;
    }
}

// All or nothing, as with mercenaries: when the gold falls short, neither the company, the town
// nor any mark changes. A null town is skipped and the company still gets its soldiers.
int HireSoldiers(const std::vector<BGoods*>& entries, WFTownItem* town) {
    const int64_t total = SoldiersTotal(entries);
    if (total > g_Player.gold) return 0;
    for (BGoods* g : entries) {
        g_Player.AddSoldiers(g->soldierClass, g->soldierGrade, g->chosen);
        if (town) town->TakeSoldiers(g->soldierClass, g->soldierGrade, g->chosen);
        g->amount -= g->chosen;
        g->chosen = 0;
    }
    PayGold(total);
    return 1;
}

void DismissSoldiers(const std::vector<BGoods*>& entries) {
    for (BGoods* g : entries) {
        g_Player.RemoveSoldiers(g->soldierClass, g->soldierGrade, g->chosen);
        g->chosen = 0;
    }
}

const char* RefusalLine(int n) {
    static const char* const kLines[] = {
        "미안하지만 자네들처럼 약한 용병단에선 일하고 싶지 않아.",
        "애송이들과 어울리느니 더 놀겠어.",
        "좀 더 실력을 키워보라고. 자네들처럼 명셩이 없는 팀엔 아무도 안갈껄? 나도 내 실력이 아깝다고.",
        "아, 난 참여하고 싶은 용병단이 따로 있어. 미안하네.",
        "자네들은 첨 들어보는 용병단인데? 음..다른 나라에서 활동하기라도 했었나? 어쨌건 난 자네들과 일하고 싶지 않어.",
    };
    return kLines[((n % 5) + 5) % 5];
}

}  // namespace guild
