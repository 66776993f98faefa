// The computer's hold on one of its squads: the squad's behaviour and the ring of commands it
// planned for the turn, which the computer's turn runner carries out one by one.
#pragma once

#include <array>
#include <cstdint>

#include "battle/ZKAI.h"

class ZKParty;

struct ZKNpcCommand {
    enum Kind { kNothing = 0, kMove = 1, kMelee = 2, kCharge = 3, kTurn = 4, kBombard = 5, kVolley = 6, kEnd = 7 };
    int32_t kind = kNothing;
    int32_t cellX = 0, cellY = 0;
    ZKParty* target = nullptr;
    int32_t facing = 0;
};

class ZKNpcPartyCtrl {
public:
    static constexpr int kRingSize = 20;
    enum AiType { kFleeType = 8, kCastleType = 9 };

    ZKNpcPartyCtrl() = default;
    ZKNpcPartyCtrl(const ZKNpcPartyCtrl&) = delete;
    ZKNpcPartyCtrl& operator=(const ZKNpcPartyCtrl&) = delete;

    // Takes the squad and the behaviour of its type: 8 flee, 9 castle, any other troop.
    void Attach(ZKParty* controlled);
    void Push(const ZKNpcCommand& c);
    // The oldest pending command; the end command from an empty ring.
    ZKNpcCommand Pop();
    bool IsEmpty() const { return readIndex == writeIndex; }
    void Clear() { readIndex = writeIndex; }
    int Pending() const { return (writeIndex - readIndex + kRingSize) % kRingSize; }

    ZKParty* GetSquad() const { return squad; }
    ZKAI* GetBehaviour() const { return behaviour; }

    std::array<ZKNpcCommand, kRingSize> commands{};
    int32_t readIndex = 0, writeIndex = 0;
    int32_t aiType = 0;
    ZKParty* squad = nullptr;
    ZKAI* behaviour = nullptr;
    ZKAiTroop troopBehaviour;
    ZKAiFlee fleeBehaviour;
    ZKAiCastle castleBehaviour;
};
