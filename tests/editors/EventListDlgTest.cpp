/*
 * Runs the event flag list and the player info dialog from scripts and checks what reaches the
 * global flag table and player. A test queues its clicks and edits first, and DoModal then plays
 * them in order until a button closes the dialog. Edits of a flag go to the table when another row
 * is chosen or the list is saved. The fixture's flags are rebuilt for each test, and the base
 * class fails a test that leaves actions unplayed.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editors/CEventListDlg.h"
#include "engine/GameRandom.h"
#include "story/BEventMng.h"
#include "world/WFPlayer.h"

namespace script = plat::gui::script;

namespace {

class EventListDlg : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        g_EventMng.ClearChecks();
        g_EventMng.AddFlag("첫 전투", 100, 1);
        // Two flags share id 200 on purpose, so a lookup by id can be told from a lookup by row.
        g_EventMng.AddFlag("편지", 200, 0);
        g_EventMng.AddFlag("같은 번호", 200, 1);
    }
    void TearDown() override {
        g_EventMng.ClearChecks();
        EditorTest::TearDown();
    }
};

}  // namespace

TEST_F(EventListDlg, RowsShowIdNameAndDoneAfterTwoSpaces) {
    script::Click("OK");
    CEventListDlg dlg;
    dlg.DoModal();
    // The two spaces are there even when the flag is not done, so the middle row ends in blanks.
    const std::vector<std::string> rows = {"100 - 첫 전투  Done", "200 - 편지  ", "200 - 같은 번호  Done"};
    EXPECT_EQ(script::Rows("##flags"), rows);
    // With no row chosen the selected id is 0.
    EXPECT_EQ(dlg.GetSelectedId(), 0);
}

TEST_F(EventListDlg, AnEditedIdIsStoredWhenAnotherRowIsChosenAndListedAfterTheRefill) {
    script::Choose("##flags", 0);
    script::SetText("ID", "123");
    script::SetText("명칭", "첫 승리");
    script::SetCheck("수행여부", 0);
    // Choosing row 1 is what stores the edits of row 0; the row texts are then built again with
    // the new id and name.
    script::Choose("##flags", 1);
    script::Click("OK");
    CEventListDlg dlg;
    EXPECT_EQ(dlg.DoModal(), 1);
    const BEventCheck* f = g_EventMng.GetCheck(0);
    EXPECT_EQ(f->id, 123);
    EXPECT_EQ(f->name, "첫 승리");
    EXPECT_EQ(f->value, 0);
    EXPECT_EQ(dlg.rows[0], "123 - 첫 승리  ");
    EXPECT_EQ(dlg.GetSelectedId(), 200);
}

TEST_F(EventListDlg, ARowIsResolvedToTheFirstFlagWithItsId) {
    // Row 2 is the second flag with id 200, but the dialog shows the first one, at row 1.
    script::Choose("##flags", 2);
    script::Click("OK");
    CEventListDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(dlg.flagName, "편지");
}

TEST_F(EventListDlg, AddAppendsANewFlagAndDeleteAsksFirst) {
    GameSrand(7);
    script::Click("ADD");
    // The three flags take rows 0 to 2, so row 3 exists only once ADD has refilled the list.
    script::Choose("##flags", 3);
    plat::headless::QueueAnswer(plat::ID_YES);
    script::Choose("##flags", 0);
    script::Click("DEL");
    script::Click("OK");
    CEventListDlg dlg;
    dlg.DoModal();
    ASSERT_EQ(g_EventMng.GetCheckCount(), 3);
    // Four flags less the deleted first one leave three, so the added flag has moved from index 3
    // to 2.
    const BEventCheck* added = g_EventMng.GetCheck(2);
    EXPECT_EQ(added->name.rfind("이벤트", 0), 0u);
    EXPECT_EQ(added->value, 0);
    EXPECT_EQ(g_EventMng.GetCheck(0)->name, "편지");
    EXPECT_EQ(dlg.current, -1);
    EXPECT_TRUE(Shown("첫 전투:100 이벤트 체커를 없앨까요?", plat::MB_YESNO));
}

TEST_F(EventListDlg, SavedFlagsLoadBackAndABadFileIsReportedAndKeepsTheTable) {
    script::Choose("##flags", 1);
    // No other row is chosen after this edit, so SAVE itself has to store it for the file to hold
    // 1.
    script::SetCheck("수행여부", 1);
    script::QueueFile(".\\Data\\Out.ecb");
    script::Click("SAVE");
    script::Click("OK");
    CEventListDlg dlg;
    dlg.DoModal();
    g_EventMng.ClearChecks();
    ASSERT_EQ(g_EventMng.LoadChecks(".\\Data\\Out.ecb"), 1);
    ASSERT_EQ(g_EventMng.GetCheckCount(), 3);
    EXPECT_EQ(g_EventMng.GetCheck(1)->value, 1);

    // Two bytes are no flag file: the load is refused with a message and the three flags stay.
    dir.Write("Data/Bad.ecb", std::string("xx"));
    script::QueueFile(".\\Data\\Bad.ecb");
    script::Click("LOAD");
    script::Click("OK");
    CEventListDlg again;
    again.DoModal();
    EXPECT_TRUE(Shown("Loading Failed."));
    EXPECT_EQ(g_EventMng.GetCheckCount(), 3);
}

TEST(PlayerInfoDlg, OkWritesTheThreeTypedNumbersAndCancelNothing) {
    // This test does not use the fixture, so it clears the headless state itself.
    plat::headless::Reset();
    g_Player.fame = 10;
    g_Player.gold = 500;
    g_Player.stress = 3;
    script::SetText("돈", "-40");
    script::SetText("명성", "77");
    script::Click("OK");
    CPlayerInfoDlg dlg;
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(g_Player.gold, -40);
    EXPECT_EQ(g_Player.fame, 77);
    EXPECT_EQ(g_Player.stress, 3);
    // No button follows, and once the script is dry DoModal returns 2, the cancelled result,
    // leaving the gold at -40.
    script::SetText("돈", "1");
    CPlayerInfoDlg cancelled;
    EXPECT_EQ(cancelled.DoModal(), 2);
    EXPECT_EQ(g_Player.gold, -40);
}
