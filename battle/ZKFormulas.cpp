#include "battle/ZKFormulas.h"

#include <algorithm>

#include "battle/ZKMember.h"
#include "battle/ZKParty.h"
#include "data/RuleTables.h"
#include "engine/GameRandom.h"

namespace {

double ClassFactor(int attacker, int defender) {
    const bool flyer = IsFlyerClass(defender);
    switch (attacker) {
        case 0: case 1: case 3: case 8: case 9: case 10: case 12: return flyer ? 0.0 : 1.0;
        case 2: return flyer ? 0.0 : defender == 1 ? 1.3 : 1.0;
        case 4: return flyer ? 2.2 : 1.0;
        case 5: return flyer ? 0.0 : defender == 9 ? 2.2 : 1.0;
        case 6: case 7: return flyer ? 0.8 : 1.0;
        case 11: return flyer ? 2.0 : 1.0;
        default: return 1.0;
    }
}

}  // namespace

int ComputeDamage(ZKMember& attacker, ZKMember& defender) {
    const double f1 = (GameRand() % 20 + 90) * 0.01;
    const double f2 = (GameRand() % 20 + 90) * 0.01;
    const double a = attacker.CalcAttack() * f1 * ClassFactor(attacker.soldierClass, defender.soldierClass);
    const double d = defender.CalcDefence() * f2;
    return d < a ? static_cast<int>(a - d) : 0;
}

int RollPowerRatio(ZKMember& first, ZKMember& second) {
    const int a = first.CalcDexterity();
    const int b = second.CalcDexterity();
    double r;
    if (a == 0)
        r = b > 0 ? 10.0 : 0.0;
    else
        r = static_cast<double>(b) / a;
    if (r < 1.0) return GameRand() % 40 == 0 ? 1 : 0;
    if (r < 1.5) return GameRand() % 30 == 0 ? 1 : 0;
    return GameRand() % 25 <= static_cast<int>(std::min(r, 10.0)) ? 1 : 0;
}

int SumShooterDamage(ZKParty& a, ZKParty& b) {
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        ZKMember& s = a.Member(i);
        if (!s.IsLive() || !IsShooterClass(s.soldierClass)) continue;
        for (int j = 0; j < 9; ++j)
            if (b.Member(j).IsLive()) sum += ComputeDamage(s, b.Member(j));
    }
    return sum;
}

int SumArtilleryDamage(ZKParty& a, ZKParty& b) {
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        ZKMember& s = a.Member(i);
        if (!s.IsLive() || (a.kind != ZKParty::kCastle && s.soldierClass != 5)) continue;
        for (int j = 0; j < 9; ++j) {
            ZKMember& t = b.Member(j);
            if (t.IsLive() && !IsFlyerClass(t.soldierClass)) sum += ComputeDamage(s, t);
        }
    }
    return sum;
}

int GetCannonHitValue(const ZKParty& squad, const ZKMember& soldier) {
    if (IsFlyerClass(soldier.soldierClass)) return HIT_CANNON[0];
    if (soldier.soldierClass == 9) return HIT_CANNON[1];
    if (squad.HasGolem()) return HIT_CANNON[2];
    return HIT_CANNON[3];
}

int SumPartyAttack(ZKParty& squad) {
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        if (squad.Member(i).IsLive()) sum += squad.Member(i).CalcAttack();
    return sum;
}
