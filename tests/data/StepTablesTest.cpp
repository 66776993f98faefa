/*
 * Checks the loader for step files, where a line such as STEP3 = 5, 7 stores the step number 3 in
 * the table at each place listed. Team and Soldiers pass a text with the matching code scheme and
 * global table to LoadStepText, and the last test goes through real files. The fixture zeroes the
 * three tables around each test, so 0 means no step was given.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "data/StepTables.h"

namespace {

class StepTables : public testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        std::memset(StepTeam, 0, sizeof StepTeam);
        std::memset(StepPJ, 0, sizeof StepPJ);
        std::memset(StepEJ, 0, sizeof StepEJ);
    }
};

int Team(const std::string& text) { return LoadStepText(text, StepCodes::Team, StepTeam, kStepTeamCount); }
int Soldiers(const std::string& text) {
    return LoadStepText(text, StepCodes::SoldierType, StepPJ, kStepSoldierCount);
}

// Team numbers count from 1 and the table from 0, so team 5 is at index 4.
TEST_F(StepTables, TeamNumbers) {
    ASSERT_EQ(Team("; 팀 단계\r\nSTEP3 = 5, 7, 12\r\nstep20 = 22\r\n"), 1);
    for (int i = 0; i < kStepTeamCount; ++i) {
        const int want = i == 4 || i == 6 || i == 11 ? 3 : i == 21 ? 20 : 0;
        EXPECT_EQ(StepTeam[i], want) << i;
    }
}

// A code is type * 100 + grade, with three grades per type, and goes to (type - 1) * 3 + grade -
// 1. For 703 that is 6 * 3 + 2 = 20.
TEST_F(StepTables, SoldierTypeCodes) {
    ASSERT_EQ(Soldiers("STEP5 = 101, 102, 703\r\nSTEP1 = 1603\r\n"), 1);
    EXPECT_EQ(StepPJ[0], 5);
    EXPECT_EQ(StepPJ[1], 5);
    EXPECT_EQ(StepPJ[20], 5);
    EXPECT_EQ(StepPJ[47], 1);
    EXPECT_EQ(StepPJ[2], 0);
}

TEST_F(StepTables, LaterLinesOverwrite) {
    ASSERT_EQ(Soldiers("STEP2 = 302\r\nSTEP6 = 302\r\n"), 1);
    EXPECT_EQ(StepPJ[7], 6);
}

// Grades 0 and 4 and types 0 and 17 have no place. A dropped number doesn't end the list: the
// valid last entry of each line is still stored.
TEST_F(StepTables, NumbersOutsideTheTableAreDropped) {
    ASSERT_EQ(Team("STEP4 = 0, 23, 99999999999, 2\r\n"), 1);
    ASSERT_EQ(Soldiers("STEP4 = 100, 104, 1701, 50, 0, 201\r\n"), 1);
    for (int i = 0; i < kStepTeamCount; ++i) EXPECT_EQ(StepTeam[i], i == 1 ? 4 : 0) << i;
    for (int i = 0; i < kStepSoldierCount; ++i) EXPECT_EQ(StepPJ[i], i == 3 ? 4 : 0) << i;
}

// The first line alone would set team 1 to step 1; the 9 that remains shows that nothing is
// written before the scan succeeds.
TEST_F(StepTables, ScannerErrorFailsAndChangesNothing) {
    StepTeam[0] = 9;
    EXPECT_EQ(Team("STEP1 = 1, 2\r\nSTEP2 = 3, 한\r\n"), 0);
    EXPECT_EQ(StepTeam[0], 9);
    EXPECT_EQ(StepTeam[2], 0);
}

TEST_F(StepTables, LoadsTheThreeFiles) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    EXPECT_EQ(LoadStepTables(), 0);
    dir.Write("Data/StepPJ.ini", std::string("STEP1 = 101\r\n"));
    dir.Write("Data/stepej.ini", std::string("STEP2 = 101\r\n"));
    // The result is 1 only if all three files load, but a missing one does not stop the others
    // from filling their tables.
    EXPECT_EQ(LoadStepTables(), 0);  // the team file is still missing
    EXPECT_EQ(StepPJ[0], 1);
    EXPECT_EQ(StepEJ[0], 2);
    dir.Write("Data/StepTeam.ini", std::string("STEP3 = 1\r\n"));
    EXPECT_EQ(LoadStepTables(), 1);
    EXPECT_EQ(StepTeam[0], 3);
    int other[kStepTeamCount] = {};
    // LoadStepTeam writes to the table it is given, so a caller can load into its own.
    EXPECT_EQ(LoadStepTeam(".\\Data\\StepTeam.ini", other), 1);
    EXPECT_EQ(other[0], 3);
}

}  // namespace
