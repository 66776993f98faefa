// The world-map mode: the game's clock with the story's day and month hooks, the dressing of
// the world screen (status bar with sun and moon, eight drifting clouds, the cursor) and the
// states of the world map that the company reports to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/BDate.h"
#include "engine/BCanvas.h"
#include "engine/BButtonList.h"
#include "engine/BDrawObj.h"

class WFGameMng : public BDrawObj {
public:
    static constexpr int kClouds = 8;
    static constexpr int kRoadPeriod = 4;   // an hour every 5 frames on the road
    static constexpr int kTownPeriod = 20;  // and every 21 at a town
    static constexpr int kArcPoints = 19;
    static const BPoint kArc[kArcPoints];  // the sun's and moon's way across the status bar

    // Clouds spawned and spread over the map; the bottom menu made.
    void Init();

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

    // The company's reports.
    void HaltAtTown(const std::string& town);
    void SetOnRoad();
    void EnterTown(const std::string& town);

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
    int32_t state = 0;
    int32_t framesInState = 0;
    // Buttons 1 party building, 2 player information, 3 current contract, 4 options.
    BButtonList menu;

private:
    void SpawnCloud(int i);
    void SetState(int newState);
    // Runs a change of the date, then the day and month hooks once each when they apply.
    template <class Change>
    void ChangeDate(Change change);
    void DrawClouds();
    void DrawStatusBar();
    void DrawCursor();
};

extern WFGameMng g_WorldGame;
