// What the game data needs from the subsystems above it: the world clock, the town list and
// the story. Those subsystems set the hooks when they start; unset hooks answer as if the
// game stood on its first day with no towns and no story.
#pragma once

#include <string>

struct BDate;
class BMemberItem;

struct BDataHooks {
    // The world clock's date; unset: a cleared date.
    void (*today)(BDate& out) = nullptr;
    // Item step periods passed since the start date; unset: 0.
    int (*itemStepsSinceStart)() = nullptr;
    // Index of a town (or alias) in the world map's town list, -1 when unknown; unset: -1.
    int (*townIndex)(const std::string& name) = nullptr;
    // A hired mercenary's level rose; unset: nothing happens.
    void (*onSkillUp)(BMemberItem& member) = nullptr;
};

extern BDataHooks g_DataHooks;

// The hooks with their defaults.
void DataToday(BDate& out);
int DataItemStepsSinceStart();
int DataTownIndex(const std::string& name);
void DataSkillUp(BMemberItem& member);
