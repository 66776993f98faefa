// A traveller on the world map: it stands at a town, walks a road or is inside a town's
// screen; it plans a route with the world map's search and walks it one road point a step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"

class WFTownItem;

class WFObject : public BDrawObj {
public:
    enum PlaceState { kAtTown = 0, kOnRoad = 1, kInTown = 2 };

    // Placed at the named town; 0 when there is no such town.
    int Init(const std::string& travellerName, const std::string& town, int state);
    // Plans and starts a walk to the named town. A name that is no town, or a town that no
    // road reaches, leaves the traveller as it was.
    void GoTo(const std::string& destination);
    // One step when moving.
    void Update();
    // Looks for the town under the traveller: placeState 0 there, 1 elsewhere.
    void LocateTown(std::string& name);
    void EnterTown(const std::string& town);
    void LeaveTown();
    // Stops walking where it stands.
    void Halt() { Arrive(); }
    std::string GetTownName() const { return townName; }
    BPoint GetTile() const;

    void Draw() override {}

    int32_t active = 0;
    std::string name;
    BPoint position;  // world pixels
    int32_t direction = 0;  // of the last step: 0 up, clockwise to 7 up-left
    int32_t facing = 0;     // of the current leg: 0 up, 1 down, 2 left, 3 right
    int32_t animation = 0;
    int32_t moving = 0;
    int32_t legIndex = 0;  // -1: the current road is finished first
    int32_t step = 0;      // next road point of the current leg
    int32_t legLength = 0;
    std::string fromTown;
    std::string toTown;
    int32_t placeState = kAtTown;
    std::string townName;

protected:
    void Arrive();
    void NextLeg();
    void SetLeg();
    void Reverse();
    void StepAlong();

private:
    struct Leg {
        std::string from, to;
    };
    // The legs of the last route planned, by town names, so a new town list cannot leave
    // the walk pointing at deleted towns.
    void TakeBestRoute();
    const WFTownItem* TownHere() const;

    std::vector<Leg> route;
};
