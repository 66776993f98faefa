// What the game data needs from the subsystems above it: the world clock, the town list, the
// rival companies and the story. Those subsystems set the hooks when they start; unset hooks
// answer as if the game stood on its first day with no towns, no rival companies and no story.
#pragma once

#include <string>

struct BDate;
class BMemberItem;

// A town as the contract board sees it.
struct BDataTown {
    std::string name;
    int battlePlace = 0;    // 1: a battle place
    int buildings[6] = {};  // 0 guild, 1 pub, 2 temple, 3 item shop, 4 castle, 5 inn
};

struct BDataHooks {
    // The world clock's date; unset: a cleared date.
    void (*today)(BDate& out) = nullptr;
    // Item step periods passed since the start date; unset: 0.
    int (*itemStepsSinceStart)() = nullptr;
    // Index of a town (or alias) in the world map's town list, -1 when unknown; unset: -1.
    int (*townIndex)(const std::string& name) = nullptr;
    // The number of towns in the world map's list, and town i of it; unset: no towns.
    int (*townCount)() = nullptr;
    bool (*townAt)(int index, BDataTown& out) = nullptr;
    // The type of rival company n (1 to 22); unset: n.
    int (*teamType)(int company) = nullptr;
    // The name of rival company type t, "" outside 1 to 22; unset: "".
    std::string (*teamName)(int type) = nullptr;
    // A hired mercenary's level rose; unset: nothing happens.
    void (*onSkillUp)(BMemberItem& member) = nullptr;
};

extern BDataHooks g_DataHooks;

// The hooks with their defaults.
void DataToday(BDate& out);
int DataItemStepsSinceStart();
int DataTownIndex(const std::string& name);
int DataTownCount();
bool DataTownAt(int index, BDataTown& out);
int DataTeamType(int company);
std::string DataTeamName(int type);
void DataSkillUp(BMemberItem& member);
