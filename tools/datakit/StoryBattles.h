// The story's battles as the data set stages them: whether the story opens the party-building
// screen before each, and the company the team file brings to those it does not.
#pragma once

#include <span>
#include <string>
#include <vector>

// A squad of the company: count soldiers of one class and grade behind a leader from the roster.
struct CompanySquad {
    const char* name;
    const char* leader;
    int soldierClass, grade, count;
};

struct StoryBattle {
    const char* file;
    bool partyBuilding;                 // the story opens party building before it
    std::vector<CompanySquad> company;  // without party building: the company's squads in the team file
};

std::span<const StoryBattle> StoryBattles();
// Null when the file is not one of the story's battles.
const StoryBattle* FindStoryBattle(const std::string& file);
