// The combat rules in the forms of soldiers and squads.
#pragma once

class ZKMember;
class ZKParty;

// Damage of one blow, 0 or more; draws two random factors.
int ComputeDamage(ZKMember& attacker, ZKMember& defender);
// 1 or 0, by the dexterity of the two soldiers.
int RollPowerRatio(ZKMember& first, ZKMember& second);
int SumShooterDamage(ZKParty& a, ZKParty& b);
int SumArtilleryDamage(ZKParty& a, ZKParty& b);
// What a shell takes from this soldier of this squad.
int GetCannonHitValue(const ZKParty& squad, const ZKMember& soldier);
int SumPartyAttack(ZKParty& squad);
