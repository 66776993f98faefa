// The round's phase machine: the artillery volley, each row's blows by soldier class keyed to
// the attackers' animation frames, dodges, counter-attacks and magic.
#include <algorithm>

#include "battle/ZKFormulas.h"
#include "battle/ZKMember.h"
#include "melee/BBattleActor.h"
#include "melee/EffectLaunchers.h"
#include "melee/MeleeActors.h"
#include "melee/WEffect.h"
#include "melee/ZKMeleeMng.h"

namespace {

// Animation frame on which a blow lands, indexed by soldier class, for an attacker on side A and
// then side B. Callers test for equality, so a hit needs a step that finds the actor on exactly
// that frame.
constexpr int kHitA[12] = {14, 26, 19, 24, 30, 21, 32, 38, 16, 18, -1, -1};
constexpr int kHitB[12] = {17, 31, 14, 22, 37, 19, 38, 48, 16, 20, 16, 23};
// Earlier frames at which flyers standing before the real target get out of the way. Class 0 on
// side A clears them at frame 9 and lands its blow at 14.
constexpr int kEarlyA[12] = {9, 14, 14, 9, 8, 10, 26, 26, 8, 14, -1, -1};
constexpr int kEarlyB[12] = {9, 19, 9, 7, 16, 8, 32, 35, 10, 17, 9, 8};
// Same layout for counter-attacks. A few entries differ from the tables above, such as class 5 on
// side A with 17 instead of 21.
constexpr int kCounterHitA[12] = {14, 26, 19, 24, 29, 17, 32, 38, 16, 18, -1, -1};
constexpr int kCounterHitB[12] = {17, 31, 14, 22, 36, 15, 38, 48, 18, 20, 16, 21};

// A class outside 0 to 11 gives -1, the value the side A tables also hold for classes 10 and 11.
int FrameOf(const int* a, const int* b, int side, int k) {
    if (k < 0 || k > 11) return -1;
    return side == 0 ? a[k] : b[k];
}

bool NeverGuards(int k) { return k == 10 || k == 5; }

// The columns a mace blow of column c covers.
bool MaceCovers(int c, int j) { return c == 1 || (c == 0 && j <= 1) || (c == 2 && j >= 1); }

}  // namespace

bool ZKMeleeMng::IsGroundAlive(int side, int slot) const {
    return LivingAt(side, slot) && !IsFlyerClass(ClassAt(side, slot));
}

// Row 0 is the nearest one. A result of 3 means the column has no ground soldier, so it must not
// be used as a row.
int ZKMeleeMng::FirstGroundRow(int side, int column) const {
    for (int r = 0; r < 3; ++r)
        if (IsGroundAlive(side, r * 3 + column)) return r;
    return 3;
}

int ZKMeleeMng::CountGround(int side, int column) const {
    int n = 0;
    for (int r = 0; r < 3; ++r) n += IsGroundAlive(side, r * 3 + column) ? 1 : 0;
    return n;
}

int ZKMeleeMng::SetActingSlots(int a, int b, int c) {
    actingSlots[0] = a, actingSlots[1] = b, actingSlots[2] = c;
    return 1;
}

int ZKMeleeMng::SetTargetSlots(int a, int b, int c) {
    targetSlots[0] = a, targetSlots[1] = b, targetSlots[2] = c;
    return 1;
}

// Counter-attacks are deliberately not counted: they are waited for separately, through
// AnyCounterAttack in phases 13 to 19.
int ZKMeleeMng::IsBusy() {
    if (EffectListCount() != 0 || ImpactListCount() != 0) return 1;
    for (BBattleActor** arr : {g_actorsA, g_actorsB})
        for (int i = 0; i < 9; ++i)
            if (arr[i] && arr[i]->Living() && arr[i]->action == BBattleActor::kAttack) return 1;
    return 0;
}

int ZKMeleeMng::AnyCounterAttack() {
    for (BBattleActor** arr : {g_actorsA, g_actorsB})
        for (int i = 0; i < 9; ++i)
            if (arr[i] && arr[i]->Living() && arr[i]->action == BBattleActor::kCounter) return 1;
    return 0;
}

void ZKMeleeMng::ClearAdvance() {
    for (BBattleActor** arr : {g_actorsA, g_actorsB})
        for (int i = 0; i < 9; ++i)
            if (arr[i]) arr[i]->hovering = arr[i]->advanced = 0;
}

