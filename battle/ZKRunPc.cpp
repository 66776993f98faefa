/*
 * Turns mouse clicks into a side's turn through a state machine. A click selects a squad, a second
 * sets it tentatively on pendingCell, and a third makes the move for real from preMoveCell,
 * charging its cost and setting off traps. Attacks enter wait states that Update ends by frame
 * count or when the action is over. A squad that can do no more passes through PartyDone and
 * NextParty, and SideDone closes the turn. The range marks in g_Range decide which clicks count,
 * so they must be refreshed whenever the squad or its options change.
 */
#include "battle/ZKRunPc.h"

#include <cstdlib>

#include "battle/BQTCamera.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKRange.h"
#include "battle/ZKSide.h"
#include "battle/ZKBattleField.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKExtraItem.h"
#include "data/BItemDB.h"
#include "data/BMemberItem.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"
#include "engine/GameWindow.h"

namespace {

// The first squad of the side that is ready and has a live soldier.
ZKParty* FirstReady(const ZKSide& side) {
    for (const auto& squad : side.squads)
        if (squad->IsReady() && squad->LiveCount() > 0) return squad.get();
    return nullptr;
}

void PlaySound(int n) { g_Sounds[static_cast<size_t>(n)].Play(0, 0); }

// The leader's six item slots below the map, two rows of three.
constexpr BPoint kItemSlotBoxes[6] = {{188, 395}, {243, 395}, {298, 395}, {188, 434}, {243, 434}, {298, 434}};

}  // namespace

// Leaves the runner in kSideDone, a state in which the mouse handlers do nothing, until BeginTurn
// is called.
void ZKRunPc::Reset() {
    side = nullptr;
    acting = nullptr;
    target = nullptr;
    breaksThrough = 0;
    moveStepPending = 0;
    facingPreview = -1;
    menu.Init(0);
    menuDefault = 0;
    actingPanel.SetParty(nullptr);
    targetPanel.SetParty(nullptr);
    SetState(kSideDone);
}

// acting is cleared here because ToIdle clears the target but keeps the squad. A null side leaves
// the runner idle.
void ZKRunPc::BeginTurn(ZKSide* turnSide) {
    side = turnSide;
    if (side) side->BeginTurn();
    acting = nullptr;
    ToIdle();
    actingPanel.SetParty(nullptr);
    targetPanel.SetParty(nullptr);
    menuDefault = 0;
    moveStepPending = 0;
    if (!side) return;
    for (const auto& squad : side->squads)
        if (squad->active) {
            g_QTCamera.CenterOn(squad->GetCell());
            break;
        }
}

// Sides are compared by name, not by pointer. A null squad, a squad without a side or a runner
// without a side gives 0.
int ZKRunPc::IsOwnParty(const ZKParty* squad) const {
    return squad && side && squad->GetSide() && squad->GetSide()->GetName() == side->GetName() ? 1 : 0;
}

// acting is kept, so its panel stays up and picking the same squad again makes no sound.
void ZKRunPc::ToIdle() {
    g_GameMng.ShowMoveRange(0);
    g_GameMng.ShowAttackRange(0);
    g_GameMng.ShowTargetMark(0);
    g_GameMng.SetPathPreview(0, {0, 0});
    target = nullptr;
    SetState(kIdle);
}

// The base state of a squad in play. It drops the target and the pending-move flag, so leftovers
// of a cancelled order cannot reach the next one.
void ZKRunPc::Select() {
    if (!acting) {
        ToIdle();
        return;
    }
    g_GameMng.ShowRangesFor(side, acting);
    // Follows ShowRangesFor so that a squad unable to act has its attack range switched off.
    g_GameMng.ShowAttackRange(acting->CanAct());
    target = nullptr;
    targetPanel.SetParty(nullptr);
    moveStepPending = 0;
    SetState(kSelected);
}

// Shows the tentative move. The path to pendingCell is switched on first, since the kMoved clicks
// depend on the path marks.
void ZKRunPc::MoveConfirm() {
    g_GameMng.ShowMoveRange(0);
    g_GameMng.ShowAttackRange(acting->CanAct());
    g_GameMng.ShowTargetMark(0);
    g_GameMng.SetPathPreview(1, pendingCell);
    // The old marks are removed before AttackReach marks what can be hit from pendingCell;
    // otherwise targets from other cells would still look attackable.
    g_Range.ClearAttackMarks();
    if (acting->CanAct()) g_Range.AttackReach(acting, pendingCell);
    SetState(kMoved);
}

