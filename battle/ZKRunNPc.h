// The computer's turn runner: plays the turn of every side that is not the player's. Each of
// the side's squads gets a controller with its behaviour; in turn, a squad's behaviour plans
// its whole turn into commands, and the runner carries them out one by one with pauses that
// let the player follow, through the same moves and attacks as the player's runner.
#pragma once

#include <memory>
#include <vector>

#include "battle/ZKNpcPartyCtrl.h"
#include "battle/ZKRunPc.h"

class ZKRunNPc : public ZKRunPc {
public:
    void BeginTurn(ZKSide* turnSide) override;
    void Update() override;
    void SideDone() override;

    // The next controller after the current one (wrapping) whose squad is active and not done
    // becomes current, its squad acting: 1, or 0 after a full cycle.
    int NextController();
    // The current squad's turn begins: its behaviour plans it.
    void StartParty();
    // Carries out the next command of the current squad.
    void ExecuteNext();
    ZKNpcPartyCtrl* GetController() const { return currentCtrl; }
    int ControllerCount() const { return static_cast<int>(controllers.size()); }

    std::vector<std::unique_ptr<ZKNpcPartyCtrl>> controllers;
    int currentIndex = 0;
    ZKNpcPartyCtrl* currentCtrl = nullptr;

private:
    void ToReady();
    void SquadDone();
    void Move(BPoint cell);
    void Attack(const ZKNpcCommand& c);
};
