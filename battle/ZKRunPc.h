// The player's turn runner: runs the turn of the player's side. The player selects a squad,
// sees its move range, moves it (tentatively, then confirmed), turns it, and ends the squad's
// or the side's turn. It is also the base of the computer's runner, which shares its fields,
// its moves and its drawing.
#pragma once

#include <cstdint>

#include "battle/ZKPartyPanel.h"
#include "engine/BButtonList.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"

class ZKParty;
class ZKSide;

class ZKRunPc : public BDrawObj {
public:
    // Command menu ids.
    enum Command { kMelee = 40961, kCharge = 40962, kVolley = 40963, kBombard = 40964, kTurn = 40965, kCancel = 32769 };

    enum State {
        kIdle = 4, kSelected = 5, kMeleeWait = 6, kChargeWait = 7, kVolleyWait = 8, kBombardWait = 9,
        kMoved = 10, kItemTarget = 11, kItemUse = 12, kFacing = 13, kPartyDone = 14, kNextParty = 15,
        kSideDone = 16, kMenu = 17,
    };

    ~ZKRunPc() override = default;

    // Nothing selected and no side, as before a battle.
    void Reset();
    virtual void BeginTurn(ZKSide* turnSide);
    // One frame in the battle manager's side-turn state.
    virtual void Update();

    // Map-area mouse input (the point in game coordinates).
    void OnLButtonDown(BPoint p);
    void OnLButtonUp(BPoint p);
    void OnRButtonDown(BPoint p);
    void OnRButtonUp(BPoint p) {}

    // Panel buttons 7, 2 and 1.
    void SelectNextParty();
    void PartyDone();
    virtual void SideDone();
    // After the battle manager has used a leader's item: picking the trap's cell, or waiting
    // for the item's effect.
    void ItemTarget();
    void ItemUse();

    // Moves the acting squad to the cell, paying its spent value of the range grid; a trap on
    // the way (unless the squad flies) stops it there and goes off. The cell may change to the
    // trap's.
    void StepTo(BPoint& cell);
    // 1 when the squad belongs to the runner's side.
    int IsOwnParty(const ZKParty* squad) const;
    // Starts an attack of the acting squad on the target: 0 melee, 1 charge, 2 volley,
    // 3 bombardment, 6 bombardment and volley.
    void PerformAction(int kind);
    // Whether a charge carries on past the target, with the cell behind it.
    int CanBreakThrough();
    void SetActing(ZKParty* squad) { acting = squad; }
    // The target is also shown in the target panel.
    void SetTarget(ZKParty* squad) {
        target = squad;
        targetPanel.SetParty(squad);
    }
    // The acting squad's leader may order the combined bombardment and volley on the target.
    int CanCombineOn(const ZKParty& squad) const;
    // The close-combat row table: the nine slots for the acting and the target facing.
    static const int* MeleeRows(int actingFacing, int targetFacing);

    ZKParty* GetActing() const { return acting; }
    ZKSide* GetSide() const { return side; }
    int GetState() const { return state; }

    void Draw() override;

    ZKSide* side = nullptr;
    ZKParty* acting = nullptr;
    ZKParty* target = nullptr;
    int32_t breaksThrough = 0;
    BPoint breakthroughCell{0, 0};
    BPoint pendingCell{0, 0};
    BPoint preMoveCell{0, 0};
    int32_t moveStepPending = 0;
    int32_t facingPreview = -1;
    int32_t state = kSideDone;
    int32_t stateFrames = 0;
    BButtonList menu;
    int32_t menuDefault = 0;
    ZKPartyPanel actingPanel, targetPanel;

protected:
    void ToIdle();
    void Select();
    void MoveConfirm();
    void Facing();
    void NextParty();
    // After a confirmed move: Select while the squad can act or pay for its cell, else it turns.
    void AfterMove();
    // A trap on the way of the pending move: the squad walks up to it and it goes off, and the
    // order given with the move is dropped. True when that happened.
    bool TrapStopsPendingMove();
    // The pending move carried out from the cell the squad was selected on.
    void MakePendingMove();
    // A ready squad of the side clicked: it becomes acting.
    void Pick(ZKParty* squad);
    // Select when the squad can still act or pay for its own cell, else the squad is done.
    void SelectOrDone();
    bool CanGoOn() const;
    void MakeActing(ZKParty* squad);
    void MeleeWait();
    void ChargeWait();
    void VolleyWait();
    void BombardWait();
    void WaitState(int s);
    // A hostile squad clicked in state 5 or 10 (moved: the pending move is made first).
    void OnHostile(ZKParty* s, BPoint c, bool moved);
    void OpenAttackMenu(bool afterMove);
    void OnMenuCommand(int id);
    static void AddIcon(BButtonList& list, int id);
    void DrawItemIcons();
    void SetState(int s) {
        state = s;
        stateFrames = 0;
    }
};
