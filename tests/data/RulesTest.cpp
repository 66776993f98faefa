/*
 * Feeds rule texts to the loader and checks which global tables and single figures they fill. Load
 * runs a text through a fresh BTokenizer and LoadRuleText, which returns 1 or 0, and the tests
 * then read the globals directly. Those globals outlive a test, so the fixture zeroes them before
 * and after, and a zero found later means that nothing was stored there. The cases cover table
 * layouts, remarks, scanner errors and values that do not fit.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "data/BMemberList.h"
#include "data/BTokenizer.h"
#include "data/RuleTables.h"

namespace {

class Rules : public testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        std::memset(AP, 0, sizeof AP);
        std::memset(MV_RANGE, 0, sizeof MV_RANGE);
        std::memset(SOLDIER_PAY, 0, sizeof SOLDIER_PAY);
        std::memset(STRESS, 0, sizeof STRESS);
        std::memset(STEP_ITEM, 0, sizeof STEP_ITEM);
        std::memset(MAGIC_SCROLL, 0, sizeof MAGIC_SCROLL);
        std::memset(TIME_TO_START_GAME, 0, sizeof TIME_TO_START_GAME);
        std::memset(REQ_INT_FOR_INC, 0, sizeof REQ_INT_FOR_INC);
        STEP_ITEM_UNIT = LEVEL_UP = MEMBER_WEIGHT = 0;
    }
    // Doesn't clear the tables first, so a second call within one test works on top of the first
    // one's values.
    static int Load(const std::string& text) {
        BTokenizer s;
        return LoadRuleText(s, text);
    }
};

TEST_F(Rules, ClassTableOnOneLine) {
    ASSERT_EQ(Load("AP = 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120\r\n"), 1);
    for (int c = 0; c < 12; ++c) EXPECT_EQ(AP[c], 10 * (c + 1));
    EXPECT_EQ(AP[12], 0);
}

// The number in the keyword is the grade, and a price goes to 3 * position + grade - 1. The second
// price for grade 2 thus lands at 3 * 1 + 1 = 4, leaving the other grades' places alone.
TEST_F(Rules, SoldierPricesInterleaveByGrade) {
    ASSERT_EQ(Load("SOLDIER_PAY_2 = 100,200,300\r\nSOLDIER_PAY_1 = 7\r\n"), 1);
    EXPECT_EQ(SOLDIER_PAY[1], 100);
    EXPECT_EQ(SOLDIER_PAY[4], 200);
    EXPECT_EQ(SOLDIER_PAY[7], 300);
    EXPECT_EQ(SOLDIER_PAY[0], 7);
    EXPECT_EQ(SOLDIER_PAY[3], 0);
}

// The first value picks the row and the rest fill it from column 0, so 3, 17, 18 sets row 3 to 17
// and 18.
TEST_F(Rules, RowLists) {
    ASSERT_EQ(Load("STEP_ITEM = 3, 17, 18\r\nMAGIC_SCROLL = 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10\r\n"), 1);
    EXPECT_EQ(STEP_ITEM[3][0], 17);
    EXPECT_EQ(STEP_ITEM[3][1], 18);
    EXPECT_EQ(STEP_ITEM[3][2], 0);
    EXPECT_EQ(MAGIC_SCROLL[9][9], 10);
}

TEST_F(Rules, StartDateAndSingles) {
    ASSERT_EQ(Load("TIME_TO_START_GAME = 1999, 3, 1\r\nSTEP_ITEM_UNIT = 2\r\nlevel_up = 150\r\n"
                   "REQ_INT_FOR_INC = 20, 7\r\n"),
              1);
    EXPECT_EQ(TIME_TO_START_GAME[0], 1999);
    EXPECT_EQ(TIME_TO_START_GAME[1], 3);
    EXPECT_EQ(TIME_TO_START_GAME[2], 1);
    EXPECT_EQ(STEP_ITEM_UNIT, 2);
    EXPECT_EQ(LEVEL_UP, 150);  // keywords in lower case are recognised
    EXPECT_EQ(REQ_INT_FOR_INC[1], 7);
}

// A ";" at the start of a line hides the whole line, Korean text included, so 99 is never stored.
// After a value it hides nothing: the assignment behind it is read, and 70 replaces the earlier
// 50.
TEST_F(Rules, CommentsAndOtherWords) {
    const std::string text =
        "; 용병 규칙 파일\r\n"
        ";MEMBER_WEIGHT = 99\r\n"
        "Some words without keywords\r\n"
        "MEMBER_WEIGHT = 50\r\n"
        "LEVEL_UP = 100 ; MEMBER_WEIGHT = 70\r\n";  // a ";" after a blank is punctuation
    ASSERT_EQ(Load(text), 1);
    EXPECT_EQ(MEMBER_WEIGHT, 70);
    EXPECT_EQ(LEVEL_UP, 100);
}

// The error sits on the last line, after two valid assignments, yet neither shows. Values may
// reach the tables only once the whole text has been scanned.
TEST_F(Rules, ScannerErrorFailsAndChangesNothing) {
    AP[0] = 5;
    EXPECT_EQ(Load("AP = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12\r\nLEVEL_UP = 100\r\n한글\r\n"), 0);
    EXPECT_EQ(AP[0], 5);
    EXPECT_EQ(LEVEL_UP, 0);
}

// A remark after a value is read as rules text: its Korean word stops the file, and the error
// names the line as an editor counts it.
TEST_F(Rules, AScannerErrorKeepsItsLine) {
    BTokenizer s;
    EXPECT_EQ(LoadRuleText(s, "; 규칙\r\nAP = 1\r\n\r\nLEVEL_UP = 100 ; 레벨\r\n"), 0);
    EXPECT_EQ(s.errorCode, BTokenizer::BadCharacter);
    EXPECT_EQ(s.ErrorLineNumber(), 4);
    EXPECT_EQ(s.ErrorText(), "character outside a string or remark");
}

// Surplus values must not spill into neighbouring memory or rows. The 16th price of grade 3 goes
// to 3 * 15 + 2 = 47, the last place, and the 17th and 18th are dropped. Row 30 and a row number
// too big for an int leave STEP_ITEM untouched.
TEST_F(Rules, ValuesPastATableAreDropped) {
    ASSERT_EQ(Load("STRESS = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12\r\n"
                   "SOLDIER_PAY_3 = 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18\r\n"
                   "STEP_ITEM = 30, 5\r\n"
                   "STEP_ITEM = 99999999999, 5\r\n"
                   "MAGIC_SCROLL = 2, 1,2,3,4,5,6,7,8,9,10,11,12\r\n"),
              1);
    EXPECT_EQ(STRESS[9], 10);
    EXPECT_EQ(SOLDIER_PAY[47], 16);
    EXPECT_EQ(MAGIC_SCROLL[2][9], 10);
    EXPECT_EQ(MAGIC_SCROLL[3][0], 0);
    for (const auto& row : STEP_ITEM)
        for (int v : row) EXPECT_EQ(v, 0);
}

TEST_F(Rules, CountedValuesTakeWhateverFollows) {
    // Fixed counts read value and separator pairs regardless of the tokens.
    ASSERT_EQ(Load("TIME_TO_START_GAME = 1999, X, 4\r\n"), 1);
    EXPECT_EQ(TIME_TO_START_GAME[0], 1999);
    // X uses up its place as 0, so the 4 after it still lands in the third.
    EXPECT_EQ(TIME_TO_START_GAME[1], 0);
    EXPECT_EQ(TIME_TO_START_GAME[2], 4);
    // A list ends at a value that is not a number.
    ASSERT_EQ(Load("STRESS = 4, 5, X, 6\r\n"), 1);
    EXPECT_EQ(STRESS[1], 5);
    EXPECT_EQ(STRESS[2], 0);
}

TEST_F(Rules, LoadRulesReadsTheFile) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    BMemberList list;
    // A missing file gives 0. Afterwards the file is found although its name on disk begins with a
    // capital M.
    EXPECT_EQ(list.LoadRules(".\\Data\\member.inf"), 0);
    dir.Write("Data/Member.inf", std::string("LEVEL_UP = 120\r\n"));
    EXPECT_EQ(list.LoadRules(".\\Data\\member.inf"), 1);
    EXPECT_EQ(LEVEL_UP, 120);
}

}  // namespace
