#include "battle/CombatRules.h"

#include <algorithm>
#include <limits>

#include "data/RuleTables.h"
#include "engine/GameRandom.h"

namespace combat {

namespace {

bool Flies(int soldierClass) { return soldierClass == 6 || soldierClass == 7; }

double RandomFactor() { return (GameRand() % 20 + 90) * 0.01; }

}  // namespace

double ClassFactor(int attackerClass, int defenderClass) {
    switch (attackerClass) {
        case 0: case 1: case 3: case 8: case 9: case 10: case 12:
            return Flies(defenderClass) ? 0.0 : 1.0;
        case 2:
            // The flyer rule comes first: a spearman cannot reach a griffon at all.
            if (Flies(defenderClass)) return 0.0;
            return defenderClass == 1 ? 1.3 : 1.0;
        case 4: return Flies(defenderClass) ? 2.2 : 1.0;
        case 5:
            if (Flies(defenderClass)) return 0.0;
            return defenderClass == 9 ? 2.2 : 1.0;
        case 6: case 7: return Flies(defenderClass) ? 0.8 : 1.0;
        case 11: return Flies(defenderClass) ? 2.0 : 1.0;
        default: return 1.0;
    }
}

int32_t Damage(int attackerClass, int attack, int defenderClass, int defence) {
    const double f1 = RandomFactor();
    const double f2 = RandomFactor();
    const double a = attack * f1 * ClassFactor(attackerClass, defenderClass);
    const double d = defence * f2;
    if (!(d < a)) return 0;
    // Attack values come from the rules file; a sum past the range of the result is cut.
    const double damage = a - d;
    if (damage >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(damage);
}

int PowerRatio(int firstDexterity, int secondDexterity) {
    double r = 0.0;
    if (firstDexterity == 0)
        r = secondDexterity > 0 ? 10.0 : 0.0;  // nothing to divide by: endless when the second has any
    else
        r = static_cast<double>(secondDexterity) / firstDexterity;
    if (r < 1.0) return GameRand() % 40 == 0 ? 1 : 0;
    if (r < 1.5) return GameRand() % 30 == 0 ? 1 : 0;
    return GameRand() % 25 <= static_cast<int>(std::min(r, 10.0)) ? 1 : 0;
}

int CannonHit(int soldierClass, bool squadHasGolem) {
    if (Flies(soldierClass)) return HIT_CANNON[0];
    if (soldierClass == 9) return HIT_CANNON[1];
    return squadHasGolem ? HIT_CANNON[2] : HIT_CANNON[3];
}

}  // namespace combat
