// The world-map mode: the states of the world map (on the road, at a town, entering, inside and
// leaving a town, party building, the hand-over to a battle) stepped once a frame, the battle
// request that the story and the arrival check fill, the game's clock with the story's day and
// month hooks, and the dressing of the world screen (status bar with sun and moon, eight
// drifting clouds, the cursor, the bottom menu).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BDate.h"
#include "engine/BButtonList.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"

class BBuildParty;
class WFTeamItem;

class WFGameMng : public BDrawObj {
public:
    enum State {
        kOnRoad = 0, kEnteringTown = 1, kInTown = 2, kLeavingTown = 3, kAtTown = 4, kOpeningParty = 5,
        kPartyBuilding = 6, kPartyClosed = 7, kBattlePrepared = 8, kInBattle = 9, kBackFromBattle = 10,
    };
    static constexpr int kClouds = 8;
    static constexpr int kRoadPeriod = 4;   // an hour every 5 frames on the road
    static constexpr int kTownPeriod = 20;  // and every 21 at a town
    static constexpr int kArcPoints = 19;
    static const BPoint kArc[kArcPoints];  // the sun's and moon's way across the status bar

    WFGameMng();
    ~WFGameMng() override;

    // Clouds spawned and spread over the map; the bottom menu made.
    void Init();
    // Every entry into the world-map mode: the camera follows the company, which halts at its town.
    int EnterWorldMap();
    // One frame of the world-map mode.
    void Step();

    // The clock.
    void SetStartDate();
    void Tick(int period);
    void AddHours(int n);
    void AdvanceHours(int n) { AddHours(n); }
    void AddDays(int n);
    void GetDate(BDate& out) const { out = date; }
    int ItemStepsSinceStart() const;
    // The .wgi file. A file that does not open or does not parse changes nothing (0).
    int Save(const std::string& path) const;
    int Load(const std::string& path);
    std::vector<uint8_t> SaveBytes() const;
    int LoadBytes(const uint8_t* data, size_t size);

    // Changes of state, from the company, the town screen and the story.
    void HaltAtTown(const std::string& town);
    void SetOnRoad();
    void EnterTown(const std::string& town);
    void SetStateAndEnterTown(int newState, const std::string& town);
    void OpenTownScreen();
    void LeaveTown();

    // Battles.
    // The arrival check at the town under the company; 1 when a battle was started.
    int CheckTownEncounter();
    // 1 when the requested battle's files were read; otherwise the battle is called off (0).
    int LoadBattleFiles();
    void PrepareBattle();
    void StartBattle();
    void ReturnFromBattle();
    std::string GetBattleMapName() const { return battleMap; }
    void OpenPartyBuilding(int battleMode, int maxTeams);
    void OnPartyBuildingDone();

    // Input from the main window in the world-map mode; states 1, 3, 5, 7, 8 and 10 ignore it.
    void OnKeyDown(int key);
    void OnLButtonDown(BPoint p);
    void OnRButtonDown(BPoint p);
    void OnLButtonUp(BPoint p);
    void OnRButtonUp(BPoint p);

    // Per-frame dressing: clouds (row 5), status bar (row 177), cursor (row 179).
    void StepClouds();
    void QueueStatusBar();
    void StepCursor();
    void Draw() override;

    BDate date;
    int32_t hourFrames = 0;
    int32_t cloudFrame[kClouds] = {};
    int32_t cloudDx[kClouds] = {};
    int32_t cloudDy[kClouds] = {};
    BPoint cloudPos[kClouds];
    int32_t cloudHeight[kClouds] = {};
    std::unique_ptr<BBuildParty> partyBuilding;  // from its first opening on
    std::unique_ptr<BBuildParty> retiredPartyBuilding;  // the one it replaced, kept to the next
    int32_t state = kOnRoad;
    int32_t framesInState = 0;
    // Buttons 1 party building, 2 player information, 3 current contract, 4 options.
    BButtonList menu;

    // The battle request; an empty battleMap means that no battle is pending.
    int32_t battleKind = 0;  // victory kind: 3 defends a castle, 4 escorts carts
    int32_t carts = 0;
    int32_t turnLimit = 0;  // above 1: the turn limit is on
    int32_t enemyTeamFile = 0;
    int32_t partyBuildingFirst = 0;
    int32_t requestOrigin = 0;  // 12 a rival company's encounter, 20 a contract or story battle
    std::string battleMap;      // the battle file's name without ".bif"
    int32_t battleId = 0;
    WFTeamItem* team = nullptr;  // not owned
    BDate battleDate;
    int32_t commissionId = 0;
    std::string encounterTown;
    std::string teamName;
    std::string leaderName;
    int32_t storyBattle = 0;

private:
    void SetState(int newState);
    void RunState();
    bool IgnoresInput() const;
    // A battle that cannot be fought: the company stays in its town or halts at the town it
    // stands on, and the player is told.
    void CallOffBattle();
    void SpawnCloud(int i);
    // Runs a change of the date, then the day and month hooks once each when they apply.
    template <class Change>
    void ChangeDate(Change change);
    void DrawClouds();
    void DrawStatusBar();
    void DrawCursor();

    // The town where a battle was last called off: its arrival check waits until the company
    // has stood somewhere else, so the same request is not made again every frame.
    std::string calledOffAt;
};

extern WFGameMng g_WorldGame;
