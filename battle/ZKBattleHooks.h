// What squads and sides need from the parts of the battle around them: whose turn it is, the
// shown ranges, who stands on a cell, and the battle-map projectiles and effects. Unset hooks
// ask the battle manager and the sides manager; arrows and shells land at once until the
// projectiles set their hooks, and no map effect shows.
#pragma once

#include "engine/BCanvas.h"

class ZKParty;
class ZKSide;

struct ZKBattleHooks {
    ZKSide* (*currentSide)() = nullptr;
    int (*showMoveRange)() = nullptr;
    ZKParty* (*partyAt)(BPoint cell) = nullptr;
    void (*launchArrow)(BPoint from, BPoint to, ZKParty* shooter, ZKParty* target, int row, int column, int damage) = nullptr;
    void (*launchShell)(BPoint from, BPoint to, ZKParty* shooter, ZKParty* target) = nullptr;
    // Map effects at a world position: kinds 5 dust, 6 castle cloud, 7 fire, 8 item glow.
    void (*startEffect)(int effectKind, BPoint at, int itemId) = nullptr;
    // The close-combat scenes, built above the battle: scene 0 set up for one round of the
    // acting squad on the target (control 1 the player, 2 the computer; rows as three rows of
    // three slots), a scene stepped, presses passed to it. Without them a round is over at once.
    int (*setUpMeleeScene)(ZKParty* acting, ZKParty* target, int control, const int rows[9], int exchange) = nullptr;
    void (*stepMeleeScene)(int index) = nullptr;
    void (*meleeLButtonDown)(int index, BPoint p) = nullptr;
    void (*meleeRButtonDown)(int index) = nullptr;
};

extern ZKBattleHooks g_BattleHooks;

// The hooks with their defaults.
ZKSide* BattleCurrentSide();
int BattleShowsMoveRange();
ZKParty* BattlePartyAt(BPoint cell);
void BattleLaunchArrow(BPoint from, BPoint to, ZKParty* shooter, ZKParty* target, int row, int column, int damage);
void BattleLaunchShell(BPoint from, BPoint to, ZKParty* shooter, ZKParty* target);
void BattleStartEffect(int effectKind, BPoint at, int itemId = 0);
int BattleSetUpMeleeScene(ZKParty* acting, ZKParty* target, int control, const int rows[9], int exchange);
void BattleStepMeleeScene(int index);
void BattleMeleeLButtonDown(int index, BPoint p);
void BattleMeleeRButtonDown(int index);

// A soldier hit by a projectile: below 1 hit point it dies; when that ends its squad, the
// shooter's leader gains 9 for a castle, 2 for a cart, and 1 in every case.
void ResolveProjectileHit(ZKParty* shooter, ZKParty& target, int slot);

// Sound numbers of the battle map.
constexpr int kVolleySound = 9;
constexpr int kBombardSound = 28;
constexpr int kTrapHitSound = 4;
constexpr int kItemSound = 7;
// The player's orders: a squad selected, a command menu opened, the melee and charge under way,
// the squad turning and the way it faces picked, a trap laid.
constexpr int kSelectSound = 3;
constexpr int kMenuSound = 20;
constexpr int kMeleeSound = 6;
constexpr int kChargeSound = 21;
constexpr int kFacingSound = 8;
constexpr int kFacingClickSound = 18;
constexpr int kTrapLaidSound = 22;