void ZKRunPc::Facing() {
    g_Range.ClearReach();
    g_Range.ClearAttackMarks();
    // The flood gets the points that are left: with 6 points and 4 spent it spreads 2.
    g_Range.MoveFlood(acting, acting->GetCell(), acting->MovePoints() - acting->movePointsSpent);
    g_GameMng.ShowMoveRange(1);
    g_GameMng.SetTargetMark(1, acting->GetCell());
    SetState(kFacing);
    PlaySound(kFacingSound);
}

void ZKRunPc::ItemTarget() {
    g_GameMng.ShowMoveRange(0);
    g_GameMng.ShowAttackRange(0);
    // Marks the squad's own cell, since the click that follows must lie in its row or column.
    if (acting) g_GameMng.SetTargetMark(1, acting->GetCell());
    g_GameMng.SetPathPreview(0, {0, 0});
    SetState(kItemTarget);
}

// Update leaves this state when the squad's action is back at 0.
void ZKRunPc::ItemUse() {
    g_GameMng.ShowMoveRange(0);
    g_GameMng.ShowAttackRange(0);
    g_GameMng.ShowTargetMark(0);
    g_GameMng.SetPathPreview(0, {0, 0});
    SetState(kItemUse);
    PlaySound(kItemSound);
}

void ZKRunPc::MakeActing(ZKParty* squad) {
    acting = squad;
    g_QTCamera.CenterOn(squad->GetCell());
    PlaySound(kSelectSound);
    Select();
}

// For a squad the player clicked: unlike MakeActing it does not move the camera, and it plays the
// sound only when the squad changes.
void ZKRunPc::Pick(ZKParty* squad) {
    if (squad != acting) PlaySound(kSelectSound);
    acting = squad;
    Select();
}

// Tells whether the squad has anything left to do. One that can still act always has. Otherwise
// its remaining points must cover the cost of its own cell: with 6 points, 5 spent and a cost of
// 2, the remaining 1 is too little.
bool ZKRunPc::CanGoOn() const {
    if (!acting || !acting->IsReady()) return false;
    if (acting->CanAct()) return true;
    return acting->MovePoints() - acting->movePointsSpent >= g_Range.CellCost(acting, acting->GetCell());
}

void ZKRunPc::SelectOrDone() {
    if (CanGoOn())
        Select();
    else
        PartyDone();
}

// A squad with nothing left goes to Facing rather than straight to PartyDone, so the player can
// still choose where it looks; the click there then finishes it.
void ZKRunPc::AfterMove() {
    targetPanel.SetParty(nullptr);
    if (!acting->IsReady())
        PartyDone();  // the trap it walked onto wiped it out
    else if (CanGoOn())
        Select();
    else
        Facing();
}

// The squad is put back on its starting cell, then moved for real. StepTo takes pendingCell by
// reference, so after a trap it holds the cell where the squad stopped.
void ZKRunPc::MakePendingMove() {
    acting->SetCell(preMoveCell);
    StepTo(pendingCell);
}

// Returns true when a trap cut the move short; the move is then already made and the next state
// chosen, so the caller must drop its order. The search works on a copy, which leaves pendingCell
// untouched when there is no trap. Airborne squads skip it.
bool ZKRunPc::TrapStopsPendingMove() {
    BPoint trap = pendingCell;
    if (acting->IsAirborne() || !g_GameMng.FindTrapOnPath(preMoveCell, trap)) return false;
    MakePendingMove();
    target = nullptr;
    AfterMove();
    return true;
}

void ZKRunPc::PartyDone() {
    // Cleared before NextParty asks who is ready, or this squad could be chosen again.
    if (acting) acting->SetReady(0);
    acting = nullptr;
    g_GameMng.ShowMoveRange(0);
    g_GameMng.ShowAttackRange(0);
    g_GameMng.ShowTargetMark(0);
    g_GameMng.SetPathPreview(0, {0, 0});
    SetState(kPartyDone);
    NextParty();
}

