// One rival mercenary company: its type (name, starting fame, leader, figure), where it waits
// on the world map and until when, its fame, and the figure's animation. A company is idle,
// waiting at a battle place (shown), or resting out of sight.
#pragma once

#include <cstdint>
#include <string>

#include "data/BDate.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"

class WFTownItem;

class WFTeamItem : public BDrawObj {
public:
    static constexpr int kTypes = 22;
    static constexpr int kFramesPerType = 8;

    // The fixed table by type 1 to 22: "" and -1 outside.
    static const char* TypeName(int t);
    static int TypeLeader(int t);  // roster index of the leader

    // Type t; a type 1 to 22 also brings its starting fame.
    int SetType(int t);
    void PlaceAt(const WFTownItem& town);
    // Waits until today + n days.
    void StayFor(int n);
    // Hidden, resting until today + n days.
    void Rest(int n);
    // Waits at the town as a group that fills up over its first frames; the date stays.
    void Appear(const WFTownItem& town);
    std::string GetLeaderName() const;

    // One world frame: a stay that is over turns into a rest of 3 days, a rest that is over
    // into idleness; a waiting company is queued in draw row 4.
    void Update();
    void Draw() override;

    int32_t shown = 0;
    int32_t type = 0;
    BPoint position;  // in tiles
    BDate restDate;   // waiting: the stay's last day; resting: the rest's last day
    int32_t fame = 0;
    int32_t animation = 0;
    int32_t resting = 0;
    int32_t groupDrawing = 0;

private:
    void DrawFigure(int x, int y, int frame) const;
};
