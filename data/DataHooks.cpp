/*
 * Forwards questions about the world and the rival companies to the function pointers in
 * g_DataHooks. The pointer is tested on each call, so setting or clearing a hook takes effect with
 * the next one. Arguments pass through unchecked: a -1 from DataTownIndex reaches townAt as it is.
 */
#include "data/DataHooks.h"

#include "data/BDate.h"

// Constant-initialised, so it is ready before any global object is built.
BDataHooks g_DataHooks;

void DataToday(BDate& out) {
    if (g_DataHooks.today)
        g_DataHooks.today(out);
    else
        out.Clear();
}

int DataItemStepsSinceStart() { return g_DataHooks.itemStepsSinceStart ? g_DataHooks.itemStepsSinceStart() : 0; }

int DataTownIndex(const std::string& name) { return g_DataHooks.townIndex ? g_DataHooks.townIndex(name) : -1; }

int DataTownCount() { return g_DataHooks.townCount ? g_DataHooks.townCount() : 0; }

bool DataTownAt(int index, BDataTown& out) { return g_DataHooks.townAt && g_DataHooks.townAt(index, out); }

int DataTeamType(int company) { return g_DataHooks.teamType ? g_DataHooks.teamType(company) : company; }

std::string DataTeamName(int type) { return g_DataHooks.teamName ? g_DataHooks.teamName(type) : std::string(); }

void DataSkillUp(BMemberItem& member) {
    if (g_DataHooks.onSkillUp) g_DataHooks.onSkillUp(member);
}
