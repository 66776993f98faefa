// The computer's turn runner: plays the turn of every side that is not the player's. Until
// the squads have behaviours to plan with, every squad of the side holds its ground: the
// camera shows the side's first squad for a moment and the turn ends.
#pragma once

#include "battle/ZKRunPc.h"

class ZKRunNPc : public ZKRunPc {
public:
    static constexpr int kPauseFrames = 5;

    void BeginTurn(ZKSide* turnSide) override;
    void Update() override;
};
