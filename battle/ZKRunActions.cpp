// A squad's attacks as both turn runners carry them out: the kinds and their conditions, the
// charge's breakthrough test, and the attack menu of the player's runner.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "battle/ZKBattleField.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKFormulas.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKRange.h"
#include "battle/ZKRunPc.h"
#include "battle/ZKSide.h"
#include "data/BMemberItem.h"
#include "data/RuleTables.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"
#include "engine/GameWindow.h"
#include "story/BEventMng.h"

namespace {

// These tables reorder a 3 by 3 square read row by row; entry i names the place that supplies
// position i. kLeft starts 6, 3, 0, so the first column read from the bottom becomes the top row,
// a clockwise quarter turn. kRight is its inverse: kRight[0] is 2 and kLeft[2] is 0.
constexpr int kSame[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr int kOpposite[9] = {8, 7, 6, 5, 4, 3, 2, 1, 0};
constexpr int kLeft[9] = {6, 3, 0, 7, 4, 1, 8, 5, 2};
constexpr int kRight[9] = {2, 5, 8, 1, 4, 7, 0, 3, 6};

// Two cells side by side: the same column or row and one step apart.
bool Adjacent(BPoint a, BPoint b) {
    // Diagonal neighbours fail, since (3,3) and (4,4) share neither column nor row.
    return (a.x == b.x && std::abs(a.y - b.y) < 2) || (a.y == b.y && std::abs(a.x - b.x) < 2);
}

// Frame numbers of one menu button. The order is normal, pressed, hover, so the values in a row of
// kIcons do not rise steadily.
struct MenuIcon {
    int id, normal, pressed, hover;
};
constexpr MenuIcon kIcons[] = {
    {ZKRunPc::kMelee, 74, 76, 75},   {ZKRunPc::kCharge, 68, 70, 69}, {ZKRunPc::kVolley, 77, 79, 78},
    {ZKRunPc::kBombard, 80, 82, 81}, {ZKRunPc::kTurn, 83, 85, 84},   {ZKRunPc::kCancel, 71, 73, 72},
};

}  // namespace

// Each button takes the size of its icon.
void ZKRunPc::AddIcon(BButtonList& menu, int id) {
    // An id without an entry in kIcons adds no button.
    for (const MenuIcon& i : kIcons)
        if (i.id == id) menu.AddButton(id, BRect{0, 0, -1, -1}, &g_sprWField, i.normal, i.pressed, i.hover, i.normal);
}

// Picks the reordering that relates the two squads' facings, numbered 0 for falling y, 1 for
// rising y, 2 for falling x and 3 for rising x. Squads facing 0 and 1 look at each other and get
// kOpposite; equal facings get kSame.
const int* ZKRunPc::MeleeRows(int af, int tf) {
    // Rows by target facing, columns by acting facing.
    static const int* const kTable[4][4] = {
        {kSame, kOpposite, kLeft, kRight},
        {kOpposite, kSame, kRight, kLeft},
        {kRight, kLeft, kSame, kOpposite},
        {kLeft, kRight, kOpposite, kSame},
    };
    // A facing outside 0 to 3 would index past the table, so it falls back to the unturned order.
    if (af < 0 || af > 3 || tf < 0 || tf > 3) return kSame;
    return kTable[tf][af];
}

// Leaves the answer in breaksThrough and the landing cell in breakthroughCell; PerformAction
// passes the flag on and Update moves the squad once the charge has played. The flag is cleared
// first, so an early return cannot leave the result of an earlier charge.
int ZKRunPc::CanBreakThrough() {
    breaksThrough = 0;
    if (!acting || !target || target->HasGolem()) return 0;
    // The roots are cut to whole numbers, so close values tie: 64 and 80 both give 8, while 81
    // gives 9. A tie lets the charge through. A missing leader counts as 0, and negative values
    // are raised to 0 before the root.
    const int own = acting->leader ? static_cast<int>(std::sqrt(std::max(acting->leader->dx, 0))) : 0;
    const int other = target->leader ? static_cast<int>(std::sqrt(std::max(target->leader->dx, 0))) : 0;
    if (own < other) return 0;
    const BPoint a = acting->GetCell(), t = target->GetCell();
    // The landing cell lies directly behind the target, seen from the charging squad. From (4,7)
    // against (4,6) it is (4,5).
    if (a.x == t.x)
        breakthroughCell = {t.x, a.y < t.y ? t.y + 1 : t.y - 1};
    else
        breakthroughCell = {a.x < t.x ? t.x + 1 : t.x - 1, t.y};
    const BPoint c = breakthroughCell;
    const ZKBattleField& field = BattleField();
    // OnMap is tested first, so the later lookups are not made for a cell beyond the edge.
    breaksThrough = field.OnMap(c.x, c.y) && !field.IsBlocked(c.x, c.y) && !g_GameMng.PartyAt(c) ? 1 : 0;
    return breaksThrough;
}

// Decides whether one order fires both ranged attacks. The target must carry both range marks, and
// the leader must meet both thresholds with the bonuses counted in.
int ZKRunPc::CanCombineOn(const ZKParty& s) const {
    if (!acting || !acting->CanAct() || !acting->leader) return 0;
    if (!g_Range.InVolleyReach(s.cellX, s.cellY) || !g_Range.InBombardReach(s.cellX, s.cellY)) return 0;
    const BMemberItem& l = *acting->leader;
    return l.dx + l.GetEffDX() >= ARCH_CAN_ATTACK[0] && l.intel + l.GetItemKnowledge() >= ARCH_CAN_ATTACK[1] ? 1 : 0;
}

// Starts the attack itself; kinds are 0 melee, 1 charge, 2 volley, 3 bombard and 6 both ranged
// attacks. Call the matching wait method first: ChargeWait works out the breaksThrough used here,
// and MeleeWait sets the attacked flag that kind 0 does not set below.
void ZKRunPc::PerformAction(int kind) {
    if (!acting || !target) return;
    acting->StartAttackPose();
    acting->FaceParty(*target);
    const BPoint cell = target->GetCell();
    switch (kind) {
        case 0:
            if (target->kind == ZKParty::kTroop) {
                // One round of close combat. The scene takes the table's entry as three rows,
                // back row first; sides 1 and 3 fight from the other end, mirrored.
                const int* e = MeleeRows(acting->facing, target->facing);
                // With kSame this gives 6 7 8, 3 4 5, 0 1 2.
                int rows[9] = {e[6], e[7], e[8], e[3], e[4], e[5], e[0], e[1], e[2]};
                const int value = side ? side->GetValue() : 0;
                const int exchange = value == 1 || value == 3 ? 1 : 0;
                // Swapping the outer columns completes the half turn: the kSame rows become 8 7 6,
                // 5 4 3, 2 1 0.
                if (exchange)
                    for (int r = 0; r < 3; ++r) std::swap(rows[3 * r], rows[3 * r + 2]);
                BattleSetUpMeleeScene(acting, target, value == 0 ? 1 : 2, rows, exchange);
                g_GameMng.StartMeleeScenes(1);
            } else if (target->kind == ZKParty::kCart) {
                // A cart is hit directly with the summed attack of the squad, and the squad dashes
                // at it instead of entering a melee scene.
                target->HitByCartAttack(acting, SumPartyAttack(*acting));
                acting->StartDash(target);
            }
            break;
        case 1: acting->StartCharge(breaksThrough, cell, target); break;
        case 2: acting->StartVolley(cell); break;
        case 3: acting->StartBombard(cell); break;
        case 6: acting->StartBombardAndVolley(cell); break;
        default: break;
    }
    if (kind == 1 || kind == 2 || kind == 3 || kind == 6) acting->attacked = 1;
}

// Common display setup of the attack waits. It switches the path preview off, so a search for
// traps on a pending move has to come before it.
void ZKRunPc::WaitState(int s) {
    g_GameMng.ShowMoveRange(1);
    g_GameMng.ShowAttackRange(0);
    g_GameMng.ShowTargetMark(0);
    g_GameMng.SetPathPreview(0, {0, 0});
    SetState(s);
}

void ZKRunPc::MeleeWait() {
    WaitState(kMeleeWait);
    if (acting) acting->attacked = 1;
    g_Sounds[kMeleeSound].Play(0, 0);
}

// The target must be set and the squad must already stand on the cell it charges from, because the
// breakthrough test reads both cells.
void ZKRunPc::ChargeWait() {
    WaitState(kChargeWait);
    if (acting) acting->attacked = 1;
    CanBreakThrough();
    g_Sounds[kChargeSound].Play(0, 0);
}

void ZKRunPc::VolleyWait() { WaitState(kVolleyWait); }
void ZKRunPc::BombardWait() { WaitState(kBombardWait); }

// Chooses the attack for a clicked hostile squad. The combined shot goes off at once; melee reach
// or a choice of two ranged attacks opens the menu; a single ranged attack starts directly. When
// moved is true the squad stands tentatively on pendingCell. A squad that cannot act still gets
// the hostile shown in the panel.
void ZKRunPc::OnHostile(ZKParty* s, BPoint c, bool moved) {
    targetPanel.SetParty(s);
    if (!s->active || !acting->CanAct()) return;
    // The pending move is made first; a trap on the way ends the order there.
    auto moveFirst = [&] {
        if (!moved) return true;
        if (TrapStopsPendingMove()) return false;
        MakePendingMove();
        return true;
    };
    target = s;
    if (CanCombineOn(*s)) {
        if (!moveFirst()) return;
        BombardWait();
        PerformAction(6);
    } else if (g_Range.InMeleeReach(c.x, c.y) || (g_Range.InVolleyReach(c.x, c.y) && g_Range.InBombardReach(c.x, c.y))) {
        if (!moved) {
            // Without a move both cells are the present one, so the menu's adjacency test works
            // and the later MakePendingMove has no distance to cover.
            pendingCell = acting->GetCell();
            preMoveCell = pendingCell;
        }
        OpenAttackMenu(moved);
    } else if (g_Range.InBombardReach(c.x, c.y) && acting->CanBombard()) {
        if (!moveFirst()) return;
        BombardWait();
        PerformAction(3);
    } else if (g_Range.InVolleyReach(c.x, c.y) && acting->CanVolley()) {
        if (!moveFirst()) return;
        VolleyWait();
        PerformAction(2);
    } else {
        target = nullptr;
    }
}

void ZKRunPc::OpenAttackMenu(bool afterMove) {
    acting->FaceParty(*target);
    // Remembered for OnMenuCommand, which uses it to decide where cancelling leads and whether to
    // look for a trap.
    moveStepPending = afterMove ? 1 : 0;
    menu.Init(1);
    const BPoint c = target->GetCell();
    // The melee mark alone is not enough: the squad must also be beside the target from
    // pendingCell, otherwise neither close attack is offered.
    const bool melee = g_Range.InMeleeReach(c.x, c.y) && Adjacent(pendingCell, c);
    if (melee && acting->CanAct()) AddIcon(menu, kMelee);
    if (melee && acting->CanCharge()) AddIcon(menu, kCharge);
    if (acting->CanVolley() && g_Range.InVolleyReach(c.x, c.y)) AddIcon(menu, kVolley);
    if (acting->CanBombard() && g_Range.InBombardReach(c.x, c.y)) AddIcon(menu, kBombard);
    AddIcon(menu, kCancel);
    BPoint at;
    GetGameCursorPos(at);
    menu.Layout(at);
    menuDefault = kMelee;
    SetState(kMenu);
    g_Sounds[kMenuSound].Play(0, 0);
    g_EventMng.FirstCommandMenuTalk();
}

void ZKRunPc::OnMenuCommand(int id) {
    if (id == kCancel) {
        targetPanel.SetParty(nullptr);
        // Cancelling after a tentative move returns to that move, with its path and attack marks
        // rebuilt; otherwise the squad is simply selected again.
        if (moveStepPending)
            MoveConfirm();
        else
            Select();
        return;
    }
    if (id == kTurn) {
        Facing();
        return;
    }
    // An attack after a tentative move: the waiting states switch the path off, so a trap on
    // the way is looked for while it is still traced.
    if (moveStepPending && TrapStopsPendingMove()) return;
    // The order inside the cases matters. ChargeWait tests the breakthrough from the tentative
    // cell, MakePendingMove then makes the move for real, and PerformAction comes last so that
    // facing the target replaces the facing given by the move.
    switch (id) {
        case kMelee:
            MeleeWait();
            MakePendingMove();
            PerformAction(0);
            break;
        case kCharge:
            ChargeWait();
            MakePendingMove();
            PerformAction(1);
            break;
        case kVolley:
            VolleyWait();
            MakePendingMove();
            PerformAction(2);
            break;
        case kBombard:
            BombardWait();
            MakePendingMove();
            PerformAction(3);
            break;
        default: break;
    }
}
