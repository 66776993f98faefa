/*
 * Plays a side's turn as a timed sequence of planned commands. BeginTurn builds the controllers,
 * and StartParty lets the current one plan. Update then counts frames: a pause leads to ToReady,
 * ToReady to ExecuteNext, and each move or attack back to ToReady. The end command goes through
 * SquadDone to the next squad or to SideDone. currentCtrl points into controllers and acting is
 * its squad, so these are set and dropped together.
 */
#include "battle/ZKRunNPc.h"

#include "battle/BQTCamera.h"
#include "battle/ZKBattleField.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKRange.h"
#include "battle/ZKSide.h"
#include "engine/BScreen.h"

namespace {

void DisplaysOff() {
    g_GameMng.ShowMoveRange(0);
    g_GameMng.ShowAttackRange(0);
    g_GameMng.ShowTargetMark(0);
    g_GameMng.SetPathPreview(0, {0, 0});
}

}  // namespace

// Old controllers and pointers are dropped before anything else, so no command of an earlier turn
// survives. A null side ends the turn at once.
void ZKRunNPc::BeginTurn(ZKSide* turnSide) {
    controllers.clear();
    currentCtrl = nullptr;
    acting = nullptr;
    target = nullptr;
    side = turnSide;
    actingPanel.SetParty(nullptr);
    targetPanel.SetParty(nullptr);
    if (!side) {
        SideDone();
        return;
    }
    side->BeginTurn();
    // The planning grid is sized and marked with hostiles before the first squad plans in
    // StartParty.
    g_AiRange.Resize(BattleField().Width(), BattleField().Height());
    g_AiRange.MarkHostiles(side);
    for (const auto& squad : side->squads) {
        auto ctrl = std::make_unique<ZKNpcPartyCtrl>();
        ctrl->Attach(squad.get());
        controllers.push_back(std::move(ctrl));
    }
    // If no squad qualifies, currentCtrl stays null and StartParty ends the side's turn.
    currentIndex = 0;
    NextController();
    StartParty();
}

// The search starts one past currentIndex and tests the current squad last. With three controllers
// and index 0 it looks at 1, 2, then 0. An empty list skips the loop, so there is no division by
// zero. On failure the current squad stays as it was.
int ZKRunNPc::NextController() {
    const int n = static_cast<int>(controllers.size());
    for (int k = 1; k <= n; ++k) {
        const int i = (currentIndex + k) % n;
        ZKNpcPartyCtrl* ctrl = controllers[static_cast<size_t>(i)].get();
        ZKParty* squad = ctrl->GetSquad();
        if (!squad) continue;
        // The squad is recounted before its active flag is read.
        squad->Recount();
        if (squad->active && !squad->done) {
            currentIndex = i;
            currentCtrl = ctrl;
            acting = squad;
            return 1;
        }
    }
    return 0;
}

void ZKRunNPc::StartParty() {
    DisplaysOff();
    SetState(kIdle);
    if (!side || !side->AnyActive() || !currentCtrl || !acting) {
        SideDone();
        return;
    }
    g_QTCamera.CenterOn(acting->GetCell());
    // The order is reset, choose a target, then plan. The commands wait in the controller until
    // ExecuteNext takes them out.
    ZKAI* ai = currentCtrl->GetBehaviour();
    ai->Reset();
    ai->PickTarget();
    ai->Think();
    acting->SetSpent(0);
    g_GameMng.ShowRangesFor(side, acting);
}

// Ends the side's turn from whatever point it has reached, also when there is no side.
void ZKRunNPc::SideDone() {
    DisplaysOff();
    SetState(kSideDone);
    if (side) side->EndTurn();
    controllers.clear();
    currentCtrl = nullptr;
    acting = nullptr;
    target = nullptr;
    // Comes last, when the runner no longer holds pointers into the finished turn.
    g_GameMng.SideTurnDone();
}

// The resting point between two commands: kSelected counts a short pause in Update before the next
// command is taken.
void ZKRunNPc::ToReady() {
    g_GameMng.ShowMoveRange(1);
    g_GameMng.ShowAttackRange(0);
    g_GameMng.ShowTargetMark(0);
    g_GameMng.SetPathPreview(0, {0, 0});
    targetPanel.SetParty(nullptr);
    SetState(kSelected);
}

// The squad is marked as not ready before AnyReady is asked, otherwise it would still count
// itself.
void ZKRunNPc::SquadDone() {
    if (acting) acting->SetReady(0);
    SetState(kPartyDone);
    SetState(kNextParty);
    if (side && side->AnyReady() && NextController())
        StartParty();
    else
        SideDone();
}

