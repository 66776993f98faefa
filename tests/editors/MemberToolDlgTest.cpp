/*
 * Runs the mercenary roster tool from scripts and checks the global roster, the dialog's texts and
 * the files it writes. The script is queued first and DoModal plays it, ending with the click that
 * closes the tool. The two mercenaries of the fixture differ in what the tests rely on: one has a
 * second name and a level, the other a remark of its own. Storing, finding, deleting and file
 * handling are each checked against that pair.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EditorTestSupport.h"
#include "data/BMemberList.h"
#include "editors/CMemberToolDlg.h"

namespace script = plat::gui::script;

namespace {

class MemberToolDlg : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        g_MemberList.RemoveAll();
        BMemberItem a;
        a.Set("가렌", 1, 80, 70, 60, 50, 90, 2000, 3);
        a.secondName = "붉은 기사";
        // A level other than 0, so that its reset on storing can be seen.
        a.level = 5;
        a.remark = "No Data.";
        g_MemberList.Add(a);
        BMemberItem b;
        b.Set("베라", 4, 60, 60, 60, 60, 60, 1500, 4);
        // A remark other than "No Data." is what gives this mercenary the longer line in the text
        // listing.
        b.remark = "활의 명수";
        g_MemberList.Add(b);
    }
    void TearDown() override {
        g_MemberList.RemoveAll();
        EditorTest::TearDown();
    }
    // Reads a file under the test's data folder byte for byte. A file that is not there gives an
    // empty string, so a search in the text then fails the test.
    std::string Read(const std::string& relative) {
        std::ifstream f(dir.path() + "/" + relative, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
};

}  // namespace

TEST_F(MemberToolDlg, ANewMercenaryHasTheStartingValues) {
    script::Click("추가");
    script::SetText("##name", "신입");
    script::Click("OK");
    script::Click("종료");
    CMemberToolDlg dlg;
    EXPECT_EQ(dlg.DoModal(), 1);
    ASSERT_EQ(g_MemberList.GetSize(), 3);
    const BMemberItem* m = g_MemberList.GetAt(2);
    EXPECT_EQ(m->name, "신입");
    EXPECT_EQ(m->job, 0);
    EXPECT_EQ(m->ap, 70);
    EXPECT_EQ(m->dp, 70);
    EXPECT_EQ(m->dx, 70);
    EXPECT_EQ(m->intel, 70);
    EXPECT_EQ(m->loyalty, 60);
    EXPECT_EQ(m->hireCost, 1000);
    EXPECT_EQ(m->face, 1);
    // The new entry goes to the end, index 2 after the two of the fixture, and becomes the shown
    // one; job 0 is the fighter in the job box.
    EXPECT_EQ(dlg.current, 2);
    EXPECT_EQ(script::Value("직업"), "전사(Fighter)");
}

TEST_F(MemberToolDlg, ANameInUseAsASecondNameOrAnEmptyNameIsRefused) {
    // In turn: the second name of the first mercenary, the name of the second one, and no name.
    // None of them may grow the roster.
    const char* const names[] = {"붉은 기사", "베라", ""};
    for (const char* name : names) {
        script::Click("추가");
        script::SetText("##name", name);
        script::Click("OK");
    }
    script::Click("종료");
    CMemberToolDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(g_MemberList.GetSize(), 2);
    EXPECT_TRUE(Shown("동일한 이름이 있거나, 이름을 입력하지 않았습니다. 다시 입력해주십시오."));
}

TEST_F(MemberToolDlg, StoringResetsTheFieldsTheToolDoesNotShow) {
    script::Choose("##members", 0);
    script::SetText("공격력", "99");
    // The lead boxes are numbered like the jobs: the archer's box sets leadFlags[4], and job 4 is
    // the archer.
    script::SetCheck("궁수##lead", 1);
    script::Choose("직업", 7);
    // The change of row stores the edits of row 0. The second name survives this, but the level
    // goes from 5 to 0.
    script::Choose("##members", 1);
    script::Click("종료");
    CMemberToolDlg dlg;
    dlg.DoModal();
    const BMemberItem* m = g_MemberList.GetAt(0);
    EXPECT_EQ(m->ap, 99);
    EXPECT_EQ(m->job, 7);
    EXPECT_EQ(m->leadFlags[4], 1);
    EXPECT_EQ(m->secondName, "붉은 기사");
    EXPECT_EQ(m->level, 0);
    EXPECT_EQ(dlg.rows[0], "가렌                 드래곤(Dragon)");
}

TEST_F(MemberToolDlg, SavingWritesTheRosterAndItsListingBesideIt) {
    script::QueueFile(".\\Save\\Roster.mdb");
    script::Click("저장");
    script::Click("종료");
    CMemberToolDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(dlg.filePath, ".\\Save\\Roster.mdb");
    BMemberList again;
    ASSERT_EQ(again.Load(".\\Save\\Roster.mdb"), 1);
    EXPECT_NE(again.Find("베라"), nullptr);
    // The listing takes the roster's path with its ending changed, so Roster.mdb gets Roster.txt
    // beside it.
    const std::string text = Read("Save/Roster.txt");
    EXPECT_NE(text.find("총 용병 수: "), std::string::npos) << text;
    EXPECT_NE(text.find("비고- "), std::string::npos);  // 베라's long line
    // No row was chosen, so the position in the text is -1.
    EXPECT_EQ(dlg.infoText, "총 " + std::to_string(g_MemberList.GetSize()) + " 명 등록됨 - -1 번째\r\n.\\Save\\Roster.mdb");
}

TEST_F(MemberToolDlg, FindChoosesTheNextRowBeginningWithTheTextAndKeepsTheShownOne) {
    script::Choose("##members", 0);
    script::Click("찾기");
    script::SetText("##name", "베");
    script::Click("OK");
    // The second search matches no row and must leave the list where the first one put it, on row
    // 1.
    script::Click("찾기");
    script::SetText("##name", "없는");
    script::Click("OK");
    script::Click("종료");
    CMemberToolDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(dlg.listRow, 1);
    // Finding moves only the list's row; the fields still show mercenary 0, so an edit made now
    // would still belong to that one.
    EXPECT_EQ(dlg.current, 0);
    EXPECT_EQ(dlg.nameText, "가렌");
}

TEST_F(MemberToolDlg, DeleteAsksWithNameAndJobAndABadRosterFileKeepsTheRoster) {
    script::Choose("##members", 1);
    plat::headless::QueueAnswer(plat::ID_YES);
    script::Click("삭제");
    dir.Write("Bad.mdb", std::string("bad"));
    script::QueueFile(".\\Bad.mdb");
    script::Click("부르기");
    script::Click("종료");
    CMemberToolDlg dlg;
    dlg.DoModal();
    EXPECT_TRUE(Shown("베라\n궁수(Archer)\n\n 용병을 삭제할까요?", plat::MB_YESNOCANCEL));
    ASSERT_EQ(g_MemberList.GetSize(), 1);
    // The path of the chosen file is taken over even though its load failed and the roster stayed.
    EXPECT_EQ(dlg.filePath, ".\\Bad.mdb");
}
