#include "battle/ZKRunPc.h"

#include <cstdlib>

#include "battle/BQTCamera.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKRange.h"
#include "battle/ZKSide.h"
#include "battle/ZKBattleField.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/GameWindow.h"

namespace {

// The first squad of the side that is ready and has a live soldier.
ZKParty* FirstReady(const ZKSide& side) {
    for (const auto& squad : side.squads)
        if (squad->IsReady() && squad->LiveCount() > 0) return squad.get();
    return nullptr;
}

}  // namespace

void ZKRunPc::Reset() {
    side = nullptr;
    acting = nullptr;
    target = nullptr;
    breaksThrough = 0;
    moveStepPending = 0;
    facingPreview = -1;
    menu.Init(0);
    menuDefault = 0;
    SetState(kSideDone);
}

void ZKRunPc::BeginTurn(ZKSide* turnSide) {
    side = turnSide;
    if (side) side->BeginTurn();
    acting = nullptr;
    ToIdle();
    moveStepPending = 0;
    if (!side) return;
    for (const auto& squad : side->squads)
        if (squad->active) {
            g_QTCamera.CenterOn(squad->GetCell());
            break;
        }
}

int ZKRunPc::IsOwnParty(const ZKParty* squad) const {
    return squad && side && squad->GetSide() && squad->GetSide()->GetName() == side->GetName() ? 1 : 0;
}

void ZKRunPc::ToIdle() {
    g_GameMng.ShowMoveRange(0);
    g_GameMng.ShowAttackRange(0);
    g_GameMng.ShowTargetMark(0);
    g_GameMng.SetPathPreview(0, {0, 0});
    target = nullptr;
    SetState(kIdle);
}

void ZKRunPc::Select() {
    if (!acting) {
        ToIdle();
        return;
    }
    g_GameMng.ShowRangesFor(side, acting);
    g_GameMng.ShowAttackRange(acting->CanAct());
    target = nullptr;
    moveStepPending = 0;
    SetState(kSelected);
}

void ZKRunPc::MoveConfirm() {
    g_GameMng.ShowMoveRange(0);
    g_GameMng.ShowAttackRange(acting->CanAct());
    g_GameMng.ShowTargetMark(0);
    g_GameMng.SetPathPreview(1, pendingCell);
    g_Range.ClearAttackMarks();
    if (acting->CanAct()) g_Range.AttackReach(acting, pendingCell);
    SetState(kMoved);
}

void ZKRunPc::Facing() {
    g_Range.ClearReach();
    g_Range.ClearAttackMarks();
    g_Range.MoveFlood(acting, acting->GetCell(), acting->MovePoints() - acting->movePointsSpent);
    g_GameMng.ShowMoveRange(1);
    g_GameMng.SetTargetMark(1, acting->GetCell());
    SetState(kFacing);
}

void ZKRunPc::ItemTarget() {
    g_GameMng.ShowMoveRange(0);
    g_GameMng.ShowAttackRange(0);
    if (acting) g_GameMng.SetTargetMark(1, acting->GetCell());
    g_GameMng.SetPathPreview(0, {0, 0});
    SetState(kItemTarget);
}

void ZKRunPc::ItemUse() {
    g_GameMng.ShowMoveRange(0);
    g_GameMng.ShowAttackRange(0);
    g_GameMng.ShowTargetMark(0);
    g_GameMng.SetPathPreview(0, {0, 0});
    SetState(kItemUse);
}

void ZKRunPc::MakeActing(ZKParty* squad) {
    acting = squad;
    g_QTCamera.CenterOn(squad->GetCell());
    Select();
}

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

void ZKRunPc::PartyDone() {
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
    g_GameMng.SideTurnDone();
}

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

void ZKRunPc::StepTo(BPoint& cell) {
    if (!acting) return;
    if (!acting->IsAirborne() && g_GameMng.FindTrapOnPath(preMoveCell, cell)) {
        const int value = BattleField().GetCellValue(cell.x, cell.y);
        acting->TriggerTrap(value);
        BattleField().SetCellValue(cell.x, cell.y, 0);
    }
    const int dx = cell.x - preMoveCell.x, dy = cell.y - preMoveCell.y;
    if (std::abs(dy) >= std::abs(dx))
        acting->SetFacing(cell.y >= preMoveCell.y ? 1 : 0);
    else
        acting->SetFacing(cell.x < preMoveCell.x ? 2 : 3);
    acting->AddSpent(g_Range.SpentAt(cell.x, cell.y));
    acting->SetCell(cell);
}

