/*
 * Runs the town and route editor from scripts and checks the towns of the global world map, the
 * dialog's fields and the town file. The tool is modeless, so there is no DoModal here: a test
 * calls OnInit, queues its actions and lets Run present frames, which call the dialog's body.
 * Setting an exit opens a town chooser, whose actions stand in the same queue. The fixture puts
 * three towns on the map for each test and removes them afterwards.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editors/CRouteEditDlg.h"
#include "platform/Gui.h"
#include "world/WFMapMng.h"

namespace script = plat::gui::script;

namespace {

class RouteEditDlg : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        g_WorldMap.RemoveAllTowns();
        const char* const names[] = {"트레비아", "에드란", "벨라스"};
        // The towns stand at (10, 11), (20, 21) and (30, 31), so a position tells which town it
        // came from.
        int x = 10;
        for (const char* n : names) {
            auto t = std::make_unique<WFTownItem>();
            t->Init(n, BPoint{x, x + 1});
            x += 10;
            g_WorldMap.AddTown(std::move(t));
        }
    }
    void TearDown() override {
        g_WorldMap.RemoveAllTowns();
        EditorTest::TearDown();
    }
    // Runs the window's frames until the script has run dry.
    // The tool window is modeless: its body runs once a presented game frame.
    void Run(CRouteEditDlg& dlg) {
        // The window's body holds a reference to the dialog, so the window is closed before Run
        // returns and the dialog can go.
        const int id = plat::gui::OpenWindow("도시와 경로 편집기", [&dlg] { return dlg.Body(); });
        std::vector<uint8_t> px(640 * 480);
        // The limit of 50 frames ends the loop when an action never finds its control; the base
        // TearDown then reports what is left over.
        for (int i = 0; i < 50 && script::Pending() > 0 && plat::gui::IsWindowOpen(id); ++i)
            plat::DisplayPresent(px.data(), 640);
        // One more frame lets the body run again after the last action was taken.
        plat::DisplayPresent(px.data(), 640);
        plat::gui::CloseWindow(id);
    }
};

}  // namespace

TEST_F(RouteEditDlg, AnExitToAnotherTownIsSetWithThatTownsPositionAndLeavesAPickArmed) {
    CRouteEditDlg dlg;
    dlg.OnInit();
    script::Choose("##towns", 0);
    script::SetCheck("동", 1);
    script::Choose("##towns", 2);  // the town chooser's list
    script::Click("OK");
    Run(dlg);
    const WFTownItem* t = g_WorldMap.GetTown(0);
    ASSERT_TRUE(t->HasExit(3));
    EXPECT_EQ(t->GetExitName(3), "벨라스");
    // The exit point is the chosen town's own position: 30 is the x of the third town.
    EXPECT_EQ(t->ExitAt(3)->exitPoint.x, 30);
    EXPECT_EQ(dlg.exitNames[3], "벨라스");
    EXPECT_EQ(dlg.pickArmed, 1);
    EXPECT_EQ(dlg.pickExit, 3);
    EXPECT_EQ(dlg.infoText, "ID: 0");
}

TEST_F(RouteEditDlg, ChoosingTheTownItselfOrUncheckingClearsTheExit) {
    CRouteEditDlg dlg;
    dlg.OnInit();
    // An exit to the north, number 0, is set beforehand so that unchecking its box has something
    // to clear.
    g_WorldMap.GetTown(1)->SetExit(0, "트레비아", BPoint{1, 1});
    script::Choose("##towns", 1);
    script::SetCheck("동", 1);
    // Town 1 is chosen as its own target: the tool refuses it, clears the east box again and arms
    // no pick.
    script::Choose("##towns", 1);
    script::Click("OK");
    script::SetCheck("북", 0);
    Run(dlg);
    const WFTownItem* t = g_WorldMap.GetTown(1);
    EXPECT_FALSE(t->HasExit(3));
    EXPECT_FALSE(t->HasExit(0));
    EXPECT_EQ(dlg.exitChecks[3], 0);
    EXPECT_EQ(dlg.pickArmed, 0);
    EXPECT_TRUE(Shown("출발지와 동일한 도시는 안됩니다."));
}

TEST_F(RouteEditDlg, WithoutATownChosenAnExitIsRefused) {
    CRouteEditDlg dlg;
    dlg.OnInit();
    script::SetCheck("서", 1);
    Run(dlg);
    EXPECT_TRUE(Shown("먼저 경로를 편집할 도시를 골라야합니다."));
    // The script checked the box, and the tool has to take the mark back because no town is
    // chosen.
    EXPECT_EQ(dlg.exitChecks[2], 0);
}

TEST_F(RouteEditDlg, EachSoldierBoxIsStoredOnItsOwnAndTheTownFileRoundTrips) {
    CRouteEditDlg dlg;
    dlg.OnInit();
    script::Choose("##towns", 2);
    // The label ends in class 9 and grade 2, the indices of the flag expected in
    // soldierFlags[9][2].
    script::SetCheck("고렘3##s92", 1);
    script::SetCheck("전투 전용장소 ", 1);
    script::SetText("##alias", "동쪽 성");
    script::Click("!");
    script::QueueFile(".\\Field\\Out.twn");
    script::Click("저장");
    Run(dlg);
    // The map is emptied first, so the values checked below can only come from the file.
    g_WorldMap.RemoveAllTowns();
    ASSERT_EQ(g_WorldMap.LoadTowns(".\\Field\\Out.twn"), 1);
    const WFTownItem* t = g_WorldMap.GetTown(2);
    ASSERT_NE(t, nullptr);
    // Goes through the 30 boxes: one must be set and the other 29 clear, which would show a flag
    // stored under a wrong index.
    for (int c = 0; c < 10; ++c)
        for (int g = 0; g < 3; ++g) EXPECT_EQ(t->soldierFlags[c][g], c == 9 && g == 2 ? 1 : 0) << c << g;
    EXPECT_EQ(t->battlePlace, 1);
    EXPECT_EQ(t->alias, "동쪽 성");
}

TEST_F(RouteEditDlg, TheBattleFileKeepsOnlyTheFileNameAndABadTownFileIsReported) {
    CRouteEditDlg dlg;
    dlg.OnInit();
    script::Choose("##towns", 1);
    script::QueueFile(".\\ZKMap\\s02-01.bif");
    script::Click("찾기");
    dir.Write("Bad.twn", std::string("no towns here"));
    script::QueueFile(".\\Bad.twn");
    // The refused file must leave the three towns and the chosen row as they were, and the battle
    // file set before it stays stored.
    script::Click("부르기");
    Run(dlg);
    EXPECT_EQ(g_WorldMap.GetTown(1)->battleFile, "s02-01.bif");
    EXPECT_TRUE(Shown("Loading Failed."));
    EXPECT_EQ(g_WorldMap.GetTownCount(), 3);
    EXPECT_EQ(dlg.listRow, 1);  // the list keeps its row
}
