// The story's battles as the data set stages them: whether the story opens the party-building
// screen before each, and the company a player has at that point of the story. Without party
// building the battle's team file brings that company; with it, it is what the company can own
// by then (the heroes the story has hired and soldiers bought with what the story has paid), the
// measure the sides are balanced against.
#pragma once

#include <span>
#include <string>
#include <vector>

class ZKObjectMng;

// A squad of the company behind a leader from the roster: nine formation cells, front row
// first, each a soldier class letter of the editors' list (F K S M A C G D Y R W E N) or '.'.
struct CompanySquad {
    const char* name;
    const char* leader;
    const char* formation;
    int grade;
};

struct StoryBattle {
    const char* file;
    bool partyBuilding;  // the story opens party building before it
    std::vector<CompanySquad> company;
};

std::span<const StoryBattle> StoryBattles();
// Null when the file is not one of the story's battles.
const StoryBattle* FindStoryBattle(const std::string& file);
// The company's side "플레이어1" with the squads on cell (0, 0), for the placement; leaders
// from g_MemberList. Adds the side when the manager has none.
void AddCompanySquads(ZKObjectMng& sides, const std::vector<CompanySquad>& squads);
