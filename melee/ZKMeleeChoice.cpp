// Who acts and whom he strikes: the rows under the mouse, the player's clicks and the command
// menu, the computer's row, target and scroll choices, the target marks that also fix where
// each attacker strikes, the cells that can no longer act, and the markers over the soldiers.
#include "battle/ZKMember.h"
#include "battle/ZKParty.h"
#include "engine/BSprite.h"
#include "engine/GameRandom.h"
#include "engine/GameWindow.h"
#include "engine/Utility.h"
#include "melee/BBattleActor.h"
#include "melee/EffectLaunchers.h"
#include "melee/EffectResources.h"
#include "melee/MeleeActors.h"
#include "melee/ZKMeleeMng.h"

// Calls counted before the program settles a row or a target; the sixth call decides and sets the
// counter back.
int g_rowDelay = 0, g_targetDelay = 0;

namespace {

constexpr int kWeight[12] = {20, 40, 30, 30, 60, 50, 60, 60, 40, 10, 20, 70};

int WeightOf(ZKMember* m) {
    if (!m || m->soldierClass < 0 || m->soldierClass > 11) return 0;
    const int w = kWeight[m->soldierClass];
    // At a third of full health or less a soldier weighs a fifth more, so 60 becomes 72. The third
    // is rounded down: with a maximum of 50 the limit is 16.
    return m->GetHp() <= m->GetMaxHp() / 3 ? w * 12 / 10 : w;
}

// Each row is the same slanted quad moved by a fixed step: 60 left and 30 down on side 0, 60 right
// and 30 up on side 1. The corner (170, 292) of row 0 is (50, 352) in row 2.
bool InRowArea(int side, int r, BPoint p) {
    BPoint c[4];
    if (side == 0) {
        c[0] = {170 - 60 * r, 292 + 30 * r}, c[1] = {337 - 60 * r, 375 + 30 * r};
        c[2] = {291 - 60 * r, 398 + 30 * r}, c[3] = {124 - 60 * r, 315 + 30 * r};
    } else {
        c[0] = {350 + 60 * r, 202 - 30 * r}, c[1] = {517 + 60 * r, 285 - 30 * r};
        c[2] = {471 + 60 * r, 308 - 30 * r}, c[3] = {304 + 60 * r, 225 - 30 * r};
    }
    return QuadWedgeTest(c[0], c[1], c[2], c[3], p) && QuadWedgeTest(c[1], c[2], c[3], c[0], p);
}

BPoint Cursor() {
    BPoint c{0, 0};
    GetGameCursorPos(c);
    return c;
}

}  // namespace

int ZKMeleeMng::RowAtA(int x, int y) {
    for (int r = 0; r < 3; ++r)
        if (InRowArea(0, r, {x, y}))
            for (int c = 0; c < 3; ++c)
                if (LivingAt(0, r * 3 + c)) return r;
    return 3;
}

// Besides finding the row it settles the target marker: shown over a row with a living soldier,
// hidden outside all areas, left as it was over a dead row. Calling it just to ask for a row
// therefore has a visible effect.
int ZKMeleeMng::RowAtB(int x, int y) {
    bool inAny = false;
    for (int r = 0; r < 3; ++r) {
        if (!InRowArea(1, r, {x, y})) continue;
        inAny = true;
        for (int c = 0; c < 3; ++c)
            if (LivingAt(1, r * 3 + c)) {
                targetMarkerOff = 0;
                return r;
            }
    }
    if (!inAny) targetMarkerOff = 1;
    return 3;
}

// Only classes 4 and 6, and 11 on side 1, give scores. Classes 4 and 11 search their own column
// and take a flyer there at once, ahead of any score; class 6 looks at the whole board. Without
// such a soldier the scores stay zero and row 0 is returned, and equal scores go to the lower row.
int ZKMeleeMng::ChooseTargetRow(int a) {
    const int S = ActingSide(), T = TargetSide();
    int score[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
        if (!LivingAt(S, a * 3 + c)) continue;
        const int k = ClassAt(S, a * 3 + c);
        if (k == 4 || (S == 1 && k == 11)) {
            for (int r = 0; r < 3; ++r) {
                if (!LivingAt(T, r * 3 + c)) continue;
                if (IsFlyerClass(ClassAt(T, r * 3 + c))) return r;
                score[r] = WeightOf(MemberOf(T, r * 3 + c));
            }
        } else if (k == 6) {
            for (int r = 0; r < 3; ++r)
                for (int j = 0; j < 3; ++j)
                    if (LivingAt(T, r * 3 + j)) score[r] = WeightOf(MemberOf(T, r * 3 + j));
        }
    }
    int best = 0;
    for (int r = 1; r < 3; ++r)
        if (score[r] > score[best]) best = r;
    return best;
}

