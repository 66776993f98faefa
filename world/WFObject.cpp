/*
 * Moves a traveller over the world map along the shortest route found by g_WorldMap. GoTo plans
 * the route and copies its legs by town name; each Update then advances one road point through
 * StepAlong, which calls NextLeg at a leg's end and Arrive at the last. The fields fromTown,
 * toTown and step say where on a road the traveller is: step is the next point to take, so it
 * stands on point step - 1. The position is kept in pixels but set only to whole tiles, and
 * LocateTown derives placeState and townName from it.
 */
#include "world/WFObject.h"

#include <algorithm>
#include <cstdlib>

#include "world/WFCamera.h"
#include "world/WFMapMng.h"

namespace {

constexpr int kTile = WFCamera::kPixelsPerTile;

// Screen y grows downward, so a larger y is down (4). Two equal points give 0.
int DirectionOf(BPoint from, BPoint to) {
    if (to.x == from.x) return to.y > from.y ? 4 : 0;
    if (to.y == from.y) return to.x > from.x ? 2 : 6;
    if (to.y > from.y) return to.x > from.x ? 3 : 5;
    return to.x > from.x ? 1 : 7;
}

}  // namespace

int WFObject::Init(const std::string& travellerName, const std::string& town, int state) {
    const WFTownItem* t = g_WorldMap.FindTown(town);
    if (!t) return 0;
    active = 1;
    name = travellerName;
    placeState = state;
    townName = state == kOnRoad ? std::string() : t->name;
    position = BPoint{t->position.x * kTile, t->position.y * kTile};
    moving = 0;
    route.clear();
    return 1;
}

BPoint WFObject::GetTile() const { return BPoint{position.x / kTile, position.y / kTile}; }

const WFTownItem* WFObject::TownHere() const {
    const BPoint tile = GetTile();
    return g_WorldMap.FindTownAt(tile.x, tile.y);
}

// Overwrites placeState and townName as well as filling the argument, so callers wanting another
// state set it afterwards, as EnterTown and LeaveTown do.
void WFObject::LocateTown(std::string& found) {
    const WFTownItem* t = TownHere();
    found = t ? t->name : std::string();
    placeState = t ? kAtTown : kOnRoad;
    townName = found;
}

void WFObject::EnterTown(const std::string& town) {
    std::string here;
    LocateTown(here);
    placeState = kInTown;
    townName = town;
}

void WFObject::LeaveTown() {
    std::string here;
    LocateTown(here);
    placeState = kAtTown;
    townName = here;
}

void WFObject::TakeBestRoute() {
    route.clear();
    for (int i = 0; i < g_WorldMap.GetBestLength(); ++i) {
        const WFTownItem *from = nullptr, *to = nullptr;
        int exit = 0;
        if (g_WorldMap.GetBestLeg(i, from, to, exit)) route.push_back(Leg{from->name, to->name});
    }
}

void WFObject::GoTo(const std::string& destination) {
    const WFTownItem* dest = g_WorldMap.FindTown(destination);
    if (!dest) return;
    std::string here;
    if (const WFTownItem* town = TownHere()) {
        // Compared by address, so FindTown and FindTownAt have to return the same object for one
        // town.
        if (town == dest) {
            LocateTown(here);
            Arrive();
            return;
        }
        // The search comes before any change, so a failed one leaves the present walk intact.
        if (!g_WorldMap.FindRoute(*town, *dest)) return;
        LocateTown(here);
        TakeBestRoute();
        legIndex = 0;
        fromTown = route[0].from;
        toTown = route[0].to;
        SetLeg();
        moving = 1;
        return;
    }

    const WFTownItem* from = g_WorldMap.FindTown(fromTown);
    const WFTownItem* to = g_WorldMap.FindTown(toTown);
    if (!from || !to) return;
    if (dest == to || dest == from) {
        // Toward an end of this road: walk the road itself, whatever the search would find.
        route.clear();
        if (dest == from) Reverse();
    } else {
        // On a road both ends are tried as starting points, each with the part of this road still
        // to walk. With length 10, step 2 and 5 beyond either end, ahead gives 10 - 2 + 5 - 1 = 12
        // and back 2 + 5 = 7, so it turns round.
        const int back = g_WorldMap.FindRoute(*from, *dest) ? g_WorldMap.GetBestTotal() : WFMapMng::kNoRoute;
        const int ahead = g_WorldMap.FindRoute(*to, *dest) ? g_WorldMap.GetBestTotal() : WFMapMng::kNoRoute;
        if (back == WFMapMng::kNoRoute && ahead == WFMapMng::kNoRoute) return;
        const int s = step;
        const int length = g_WorldMap.LegCost(*from, *to);
        // Ties go ahead.
        if (length - s + ahead - 1 > s + back) {
            // TakeBestRoute reads the map's latest search, which was the one from the far end, so
            // the search from the near end is run again.
            g_WorldMap.FindRoute(*from, *dest);
            Reverse();
        }
        TakeBestRoute();
    }
    LocateTown(here);
    // With an empty route the current road ends the walk.
    legIndex = route.empty() ? 0 : -1;
    moving = 1;
}

