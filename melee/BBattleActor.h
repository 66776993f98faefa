// One animated soldier of the close-combat scene: bound to the soldier slot it shows, it plays
// one animation at a time (idle, attack, move or fly, hit, wounded, counter-attack), stands
// forward while attacking, takes the damage of a blow or a spell at the first frame of its hit,
// blinks red and empties its slot when it dies, and draws itself with shadow, grade colours and
// tints.
#pragma once

#include <cstdint>

#include "engine/BDrawObj.h"

class ZKMember;

class BBattleActor : public BDrawObj {
public:
    enum Action { kIdle = 0, kAttack = 1, kMove = 2, kHit = 3, kWounded = 4, kCounter = 5 };

    void SetMember(ZKMember* m) { member = m; }
    void SetSlot(int i) { slot = i; }
    void Reset(int isAttacker);
    // table 1: the side-A ranges, any other value the side-B ranges.
    void SetAction(int table, int newAction);
    void SetCounter(int value) { counter = value; }
    int GetFrame() const { return frame; }
    // The scene's per-frame entry: a living soldier steps and queues himself in row `depth`.
    void Update();
    void Draw() override;
    void ClearMember() { member = nullptr; }
    // Living: the slot holds a soldier (a dying one included).
    bool Living() const;
    int SoldierClass() const;

    int slot = 0;
    int x = 0, y = 0;
    int action = kIdle;
    int frame = 0;
    int attacker = 0;
    int facing = 0;
    int dead = 0;
    int advanced = 0;
    int counter = 0;
    ZKMember* member = nullptr;
    // The side's clothes over the grade's colours; null draws them as stored.
    const uint8_t* sideTable = nullptr;
    int hovering = 0, hoverLatch = 0;
    int depth = 2;
    int magic = 0;
    int numberSlot = 0;
    ZKMember* striker = nullptr;
    int lightFlash = 0;
    int poisoned = 0;
    int blinkCount = 0;
    int mayCounter = 0;
    int guard = 0;
    int blueFlash = 0, blueCount = 0;
    int gone = 0;
    int magicDefence = 0;

    // First and last frame of an action's range for a class and facing (0 side A, 1 side B);
    // an empty range is (0, 0) with count 0.
    struct Range {
        int first, last;
    };
    static Range ActionRange(int facing, int soldierClass, int action);
    static int IdleCount(int facing, int soldierClass);
    static int CounterStart(int facing, int soldierClass);

private:
    void Step();
    void Animate();
    void AnimateHit();
    void Hover();
    void AttackSound();
    void TakeBlow();
    void TakeMagic();
    void DrawBody(int cls);
    int RandomIdle() const;
    bool IsFlyer() const;
};

// The scene's soldiers by slot; the arrays own them.
extern BBattleActor* g_actorsA[9];
extern BBattleActor* g_actorsB[9];

// Points the effects' soldier hooks at g_actorsA and g_actorsB.
void InstallActorHooks();
// Deletes the eighteen soldiers (after ClearMember) and empties both arrays.
void DeleteActors();