// The target remembers the attacker's member rather than the actor. Nothing is linked unless both
// are alive.
void ZKMeleeMng::LinkStriker(int attackerSlot, int targetSlot) {
    BBattleActor* a = Acting(attackerSlot);
    BBattleActor* t = Target(targetSlot);
    if (a && t && a->Living() && t->Living()) t->striker = a->member;
}

void ZKMeleeMng::LinkCounterStriker(int targetSlot, int actingSlot) {
    BBattleActor* a = Acting(actingSlot);
    BBattleActor* t = Target(targetSlot);
    if (a && t && a->Living() && t->Living()) a->striker = t->member;
}

// Runs on every step of phases 0 and 1, so the scroll list follows the items in hand and
// pierceStop is clear before a new row strikes.
void ZKMeleeMng::CommonReset() {
    BuildScrollList();
    cpuMagic = 0;
    ClearAdvance();
    for (int& p : pierceStop) p = 0;
}

void ZKMeleeMng::StartCast(int index, int side) {
    switch (index) {
        case 1: LaunchDragon(side); break;
        case 2: LaunchThunder(side); break;
        case 3: LaunchPoison(side); break;
        case 4: LaunchDeath(side); break;
        case 5: LaunchIce(side); break;
        case 6: LaunchSkeleton(side); break;
        case 7: LaunchRock(side); break;
        default: break;
    }
}

// Phases 100 to 109 are the opening volley and 0 and 1 choose the row and target. Phases 2 to 9
// are the row's blows, with 13 to 19 as pauses for counters between them. Phases 1000 and 2000 are
// menu and scroll choice, and 3000 and 3050 run a spell. EndTest follows on every step, whatever
// the phase.
void ZKMeleeMng::StepPhase() {
    if (phase >= 100 && phase <= 119) {
        RunPhase();
        ResolveArtillery();
    } else if (phase == 0) {
        CommonReset();
        ChooseActingRow();
    } else if (phase == 1) {
        CommonReset();
        ChooseTarget();
    } else if (phase == 1000) {
        MenuPhase();
    } else if (phase == 2000) {
        const int r = ChooseScroll();
        actingMarkersSeeded = 0;
        // Zero means the scroll choice is settled and targeting follows; any other result returns
        // to the menu.
        if (r == 0) {
            DecideAutoTargetB();
            phase = 1;
        } else {
            phase = 1000;
        }
    } else if (phase == 3000) {
        // Magic uses up the turn of the whole row, not of one soldier.
        for (int c = 0; c < 3; ++c) acted[actingRow][c] = 1;
        fadeLevel = 0;
        phase = 3050;
    } else if (phase == 3050) {
        // Step caps the level after this call and lowers it again once the phase has left 3050.
        ++fadeLevel;
        if (EffectListCount() == 0 && ImpactListCount() == 0) phase = 0;
    } else if (phase >= 2 && phase <= 9) {
        targetMarkerOff = 1;
        targetMarkersSeeded = 0;
        // A running counter holds RunPhase back, so no new blow starts and the phase stands still.
        // Hit frames are still resolved if a living ground attacker of the row is no longer
        // attacking.
        if (!AnyCounterAttack()) {
            RunPhase();
            ResolveHits();
        } else {
            bool groundIdle = false;
            for (int c = 0; c < 3; ++c) {
                BBattleActor* a = Acting(actingSlots[c]);
                if (a && a->Living() && !IsFlyerClass(a->SoldierClass()) && a->action != BBattleActor::kAttack)
                    groundIdle = true;
            }
            if (groundIdle) ResolveHits();
            CheckCounters();
        }
    } else if (phase >= 13 && phase <= 19) {
        if (!AnyCounterAttack()) EndCounterWait();
    }
    EndTest();
}