int ZKMeleeMng::ChooseScroll() {
    if (orientation == 1 || g_usableScrolls.count == 0) return 0;
    int a = 0, g = 0, b = 0;
    for (int i = 0; i < 9; ++i) {
        if (LivingAt(0, i)) ++a, g += ClassAt(0, i) == kClassGolem ? 1 : 0;
        if (LivingAt(1, i)) ++b;
    }
    // The entry's id becomes 0 but count stays, so the other entries keep their places and the
    // searches below pass over this one. The magic is left in cpuMagic, item 23 giving 5, for
    // MenuPhase to cast.
    auto use = [&](int entry) {
        const int id = g_usableScrolls.ids[entry];
        cpuMagic = id - 18;
        if (actingSquad && actingSquad->itemCounts[static_cast<size_t>(id)] > 0) --actingSquad->itemCounts[static_cast<size_t>(id)];
        g_usableScrolls.ids[entry] = 0;
        return 1;
    };
    if (g >= 3)
        for (int e = 0; e < g_usableScrolls.count; ++e)
            if (g_usableScrolls.ids[e] == 23) return use(e);
    // Side 1 spends its first remaining scroll only when it is outnumbered and down to four or
    // fewer: four against six qualifies, five against six does not.
    if (b < 5 && b < a)
        for (int e = 0; e < g_usableScrolls.count; ++e)
            if (g_usableScrolls.ids[e] > 0) return use(e);
    return 0;
}

namespace {

// The mace rules that let the player pick the target, for the acting row on side `s` and the
// targets on side `t`.
template <class Scene>
void DecideAuto(Scene& m, int s, int t, int row) {
    // This only ever clears autoTarget, so it must have been set to 1 for the row beforehand. A
    // first ground row of 3 means that the column has no ground soldier.
    int fg[3], n[3];
    for (int j = 0; j < 3; ++j) fg[j] = m.FirstGroundRow(t, j), n[j] = m.CountGround(t, j);
    auto cls = [&](int c) {
        const int slot = row * 3 + c;
        BBattleActor* a = s == 0 ? g_actorsA[slot] : g_actorsB[slot];
        return a ? a->SoldierClass() : -1;
    };
    auto living = [&](int c) {
        const int slot = row * 3 + c;
        BBattleActor* a = s == 0 ? g_actorsA[slot] : g_actorsB[slot];
        return a && a->Living();
    };
    // An outer mace gets a choice when the middle column stands nearer than its own, as with first
    // rows 0 and 2. If its own column is empty and the middle holds a single ground soldier, there
    // is only one to strike and no choice is given.
    if (living(0) && cls(0) == 3 && fg[1] < fg[0] && !(fg[0] == 3 && n[1] <= 1)) m.autoTarget = 0;
    if (living(1) && cls(1) == 3) {
        if ((fg[2] < fg[1] || fg[0] < fg[1]) && !(fg[1] == 3 && n[0] <= 1 && n[2] <= 1)) m.autoTarget = 0;
        if (fg[0] != 3 && fg[1] == 3 && fg[2] != 3 && fg[2] != fg[0]) m.autoTarget = 0;
    }
    if (living(2) && cls(2) == 3 && fg[1] < fg[2] && !(fg[2] == 3 && n[1] <= 1)) m.autoTarget = 0;
    for (int c = 0; c < 3; ++c)
        if (cls(c) == 6 || cls(c) == 4) m.autoTarget = 0;
}

}  // namespace

void ZKMeleeMng::DecideAutoTargetA() {
    DecideAuto(*this, 0, 1, actingRow);
    int rowsAlive = 0;
    for (int r = 0; r < 3; ++r)
        if (LivingAt(1, r * 3) || LivingAt(1, r * 3 + 1) || LivingAt(1, r * 3 + 2)) ++rowsAlive;
    // With one living row left there is nothing to pick, so this overrules whatever the classes
    // asked for.
    if (rowsAlive == 1) autoTarget = 1;
}

void ZKMeleeMng::DecideAutoTargetB() { DecideAuto(*this, 1, 0, actingRow); }