void ZKRunPc::NextParty() {
    SetState(kNextParty);
    // FirstReady also asks for a live soldier, so it can find none even when AnyReady says yes;
    // the side's turn then ends too.
    if (side && side->AnyReady())
        if (ZKParty* next = FirstReady(*side)) {
            MakeActing(next);
            return;
        }
    SideDone();
}

void ZKRunPc::SideDone() {
    g_GameMng.ShowMoveRange(0);
    g_GameMng.ShowAttackRange(0);
    g_GameMng.ShowTargetMark(0);
    g_GameMng.SetPathPreview(0, {0, 0});
    SetState(kSideDone);
    if (side) side->EndTurn();
    acting = nullptr;
    // Called last, after the side has ended its turn and acting has been cleared.
    g_GameMng.SideTurnDone();
}

// Steps round the squads from the acting one, which is tested last. With four squads and number 2
// acting, the order is 3, 0, 1, 2. If no squad is acting, counting starts from 0, so number 1
// comes first.
void ZKRunPc::SelectNextParty() {
    if (!side || !side->AnyReady()) return;
    const int n = side->GetPartyCount();
    int start = 0;
    for (int i = 0; i < n; ++i)
        if (side->GetParty(i) == acting) start = i;
    for (int k = 1; k <= n; ++k) {
        ZKParty* squad = side->GetParty((start + k) % n);
        if (squad && squad->IsReady() && squad->LiveCount() > 0) {
            MakeActing(squad);
            return;
        }
    }
}

// Makes the real move from preMoveCell, which must be set beforehand, and writes the cell actually
// reached back into the argument. A trap on the path shortens the move and goes off.
void ZKRunPc::StepTo(BPoint& cell) {
    if (!acting) return;
    if (!acting->IsAirborne() && g_GameMng.FindTrapOnPath(preMoveCell, cell)) {
        const int value = BattleField().GetCellValue(cell.x, cell.y);
        const BPoint w = BattleField().CellToWorld(cell.x, cell.y);
        if (value == 101) g_ExtraItemList.StartPoisonCloud({w.x + 68, w.y + 68});
        if (value == 102) g_ExtraItemList.StartExplosion({w.x + 68, w.y + 68});
        acting->TriggerTrap(value);
        // Emptying the cell makes the trap go off only once.
        BattleField().SetCellValue(cell.x, cell.y, 0);
    }
    // The longer direction gives the facing, and a tie goes to y. From (2,2) to (4,3) the squad
    // faces 3; to (3,3) it faces 1. A move of no length also gives 1.
    const int dx = cell.x - preMoveCell.x, dy = cell.y - preMoveCell.y;
    if (std::abs(dy) >= std::abs(dx))
        acting->SetFacing(cell.y >= preMoveCell.y ? 1 : 0);
    else
        acting->SetFacing(cell.x < preMoveCell.x ? 2 : 3);
    // The cost is read for the cell really reached, so a squad stopped by a trap does not pay for
    // the rest of the way. The grid must still hold the costs counted from the starting cell.
    acting->AddSpent(g_Range.SpentAt(cell.x, cell.y));
    acting->SetCell(cell);
}