// Starts actions and moves the phase on, while the Resolve methods apply what those actions do.
// g_phaseFresh is 1 until an action has started; after that the phase only waits for IsBusy to
// clear.
void ZKMeleeMng::RunPhase() {
    const int A = ActingSide() + 1;  // the SetAction table of the acting side
    if (phase == 109) {
        for (BBattleActor** arr : {g_actorsA, g_actorsB})
            for (int i = 0; i < 9; ++i)
                if (arr[i] && arr[i]->Living()) arr[i]->advanced = 0;
        phase = 0;
        g_phaseFresh = 1;
        return;
    }
    if (phase == 9) {
        for (BBattleActor** arr : {g_actorsA, g_actorsB})
            for (int i = 0; i < 9; ++i)
                if (arr[i] && arr[i]->Living()) arr[i]->advanced = arr[i]->hovering = 0;
        phase = 0;
        g_phaseFresh = 1;
        return;
    }
    const bool volley = phase >= 100 && phase <= 108;
    if (!volley && !(phase >= 2 && phase <= 8)) return;
    if (!g_phaseFresh) {
        if (IsBusy()) return;
        g_phaseFresh = 1;
        // A volley phase moves straight to the next slot. A blow goes through its counter pause
        // instead: 2 becomes 13, and EndCounterWait takes off 10 to reach 3.
        phase = volley ? phase + 1 : phase + 11;
        return;
    }
    if (volley) {
        // One phase per acting slot, 100 for slot 0 up to 108 for slot 8, so the guns fire one
        // after another. A slot without living artillery costs one step and no wait.
        const int k = phase - 100;
        BBattleActor* a = Acting(k);
        if (!a || !a->Living()) {
            acted[k / 3][k % 3] = 1;
        } else if (a->SoldierClass() == kClassArtillery) {
            a->SetAction(A, BBattleActor::kAttack);
            acted[k / 3][k % 3] = 1;
            g_phaseFresh = 0;
            return;
        }
        ++phase;
        return;
    }
    const int T = TargetSide();
    if (phase == 2) {
        for (int c = 0; c < 3; ++c) {
            BBattleActor* a = Acting(actingSlots[c]);
            if (!a || !a->Living()) continue;
            const int k = a->SoldierClass();
            frontTarget[c] = groundTarget[c] = -1;
            // Counting down leaves the nearest row in both fields. With a flyer in slot 1 and a
            // foot soldier in slot 4, column 1 gets frontTarget 1 and groundTarget 4.
            for (int r = 2; r >= 0; --r) {
                if (LivingAt(T, r * 3 + c)) frontTarget[c] = r * 3 + c;
                if (IsGroundAlive(T, r * 3 + c)) groundTarget[c] = r * 3 + c;
            }
            if (groundTarget[c] >= 0) {
                BBattleActor* g = Target(groundTarget[c]);
                // These classes get no guard or counter roll here. Classes 2 and 3 roll when their
                // blow arrives, in ResolveSpear and ResolveMace.
                if (k == 2 || k == 3 || k == 4 || k == 6 || k == 7 || k == 11) {
                    g->mayCounter = g->guard = 0;
                } else {
                    // Guarding and countering are two separate rolls, so a soldier may do both,
                    // one or neither. Class 10 never guards but may still counter.
                    g->guard = RollPowerRatio(*a->member, *g->member);
                    if (g->SoldierClass() == 10) g->guard = 0;
                    g->mayCounter = RollPowerRatio(*a->member, *g->member);
                }
            }
            // Class 3 waits for phases 3 to 5. Class 6 waits for phases 6 to 8 and is marked
            // advanced meanwhile.
            if (k == 3 || k == 5) continue;
            if (k == 6) {
                a->advanced = 1;
                continue;
            }
            bool attacks = false;
            if (k == 7) attacks = frontTarget[c] >= 0;
            else if (k == 4) attacks = LivingAt(T, targetRow * 3 + c);
            else attacks = groundTarget[c] >= 0;
            a->SetAction(A, attacks ? BBattleActor::kAttack : BBattleActor::kIdle);
            acted[actingRow][c] = 1;
            g_phaseFresh = 0;
        }
        // Still fresh means no soldier was given an action, so there is nothing to wait for and
        // the counter pause is skipped.
        if (g_phaseFresh) phase = 3;
        return;
    }
    if (phase >= 3 && phase <= 5) {
        const int c = phase - 3;
        BBattleActor* a = Acting(actingSlots[c]);
        if (!a || !a->Living() || a->SoldierClass() != 3) {
            ++phase;
            return;
        }
        // Drops the counter rolls left from phase 2, so that CheckCounters answers only this mace
        // blow. ResolveMace rolls afresh for the soldier in the middle of the swing.
        for (int i = 0; i < 9; ++i)
            if (BBattleActor* t = Target(i)) t->mayCounter = 0;
        for (int j = 0; j < 3; ++j) {
            BBattleActor* o = Acting(actingSlots[j]);
            if (o && o->SoldierClass() != 6) o->advanced = 0;
        }
        auto rowHolds = [&](int r) {
            for (int j = 0; j < 3; ++j)
                if (MaceCovers(c, j) && IsGroundAlive(T, r * 3 + j)) return true;
            return false;
        };
        // Moves the blow back past rows where its reach holds no ground soldier. For column 0 with
        // only slot 7 standing, rows 0 and 1 fail on columns 0 and 1, so the depth goes from 0 to
        // 1 to 2.
        if (g_columnAdvance[c] == 0 && !rowHolds(0)) g_columnAdvance[c] = 1;
        if (g_columnAdvance[c] == 1 && !rowHolds(1)) g_columnAdvance[c] = 2;
        const bool any = rowHolds(0) || rowHolds(1) || rowHolds(2);
        a->SetAction(A, any ? BBattleActor::kAttack : BBattleActor::kIdle);
        acted[actingRow][c] = 1;
        g_phaseFresh = 0;
        return;
    }
    if (phase >= 6 && phase <= 8) {
        const int c = phase - 6;
        for (int i = 0; i < 9; ++i) {
            BBattleActor* o = Acting(i);
            if (o && o->Living() && o->SoldierClass() != 6) o->advanced = 0;
        }
        BBattleActor* a = Acting(actingSlots[c]);
        if (!a || !a->Living() || a->SoldierClass() != 6) {
            ++phase;
            return;
        }
        const int t0 = targetRow * 3;
        // With the target row already empty the soldier only hovers. The phase moves on at once
        // and g_phaseFresh stays 1, so no wait follows.
        if (!LivingAt(T, t0) && !LivingAt(T, t0 + 1) && !LivingAt(T, t0 + 2)) {
            a->hovering = 1;
            a->SetAction(A, BBattleActor::kMove);
            acted[actingRow][c] = 1;
            ++phase;
            return;
        }
        a->SetAction(A, BBattleActor::kAttack);
        acted[actingRow][c] = 1;
        g_phaseFresh = 0;
    }
}