// A golem in a nearer row of the column catches the shot: with targetRow 2 and a golem in row 0
// the answer is 0. If none does and the target cell has no living soldier, 10 stands for no
// strike.
int ZKMeleeMng::ArcherRow(int c) {
    const int T = TargetSide();
    for (int i = 0; i < targetRow && i < 3; ++i)
        if (LivingAt(T, i * 3 + c) && ClassAt(T, i * 3 + c) == kClassGolem) return i;
    return LivingAt(T, targetRow * 3 + c) ? targetRow : 10;
}

// Gives the row that class k in column c strikes, or 10 for none. Classes 4, 6 and 11 follow
// targetRow, class 5 gets no target, and the others but class 3 take the front ground soldier of
// their own column.
int ZKMeleeMng::StrikeRow(int k, int c) {
    const int T = TargetSide();
    const int tr = targetRow;
    int fg[3], n[3];
    for (int j = 0; j < 3; ++j) fg[j] = FirstGroundRow(T, j), n[j] = CountGround(T, j);
    auto groundAt = [&](int r, int col) { return IsGroundAlive(T, r * 3 + col); };
    switch (k) {
        case 4: case 11: return ArcherRow(c);
        case 5: return 10;
        case 6: return LivingAt(T, tr * 3 + c) ? tr : 10;
        case 3: break;
        default: return fg[c] == 3 ? 10 : fg[c];
    }
    // The chosen row holds only as far as the mace can reach: a ground soldier of its own column
    // at or before that row is struck first, then one beside it in that row. For column 0 with
    // first rows 2, 1, 3 and targetRow 1, the middle soldier makes the answer 1.
    if (autoTarget == 0) {
        if (c == 0 || c == 2) {
            if (fg[c] <= tr) return fg[c];
            if (groundAt(tr, 1)) return tr;
            if (fg[c] == 3) return fg[1];
            return std::min(fg[c], fg[1]);
        }
        if (fg[1] <= tr) return fg[1];
        if (groundAt(tr, 0) || groundAt(tr, 2)) return tr;
        if (fg[1] == 3) return std::min(fg[0], fg[2]);
        if (fg[0] == 3) return std::min(fg[1], fg[2]);
        if (fg[2] == 3) return fg[1] < fg[0] ? 3 : fg[0];
        return std::min(fg[0], fg[1]);
    }
    // With autoTarget set targetRow plays no part: the mace takes its own column first and turns
    // to another only when its own has no ground soldier.
    if (ActingSide() == 0) {
        if (c == 0) return fg[0] == 3 && n[1] == 1 ? fg[1] : fg[0];
        if (c == 2) return fg[2] == 3 && n[1] >= 1 ? fg[1] : fg[2];
        if (fg[1] != 3) return fg[1];
        return n[0] >= 1 || n[2] == 0 ? fg[0] : fg[2];
    }
    if (c == 0) return fg[0] == 3 && n[1] == 1 ? fg[1] : fg[0];
    if (c == 2) return fg[2] == 3 && n[1] == 1 ? fg[1] : fg[2];
    if (fg[1] != 3) return fg[1];
    if (n[0] == 1 || n[2] == 0) return fg[0];
    if (n[0] == 0 || n[2] == 1) return fg[2];
    return 3;
}

// Fills marks and, for each living soldier of the acting row, g_columnAdvance. Marks are only ever
// set here, so the caller clears them first; the column of a dead soldier keeps its old
// g_columnAdvance.
void ZKMeleeMng::MarkTargets() {
    const int S = ActingSide(), T = TargetSide();
    auto mark = [&](int r, int c, bool groundOnly) {
        // Rows off the board do come in: a column without ground soldiers gives 3, and class 2
        // asks for d + 1, which is 3 when d is 2. They are dropped here so that the cases need no
        // tests of their own.
        if (r < 0 || r > 2 || c < 0 || c > 2) return;
        const int slot = r * 3 + c;
        if (groundOnly ? IsGroundAlive(T, slot) : LivingAt(T, slot)) marks[slot] = 1;
    };
    for (int c = 0; c < 3; ++c) {
        const int slot = actingRow * 3 + c;
        if (!LivingAt(S, slot)) continue;
        const int k = ClassAt(S, slot);
        g_columnAdvance[c] = StrikeRow(k, c);
        const int d = FirstGroundRow(T, c);
        switch (k) {
            case 0: case 1: case 8: case 9: case 10: mark(d, c, true); break;
            case 2: mark(d, c, true), mark(d + 1, c, true); break;
            case 3:
                for (int j = 0; j < 3; ++j)
                    if (c == 1 || (c == 0 && j <= 1) || (c == 2 && j >= 1)) mark(g_columnAdvance[c], j, true);
                break;
            case 4: case 11: {
                const int r = ArcherRow(c);
                if (r != 10) mark(r, c, false);
                break;
            }
            case 6:
                for (int j = 0; j < 3; ++j) mark(targetRow, j, false);
                break;
            case 7:
                for (int r = 0; r < 3; ++r) {
                    if (!LivingAt(T, r * 3 + c)) continue;
                    marks[r * 3 + c] = 1;
                    // The golem itself is marked, the soldiers behind it are not.
                    if (ClassAt(T, r * 3 + c) == kClassGolem) break;
                }
                break;
            default: break;
        }
    }
}

