// Steps (0 to 20) that open rival teams and soldier types as the company's fame level grows:
// a team or soldier type is allowed when its step is not above the fame level.
#pragma once

#include <string>
#include <string_view>

constexpr int kStepTeamCount = 22;      // teams 1 to 22, at team - 1
constexpr int kStepSoldierCount = 48;   // class * 3 + grade, class 0 to 15

extern int StepTeam[kStepTeamCount];      // StepTeam.ini
extern int StepPJ[kStepSoldierCount];     // StepPJ.ini: soldier types offered in towns
extern int StepEJ[kStepSoldierCount];     // StepEJ.ini: soldier types in enemy squads

// How the numbers of a step file name table entries.
enum class StepCodes {
    Team,         // team number n at n - 1
    SoldierType,  // (class + 1) * 100 + (grade + 1) at class * 3 + grade
};

// Reads step-file text into a table. Only the entries the text names change, and only when the
// whole text scans (else 0 and nothing changes); numbers outside the table are dropped.
int LoadStepText(std::string_view text, StepCodes codes, int* table, int capacity);

int LoadStepTeam(const std::string& path, int* table = StepTeam);
int LoadStepPJ(const std::string& path);
int LoadStepEJ(const std::string& path);
// StepPJ.ini, StepEJ.ini, then StepTeam.ini from .\Data\; the result of the last.
int LoadStepTables();
