// What the world map needs from the parts of the game built on top of it: the story's hooks
// and the talk windows. Those parts set the hooks when they start; an unset hook does nothing.
#pragma once

#include <string>

class BMemberItem;
class WFTownItem;
class WFTeamItem;

struct WFWorldHooks {
    // The world clock's day or month changed (called once per clock advance).
    void (*onDayChanged)() = nullptr;
    void (*onMonthChanged)() = nullptr;
    // The company enters the named town (puts it inside, restocks, opens the town screen).
    void (*onEnterTown)(const std::string& name) = nullptr;
    // The company stands at or passes a place; team is the rival company waiting there.
    void (*onArriveAtPlace)(WFTownItem& place, WFTeamItem* team) = nullptr;
    // The player gave a travel order on the map (the once-only explanation).
    void (*onFirstTravelOrder)() = nullptr;
    // A mercenary left the company over unpaid wages.
    void (*onMemberLeft)(BMemberItem& member) = nullptr;
    // A talk window is busy, so the company neither walks nor takes orders.
    bool (*talkBusy)() = nullptr;
};

extern WFWorldHooks g_WorldHooks;

// The hooks with their defaults.
void WorldDayChanged();
void WorldMonthChanged();
void WorldEnterTown(const std::string& name);
void WorldArriveAtPlace(WFTownItem& place, WFTeamItem* team);
void WorldFirstTravelOrder();
void WorldMemberLeft(BMemberItem& member);
bool WorldTalkBusy();

// Points the game data's hooks (today, item steps, towns, rival companies) at the world objects.
void ConnectWorldToData();
