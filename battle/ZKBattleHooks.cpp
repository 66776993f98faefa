/*
 * Sends each request from squads and sides to its hook when one is set, and otherwise to a default
 * that finishes at once. The default arrow and shell take hit points off first and then call
 * ResolveProjectileHit, which handles death and experience.
 */
#include "battle/ZKBattleHooks.h"

#include "battle/ZKFormulas.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "data/BMemberItem.h"

// Constant-initialised, so it is ready before any global object is built.
ZKBattleHooks g_BattleHooks;

ZKSide* BattleCurrentSide() {
    if (g_BattleHooks.currentSide) return g_BattleHooks.currentSide();
    const ZKGameMng& m = g_GameMng;
    // An index outside the list of names means that no side has the turn, so callers must expect
    // null.
    if (m.sideIndex < 0 || m.sideIndex >= static_cast<int>(m.sideNames.size())) return nullptr;
    return g_ObjectMng.FindSide(m.sideNames[static_cast<size_t>(m.sideIndex)]);
}

int BattleShowsMoveRange() { return g_BattleHooks.showMoveRange ? g_BattleHooks.showMoveRange() : g_GameMng.showMoveRange; }

ZKParty* BattlePartyAt(BPoint cell) {
    if (g_BattleHooks.partyAt) return g_BattleHooks.partyAt(cell);
    return g_ObjectMng.PartyAt(cell);
}

void BattleLaunchArrow(BPoint from, BPoint to, ZKParty* shooter, ZKParty* target, int row, int column, int damage) {
    if (g_BattleHooks.launchArrow) {
        g_BattleHooks.launchArrow(from, to, shooter, target, row, column, damage);
        return;
    }
    if (!target) return;
    ZKMember& m = target->MemberAt(row, column);
    if (!m.IsLive()) return;
    m.AddHp(-damage);
    // Slots count along rows of three: row 2, column 1 is slot 7.
    ResolveProjectileHit(shooter, *target, row * 3 + column);
}

void BattleLaunchShell(BPoint from, BPoint to, ZKParty* shooter, ZKParty* target) {
    if (g_BattleHooks.launchShell) {
        g_BattleHooks.launchShell(from, to, shooter, target);
        return;
    }
    if (!target) return;
    // A shell strikes every live soldier, each for a value of its own, and deaths are settled one
    // at a time, so only the death that ends the squad can bring experience.
    for (int i = 0; i < 9; ++i) {
        ZKMember& m = target->Member(i);
        if (!m.IsLive()) continue;
        m.AddHp(-GetCannonHitValue(*target, m));
        ResolveProjectileHit(shooter, *target, i);
    }
}

void BattleStartEffect(int effectKind, BPoint at, int itemId) {
    if (g_BattleHooks.startEffect) g_BattleHooks.startEffect(effectKind, at, itemId);
}

int BattleSetUpMeleeScene(ZKParty* acting, ZKParty* target, int control, const int rows[9], int exchange) {
    return g_BattleHooks.setUpMeleeScene ? g_BattleHooks.setUpMeleeScene(acting, target, control, rows, exchange) : 0;
}

void BattleStepMeleeScene(int index) {
    if (g_BattleHooks.stepMeleeScene) g_BattleHooks.stepMeleeScene(index);
    else g_GameMng.EndMeleeScene();
}

void BattleMeleeLButtonDown(int index, BPoint p) {
    if (g_BattleHooks.meleeLButtonDown) g_BattleHooks.meleeLButtonDown(index, p);
}

void BattleMeleeRButtonDown(int index) {
    if (g_BattleHooks.meleeRButtonDown) g_BattleHooks.meleeRButtonDown(index);
}

void ResolveProjectileHit(ZKParty* shooter, ZKParty& target, int slot) {
    ZKMember& m = target.Member(slot);
    if (!m.IsLive() || m.GetHp() >= 1) return;
    // Read before Kill, which may end the squad: experience is due only when this death turns it
    // from active to inactive. The soldier dies even when there is no shooter or leader to reward.
    const bool wasActive = target.active != 0;
    m.Kill();
    if (!wasActive || target.active || !shooter || !shooter->leader) return;
    if (target.kind == ZKParty::kCastle) shooter->leader->AddExp(9);
    if (target.kind == ZKParty::kCart) shooter->leader->AddExp(2);
    // Added on top of the amounts above: a castle brings 10 in all, a cart 3, any other squad 1.
    shooter->leader->AddExp(1);
}
