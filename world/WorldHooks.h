// What the world map needs from the parts of the game built on top of it: the story's hooks,
// the talk windows and the contract board. Those parts set the hooks when they start; an
// unset hook does nothing, and an unset board holds no contracts.
#pragma once

#include <string>

class BMemberItem;
class BJobDBItem;
class WFTownItem;
class WFTeamItem;

// What the towns read of a contract on the board.
struct WFContractInfo {
    BJobDBItem* record = nullptr;
    int id = 0;
    std::string title;
    std::string origin;  // the town that offers it
    int fameToAppear = 0;
    int accepted = 0;
    int completed = 0;
};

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

    // The contract board, in board order.
    int (*contractCount)() = nullptr;
    bool (*contractAt)(int index, WFContractInfo& out) = nullptr;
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
int WorldContractCount();
bool WorldContractAt(int index, WFContractInfo& out);
// The first contract on the board with that id.
bool WorldContractById(int id, WFContractInfo& out);

// Points the game data's hooks (today, item steps, town index) at the world objects.
void ConnectWorldToData();