// The meaning of a click depends on the state and on who stands in the clicked cell. When idle, a
// hostile squad is only shown in the panel; once a squad is selected or tentatively moved, it is
// attacked.
void ZKRunPc::OnLButtonDown(BPoint p) {
    const BPoint c = g_QTCamera.ScreenToCell(p);
    ZKParty* s = g_GameMng.PartyAt(c);
    switch (state) {
        case kIdle:
            if (s && IsOwnParty(s) && s->IsReady())
                Pick(s);
            else if (s && g_GameMng.IsHostile(side, s->GetSide()))
                targetPanel.SetParty(s);
            break;
        case kSelected:
            if (s && s == acting) {
                // The menu of the squad itself: turn it, or nothing.
                menu.Init(1);
                AddIcon(menu, kTurn);
                AddIcon(menu, kCancel);
                BPoint at = p;
                menu.Layout(at);
                menuDefault = kMelee;
                // No move is pending from this menu, so cancelling it leads back to Select.
                moveStepPending = 0;
                targetPanel.SetParty(nullptr);
                SetState(kMenu);
                PlaySound(kMenuSound);
            } else if (s && s->active && IsOwnParty(s)) {
                if (s->IsReady()) Pick(s);
            } else if (s && g_GameMng.IsHostileParty(acting, s)) {
                OnHostile(s, c, false);
            } else if (!s && g_Range.IsReachable(c.x, c.y)) {
                pendingCell = c;
                preMoveCell = acting->GetCell();
                // The squad is placed there as a preview: no points are charged and no trap goes
                // off until MakePendingMove.
                acting->SetCell(c);
                MoveConfirm();
                targetPanel.SetParty(nullptr);
            }
            break;
        case kMoved:
            // Another active squad is never taken as a path cell: a hostile one is attacked, and a
            // friendly one makes the click do nothing.
            if (s && s != acting && s->active) {
                if (g_GameMng.IsHostileParty(acting, s)) OnHostile(s, c, true);
                break;
            }
            if (g_Range.IsOnPath(c.x, c.y)) {
                // Clicking the tentative cell again confirms the move. Another cell on the path
                // becomes the new stop, and the attack marks are rebuilt from there. The path
                // itself is not traced again, so a cell further along can still be chosen
                // afterwards.
                if (c.x == pendingCell.x && c.y == pendingCell.y) {
                    MakePendingMove();
                    AfterMove();
                } else {
                    acting->SetCell(c);
                    pendingCell = c;
                    g_Range.ClearAttackMarks();
                    if (acting->CanAct()) g_Range.AttackReach(acting, c);
                }
            }
            break;
        case kItemTarget:
            // The cell has to share the squad's row or column.
            if (acting && (c.x == acting->cellX || c.y == acting->cellY)) {
                acting->PlaceTrap(c);
                acting->action = 0;
                PlaySound(kTrapLaidSound);
                Select();
            }
            break;
        case kFacing:
            // Distance does not matter: from (5,5) a click on (5,9) gives facing 1. Clicking the
            // squad's own cell keeps its facing, since none of the comparisons hold, but still
            // ends this state.
            if (acting && (c.x == acting->cellX || c.y == acting->cellY)) {
                PlaySound(kFacingClickSound);
                targetPanel.SetParty(nullptr);
                if (c.x < acting->cellX) acting->SetFacing(2);
                if (c.x > acting->cellX) acting->SetFacing(3);
                if (c.y < acting->cellY) acting->SetFacing(0);
                if (c.y > acting->cellY) acting->SetFacing(1);
                SelectOrDone();
            }
            break;
        case kMenu: menu.OnLButtonDown(p); break;
        default: break;
    }
}

void ZKRunPc::OnLButtonUp(BPoint p) {
    if (state != kMenu) return;
    if (const int id = menu.OnLButtonUp(p)) {
        // The menu is closed before the command runs, because the command moves on to another
        // state. An id of 0 means no button was chosen.
        menu.Init(0);
        OnMenuCommand(id);
    }
}

// Steps back one state; in the menu it acts like the cancel button.
void ZKRunPc::OnRButtonDown(BPoint) {
    switch (state) {
        case kMenu:
            menu.Init(0);
            OnMenuCommand(kCancel);
            break;
        case kSelected: ToIdle(); break;
        case kMoved:
            // Back to where it stood, at no cost.
            acting->SetCell(preMoveCell);
            Select();
            break;
        case kItemTarget:
            targetPanel.SetParty(nullptr);
            Select();
            break;
        case kFacing:
            targetPanel.SetParty(nullptr);
            // A squad with nothing left to do stays in this state until a facing is clicked.
            if (CanGoOn()) Select();
            break;
        default: break;
    }
}

