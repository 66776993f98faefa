// One of the nine soldier slots of a squad: which soldier class and grade stands there, its hit
// points and poison, and its attack, defence and dexterity from the rules and the squad
// leader's bonuses. Outside a battle only class and grade matter.
#pragma once

#include <cstdint>

class BMemberItem;
class ZKParty;

constexpr int kSoldierClasses = 16;  // 0 to 12 soldiers, 13 to 15 mercenary jobs
constexpr int kEmptyClass = -1;

// The sixteen class names ("전사(Fighter)" ...), shared with the mercenary jobs.
extern const char* const g_soldierClassNames[kSoldierClasses];
// Letters of the editors' soldier list, classes 0 to 12.
extern const char g_soldierClassLetters[13];

inline bool IsOccupiedClass(int soldierClass) { return soldierClass >= 0 && soldierClass < kSoldierClasses; }
inline bool IsShooterClass(int soldierClass) { return soldierClass == 4 || soldierClass == 11; }
inline bool IsFlyerClass(int soldierClass) { return soldierClass == 6 || soldierClass == 7; }

class ZKMember {
public:
    // Class and grade; leader and squad references and poison cleared. Always 1.
    int SetSoldier(int soldierClass, int soldierGrade);
    void Clear();
    void CopyFrom(const ZKMember& other) { *this = other; }
    // An occupied slot takes part in the battle at full hit points; an empty one does not.
    void Bind(BMemberItem* squadLeader, ZKParty* owner);

    int IsAlive() const { return IsOccupiedClass(soldierClass) ? 1 : 0; }
    // Takes part in counting, moving and fighting.
    bool IsLive() const { return IsOccupiedClass(soldierClass) && present; }

    int GetMaxHp();
    int GetHp() const { return hp; }
    void SetHp(int n);
    void AddHp(int n);
    void SetPoisoned();
    void CurePoison() { poisoned = 0; }
    // Empties the slot and lets the squad recount, which may end the squad.
    void Kill();

    int CalcAttack();
    int CalcDefence();
    int CalcDexterity();
    int GetAttackRange() const;
    int GetMoveCost(int moveKind) const;

    int32_t present = 0;
    BMemberItem* leader = nullptr;
    ZKParty* squad = nullptr;
    int32_t soldierClass = kEmptyClass;
    int32_t grade = -1;
    int32_t maxHp = 0;
    int32_t hp = 0;
    int32_t attack = 0;
    int32_t defence = 0;
    int32_t dexterity = 0;
    int32_t poisoned = 0;

private:
    int GradePercent() const;
    int ClassValue(const int* table) const;
};
