#include "battle/ZKRunNPc.h"

#include "battle/BQTCamera.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKSide.h"

void ZKRunNPc::BeginTurn(ZKSide* turnSide) {
    side = turnSide;
    if (side) side->BeginTurn();
    acting = nullptr;
    target = nullptr;
    g_GameMng.ShowMoveRange(0);
    g_GameMng.ShowAttackRange(0);
    g_GameMng.ShowTargetMark(0);
    g_GameMng.SetPathPreview(0, {0, 0});
    SetState(kIdle);
    if (!side || !side->AnyActive()) {
        SideDone();  // nothing left to move
        return;
    }
    for (const auto& squad : side->squads)
        if (squad->IsReady()) {
            acting = squad.get();
            g_QTCamera.CenterOn(acting->GetCell());
            break;
        }
}

void ZKRunNPc::Update() {
    if (state == kIdle && stateFrames > kPauseFrames) {
        SideDone();
        return;
    }
    ++stateFrames;
}
