#include "world/WorldHooks.h"

#include "data/BDate.h"
#include "data/DataHooks.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFTeamMng.h"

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

void ConnectWorldToData() {
    g_DataHooks.today = [](BDate& out) { g_WorldGame.GetDate(out); };
    g_DataHooks.itemStepsSinceStart = [] { return g_WorldGame.ItemStepsSinceStart(); };
    g_DataHooks.townIndex = [](const std::string& name) { return g_WorldMap.GetTownIndex(name); };
    g_DataHooks.townCount = [] { return g_WorldMap.GetTownCount(); };
    g_DataHooks.townAt = [](int index, BDataTown& out) {
        const WFTownItem* town = g_WorldMap.GetTown(index);
        if (!town) return false;
        out.name = town->name;
        out.battlePlace = town->battlePlace;
        for (int k = 0; k < WFTownItem::kBuildings; ++k) out.buildings[k] = town->HasBuilding(k);
        return true;
    };
    g_DataHooks.teamType = [](int company) {
        const WFTeamItem* team = g_TeamMng.GetTeam(company);
        return team ? team->type : 0;
    };
    g_DataHooks.teamName = [](int type) { return WFTeamMng::GetTeamName(type); };
}