void ZKMeleeMng::EndCounterWait() {
    for (int c = 0; c < 3; ++c) {
        BBattleActor* a = Acting(actingSlots[c]);
        // Phases 17 to 19 follow the class 6 strikes of columns 0 to 2, so only the soldier that
        // has just struck returns to idle.
        if (phase == 17 + c && a && a->Living() && a->advanced) {
            a->SetAction(ActingSide() + 1, BBattleActor::kIdle);
            a->advanced = 0;
        }
    }
    phase -= 10;
}

// Called on every step from 100 to 119 and acts only when a gunner reaches its hit frame. Flyers
// move aside unhurt, while every living ground soldier is hit and given counter state 0.
void ZKMeleeMng::ResolveArtillery() {
    const int S = ActingSide(), T = TargetSide();
    for (int i = 0; i < 9; ++i) {
        BBattleActor* a = Acting(i);
        if (!a || !a->Living() || a->SoldierClass() != kClassArtillery) continue;
        if (a->GetFrame() == FrameOf(kHitA, kHitB, S, kClassArtillery)) {
            for (int j = 0; j < 9; ++j) {
                BBattleActor* t = Target(j);
                if (t && t->Living() && IsFlyerClass(t->SoldierClass())) {
                    t->SetAction(T + 1, BBattleActor::kMove);
                    t->advanced = 1;
                }
            }
            LaunchBomb(T);
            for (int j = 0; j < 9; ++j) {
                BBattleActor* t = Target(j);
                if (!t || !t->Living() || IsFlyerClass(t->SoldierClass())) continue;
                t->SetAction(T + 1, BBattleActor::kHit);
                LinkStriker(i, j);
                t->SetCounter(0);
            }
        }
        // Marks every living gunner from the first step on. The volley is not cut short, because
        // RunPhase does not consult acted when it picks who fires.
        acted[i / 3][i % 3] = 1;
    }
}

