// How a computer-run squad plans its turn: a troop behaviour for ordinary squads, a flee
// behaviour for carts and a castle behaviour for castles. A behaviour picks a target, then
// plans the whole turn at once into its controller's command ring, moving the squad and
// charging its points as it plans (on its own planning grid), and puts the squad back where
// it stood when the plan is complete so that the runner can carry the moves out one by one.
#pragma once

#include <array>

#include "engine/BCanvas.h"

class ZKNpcPartyCtrl;
class ZKParty;
class ZKRange;

class ZKAI {
public:
    using Composition = std::array<int, 16>;

    virtual ~ZKAI() = default;
    void Attach(ZKParty* planned, ZKNpcPartyCtrl* owner) {
        squad = planned;
        controller = owner;
        target = nullptr;
    }
    virtual void Reset();
    virtual void Think() = 0;
    virtual void PickTarget() = 0;

    // Shared measures.
    static double Distance(const ZKParty& a, const ZKParty& b);
    static Composition CompositionOf(const ZKParty& squad);
    int Counters(const ZKParty& a, const ZKParty& b) const;
    // The defender's side struck by an attack from direction d (0 from y - 1, 1 from y + 1,
    // 2 from x - 1, 3 from x + 1) under its facing.
    static int RelativeSide(int defenderFacing, int d);
    // The expected damage of a round of melee from direction d (random draws included).
    static int MeleeValue(ZKParty& attacker, ZKParty& defender, int d);
    int IsHurt(const ZKParty& s) const;
    static int IsAble(const ZKParty& s);
    // Hostile squads: every squad (active or not) of every side hostile to the squad's side.
    template <typename F> void ForEachHostile(F&& f) const;
    static ZKRange& Grid();

    ZKParty* GetTarget() const { return target; }

    int nearDistance = 20;
    int counterPercent = 40;
    int hurtPercent = 30;
    ZKParty* squad = nullptr;
    ZKNpcPartyCtrl* controller = nullptr;
    ZKParty* target = nullptr;
    BPoint targetCell{0, 0};
    int acted = 0;

protected:
    void Push(int kind, BPoint cell = {0, 0}, ZKParty* other = nullptr, int facing = 0);
    void ComputeGrid();
    int RemainingPoints() const;
    // Turns toward the nearest hostile squad; nothing without one.
    void PlanFacing();
    int PlanBombard();
    int PlanVolley();
    // Bombardment and volley alike: the best target in the reach, by the shot's damage.
    int PlanShot(int (ZKRange::*inReach)(int, int) const, int (*damage)(ZKParty&, ZKParty&), int kind);
    // The most threatening hostile squad within 10 (flee and castle).
    void PickThreat();
    // Moves the squad to the cell in the plan, paying the grid's spent value.
    void PlanMoveTo(BPoint cell);
    // A move to the reachable cell nearest to the target's cell, or farthest from it (the first
    // in row order on a tie); 0 when that is the squad's own cell or another squad stands there.
    int PlanMoveByDistance(bool farthest);
};

class ZKAiTroop : public ZKAI {
public:
    void Think() override;
    void PickTarget() override;
    int PlanMelee();
    int PlanApproach();
};

class ZKAiFlee : public ZKAI {
public:
    void Think() override;
    void PickTarget() override { PickThreat(); }
    int PlanFlee();
};

class ZKAiCastle : public ZKAI {
public:
    ZKAiCastle() { nearDistance = 30; }
    void Think() override;
    void PickTarget() override { PickThreat(); }
};
