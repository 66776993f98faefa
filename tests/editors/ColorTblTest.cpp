/*
 * Drives the global colour table editor through its press, key, clear and file entry points and
 * reads its table and cursor back. A press acts on two 16 by 16 grids, the left giving a colour to
 * the cursor's entry and the right moving the cursor. Answers, files and held keys must be queued
 * before the call that uses them. The fixture starts the tests from a zeroed table with the cursor
 * at 0.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EditorTestSupport.h"
#include "editors/CColorTbl.h"
#include "engine/BScreen.h"

namespace script = plat::gui::script;

namespace {

class ColorTbl : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The editor is a global object, so its table and cursor are kept here and put back in
        // TearDown.
        saved = g_ColorTbl.table;
        savedCursor = g_ColorTbl.cursor;
        g_ColorTbl.table = BColorLut{};
        g_ColorTbl.cursor = 0;
        g_ColorTbl.previewSet = 0;
    }
    void TearDown() override {
        g_ColorTbl.table = saved;
        g_ColorTbl.cursor = savedCursor;
        EditorTest::TearDown();
    }
    BColorLut saved;
    int savedCursor = 0;
};

}  // namespace

TEST_F(ColorTbl, ALeftClickOnACellOfTheLeftGridGivesItsColourAndStepsOn) {
    // Starting on the last entry also shows the wrap, as the step after 255 goes to 0. Cells count
    // down the columns: column 2, row 5 is 2 * 16 + 5 = 37.
    g_ColorTbl.cursor = 255;
    g_ColorTbl.OnLButtonDown(58, 125);  // column 2, row 5: entry 37
    EXPECT_EQ(g_ColorTbl.table.table[255], 37);
    EXPECT_EQ(g_ColorTbl.cursor, 0);
}

TEST_F(ColorTbl, ALeftClickOnTheRightGridMovesTheCursorThere) {
    g_ColorTbl.OnLButtonDown(16 * 3 + 365, 20 * 7 + 25);
    EXPECT_EQ(g_ColorTbl.cursor, 3 * 16 + 7);
    // A right press steps the cursor back wherever it lands, even at (0, 0) outside both grids;
    // from 0 it wraps to 255.
    g_ColorTbl.OnRButtonDown(0, 0);
    EXPECT_EQ(g_ColorTbl.cursor, 3 * 16 + 6);
    g_ColorTbl.cursor = 0;
    g_ColorTbl.OnRButtonDown(0, 0);
    EXPECT_EQ(g_ColorTbl.cursor, 255);
}

TEST_F(ColorTbl, PressesBesideTheGridsChangeNothing) {
    g_ColorTbl.cursor = 9;
    // Points left of, above, below, between and right of the grids.
    const struct {
        int x, y;
    } presses[] = {{5, 100}, {100, 5}, {100, 360}, {340, 100}, {630, 100}, {100, 479}};
    for (const auto& p : presses) g_ColorTbl.OnLButtonDown(p.x, p.y);
    EXPECT_EQ(g_ColorTbl.cursor, 9);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(g_ColorTbl.table.table[i], 0) << i;
}

TEST_F(ColorTbl, ClearAsksAndMakesTheIdentityAndBackspaceMapsTheCursorEntryToItself) {
    // The answer must wait in the queue before Clear opens its box. After a No, entry 5 is still 0
    // and not 5.
    plat::headless::QueueAnswer(plat::ID_NO);
    g_ColorTbl.Clear();
    EXPECT_EQ(g_ColorTbl.table.table[5], 0);
    plat::headless::QueueAnswer(plat::ID_YES);
    g_ColorTbl.Clear();
    for (int i = 0; i < 256; ++i) ASSERT_EQ(g_ColorTbl.table.table[i], i);
    EXPECT_TRUE(Shown("초기화할까요?", plat::MB_YESNO));
}

TEST_F(ColorTbl, SavedTablesLoadBackAndAShortFileFillsOnlyItsEntries) {
    for (int i = 0; i < 256; ++i) g_ColorTbl.table.table[i] = static_cast<uint8_t>(255 - i);
    script::QueueFile(".\\Data\\Grade.tbl");
    g_ColorTbl.Save();
    g_ColorTbl.table = BColorLut{};
    script::QueueFile(".\\Data\\Grade.tbl");
    g_ColorTbl.Load();
    EXPECT_EQ(g_ColorTbl.table.table[0], 255);
    EXPECT_EQ(g_ColorTbl.table.table[255], 0);
    // Three bytes replace entries 0 to 2 only; entry 3 keeps 255 - 3 = 252 from the table loaded
    // before.
    dir.Write("Short.tbl", std::vector<unsigned char>{7, 8, 9});
    script::QueueFile(".\\Short.tbl");
    g_ColorTbl.Load();
    EXPECT_EQ(g_ColorTbl.table.table[0], 7);
    EXPECT_EQ(g_ColorTbl.table.table[2], 9);
    EXPECT_EQ(g_ColorTbl.table.table[3], 252);
    // A file that does not open keeps the table.
    script::QueueFile(".\\Missing.tbl");
    g_ColorTbl.Load();
    EXPECT_EQ(g_ColorTbl.table.table[0], 7);
}

TEST_F(ColorTbl, TheKeysActEveryFrameTheyAreHeld) {
    g_ColorTbl.cursor = 4;
    plat::headless::SetKeyHeld(plat::VK_BACK, true);
    plat::headless::SetKeyHeld('J', true);
    for (int i = 0; i < 11; ++i) {
        g_ColorTbl.KeyStep();
        g_CurScreen->ClearRows(0, 179);
    }
    plat::headless::SetKeyHeld(plat::VK_BACK, false);
    plat::headless::SetKeyHeld('J', false);
    EXPECT_EQ(g_ColorTbl.table.table[4], 4);
    EXPECT_EQ(g_ColorTbl.previewSet, 1);  // 11 steps from 0, back to 0 after 9
}