// Makes a real move straight away, without the tentative step used for the player. preMoveCell has
// to be set before StepTo, which takes facing and trap search from it.
void ZKRunNPc::Move(BPoint cell) {
    g_GameMng.ShowMoveRange(0);
    g_GameMng.SetPathPreview(1, cell);
    preMoveCell = acting->GetCell();
    // The trap is looked for in advance, on a copy of the cell, because StepTo clears the trap it
    // sets off and a later search would miss it.
    BPoint trap = cell;
    const bool trapped = !acting->IsAirborne() && g_GameMng.FindTrapOnPath(preMoveCell, trap);
    // Goes off on the way and stops the squad there.
    StepTo(cell);
    ToReady();
    // The behaviour is not reset here as it is in StartParty; the leftover commands are cleared,
    // then a target is chosen and a plan made anew.
    if (trapped && currentCtrl) {
        // The rest of the plan started from elsewhere: plan again from the trap's cell.
        currentCtrl->Clear();
        currentCtrl->GetBehaviour()->PickTarget();
        currentCtrl->GetBehaviour()->Think();
    }
    g_QTCamera.CenterOn(acting->GetCell());
}

// Close attacks need a live target and are skipped without one. Ranged attacks still go ahead at
// the planned cell. With a live target PerformAction aims at the cell where it stands now, not at
// the cell in the command.
void ZKRunNPc::Attack(const ZKNpcCommand& c) {
    // A target wiped out since the plan was made is not attacked.
    ZKParty* t = c.target && c.target->active ? c.target : nullptr;
    switch (c.kind) {
        case ZKNpcCommand::kMelee:
        case ZKNpcCommand::kCharge:
            if (!t) {
                ToReady();
                return;
            }
            target = t;
            targetPanel.SetParty(t);
            if (c.kind == ZKNpcCommand::kMelee) {
                MeleeWait();
                PerformAction(0);
            } else {
                ChargeWait();
                PerformAction(1);
            }
            break;
        case ZKNpcCommand::kBombard:
        case ZKNpcCommand::kVolley: {
            const bool bombard = c.kind == ZKNpcCommand::kBombard;
            if (t) {
                target = t;
                targetPanel.SetParty(t);
                if (bombard) BombardWait(); else VolleyWait();
                PerformAction(bombard ? 3 : 2);
            } else {
                if (bombard) BombardWait(); else VolleyWait();
                // This path bypasses PerformAction, so the attacked flag has to be set here.
                acting->attacked = 1;
                if (bombard)
                    acting->StartBombard({c.cellX, c.cellY});
                else
                    acting->StartVolley({c.cellX, c.cellY});
            }
            break;
        }
        default: break;
    }
}

// Carries out one command per call. The squad is checked first, since it may have been destroyed
// after the previous command.
void ZKRunNPc::ExecuteNext() {
    if (!currentCtrl || !acting) {
        SideDone();
        return;
    }
    if (!acting->active) {
        SquadDone();  // wiped out in the middle of its plan
        return;
    }
    // The command is held as a copy, so it stays valid even if the controllers are cleared while
    // it is carried out.
    const ZKNpcCommand c = currentCtrl->Pop();
    switch (c.kind) {
        case ZKNpcCommand::kMove: Move({c.cellX, c.cellY}); break;
        case ZKNpcCommand::kMelee:
        case ZKNpcCommand::kCharge:
        case ZKNpcCommand::kBombard:
        case ZKNpcCommand::kVolley: Attack(c); break;
        case ZKNpcCommand::kTurn:
            g_GameMng.ShowMoveRange(0);
            g_GameMng.ShowAttackRange(0);
            g_GameMng.SetTargetMark(1, acting->GetCell());
            g_GameMng.SetPathPreview(0, {0, 0});
            SetState(kFacing);
            acting->SetFacing(c.facing);
            break;
        // Returns at once, because acting may already be the next squad or null.
        case ZKNpcCommand::kEnd: SquadDone(); return;
        default: ToReady(); break;
    }
    if ((c.kind == ZKNpcCommand::kMove || c.kind == ZKNpcCommand::kCharge) && acting) g_GameMng.ShowRangesFor(side, acting);
}

// Each state has its own pause in frames: over 5 when a squad starts, over 10 between commands or
// after a turn, over 30 after an attack. A squad lost during a pause is dealt with in ExecuteNext.
void ZKRunNPc::Update() {
    if (acting && IsOwnParty(acting)) g_CurScreen->Add(150, acting);
    actingPanel.SetPlace(110, 4, 387);
    actingPanel.SetParty(acting);
    actingPanel.Queue();
    targetPanel.SetPlace(173, 4, 2);
    targetPanel.Queue();
    switch (state) {
        case kIdle:
            if (stateFrames > 5) ToReady();
            break;
        case kSelected:
            if (stateFrames > 10) ExecuteNext();
            break;
        case kMeleeWait:
        case kVolleyWait:
        case kBombardWait:
            if (stateFrames > 30) ToReady();
            break;
        case kChargeWait:
            if (stateFrames > 30) {
                // The squad jumps behind its target after the pause, so the charge is seen from
                // its starting cell first.
                if (breaksThrough && acting) acting->SetCell(breakthroughCell);
                ToReady();
            }
            break;
        case kFacing:
            // Queues the runner itself so that Draw shows the arrow for the facing just set.
            g_CurScreen->Add(150, this);
            facingPreview = acting ? acting->facing : -1;
            if (stateFrames > 10) ToReady();
            break;
        default: break;
    }
    ++stateFrames;
}