// Queues the drawing, then ends finished squads and sides, then advances the current state. The
// early returns skip the frame count, since the state has just been changed.
void ZKRunPc::Update() {
    if (acting && IsOwnParty(acting)) {
        g_CurScreen->Add(150, acting);
        g_CurScreen->Add(173, this);
    }
    actingPanel.SetPlace(173, 4, 387);
    actingPanel.SetParty(acting);
    actingPanel.Queue();
    targetPanel.SetPlace(173, 4, 2);
    targetPanel.Queue();
    // A squad may finish by itself (points spent and attacked, or wiped out); once none of the
    // side is ready, its turn is over.
    if ((state == kIdle || state == kSelected) && side && !side->AnyReady()) {
        SideDone();
        return;
    }
    // Covers a selected squad that stopped being ready while others of its side still are.
    if (state == kSelected && acting && !acting->IsReady()) {
        PartyDone();
        return;
    }
    switch (state) {
        case kMeleeWait:
            // A squad wiped out in its own round no longer updates, so its action never ends.
            if (stateFrames > 30 && acting && (acting->action == 0 || !acting->active)) SelectOrDone();
            break;
        case kChargeWait:
            // A lost squad does not have to wait out the pause.
            if (stateFrames > 30 || !acting || !acting->active) {
                // Placed directly rather than through StepTo, so this step adds no cost and
                // searches for no trap. It comes before Recount and before the next selection,
                // which then starts from the new cell.
                if (acting && breaksThrough) acting->SetCell(breakthroughCell);
                if (acting) acting->Recount();
                if (acting && acting->active)
                    SelectOrDone();
                else
                    PartyDone();
            }
            break;
        case kVolleyWait:
        case kBombardWait:
            // Ranged attacks wait for frames alone, not for the squad's action to end as melee
            // does.
            if (stateFrames > 30) SelectOrDone();
            break;
        case kItemTarget:
        case kFacing: {
            g_CurScreen->Add(150, this);
            // Cleared each frame, so the arrow disappears once the cursor leaves the four
            // neighbouring cells. For a squad at (5,5), the cursor on (4,5) previews facing 2,
            // while on (3,5) there is no arrow although a facing click there counts.
            facingPreview = -1;
            if (acting) {
                BPoint cursor;
                GetGameCursorPos(cursor);
                const BPoint c = g_QTCamera.ScreenToCell(cursor);
                const int dx = c.x - acting->cellX, dy = c.y - acting->cellY;
                if (dx == 0 && dy == -1) facingPreview = 0;
                if (dx == 0 && dy == 1) facingPreview = 1;
                if (dx == -1 && dy == 0) facingPreview = 2;
                if (dx == 1 && dy == 0) facingPreview = 3;
            }
            break;
        }
        case kItemUse:
            if (acting && acting->action == 0) Select();
            break;
        case kMenu: menu.Update(); break;
        default: break;
    }
    ++stateFrames;
}

// Drawn only for the side whose value is 0, and only while the acting squad has a leader. Empty
// slots and ids not found in the item table are skipped.
void ZKRunPc::DrawItemIcons() {
    if (!side || side->GetValue() != 0 || !acting || !acting->leader) return;
    for (int k = 0; k < BMemberItem::kItemSlots; ++k) {
        const int id = acting->leader->items[k];
        const BItemObj* item = id != 0 ? g_ItemDB.FindById(id) : nullptr;
        if (!item) continue;
        const int icon = item->littlePicture;
        // Centres the icon on a point 26 right and 18 down from the slot's corner. In the first
        // slot that is (214, 413), so an icon 32 wide starts at x 198.
        g_sprItem.Draw(kItemSlotBoxes[k].x + 26 - g_sprItem.FrameWidth(icon) / 2,
                       kItemSlotBoxes[k].y + 18 - g_sprItem.FrameHeight(icon) / 2, icon, 1);
    }
}

void ZKRunPc::Draw() {
    // The runner is queued in two rows and told apart by the current one: 173 draws the items, 150
    // the marker over the squad.
    if (g_CurScreen->currentRow == 173) DrawItemIcons();
    if (g_CurScreen->currentRow != 150 || !acting) return;
    const BPoint at = g_QTCamera.CellToScreen(acting->GetCell());
    g_sprInfo.Draw(at.x, at.y - 20, 13, 1);
    // Indexed by facing, so the order is falling y, rising y, falling x, rising x. A preview of -1
    // draws no arrow.
    static constexpr int kArrows[4] = {15, 16, 14, 17};
    if (facingPreview >= 0 && facingPreview < 4) g_sprInfo.Draw(at.x, at.y - 20, kArrows[facingPreview], 1);
}
