/*
 * Holds one soldier of a squad and works out its fighting values from the class and grade tables.
 * SetSoldier sets the class and grade but drops the leader and squad, so Bind has to follow it to
 * attach them and fill the hit points. The Calc methods start afresh from the tables, the leader
 * and the squad's cell at each call, and both store and return the result.
 */
#include "battle/ZKMember.h"

#include <algorithm>

#include "battle/ZKBattleField.h"
#include "battle/ZKParty.h"
#include "data/BMemberItem.h"
#include "data/RuleTables.h"
#include "world/WFPlayer.h"

const char* const g_soldierClassNames[kSoldierClasses] = {
    "전사(Fighter)",   "기마병(Knight)",   "창병(Spear man)",     "철퇴병(Mice man)", "궁수(Archer)",   "포병(Cannon)",
    "그리폰(Grippon)", "드래곤(Dragon)",   "사이클롭스(Cyclopse)", "고렘(Gorem)",     "적-늑대(Wolf)",  "적-엘프(Elf)",
    "적-뱀족(Snake)",  "도둑(Thief)",      "수도승(Monk)",        "마법사(Wizard)"};

const char g_soldierClassLetters[13] = {'F', 'K', 'S', 'M', 'A', 'C', 'G', 'D', 'Y', 'R', 'W', 'E', 'N'};

int ZKMember::SetSoldier(int cls, int soldierGrade) {
    soldierClass = cls;
    grade = soldierGrade;
    leader = nullptr;
    squad = nullptr;
    poisoned = 0;
    return 1;
}

void ZKMember::Clear() {
    soldierClass = kEmptyClass;
    grade = -1;
    leader = nullptr;
    squad = nullptr;
    present = 0;
}

void ZKMember::Bind(BMemberItem* squadLeader, ZKParty* owner) {
    if (IsAlive()) {
        leader = squadLeader;
        squad = owner;
        present = 1;
        // Binding again restores full hit points, whatever was left.
        hp = GetMaxHp();
    } else {
        leader = nullptr;
        squad = nullptr;
        present = 0;
    }
}

// An empty place yields 0 instead of indexing the table.
int ZKMember::ClassValue(const int* table) const { return IsOccupiedClass(soldierClass) ? table[soldierClass] : 0; }

// An unset grade gives 0 percent, which leaves only the leader's share in the sums below.
int ZKMember::GradePercent() const { return grade >= 0 && grade < 3 ? LEVEL[grade] : 0; }

int ZKMember::GetMaxHp() {
    maxHp = ClassValue(MAX_HP);
    return maxHp;
}

// Reaching 0 does not empty the place; Kill does that.
void ZKMember::SetHp(int n) { hp = std::clamp(n, 0, std::max(0, GetMaxHp())); }

void ZKMember::AddHp(int n) { SetHp(hp + n); }

void ZKMember::SetPoisoned() {
    if (soldierClass != 9) poisoned = 1;
}

void ZKMember::Kill() {
    soldierClass = kEmptyClass;
    present = 0;
    // Comes last, so the squad counts with this place already empty.
    if (squad) squad->Recount();
}

int ZKMember::CalcAttack() {
    // Multiplying first keeps the fraction: 15 at 50 percent gives 7, while 50 / 100 alone would
    // be 0.
    attack = ClassValue(AP) * GradePercent() / 100 + (leader ? leader->GetEffAP() : 0);
    return attack;
}

int ZKMember::CalcDefence() {
    defence = ClassValue(DP) * GradePercent() / 100 + (leader ? 2 * leader->GetEffDP() : 0);
    if (squad) {
        const BPoint cell = squad->GetCell();
        // Added after the percentage, so the grade does not scale the terrain bonus.
        if (BattleField().HasFlag80(cell.x, cell.y)) defence += WOOD_ATTR[2];
    }
    return defence;
}

int ZKMember::CalcDexterity() {
    dexterity = ClassValue(DX) * GradePercent() / 100 + (leader ? leader->GetEffDX() : 0);
    if (leader && leader->hired == 1) {
        // A stress of 40 costs 5 points, down to 0 at the lowest.
        dexterity -= g_Player.stress / 8;
        if (dexterity < 0) dexterity = 0;
    }
    return dexterity;
}

int ZKMember::GetAttackRange() const { return ClassValue(AT_RANGE); }

int ZKMember::GetMoveCost(int moveKind) const {
    if (moveKind < 0 || moveKind >= 5) return 0;
    return ClassValue(MV_RANGE[moveKind]);
}
