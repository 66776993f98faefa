/*
 * Applies the combat rules to soldiers and squads: soldiers give their values, the rules in combat
 * turn them into a result, and the squad sums go over the nine slots and skip soldiers who are not
 * live.
 */
#include "battle/ZKFormulas.h"

#include "battle/CombatRules.h"

#include "battle/ZKMember.h"
#include "battle/ZKParty.h"

int ComputeDamage(ZKMember& attacker, ZKMember& defender) {
    // The attack is worked out before the defence, as the random factors are drawn.
    const int attack = attacker.CalcAttack();
    const int defence = defender.CalcDefence();
    return combat::Damage(attacker.soldierClass, attack, defender.soldierClass, defence);
}

int RollPowerRatio(ZKMember& first, ZKMember& second) {
    // Separate locals fix the order of the two calls, which C++ leaves open for arguments.
    const int a = first.CalcDexterity();
    const int b = second.CalcDexterity();
    return combat::PowerRatio(a, b);
}

// Adds one blow for each pair of live shooter and live target: 3 shooters against 4 targets make
// 12 blows. Calling it draws random factors, so a repeat can differ.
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
        // In a castle any live soldier fires; in other squads only class 5 does. Flying targets
        // are left out below.
        if (!s.IsLive() || (a.kind != ZKParty::kCastle && s.soldierClass != 5)) continue;
        for (int j = 0; j < 9; ++j) {
            ZKMember& t = b.Member(j);
            if (t.IsLive() && !IsFlyerClass(t.soldierClass)) sum += ComputeDamage(s, t);
        }
    }
    return sum;
}

int GetCannonHitValue(const ZKParty& squad, const ZKMember& soldier) {
    return combat::CannonHit(soldier.soldierClass, squad.HasGolem() != 0);
}

// Also works through the attack calculation of each live soldier; a squad with none gives 0.
int SumPartyAttack(ZKParty& squad) {
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        if (squad.Member(i).IsLive()) sum += squad.Member(i).CalcAttack();
    return sum;
}
