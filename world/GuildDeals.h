// The mercenary guild's lists and deals, apart from the screen that shows them: which entries
// each list holds, what the marked entries cost, and what OK does with them. Hiring takes the
// town's entries; the dismissal lists make entries of their own, which their rows own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/BGoods.h"

class WFTownItem;

namespace guild {

constexpr int kClasses = 16;
constexpr int kLevels = 3;

// "전사" to "마법사" for classes 0 to 15; "" outside.
const char* ClassName(int soldierClass);
// "%4s-%d" with the class name and level + 1, as the soldier lists name their entries.
std::string SoldierEntryName(int soldierClass, int level);
// Hiring one soldier (SOLDIER_PAY) and his monthly pay as the company reckons it (PAY_SOLDIER
// plus the level, classes 0 to 9 only); 0 outside the tables.
int SoldierPrice(int soldierClass, int level);
int SoldierWage(int soldierClass, int level);

// The town's mercenaries that are not hired and that the company's fame lets appear.
std::vector<BGoods*> MembersForHire(const WFTownItem& town);
// The company's mercenaries in roster order that are neither heroes nor in training.
BGoodsList MembersToDismiss();
// The town's soldiers with some for hire, renamed "%4s-%d".
std::vector<BGoods*> SoldiersForHire(const WFTownItem& town);
// One entry per class and level the company has, class outer, level inner.
BGoodsList SoldiersToDismiss();
// The town's contracts that are open, unfought and within the company's fame.
std::vector<BGoods*> CommissionsOffered(const WFTownItem& town);

// Prices of everything marked.
int64_t MembersTotal(const std::vector<BGoods*>& entries);
int64_t SoldiersTotal(const std::vector<BGoods*>& entries);
// The company's fame is below what the marked mercenary asks before he signs.
bool RefusesToSign(const BGoods& entry);

// The deals of OK. Hiring does nothing (0) when the total exceeds the gold; marks are used up.
int HireMembers(const std::vector<BGoods*>& entries);
void DismissMembers(const std::vector<BGoods*>& entries);
int HireSoldiers(const std::vector<BGoods*>& entries, WFTownItem* town);
void DismissSoldiers(const std::vector<BGoods*>& entries);

// The line a mercenary speaks when he will not join, by the generator's value mod 5.
const char* RefusalLine(int n);

}  // namespace guild