void ZKMeleeMng::MarkUnactable() {
    // While scrolls are left, a row that cannot strike may still cast, so no cell is ruled out.
    if (orientation != 1 || g_usableScrolls.count != 0) return;
    for (int i = 0; i < 9; ++i) {
        const int r = i / 3, c = i % 3;
        if (!LivingAt(0, i)) {
            acted[r][c] = 1;
            continue;
        }
        const int k = ClassAt(0, i);
        const bool fighter = k == 0 || k == 1 || k == 2 || k == 3 || k == 8 || k == 9;
        if (fighter && StrikeRow(k, c) == 10) acted[r][c] = 1;
        if ((k == 4 || k == 7) && !LivingAt(1, c) && !LivingAt(1, c + 3) && !LivingAt(1, c + 6)) acted[r][c] = 1;
    }
}

void ZKMeleeMng::ChooseActingRow() {
    const BPoint p = Cursor();
    if (control == 1) {
        // Set again on every call, because the mace rules only clear it and a row looked at
        // earlier must not leave its answer behind.
        autoTarget = 1;
        const int r = orientation == 1 ? RowAtA(p.x, p.y) : RowAtB(p.x, p.y);
        if (r != 3) actingRow = r;
        return;
    }
    if (++g_rowDelay <= 5) return;
    for (int r = 0; r < 3; ++r)
        if (acted[r][0] == 0 || acted[r][1] == 0 || acted[r][2] == 0) {
            SetActingSlots(r * 3, r * 3 + 1, r * 3 + 2);
            actingRow = r;
            phase = 2000;
            g_rowDelay = 0;
            return;
        }
}

void ZKMeleeMng::MenuPhase() {
    const BPoint p = Cursor();
    const int r = orientation == 2 ? RowAtA(p.x, p.y) : RowAtB(p.x, p.y);
    if (r != 3) targetRow = r;
    if (orientation == 2) {
        if (cpuMagic > 0) {
            StartCast(cpuMagic, 1);
            phase = 3000;
        }
        return;
    }
    actingMarkersSeeded = 0;
    DecideAutoTargetA();
    if (!menu.closedDone) return;
    if (menu.magicChoice > 0) {
        StartCast(menu.magicChoice, 0);
        phase = 3000;
    } else if (menu.command == WCommandMenu::kAttack) {
        phase = 1;
    } else if (menu.command == WCommandMenu::kComputer) {
        // Phase 0 with control 2 leads into the timed branch of ChooseActingRow, which takes the
        // first row with a cell still to act, not necessarily the clicked one.
        phase = 0;
        SetActingSlots(actingRow * 3, actingRow * 3 + 1, actingRow * 3 + 2);
        control = 2;
    } else if (menu.command == WCommandMenu::kBack) {
        phase = 0;
    }
    // The closed menu's result is read once.
    menu.closedDone = 0;
    menu.command = 0;
    menu.magicChoice = 0;
}

void ZKMeleeMng::ChooseTarget() {
    const BPoint p = Cursor();
    // With a free target the cursor only moves targetRow, and the click in OnLButtonDown ends the
    // phase. Otherwise the program picks, for the player's row too, showing its row for five calls
    // and committing on the sixth.
    if (control == 1 && autoTarget == 0) {
        const int r = orientation == 1 ? RowAtB(p.x, p.y) : RowAtA(p.x, p.y);
        if (r != 3) targetRow = r;
        return;
    }
    if (++g_targetDelay < 6) {
        targetRow = ChooseTargetRow(actingRow);
        return;
    }
    const int r = ChooseTargetRow(actingRow);
    SetTargetSlots(r * 3, r * 3 + 1, r * 3 + 2);
    phase = 2;
    targetRow = r;
    g_targetDelay = 0;
}