void WFObject::Update() {
    if (!moving) return;
    placeState = kOnRoad;
    StepAlong();
}

void WFObject::Arrive() {
    moving = 0;
    // LocateTown below has the last word: a halt between towns ends as kOnRoad.
    placeState = kAtTown;
    step = 0;
    legIndex = 0;
    route.clear();
    std::string here;
    LocateTown(here);
}

void WFObject::NextLeg() {
    // An index of -1 moves on to leg 0 here, while an empty route arrives at once.
    if (legIndex + 1 >= static_cast<int>(route.size())) {
        Arrive();
        return;
    }
    ++legIndex;
    fromTown = route[static_cast<size_t>(legIndex)].from;
    toTown = route[static_cast<size_t>(legIndex)].to;
    SetLeg();
}

void WFObject::SetLeg() {
    step = 0;
    const WFTownItem* from = g_WorldMap.FindTown(fromTown);
    const WFTownItem* to = g_WorldMap.FindTown(toTown);
    legLength = from && to ? g_WorldMap.LegCost(*from, *to) : 0;
    if (!from || !to) return;
    const int dx = std::abs(from->position.x - to->position.x);
    const int dy = std::abs(from->position.y - to->position.y);
    // The longer axis decides and a tie counts as vertical: 4 across and 3 down faces right, 3 and
    // 3 faces down.
    if (dy < dx)
        facing = from->position.x < to->position.x ? 3 : 2;
    else
        facing = from->position.y < to->position.y ? 1 : 0;
}

// Turns back at once: having walked points 0..s-1 of the road, the traveller stands on point
// s-1, which is point L-s of the road walked backwards, so the next one is L-s+1.
void WFObject::Reverse() {
    const WFTownItem* from = g_WorldMap.FindTown(fromTown);
    const WFTownItem* to = g_WorldMap.FindTown(toTown);
    const int length = from && to ? g_WorldMap.LegCost(*from, *to) : 0;
    // Worked out before the swap and SetLeg, because SetLeg resets step to 0. With length 10 and
    // step 4 the result is 7.
    const int newStep = std::clamp(length - step + 1, 0, length);
    std::swap(fromTown, toTown);
    SetLeg();
    step = newStep;
}

void WFObject::StepAlong() {
    const BPoint old = position;
    const WFTownItem* from = g_WorldMap.FindTown(fromTown);
    const WFTownItem* to = g_WorldMap.FindTown(toTown);
    if (!from || !to) {
        // The towns of the walk are gone (a new town list): stop where it stands.
        Arrive();
        return;
    }
    BPoint point = GetTile();
    if (step < g_WorldMap.LegCost(*from, *to)) {
        g_WorldMap.GetRoadPoint(*from, *to, step, point);
        ++step;
    } else {
        std::string here;
        // In a town passed through, this sets kAtTown for one step; the next Update puts kOnRoad
        // back. WFPlayer::Step sees both changes.
        LocateTown(here);
        const BPoint tile = GetTile();
        if (tile.x != to->position.x || tile.y != to->position.y) {
            point = to->position;  // onto the town
        } else {
            NextLeg();
            if (!moving) return;
            from = g_WorldMap.FindTown(fromTown);
            to = g_WorldMap.FindTown(toTown);
            // The first point of the new leg is taken in the same step, otherwise the traveller
            // would pause a frame in each town it passes.
            if (from && to) g_WorldMap.GetRoadPoint(*from, *to, step, point);
            ++step;
        }
    }
    position = BPoint{point.x * kTile, point.y * kTile};
    direction = DirectionOf(old, position);
}