// Walks back through a column from slot s and returns the last living soldier reached. Flyers
// dodge and are passed, and the first ground soldier ends the walk. With flyers in 1 and 4 and a
// foot soldier in 7, starting at 1 moves both flyers and returns 7.
int ZKMeleeMng::ScareFlyers(int /*k*/, int s) {
    const int T = TargetSide();
    int last = -1;
    for (int slot = s; slot <= 8; slot += 3) {
        BBattleActor* t = Target(slot);
        const bool living = t && t->Living();
        if (!living) {
            // Empty slots are skipped until someone is found; after that a gap ends the walk.
            if (last >= 0) break;
            continue;
        }
        const bool flyer = IsFlyerClass(t->SoldierClass());
        // The starting soldier moves even when it is not a flyer, which is how a guarding soldier
        // dodges the blow.
        if (slot == s || flyer) t->SetAction(T + 1, BBattleActor::kMove);
        last = slot;
        if (flyer) {
            t->advanced = 1;
            continue;
        }
        break;
    }
    return last >= 0 ? last : s;
}

// For classes 2 and 3, x is the slot to hit and the striker comes from spearColumn or maceColumn.
// For the others x is the attacker's column. The result is stored in targetSlots, where
// CheckCounters looks for the soldier striking back.
int ZKMeleeMng::HitTarget(int k, int x) {
    const int T = TargetSide();
    auto hit = [&](int slot, int strikerSlot, int counterState) {
        BBattleActor* t = Target(slot);
        if (!t || !t->Living()) return;
        t->SetAction(T + 1, BBattleActor::kHit);
        LinkStriker(strikerSlot, slot);
        t->SetCounter(counterState);
    };
    switch (k) {
        case 0: case 1: case 8: case 9: case 10:
            // Class 10 strikes only when side A is the target, which matches its missing frame in
            // kHitA.
            if (k == 10 && T != 0) return x;
            for (int r = 0; r < 3; ++r) {
                const int slot = r * 3 + x;
                if (IsGroundAlive(T, slot)) {
                    hit(slot, actingSlots[x], 1);
                    return slot;
                }
            }
            return x;
        case 2: hit(x, actingSlots[spearColumn], 1); return x;
        case 3: hit(x, actingSlots[maceColumn], 1); return x;
        case 4: case 11: {
            // The depth in g_columnAdvance picks the row, and one outside 0 to 2 hits nobody.
            // targetSlots is handed back unchanged, and the victim gets counter state 0 instead of
            // 1.
            const int d = g_columnAdvance[x];
            if (d >= 0 && d <= 2) hit(d * 3 + x, actingSlots[x], 0);
            return targetSlots[x];
        }
        case 5:
            for (int j = 0; j < 9; ++j) hit(j, actingSlots[x], 0);
            return targetSlots[x];
        case 6:
            // Only the striker and the counter state are set for the chosen row; no hit action is
            // started here.
            for (int j = 0; j < 3; ++j) {
                const int slot = targetRow * 3 + j;
                if (BBattleActor* t = Target(slot); t && t->Living()) {
                    LinkStriker(actingSlots[x], slot);
                    t->SetCounter(0);
                }
            }
            return targetSlots[x];
        case 7:
            for (int r = 0; r < 3; ++r)
                if (BBattleActor* t = Target(r * 3 + x); t && t->Living()) t->SetCounter(0);
            return targetSlots[x];
        default: return x;
    }
}

