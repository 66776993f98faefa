/*
 * Reads step files into tables that hold one step for each rival team or soldier type. The path
 * loaders read a whole file and hand its text to LoadStepText, which scans it into a working copy
 * and writes the caller's table once at the end. EntryOf turns the numbers listed after a STEP
 * keyword into table positions, by the coding the caller names.
 */
#include "data/StepTables.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/BTokenizer.h"
#include "engine/DataReport.h"
#include "platform/Platform.h"

namespace {

constexpr int kFirstId = 49;  // STEP0 to STEP20
constexpr int kSteps = 21;

// The table entry a number names, or -1 outside the table.
int EntryOf(int n, StepCodes codes, int capacity) {
    int entry = -1;
    if (codes == StepCodes::Team) {
        entry = n - 1;
    } else {
        const int grade = n % 100;
        // 203 is class 1, grade 2: (2 - 1) * 3 + 3 - 1 = 5. Grade digits outside 1 to 3 are
        // dropped here; a number below 100, such as 3, comes out negative and fails the range test
        // below.
        if (grade >= 1 && grade <= 3) entry = (n / 100 - 1) * 3 + grade - 1;
    }
    return entry >= 0 && entry < capacity ? entry : -1;
}

int LoadStepFile(const std::string& path, StepCodes codes, int* table, int capacity) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadStepText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), codes, table,
                        capacity);
}

}  // namespace

int LoadStepText(std::string_view text, StepCodes codes, int* table, int capacity) {
    BTokenizer s;
    s.SetText(text);
    for (int step = 0; step < kSteps; ++step) s.AddKeyword("STEP" + std::to_string(step), kFirstId + step);

    // Starting from the present table lets entries the text doesn't name keep their steps, and an
    // early return leaves the table untouched.
    std::vector<int> work(table, table + capacity);
    BToken token, value, sep;
    while (!s.AtEnd()) {
        if (!s.NextToken(token)) return 0;
        if (token.IsCommentStart()) {
            s.SkipLine();
            continue;
        }
        if (token.kind != BToken::Keyword) continue;
        // Keyword ids run in step order, so STEP7, registered as 56, gives 7.
        const int step = token.sub - kFirstId;
        s.NextToken(value);  // the "="
        for (;;) {
            s.NextToken(value);
            if (value.kind != BToken::Number) break;
            s.NextToken(sep);
            const int entry = EntryOf(TokenToInt(value.text), codes, capacity);
            // A number listed under two steps ends with the step read last.
            if (entry >= 0) work[static_cast<size_t>(entry)] = step;
            if (sep.IsLineEnd()) break;
        }
    }
    std::copy(work.begin(), work.end(), table);
    return 1;
}

int LoadStepTeam(const std::string& path, int* table) {
    return LoadStepFile(path, StepCodes::Team, table, kStepTeamCount);
}
int LoadStepPJ(const std::string& path) { return LoadStepFile(path, StepCodes::SoldierType, StepPJ, kStepSoldierCount); }
int LoadStepEJ(const std::string& path) { return LoadStepFile(path, StepCodes::SoldierType, StepEJ, kStepSoldierCount); }

int LoadStepTables() {
    // No result is tested here, so a failure in one file doesn't keep the next from being read.
    CheckDataFile(LoadStepPJ(".\\Data\\StepPJ.ini"), ".\\Data\\StepPJ.ini");
    CheckDataFile(LoadStepEJ(".\\Data\\StepEJ.ini"), ".\\Data\\StepEJ.ini");
    return CheckDataFile(LoadStepTeam(".\\Data\\StepTeam.ini"), ".\\Data\\StepTeam.ini");
}