void ZKRunPc::OnLButtonDown(BPoint p) {
    const BPoint c = g_QTCamera.ScreenToCell(p);
    ZKParty* s = g_GameMng.PartyAt(c);
    switch (state) {
        case kIdle:
            if (s && IsOwnParty(s) && s->IsReady()) {
                acting = s;
                Select();
            }
            break;
        case kSelected:
            if (s && s == acting) {
                // The menu of the squad itself: turn it, or nothing.
                menu.Init(1);
                menu.AddButton(kTurn, BRect{0, 0, 0, 0}, &g_sprWField, 83, 85, 84, 83);
                menu.AddButton(kCancel, BRect{0, 0, 0, 0}, &g_sprWField, 71, 73, 72, 71);
                BPoint at = p;
                menu.Layout(at);
                menuDefault = kMelee;
                moveStepPending = 0;
                SetState(kMenu);
            } else if (s && s->active && IsOwnParty(s)) {
                if (s->IsReady()) {
                    acting = s;
                    Select();
                }
            } else if (s && g_GameMng.IsHostileParty(acting, s)) {
                OnHostile(s, c, false);
            } else if (!s && g_Range.IsReachable(c.x, c.y)) {
                pendingCell = c;
                preMoveCell = acting->GetCell();
                acting->SetCell(c);
                MoveConfirm();
            }
            break;
        case kMoved:
            if (s && s != acting && s->active) {
                if (g_GameMng.IsHostileParty(acting, s)) OnHostile(s, c, true);
                break;
            }
            if (g_Range.IsOnPath(c.x, c.y)) {
                if (c.x == pendingCell.x && c.y == pendingCell.y) {
                    acting->SetCell(preMoveCell);
                    BPoint to = c;
                    StepTo(to);
                    SelectOrDone();
                    if (state == kSelected) g_GameMng.ShowRangesFor(side, acting);
                } else {
                    acting->SetCell(c);
                    pendingCell = c;
                    g_Range.ClearAttackMarks();
                    if (acting->CanAct()) g_Range.AttackReach(acting, c);
                }
            }
            break;
        case kItemTarget:
            if (acting && (c.x == acting->cellX || c.y == acting->cellY)) {
                acting->PlaceTrap(c);
                acting->action = 0;
                Select();
            }
            break;
        case kFacing:
            if (acting && (c.x == acting->cellX || c.y == acting->cellY)) {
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
        menu.Init(0);
        OnMenuCommand(id);
    }
}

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
        case kItemTarget: Select(); break;
        case kFacing:
            if (CanGoOn()) Select();
            break;
        default: break;
    }
}

void ZKRunPc::Update() {
    if (acting && IsOwnParty(acting)) {
        g_CurScreen->Add(150, acting);
        g_CurScreen->Add(173, this);
    }
    // A squad may finish by itself (points spent and attacked, or wiped out); once none of the
    // side is ready, its turn is over.
    if ((state == kIdle || state == kSelected) && side && !side->AnyReady()) {
        SideDone();
        return;
    }
    if (state == kSelected && acting && !acting->IsReady()) {
        PartyDone();
        return;
    }
    switch (state) {
        case kMeleeWait:
            if (stateFrames > 30 && acting && acting->action == 0) SelectOrDone();
            break;
        case kChargeWait:
            if (stateFrames > 30 || !acting || !acting->active) {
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
            if (stateFrames > 30) SelectOrDone();
            break;
        case kItemTarget:
        case kFacing: {
            g_CurScreen->Add(150, this);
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

void ZKRunPc::Draw() {
    if (g_CurScreen->currentRow != 150 || !acting) return;
    const BPoint at = g_QTCamera.CellToScreen(acting->GetCell());
    g_sprInfo.Draw(at.x, at.y - 20, 13, 1);
    static constexpr int kArrows[4] = {15, 16, 14, 17};
    if (facingPreview >= 0 && facingPreview < 4) g_sprInfo.Draw(at.x, at.y - 20, kArrows[facingPreview], 1);
}