// Compares each attacker's current frame with the tables and applies what is due. It must run on
// every step of the attack, since a frame passed without a call is lost.
void ZKMeleeMng::ResolveHits() {
    const int S = ActingSide(), T = TargetSide();
    for (int c = 0; c < 3; ++c) {
        BBattleActor* a = Acting(actingSlots[c]);
        if (!a || !a->Living()) continue;
        const int k = a->SoldierClass(), f = a->GetFrame();
        if (k == 3) {
            ResolveMace(c, f);
            continue;
        }
        if (k == 2) {
            ResolveSpear(c, f);
            continue;
        }
        const int g = groundTarget[c], t = frontTarget[c];
        // Applies only to a flyer standing in front of the ground target. The classes listed here
        // strike in other ways and never clear a path first.
        auto flyerStep = [&] {
            if (t >= 0 && t != g && IsFlyerClass(ClassAt(T, t)) && k != 4 && k != 5 && k != 6 && k != 7 && k != 11 &&
                f == FrameOf(kEarlyA, kEarlyB, S, k))
                targetSlots[c] = ScareFlyers(k, t);
        };
        // When the column has no ground target g is -1, and Target turns that into null.
        BBattleActor* gs = Target(g);
        // A guarded blow shows the defence effect in place of HitTarget, so no hit action or
        // striker is set.
        if (gs && gs->Living() && gs->guard && gs->SoldierClass() != 5 && k != 4 && k != 6 && k != 7 && k != 11) {
            flyerStep();
            if (f == FrameOf(kHitA, kHitB, S, k)) {
                targetSlots[c] = ScareFlyers(k, g);
                LaunchDefense(g, gs->depth + 1, T);
            }
            continue;
        }
        if (k == 6) {
            for (int j = 0; j < 3; ++j)
                if (BBattleActor* r = Target(targetRow * 3 + j)) r->advanced = r->hoverLatch = 0;
            // Launch frames per column: the middle one comes first (31 on side A), then column 0
            // (34) and column 2 (37). Each is launched whether or not its slot is occupied.
            const int pillar[2][3] = {{34, 31, 37}, {41, 38, 44}};
            for (int j = 0; j < 3; ++j)
                if (f == pillar[S][j]) LaunchLight(targetRow * 3 + j, melee::DepthOf(T, targetRow * 3 + j) + 1, T);
        }
        if (k == 7 && f == (S == 0 ? 38 : 48)) LaunchFlameShot(actingSlots[c], a->depth + 1, S);
        const int d = g_columnAdvance[c];
        if (d >= 0 && d <= 2) {
            // The arrow leaves three frames before the hit, 27 against 30 on side A and 34 against
            // 37 on side B. Class 11 keeps the same lead with 20 against 23.
            if (k == 4 && f == (S == 0 ? 27 : 34)) LaunchArrow(0, d * 3 + c, 1, T);
            if (k == 11 && S == 1 && f == 20) LaunchArrow(1, d * 3 + c, 1, T);
        }
        flyerStep();
        if (f == FrameOf(kHitA, kHitB, S, k)) targetSlots[c] = HitTarget(k, c);
    }
}

// A spear can hit two soldiers in a line, the second two frames after the first. It uses its own
// frames rather than kHitA and kHitB, and each victim gets its own guard roll.
void ZKMeleeMng::ResolveSpear(int c, int f) {
    const int S = ActingSide(), T = TargetSide();
    BBattleActor* a = Acting(actingSlots[c]);
    const int g = groundTarget[c], t = frontTarget[c];
    if (t >= 0 && t != g && IsFlyerClass(ClassAt(T, t)) && f == FrameOf(kEarlyA, kEarlyB, S, 2))
        targetSlots[c] = ScareFlyers(2, t);
    spearColumn = c;
    // The depth row sets the first victim: depth 1 in column 2 means slot 5, with slot 8 behind
    // it.
    const int d = g_columnAdvance[c];
    if (d < 0 || d > 2) return;
    const int s = d * 3 + c;
    if (f == (S == 0 ? 18 : 13)) {
        BBattleActor* v = Target(s);
        if (!v || !v->Living()) return;
        if (RollPowerRatio(*a->member, *v->member) && !NeverGuards(v->SoldierClass())) {
            targetSlots[c] = ScareFlyers(2, s);
            LaunchDefense(s, v->depth + 1, T);
            // A guard or a golem stops the spear, so the second frame finds the flag set and
            // leaves the row behind alone.
            pierceStop[c] = 1;
        } else {
            targetSlots[c] = HitTarget(2, s);
            if (v->SoldierClass() == kClassGolem) pierceStop[c] = 1;
        }
        // Rolled after the blow, guarded or not, and only for the first victim.
        v->mayCounter = RollPowerRatio(*a->member, *v->member);
    }
    // At depth 2 there is no row behind. If the first slot was empty the flag is still 0 and the
    // thrust goes on.
    if (f == (S == 0 ? 20 : 15) && pierceStop[c] == 0 && d < 2) {
        const int s2 = s + 3;
        BBattleActor* v = Target(s2);
        if (!v || !v->Living()) return;
        if (IsFlyerClass(v->SoldierClass())) {
            ScareFlyers(2, s2);
        } else if (RollPowerRatio(*a->member, *v->member) && !NeverGuards(v->SoldierClass())) {
            ScareFlyers(2, s2);
            LaunchDefense(s2, v->depth + 1, T);
        } else {
            HitTarget(2, s2);
        }
    }
}

