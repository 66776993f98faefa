// The pub's rumour tables: five talk tables of lines (by rival company, by town, by contract
// kind, by fame level, and the pub's own), a choice of line driven by chance, the company's fame
// and its active contract, and tags in the line filled with names from the current world.
//
// Talk-table file (cp949 text): ";" starts a comment to the end of the line; a selector, ID or
// NAME (STEP in T-Step.tlk), one ignored token and a number picks the table that the following
// quoted strings are appended to (before any selector, table 0); anything else is ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/BTokenizer.h"

class BJobDBItem;
class BMemberItem;
class WFTeamItem;

class BRumorDB {
public:
    static constexpr int kTeamTables = 22;  // company 1 to 22 at number - 1
    static constexpr int kTownTables = 37;  // by town index
    static constexpr int kJobTables = 11;   // by contract kind
    static constexpr int kStepTables = 20;  // by fame level
    static constexpr int kPubTables = 10;
    enum Group { kTeam = 0, kTown = 1, kJob = 2, kStep = 3, kPub = 4, kGroups = 5 };
    using Table = std::vector<std::string>;

    // Each reads one file into its group. A file that does not open or does not scan keeps the
    // group as it was (0).
    int LoadTeamTalk(const std::string& path) { return LoadGroup(kTeam, path); }
    int LoadTownTalk(const std::string& path) { return LoadGroup(kTown, path); }
    int LoadJobTalk(const std::string& path) { return LoadGroup(kJob, path); }
    int LoadStepTalk(const std::string& path) { return LoadGroup(kStep, path); }
    int LoadPubTalk(const std::string& path) { return LoadGroup(kPub, path); }
    int LoadGroup(int group, const std::string& path);
    int LoadGroupText(int group, std::string_view text);
    // The five files of .\Data\; 1 when all five loaded.
    int LoadAll();

    // Entering a town: the budgets of specific rumours for this visit.
    int SetTown(const std::string& name);
    // 1 with a line of the keeper's; 0 when none could be made.
    int MakePubRumor(std::string& text);
    // 1 with a speaker and a line of the townsfolk's; 0 when no line could be made.
    int MakeTownsfolkTalk(std::string& speaker, std::string& text);

    // Tag expansion with a fresh context; public for the data kit's check.
    void ExpandTags(std::string& text);

    const std::vector<Table>& GetGroup(int group) const { return tables[group]; }
    static int GroupSize(int group);

    std::string currentTown;
    int32_t pubBudget = 0;
    int32_t townsfolkBudget = 0;
    // The context of the line being made.
    BMemberItem* member = nullptr;
    BJobDBItem* contract = nullptr;
    WFTeamItem* team = nullptr;
    int32_t soldierClass = 0;
    int32_t grade = 0;
    BTokenizer scanner;

private:
    // A random line of a table into text; false (text unchanged) when the table is empty or
    // does not exist.
    bool RandomLine(int group, int index, std::string& text) const;
    bool HasLines(int group, int index) const;
    void PickContext();
    std::string TagValue(const std::string& tag) const;

    std::vector<Table> tables[kGroups] = {std::vector<Table>(kTeamTables), std::vector<Table>(kTownTables),
                                          std::vector<Table>(kJobTables), std::vector<Table>(kStepTables),
                                          std::vector<Table>(kPubTables)};
};

// Soldier class names of classes 0 to 9 and contract kind names of kinds 0 to 10.
std::string RumourClassName(int soldierClass);
std::string RumourKindName(int kind);

extern BRumorDB g_RumorDB;
