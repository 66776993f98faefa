#include "battle/ZKNpcPartyCtrl.h"

#include "battle/ZKParty.h"

void ZKNpcPartyCtrl::Attach(ZKParty* controlled) {
    squad = controlled;
    aiType = controlled ? controlled->aiType : 0;
    readIndex = writeIndex = 0;
    behaviour = aiType == kFleeType ? static_cast<ZKAI*>(&fleeBehaviour)
                : aiType == kCastleType ? static_cast<ZKAI*>(&castleBehaviour)
                                        : static_cast<ZKAI*>(&troopBehaviour);
    behaviour->Attach(controlled, this);
}

void ZKNpcPartyCtrl::Push(const ZKNpcCommand& c) {
    // A full ring keeps its pending commands rather than overwrite the oldest; plans stay far
    // below its size.
    if (Pending() == kRingSize - 1) return;
    commands[static_cast<size_t>(writeIndex)] = c;
    writeIndex = (writeIndex + 1) % kRingSize;
}

ZKNpcCommand ZKNpcPartyCtrl::Pop() {
    // Every plan ends with the end command; should one ever be lost, the squad ends its turn
    // instead of waiting for commands that never come.
    if (IsEmpty()) return ZKNpcCommand{ZKNpcCommand::kEnd};
    const ZKNpcCommand c = commands[static_cast<size_t>(readIndex)];
    readIndex = (readIndex + 1) % kRingSize;
    return c;
}
