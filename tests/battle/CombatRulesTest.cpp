// Damage between soldier classes, the countering roll and the shell values, as tables of cases
// with the generator seeded so each case knows its draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "battle/CombatRules.h"
#include "data/RuleTables.h"
#include "engine/GameRandom.h"

namespace {

// The two factors Damage will draw after GameSrand(seed).
struct Draws {
    double f1, f2;
};
Draws DrawsAfter(uint32_t seed) {
    GameSrand(seed);
    const int r1 = GameRand();
    const int r2 = GameRand();
    return {(r1 % 20 + 90) * 0.01, (r2 % 20 + 90) * 0.01};
}

}  // namespace

TEST(CombatRules, ClassFactors) {
    const struct {
        int attacker, defender;
        double factor;
    } cases[] = {
        {4, 7, 2.2},   // archer against a dragon
        {4, 6, 2.2},   {4, 1, 1.0},
        {0, 6, 0.0},   // a fighter never reaches a griffon
        {1, 7, 0.0},   {3, 6, 0.0},  {8, 7, 0.0}, {9, 6, 0.0}, {10, 6, 0.0}, {12, 7, 0.0},
        {0, 1, 1.0},   {9, 9, 1.0},
        {2, 1, 1.3},   // spearman against a knight
        {2, 6, 0.0},   // against a griffon the flyer rule comes first
        {2, 0, 1.0},
        {5, 9, 2.2},   {5, 7, 0.0},  {5, 0, 1.0},
        {6, 7, 0.8},   {7, 6, 0.8},  {7, 0, 1.0}, {6, 9, 1.0},
        {11, 6, 2.0},  {11, 3, 1.0},
        {13, 6, 1.0},  {14, 7, 1.0}, {15, 1, 1.0},  // mercenary jobs keep 1.0
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(combat::ClassFactor(c.attacker, c.defender), c.factor) << c.attacker << " on " << c.defender;
}

TEST(CombatRules, DamageIsAttackAfterFactorsLessDefence) {
    // The two factors each seed gives (the generator's first two draws) are written beside the
    // case, so the damage is known without the formula.
    const struct {
        int attackerClass, attack, defenderClass, defence;
        uint32_t seed;
        int damage;
    } cases[] = {
        {0, 40, 0, 10, 1, 26},     // 0.91, 0.97: 36.4 - 9.7
        {0, 40, 0, 10, 77, 30},    // 1.00, 0.96: 40 - 9.6
        {4, 30, 7, 20, 5, 48},     // 1.04, 1.03: an archer on a dragon, 30 x 1.04 x 2.2 - 20.6
        {2, 25, 1, 20, 9, 11},     // 0.98, 1.01: a spearman on a knight, 25 x 0.98 x 1.3 - 20.2
        {5, 50, 9, 60, 3, 44},     // 0.98, 1.06: artillery on a golem, 107.8 - 63.6
        {7, 80, 6, 30, 12, 39},    // 1.07, 0.98: a dragon on a griffon, 68.48 - 29.4
        {11, 20, 6, 5, 4, 35},     // 1.01, 0.95: an elf on a griffon, 40.4 - 4.75
        {0, 1000, 3, 0, 8, 940},   // 0.94, 1.00
        {3, 17, 0, 16, 21, 2},     // 0.97, 0.90: 16.49 - 14.4
        {0, 0, 0, 0, 2, 0},
    };
    for (const auto& c : cases) {
        GameSrand(c.seed);
        EXPECT_EQ(combat::Damage(c.attackerClass, c.attack, c.defenderClass, c.defence), c.damage)
            << c.attackerClass << " " << c.attack << " on " << c.defenderClass << " " << c.defence;
        // Two draws, whatever the classes.
        const uint32_t after = GameRandState();
        GameSrand(c.seed);
        GameRand();
        GameRand();
        EXPECT_EQ(after, GameRandState());
    }
}

TEST(CombatRules, DamageIsNeverNegative) {
    for (uint32_t seed = 0; seed < 200; ++seed) {
        GameSrand(seed);
        EXPECT_EQ(combat::Damage(0, 10, 0, 12), 0);  // defence of 12 at 0.90 still beats 10 at 1.09
        GameSrand(seed);
        EXPECT_GE(combat::Damage(0, 10, 0, 10), 0);
    }
    GameSrand(3);
    EXPECT_EQ(combat::Damage(0, 500, 6, 0), 0);  // fighter on griffon: nothing, however strong
}

TEST(CombatRules, DamageEqualAttackAndDefenceAfterFactorsIsZero) {
    // Find a seed whose two factors are equal: the same attack and defence then cancel out.
    for (uint32_t seed = 0; seed < 1000; ++seed) {
        const Draws d = DrawsAfter(seed);
        if (d.f1 != d.f2) continue;
        GameSrand(seed);
        EXPECT_EQ(combat::Damage(1, 50, 1, 50), 0);
        return;
    }
    FAIL() << "no seed with equal factors";
}

TEST(CombatRules, PowerRatioBands) {
    const struct {
        int first, second;
        int modulus;  // the band's draw: random % modulus
        int highestHit;
    } cases[] = {
        {20, 10, 40, 0},   // r 0.5
        {10, 10, 30, 0},   // r 1.0 is the 1-in-30 band
        {10, 14, 30, 0},   // r 1.4
        {10, 15, 25, 1},   // r 1.5
        {10, 37, 25, 3},   // r 3.7: random % 25 of 0 to 3
        {1, 50, 25, 10},   // r 50 counts as 10
        {0, 5, 25, 10},    // nothing to divide by, the second has some: endless
        {0, 0, 40, 0},     // both nothing: the first band
    };
    for (const auto& c : cases) {
        for (uint32_t seed = 0; seed < 60; ++seed) {
            GameSrand(seed);
            const int draw = GameRand() % c.modulus;
            GameSrand(seed);
            EXPECT_EQ(combat::PowerRatio(c.first, c.second), draw <= c.highestHit ? 1 : 0)
                << c.first << "/" << c.second << " seed " << seed;
        }
    }
}

TEST(CombatRules, CannonHitByClassAndGolem) {
    int saved[4];
    std::memcpy(saved, HIT_CANNON, sizeof saved);
    const int values[4] = {11, 22, 33, 44};
    std::memcpy(HIT_CANNON, values, sizeof values);
    const struct {
        int soldierClass;
        bool golem;
        int hit;
    } cases[] = {
        {6, false, 11}, {7, true, 11}, {9, true, 22}, {9, false, 22},
        {0, true, 33},  {4, true, 33}, {0, false, 44}, {5, false, 44},
    };
    for (const auto& c : cases) EXPECT_EQ(combat::CannonHit(c.soldierClass, c.golem), c.hit) << c.soldierClass;
    std::memcpy(HIT_CANNON, saved, sizeof saved);
}
