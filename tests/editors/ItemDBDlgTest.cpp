/*
 * Runs the item database dialog from scripts and checks the global item database, the row texts
 * and the saved file. Actions are queued first and played by DoModal, with clicks for a nested
 * name dialog standing in the same queue between those of the main one. Typed values reach the
 * database through Save, while closing with OK alone drops them. The fixture fills three items
 * before a test and empties the database after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EditorTestSupport.h"
#include "data/BItemDB.h"
#include "editors/CItemDBDlg.h"

namespace script = plat::gui::script;

namespace {

class ItemDBDlg : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        g_ItemDB.RemoveAll();
        // Ids and prices follow the position: index 0 has id 1 and price 100, index 2 has id 3 and
        // price 300.
        for (int i = 1; i <= 3; ++i) {
            BItemObj it;
            it.Init("아이템" + std::to_string(i), i);
            it.price = i * 100;
            g_ItemDB.Add(it);
        }
    }
    void TearDown() override {
        g_ItemDB.RemoveAll();
        EditorTest::TearDown();
    }
};

}  // namespace

TEST_F(ItemDBDlg, EditsOfTheShownItemAreStoredAndSavedAndLoadBack) {
    // Row 1 is the item with id 2, and that id must come through the edits and the file unchanged.
    script::Choose("##items", 1);
    script::SetText("이름", "강철검");
    script::SetText("영어이름", "Steel sword");
    script::SetText("가격", "250");
    script::SetText("공격력", "-3");
    script::SetText("지식력", "12");
    script::QueueFile(".\\Data\\Out.idb");
    // Save first stores the typed values in the shown item and then writes the file, so no change
    // of row is needed before it.
    script::Click("Save");
    script::Click("OK");
    CItemDBDlg dlg;
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(dlg.current, 1);
    EXPECT_EQ(dlg.rows[1], "강철검 - 250 gd.");
    // A second database reads the file, so these checks cannot be met by what the global one still
    // holds.
    BItemDB again;
    ASSERT_EQ(again.Load(".\\Data\\Out.idb"), 1);
    ASSERT_EQ(again.GetSize(), 3);
    const BItemObj* it = again.GetAt(1);
    EXPECT_EQ(it->name, "강철검");
    EXPECT_EQ(it->englishName, "Steel sword");
    EXPECT_EQ(it->price, 250);
    EXPECT_EQ(it->attack, -3);
    EXPECT_EQ(it->knowledge, 12);
    EXPECT_EQ(it->id, 2);
}

TEST_F(ItemDBDlg, EditsNotStoredAreLostWhenTheDialogClosesWithOk) {
    script::Choose("##items", 0);
    script::SetText("이름", "잃어버릴 이름");
    // OK comes straight after the edit, with no Save, so the item keeps its old name.
    script::Click("OK");
    CItemDBDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(g_ItemDB.GetAt(0)->name, "아이템1");
}

TEST_F(ItemDBDlg, ANewItemIsListedWithPriceZeroAndIdZeroAndShown) {
    script::Click("추가");
    script::SetText("##name", "새 방패");
    script::Click("OK");  // the name dialog's
    script::Click("OK");
    CItemDBDlg dlg;
    dlg.DoModal();
    ASSERT_EQ(g_ItemDB.GetSize(), 4);
    EXPECT_EQ(dlg.rows[3], "새 방패 - 0 gd.");
    // Ids are not handed out by the tool: the new item has 0, although 1 to 3 are in use.
    EXPECT_EQ(g_ItemDB.GetAt(3)->id, 0);
    EXPECT_EQ(dlg.current, 3);
    EXPECT_EQ(dlg.itemName, "새 방패");
}

TEST_F(ItemDBDlg, CancellingTheNameCreatesNothing) {
    script::Click("추가");
    // Cancel closes the name dialog; the OK after it closes the item dialog.
    script::Click("Cancel");
    script::Click("OK");
    CItemDBDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(g_ItemDB.GetSize(), 3);
}

TEST_F(ItemDBDlg, DeletingAsksAndLeavesNoItemShown) {
    script::Choose("##items", 0);
    // The first delete is refused and keeps the item shown, so the second needs no new choice of
    // row.
    plat::headless::QueueAnswer(plat::ID_NO);
    script::Click("삭제");
    plat::headless::QueueAnswer(plat::ID_YES);
    script::Click("삭제");
    script::Click("OK");
    CItemDBDlg dlg;
    dlg.DoModal();
    ASSERT_EQ(g_ItemDB.GetSize(), 2);
    EXPECT_EQ(g_ItemDB.GetAt(0)->name, "아이템2");
    // After the delete no item is current, and the edits fall back to an empty name and a price of
    // 0.
    EXPECT_EQ(dlg.current, -1);
    EXPECT_EQ(dlg.itemName, "");
    EXPECT_EQ(dlg.price, "0");
    // 4 is the box type as the log writes it, the Win32 number of a yes/no box; the text is the
    // item's row.
    EXPECT_TRUE(Logged("msgbox 4 아이템1 - 100 gd."));
}

TEST_F(ItemDBDlg, ABadFileLeavesTheDatabaseAsItWas) {
    // The load has to fail without emptying the database first, so the third item is still there.
    dir.Write("Data/Bad.idb", std::string("not an item file"));
    script::QueueFile(".\\Data\\Bad.idb");
    script::Click("Load");
    script::Click("OK");
    CItemDBDlg dlg;
    dlg.DoModal();
    ASSERT_EQ(g_ItemDB.GetSize(), 3);
    EXPECT_EQ(g_ItemDB.GetAt(2)->name, "아이템3");
}

TEST_F(ItemDBDlg, WithNoItemShownEveryEditIsEmptyOrZero) {
    script::Click("OK");
    CItemDBDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(plat::gui::script::Value("이름"), "");
    EXPECT_EQ(plat::gui::script::Value("공격력"), "0");
    EXPECT_EQ(plat::gui::script::Rows("##items").size(), 3u);
}
