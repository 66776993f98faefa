// The close-combat scene: one round between two 3 by 3 formations in a side view. Set-up binds
// the eighteen soldiers to the two squads, picks a background by the battle map's terrain and
// lists the scrolls the acting side may use; every frame the phase machine lets the acting
// side's rows act one after another (artillery volley, blows by class, magic), chosen by the
// player or the computer; when the round is over the scene hands back to the battle manager.
#pragma once

#include <memory>

#include "engine/BCanvas.h"
#include "battle/ZKPartyPanel.h"
#include "engine/BDrawObj.h"
#include "melee/WCommandMenu.h"

class BImgSet;
class BImage;
class ZKParty;
class ZKMember;
class BBattleActor;

class ZKMeleeMng : public BDrawObj {
public:
    ZKMeleeMng();
    ~ZKMeleeMng() override;

    // control 1 the player chooses, 2 the computer; exchange 1 shows the acting squad as side B.
    // Always 1.
    int Setup(ZKParty* acting, ZKParty* target, int flag, int control, const int rows[9], int exchange);
    void Step();
    void Draw() override;
    void OnLButtonDown(int x, int y);
    void OnRButtonDown();

    // Row 0..2 of side A or B under a point holding a living soldier, else 3.
    int RowAtA(int x, int y);
    int RowAtB(int x, int y);
    int ChooseTargetRow(int a);
    int ChooseScroll();
    void DecideAutoTargetA();
    void DecideAutoTargetB();
    int StrikeRow(int k, int c);
    int ArcherRow(int c);
    void MarkTargets();
    void MarkUnactable();

    int orientation = 1;
    int control = 1;
    int running = 0;
    int actingSlots[3] = {};
    int targetSlots[3] = {};
    int rows[9] = {};
    int acted[3][3] = {};
    int actingRow = 0;
    int targetRow = 0;
    int phase = 100;
    int busy = 0;
    std::unique_ptr<BImgSet> background;
    int groundTarget[3] = {-1, -1, -1};
    int frontTarget[3] = {-1, -1, -1};
    int pierceStop[3] = {};
    int spearColumn = 0, maceColumn = 0;
    int marks[9] = {};
    int autoTarget = 0;
    int actingMarkerFrames[9] = {};
    int targetMarkerFrames[9] = {};
    int actingMarkersSeeded = 0, targetMarkersSeeded = 0;
    int fadeLevel = 0;
    BBlitDesc blit;
    const BImage* backImage = nullptr;
    int cpuMagic = 0;
    ZKParty* actingSquad = nullptr;
    ZKParty* targetSquad = nullptr;
    WCommandMenu menu;
    ZKPartyPanel panelA, panelB;
    int targetMarkerOff = 0;

    // Which soldier array is the acting side (0 A, 1 B) and the target side.
    int ActingSide() const { return orientation == 1 ? 0 : 1; }
    int TargetSide() const { return orientation == 1 ? 1 : 0; }
    int FirstGroundRow(int side, int column) const;
    int CountGround(int side, int column) const;
    bool IsGroundAlive(int side, int slot) const;

private:
    void StepPhase();
    void RunPhase();
    void ResolveHits();
    void ResolveSpear(int c, int f);
    void ResolveMace(int c, int f);
    void ResolveArtillery();
    int HitTarget(int k, int x);
    int ScareFlyers(int k, int s);
    void CheckCounters();
    void CounterStrike(int k, int c);
    void EndCounterWait();
    void LinkStriker(int attackerSlot, int targetSlot);
    void LinkCounterStriker(int targetSlot, int actingSlot);
    int SetActingSlots(int a, int b, int c);
    int SetTargetSlots(int a, int b, int c);
    int IsBusy();
    int AnyCounterAttack();
    void ClearAdvance();
    void EndTest();
    void CommonReset();
    void BuildScrollList();
    void StartCast(int index, int side);
    void ChooseActingRow();
    void MenuPhase();
    void ChooseTarget();
    void DrawSoldierMarkers(int side);
    void DrawRowMarker(int side);
    void LoadBackground();

    BBattleActor* Acting(int slot) const;
    BBattleActor* Target(int slot) const;
    bool LivingAt(int side, int slot) const;
    int ClassAt(int side, int slot) const;
    ZKMember* MemberOf(int side, int slot) const;
};

// The four scenes; only the first plays.
extern ZKMeleeMng g_MeleeScenes[4];
// Set when a phase's action has not started yet.
extern int g_phaseFresh;
extern int g_rowDelay, g_targetDelay;
