// How much one soldier hurts another and whether a blow is countered: the same numbers for the
// close-combat scene, the projectiles on the battle map and the computer's planning, so one
// soldier class fares the same against another everywhere. The functions here work on plain
// values (classes, attack, defence, dexterity); the soldier and squad forms sit beside them.
#pragma once

#include <cstdint>

namespace combat {

// The attacker's class factor against a defender's class: 0 for most ground classes against
// a griffon or a dragon, bonuses for spearmen on knights, archers and elves on flyers,
// artillery on golems; 1.0 otherwise.
double ClassFactor(int attackerClass, int defenderClass);

// Draws two random factors of 0.90 to 1.09 (attack first, then defence) and answers the
// attack after its factors less the defence after its factor, truncated, or 0 when the
// defence is as large.
int32_t Damage(int attackerClass, int attack, int defenderClass, int defence);

// 1 when the first soldier's blow is countered (or lands, as the caller reads it), by the
// ratio of the second's dexterity to the first's; one random draw.
int PowerRatio(int firstDexterity, int secondDexterity);

// The HIT_CANNON value a shell takes from a soldier of the class, in a squad that does or
// does not hold a live golem.
int CannonHit(int soldierClass, bool squadHasGolem);

}  // namespace combat