void ZKMeleeMng::ResolveMace(int c, int f) {
    const int S = ActingSide(), T = TargetSide();
    BBattleActor* a = Acting(actingSlots[c]);
    const int g = groundTarget[c], t = frontTarget[c];
    if (t >= 0 && t != g && IsFlyerClass(ClassAt(T, t)) && f == FrameOf(kEarlyA, kEarlyB, S, 3))
        targetSlots[c] = ScareFlyers(3, t);
    maceColumn = c;
    int ground = 0;
    for (int j = 0; j < 3; ++j)
        if (MaceCovers(c, j)) ground += CountGround(T, j);
    // Flyers alone do not draw a mace blow, in line with the idle action RunPhase chooses for that
    // case.
    if (ground == 0) return;
    const int d = g_columnAdvance[c];
    if (d < 0 || d > 2) return;
    const int frames[3] = {S == 0 ? 23 : 21, S == 0 ? 24 : 22, S == 0 ? 25 : 23};
    for (int i = 0; i < 3; ++i) {
        if (f != frames[i]) continue;
        // The mace sweeps from column c + 1 down to c - 1, one column per frame. For c = 0 on side
        // A, column 1 is struck at frame 23 and column 0 at 24, and frame 25 falls outside the
        // formation.
        const int col = c + 1 - i;
        if (col < 0 || col > 2) continue;
        const int slot = d * 3 + col;
        BBattleActor* v = Target(slot);
        if (!v || !v->Living()) continue;
        int result;
        bool ground2 = false;
        if (IsFlyerClass(v->SoldierClass())) {
            result = ScareFlyers(3, slot);
        } else if (RollPowerRatio(*a->member, *v->member) && !NeverGuards(v->SoldierClass())) {
            result = ScareFlyers(3, slot);
            LaunchDefense(slot, v->depth + 1, T);
            ground2 = true;
        } else {
            result = HitTarget(3, slot);
            ground2 = true;
        }
        // Only the middle victim becomes the recorded target and may roll a counter, so one swing
        // brings at most one answer.
        if (col == c) {
            targetSlots[c] = result;
            if (ground2) v->mayCounter = RollPowerRatio(*a->member, *v->member);
        }
    }
}

// Rebuilds the advanced flags from nothing on each step of a counter. An attacker is set forward
// if a living target in its column may counter, or if it is a living class 6 soldier.
void ZKMeleeMng::CheckCounters() {
    const int T = TargetSide();
    for (int c = 0; c < 3; ++c)
        if (BBattleActor* a = Acting(actingSlots[c])) a->advanced = 0;
    for (int j = 0; j < 9; ++j) {
        BBattleActor* t = Target(j);
        if (t && t->Living() && t->mayCounter)
            if (BBattleActor* a = Acting(actingSlots[j % 3])) a->advanced = 1;
    }
    for (int c = 0; c < 3; ++c) {
        BBattleActor* a = Acting(actingSlots[c]);
        if (a && a->Living() && a->SoldierClass() == 6) a->advanced = 1;
    }
    for (int c = 0; c < 3; ++c) {
        BBattleActor* t = Target(targetSlots[c]);
        // Only the soldier recorded in targetSlots can land a counter, on its own class's frame
        // for the target side.
        if (t && t->Living() && t->GetFrame() == FrameOf(kCounterHitA, kCounterHitB, T, t->SoldierClass()))
            CounterStrike(t->SoldierClass(), c);
    }
}

void ZKMeleeMng::CounterStrike(int /*k*/, int c) {
    BBattleActor* a = Acting(actingSlots[c]);
    if (!a || !a->Living()) return;
    a->SetAction(ActingSide() + 1, BBattleActor::kHit);
    LinkCounterStriker(targetSlots[c], actingSlots[c]);
    // State 0 is the value HitTarget gives to victims of arrows and artillery, while close blows
    // pass 1.
    a->SetCounter(0);
}
