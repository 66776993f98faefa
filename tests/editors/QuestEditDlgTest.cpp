/*
 * Runs the quest editor from scripts and checks the contracts of the global job board, the
 * dialog's rows and the board file. The editor opens further lists for towns, flags and items, so
 * the fixture fills those global tables as well and empties them afterwards. Queued actions are
 * played by DoModal in order, and a click that opens a list must be followed by the choice and the
 * OK for it. Edits are stored on a change of row, on saving and on closing with OK.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "editors/CQuestEditDlg.h"
#include "story/BEventMng.h"
#include "world/WFMapMng.h"

namespace script = plat::gui::script;

namespace {

class QuestEditDlg : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        g_JobDB.Clear();
        for (int i = 0; i < 2; ++i) {
            auto c = std::make_unique<BJobDBItem>();
            // The contracts get ids 31000 and 31001, and three offer lines each, enough to tell
            // wrapping from stepping.
            c->Init(i == 0 ? "편지 배달" : "도적 토벌", 31000 + i);
            c->AddTalkLine(BJobDBItem::kOfferTalk, "촌장", "첫 줄");
            c->AddTalkLine(BJobDBItem::kOfferTalk, "촌장", "둘째 줄");
            c->AddTalkLine(BJobDBItem::kOfferTalk, "촌장", "셋째 줄");
            g_JobDB.Add(std::move(c));
        }
        g_WorldMap.RemoveAllTowns();
        // One town, one item and one flag are enough: the tests pick row 0 in the lists that offer
        // them.
        auto t = std::make_unique<WFTownItem>();
        t->Init("트레비아", BPoint{3, 4});
        g_WorldMap.AddTown(std::move(t));
        g_ItemDB.RemoveAll();
        BItemObj it;
        it.Init("약초", 1);
        g_ItemDB.Add(it);
        g_EventMng.ClearChecks();
        g_EventMng.AddFlag("첫 전투", 901, 0);
    }
    void TearDown() override {
        g_JobDB.Clear();
        g_WorldMap.RemoveAllTowns();
        g_ItemDB.RemoveAll();
        g_EventMng.ClearChecks();
        EditorTest::TearDown();
    }
};

}  // namespace

TEST_F(QuestEditDlg, RowsShowNumberTitleAndIdAndSwitchingStoresEveryEditedField) {
    script::Choose("##contracts", 0);
    script::SetText("의뢰명", "긴급 편지");
    script::SetText("의뢰비", "1500");
    script::Choose("지급방식", 1);
    script::Choose("지급위치", 4);
    script::SetText("##speaker", "상인");
    script::SetText("##line", "바뀐 첫 줄");
    // This button opens the town list; the next two actions belong to that list and not to the
    // editor. The flag list below works the same way.
    script::Click("등장도시");
    script::Choose("##towns", 0);
    script::Click("OK");
    script::Click("등장조건");
    script::Choose("##flags", 0);
    script::Click("OK");
    // Leaving row 0 stores its fields, the chosen town and flag included.
    script::Choose("##contracts", 1);
    script::Click("OK");
    CQuestEditDlg dlg;
    EXPECT_EQ(dlg.DoModal(), 1);
    const BJobDBItem* c = g_JobDB.GetAt(0);
    EXPECT_EQ(c->title, "긴급 편지");
    EXPECT_EQ(c->pay, 1500);
    // The box and the field run in opposite senses: choice 1 of the payment box is stored as
    // payInAdvance 0.
    EXPECT_EQ(c->payInAdvance, 0);
    EXPECT_EQ(c->placeKind, 4);
    EXPECT_EQ(c->origin, "트레비아");
    EXPECT_EQ(c->appearFlag, 901);
    EXPECT_EQ(c->talk[0][0].speaker, "상인");
    EXPECT_EQ(c->talk[0][0].text, "바뀐 첫 줄");
    // Rows count from 1 and the title is padded before the id, so contract 0 is listed as 1.
    EXPECT_EQ(dlg.rows[0], "1.긴급 편지            - 31000");
}

TEST_F(QuestEditDlg, LinesWrapAndDeletingTheLastOfThreeShowsTheNewLast) {
    script::Choose("##contracts", 0);
    // Back from the first line wraps to the third. Deleting that one leaves two, and the view
    // moves to the new last line, "2 / 2".
    script::Click("<");
    script::Click("DEL##line");
    script::Click("OK");
    CQuestEditDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(dlg.lineInfo, "2 / 2");
    EXPECT_EQ(dlg.lineText, "둘째 줄");
    EXPECT_EQ(g_JobDB.GetAt(0)->talk[0].size(), 2u);
}

TEST_F(QuestEditDlg, AnEmptyTalkListShowsNothingAndTheArrowsChangeNothing) {
    script::Choose("##contracts", 0);
    script::Choose("##page", 3);
    // The page has no lines, so the arrow must not step to one; the added line then becomes the
    // first.
    script::Click(">");
    script::Click("ADD##line");
    script::SetText("##line", "성공했군");
    script::Click("OK");
    CQuestEditDlg dlg;
    dlg.DoModal();
    const auto& lines = g_JobDB.GetAt(0)->talk[3];
    ASSERT_EQ(lines.size(), 1u);
    // An added line starts with type 1 and style 0; its text was typed afterwards and is stored by
    // the closing OK.
    EXPECT_EQ(lines[0].type, 1);
    EXPECT_EQ(lines[0].style, 0);
    EXPECT_EQ(lines[0].text, "성공했군");
}

TEST_F(QuestEditDlg, RequestedItemsOnlyForTheItemRequestKindListedByPosition) {
    script::Choose("##contracts", 1);
    script::Click("추가");  // not an item request: nothing opens
    // Kind 10 is the item request, the one for which the add button opens the item list.
    script::Choose("의뢰종류", 10);
    script::Click("추가");
    script::Choose("##items", 0);  // the item database's list
    // Three OKs follow in order: for the item list, for the amount typed into ##name, and for the
    // editor itself.
    script::Click("OK");
    script::SetText("##name", "4");
    script::Click("OK");
    script::Click("OK");
    CQuestEditDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(g_JobDB.GetAt(1)->itemCounts[0], 4);
    EXPECT_EQ(g_JobDB.GetAt(1)->kind, 10);
    // The number before the name is the position in the contract's own list: it is 0 here, while
    // the item's id is 1.
    const std::vector<std::string> rows = {"0.약초 - 4"};
    EXPECT_EQ(dlg.itemRows, rows);
}

TEST_F(QuestEditDlg, AddAppendsAnUnselectedContractAndDeleteAsks) {
    script::Click("ADD");
    plat::headless::QueueAnswer(plat::ID_YES);
    // A new contract is not selected by ADD, so the one to delete has to be chosen.
    script::Choose("##contracts", 0);
    script::Click("DEL");
    script::Click("OK");
    CQuestEditDlg dlg;
    dlg.DoModal();
    ASSERT_EQ(g_JobDB.GetCount(), 2);
    EXPECT_EQ(g_JobDB.GetAt(0)->title, "도적 토벌");
    // Two contracts, plus the new one, less the first: the new contract ends at index 1 under its
    // default title.
    EXPECT_EQ(g_JobDB.GetAt(1)->title, "의뢰");
    EXPECT_TRUE(Shown("편지 배달:31000 를 없앨까요?", plat::MB_YESNO));
}

TEST_F(QuestEditDlg, CancellingTheTeamFileEmptiesItAndTheBoardSavesAndLoadsBack) {
    // Starts with a team file set, so that its removal can be seen in the saved board.
    g_JobDB.GetAt(0)->teamFile = "old.def";
    script::Choose("##contracts", 0);
    script::QueueFile("");
    script::Click("팀 파일");
    // The file is chosen with its folder, but the contract keeps the bare name s01-01.bif.
    script::QueueFile(".\\ZKMap\\s01-01.bif");
    script::Click("연계전투");
    // The turn limit is typed just before SAVE, so saving must store the shown contract before it
    // writes the board.
    script::SetText("제한 턴", "12");
    script::QueueFile(".\\Data\\Out.jdb");
    script::Click("SAVE");
    script::Click("OK");
    CQuestEditDlg dlg;
    dlg.DoModal();
    BJobDB again;
    ASSERT_EQ(again.Load(".\\Data\\Out.jdb"), 1);
    const BJobDBItem* c = again.GetAt(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->teamFile, "");
    EXPECT_EQ(c->battleFile, "s01-01.bif");
    EXPECT_EQ(c->turnLimit, 12);
    EXPECT_EQ(c->talk[0].size(), 3u);
}

TEST_F(QuestEditDlg, AutomaticFillNeedsATownAndABadBoardFileIsReported) {
    script::Choose("##contracts", 0);
    // The contract has no town yet, so the automatic fill stops with a message.
    script::Click("자동생성");
    dir.Write("Bad.jdb", std::string("bad"));
    script::QueueFile(".\\Bad.jdb");
    script::Click("LOAD");
    script::Click("OK");
    CQuestEditDlg dlg;
    dlg.DoModal();
    EXPECT_TRUE(Shown("장소와 종류는 지정해주셔야합니다."));
    EXPECT_TRUE(Shown("Loading Failed."));
    // The failed load leaves both contracts of the fixture on the board.
    EXPECT_EQ(g_JobDB.GetCount(), 2);
}
