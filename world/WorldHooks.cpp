#include "world/WorldHooks.h"

#include "data/BDate.h"
#include "data/DataHooks.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"

// Constant-initialised, so it is ready before any global object is built.
WFWorldHooks g_WorldHooks;

void WorldDayChanged() {
    if (g_WorldHooks.onDayChanged) g_WorldHooks.onDayChanged();
}

void WorldMonthChanged() {
    if (g_WorldHooks.onMonthChanged) g_WorldHooks.onMonthChanged();
}

void WorldEnterTown(const std::string& name) {
    if (g_WorldHooks.onEnterTown) g_WorldHooks.onEnterTown(name);
}

void WorldArriveAtPlace(WFTownItem& place, WFTeamItem* team) {
    if (g_WorldHooks.onArriveAtPlace) g_WorldHooks.onArriveAtPlace(place, team);
}

void WorldFirstTravelOrder() {
    if (g_WorldHooks.onFirstTravelOrder) g_WorldHooks.onFirstTravelOrder();
}

void WorldMemberLeft(BMemberItem& member) {
    if (g_WorldHooks.onMemberLeft) g_WorldHooks.onMemberLeft(member);
}

bool WorldTalkBusy() { return g_WorldHooks.talkBusy && g_WorldHooks.talkBusy(); }

int WorldContractCount() { return g_WorldHooks.contractCount ? g_WorldHooks.contractCount() : 0; }

bool WorldContractAt(int index, WFContractInfo& out) {
    return g_WorldHooks.contractAt && g_WorldHooks.contractAt(index, out);
}

bool WorldContractById(int id, WFContractInfo& out) {
    const int n = WorldContractCount();
    for (int i = 0; i < n; ++i)
        if (WorldContractAt(i, out) && out.id == id) return true;
    return false;
}

void ConnectWorldToData() {
    g_DataHooks.today = [](BDate& out) { g_WorldGame.GetDate(out); };
    g_DataHooks.itemStepsSinceStart = [] { return g_WorldGame.ItemStepsSinceStart(); };
    g_DataHooks.townIndex = [](const std::string& name) { return g_WorldMap.GetTownIndex(name); };
}