void ZKMeleeMng::OnLButtonDown(int x, int y) {
    // The click that opens the menu arrives in phase 0 and is not stored, so it cannot press a
    // button that slides in under the cursor.
    if (phase == 1000) menu.SetClick();
    if (control != 1) return;
    if (phase == 0) {
        const int r = orientation == 1 ? RowAtA(x, y) : RowAtB(x, y);
        if (r >= 0 && r < 3 && (acted[r][0] == 0 || acted[r][1] == 0 || acted[r][2] == 0)) {
            // The clicked row is the one that acts, even when no frame has shown the cursor on
            // it yet: its cells are the ones marked as acted, its classes decide the targets.
            actingRow = r;
            autoTarget = 1;
            SetActingSlots(r * 3, r * 3 + 1, r * 3 + 2);
            phase = 1000;
            menu.Open();
        }
    } else if (phase == 1 || phase == 1000) {
        // A click on an enemy row while the menu is up counts as an attack on that row: it closes
        // an open panel and goes straight to phase 2.
        const int r = orientation == 1 ? RowAtB(x, y) : RowAtA(x, y);
        if (orientation != 1 || r < 0 || r > 2) return;
        if (menu.state == WCommandMenu::kOpen) menu.state = WCommandMenu::kClosing;
        SetTargetSlots(r * 3, r * 3 + 1, r * 3 + 2);
        targetRow = r;
        phase = 2;
    }
}

void ZKMeleeMng::OnRButtonDown() {
    if (phase == 1) phase = 0;
}

void ZKMeleeMng::DrawSoldierMarkers(int side) {
    if (side == ActingSide() && !actingMarkersSeeded) {
        // Random first frames keep the markers out of step with each other; the acting ones cycle
        // through 4 to 11, the target ones through 12 to 19.
        for (int& f : actingMarkerFrames) f = 4 + GameRand() % 8;
        actingMarkersSeeded = 1;
    }
    if (side == TargetSide() && !targetMarkersSeeded) {
        for (int& f : targetMarkerFrames) f = 12 + GameRand() % 8;
        targetMarkersSeeded = 1;
    }
    const int bx = side == 0 ? 149 : 337, by = side == 0 ? 195 : 105;
    if (phase == 0 && side == ActingSide()) {
        for (int c = 0; c < 3; ++c) {
            const int slot = actingRow * 3 + c;
            if (!LivingAt(side, slot) || acted[actingRow][c]) continue;
            int& f = actingMarkerFrames[slot];
            if (++f > 11) f = 4;
            const SlotOffset o = FormationOffset(side, slot);
            g_sprCheckBar.Draw(o.dx + bx, o.dy + by, f, 1);
        }
    }
    if ((phase == 1 || phase == 1000) && side == TargetSide()) {
        for (int& m : marks) m = 0;
        // Worked out anew at each painting, because targetRow may follow the cursor. The same call
        // refreshes g_columnAdvance, so skipping this painting would leave the attackers with old
        // strike rows.
        MarkTargets();
        for (int slot = 0; slot < 9; ++slot) {
            if (!marks[slot]) continue;
            int& f = targetMarkerFrames[slot];
            if (++f > 19) f = 12;
            const SlotOffset o = FormationOffset(side, slot);
            g_sprCheckBar.Draw(o.dx + bx, o.dy + by, f, 1);
        }
    }
}

void ZKMeleeMng::DrawRowMarker(int side) {
    const int bx = side == 0 ? 120 : 300, by = side == 0 ? 287 : 197;
    auto rowLiving = [&](int r) { return LivingAt(side, r * 3) || LivingAt(side, r * 3 + 1) || LivingAt(side, r * 3 + 2); };
    if (phase == 0 && side == ActingSide()) {
        const SlotOffset o = FormationOffset(side, actingRow * 3);
        if (side == 0 || rowLiving(actingRow)) g_sprCheckBar.Draw(o.dx + bx, o.dy + by, 2, 1);
    }
    // RowAtB keeps targetMarkerOff, which hides the marker while the cursor is outside the rows of
    // side 1.
    if ((phase == 1 || phase == 1000) && side == TargetSide() && targetMarkerOff == 0) {
        const SlotOffset o = FormationOffset(side, targetRow * 3);
        if (side == 0 || rowLiving(targetRow)) g_sprCheckBar.Draw(o.dx + bx, o.dy + by, 3, 1);
    }
    if ((phase == 1 || phase == 1000) && orientation == 1 && side == 1)
        if (BSprite* m = EffectSprite(kSetMenu9x9)) m->Draw(230, 25, 14, 1);
}
