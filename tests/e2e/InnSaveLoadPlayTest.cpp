// A game saved at the inn of a town and loaded again from the title, in the real main window
// on the sample data set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MainWindowPlay.h"
#include "TestSupport.h"
#include "app/BTitle.h"
#include "app/ZKMainWnd.h"
#include "platform/Headless.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/SItemFile.h"
#include "world/ShopInn.h"
#include "world/WFCamera.h"
#include "world/WFGameMng.h"
#include "world/WFPlayer.h"
#include "world/WFTownMng.h"
#include "world/WFObject.h"

namespace fs = std::filesystem;

namespace {

// The tests drive the inn and the title's load panel by clicks on the real window, with SetUp
// bringing a new game as far as the world map. EnterTown and then OpenInnMenu lead to the inn's
// options; a question that a click will raise has its answer scripted by AnswerDialog beforehand.
// The player, the event flags and the town are globals, so a test changes them directly and later
// compares them with what the save or the stay made of them.
class InnSaveLoadPlay : public MainWindowPlay {
protected:
    void SetUp() override {
        MainWindowPlay::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is asked for
        // here before the window is used.
        if (HasFatalFailure()) return;
        Frame();
        ASSERT_EQ(wnd->mode, 7);
        g_EventMng.NewGame();
        ASSERT_EQ(wnd->EnterWorldMap(), 1);
        plat::headless::SetCursor(320, 200);
    }
    // The answer for the next dialog, pictured after its first paint when pictures are kept.
    static void AnswerDialog(const std::string& name, int answer) {
        const std::string shots = ShotDir();
        std::vector<plat::headless::ScriptLine> lines;
        // Script times are on the headless clock, counted from this call: at 1000 ms the picture
        // is due at 1150 and the answer at 1250. Call this just before the click that raises the
        // dialog.
        uint32_t t = static_cast<uint32_t>(plat::headless::ElapsedMs()) + 150;
        if (!shots.empty()) {
            fs::create_directories(shots);
            plat::headless::SetShotDir(shots);
            lines.push_back({t, "shot", 0, 0, name});
        }
        lines.push_back({t + 100, "answer", answer, 0, ""});
        plat::headless::SetScript(lines);
    }
    // The company walks in at the gate of 히엔성, which has every building.
    void EnterTown() {
        ASSERT_EQ(g_Player.Init("레이반", "히엔성", WFObject::kAtTown), 1);
        g_WorldGame.EnterTown("히엔성");
        // Entering takes several frames; the bound keeps a town that never opens from hanging the
        // test, and the assertion after it reports that case.
        for (int i = 0; i < 30 && g_WorldGame.state != WFGameMng::kInTown; ++i) Frame();
        ASSERT_EQ(g_WorldGame.state, WFGameMng::kInTown);
        Frames(6);
        ReadTalk();
    }
    static BPoint ButtonOf(int command) {
        // The button is found by its command, not by a fixed position, and the point lies 5 pixels
        // inside its top-left corner.
        for (const auto& b : g_TownMng.buttons.buttons)
            if (b->id == command) return BPoint{b->left + 5, b->top + 5};
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and a default point is returned.
        ADD_FAILURE() << std::hex << command;
        return BPoint{};
    }
    static BPoint OptionOf(int id) {
        const BButton* b = g_TownMng.options.buttons.Find(id);
        if (!b) {
            ADD_FAILURE() << std::hex << id;
            return BPoint{};
        }
        return BPoint{b->left + 5, b->top + 5};
    }
    // The inn's option menu, from the town's building row.
    void OpenInnMenu() {
        Click(ButtonOf(WFTownMng::kInn));
        Frame();
        // The greeting has to be read away before the option panel is expected.
        ReadTalk();
        ASSERT_EQ(g_TownMng.panel, &g_TownMng.options);
    }
};

TEST_F(InnSaveLoadPlay, SavedAtTheInnThenLoadedFromTheTitle) {
    EnterTown();
    const std::string town = g_Player.GetTownName();
    ASSERT_EQ(town, "히엔성");
    g_Player.gold = 4321;
    // The flag is taken from the loaded event data, so the test does not depend on a particular
    // id.
    const int flagId = g_EventMng.GetCheck(0)->id;
    g_EventMng.SetFlag(flagId, 1);

    OpenInnMenu();
    Shot("inn-menu");
    Click(OptionOf(WFTownMng::kSave));
    Frame();  // the town opens the panel the menu chose
    ShopInn& inn = g_TownMng.inn;
    ASSERT_EQ(g_TownMng.panel, &inn);
    ASSERT_EQ(inn.mode, ShopInn::kSave);
    Frames(2);
    Shot("inn-save-slots");
    AnswerDialog("inn-save-question", plat::ID_YES);
    // Three cell heights down and 30 pixels into the next cell is index 3; file names count from
    // one, hence Data04.
    Click(BPoint{inn.x + 100, inn.y + inn.cellHeight * 3 + 30});  // the fourth slot
    for (int k = 0; k < BEventMng::kSaveFiles; ++k) EXPECT_TRUE(plat::FileExists(BEventMng::SaveFilePath(3, k))) << k;
    ASSERT_TRUE(plat::FileExists(".\\Save\\Data04.Sav"));
    Frame();
    Shot("inn-saved");
    EXPECT_EQ(inn.Slot(3)->place, town);
    // Three frames later the inn's menu is back.
    Frames(4);
    EXPECT_EQ(inn.open, 0);
    EXPECT_EQ(g_TownMng.panel, &g_TownMng.options);

    // Played on, then back to the title.
    g_Player.gold = 1;
    g_EventMng.SetFlag(flagId, 0);
    ASSERT_EQ(wnd->ReturnToTitle(), 1);
    // The title needs these frames to reach its menu, where the load button can be clicked.
    Frames(52);
    ASSERT_EQ(g_Title.state, BTitle::kMenu);
    Shot("title");

    Click(BPoint{392, 380});  // load
    ASSERT_EQ(g_Title.state, BTitle::kLoadPanel);
    Frames(2);
    Shot("title-load-panel");
    // The expected text is built with the slot's own date, so the place and the layout are checked
    // but not the date itself.
    EXPECT_EQ(g_TitleInn.Slot(3)->text, SlotText(town, g_TitleInn.Slot(3)->date));
    EXPECT_TRUE(g_TitleInn.Slot(2)->IsEmpty());

    // An empty slot asks nothing; the saved one asks and loads.
    Click(BPoint{240, 50 + 67 * 2 + 33});
    EXPECT_EQ(wnd->mode, 7);
    AnswerDialog("title-load-question", plat::ID_YES);
    Click(BPoint{240, 50 + 67 * 3 + 33});
    ASSERT_EQ(wnd->mode, 5);
    EXPECT_EQ(g_Player.gold, 4321);
    EXPECT_EQ(g_EventMng.GetFlag(flagId), 1);
    EXPECT_EQ(g_Player.GetTownName(), town);

    // The company goes into its town and stands in the inn.
    for (int f = 0; f < 60 && !(g_WorldGame.state == WFGameMng::kInTown && g_TownMng.panel); ++f) Frame();
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kInTown);
    EXPECT_EQ(g_TownMng.townName, town);
    ReadTalk();
    EXPECT_EQ(g_TownMng.panel, &g_TownMng.options);
    // The options panel is shared by the town's buildings, so the save button is what shows that
    // this is the inn's menu.
    EXPECT_NE(g_TownMng.options.buttons.Find(WFTownMng::kSave), nullptr);
    Frames(4);
    Shot("loaded-at-the-inn");
}

TEST_F(InnSaveLoadPlay, AWeekAtTheInnDarkensTheScreenAndPassesSevenDays) {
    EnterTown();
    g_Player.gold = 10000;
    // Stress starts well above zero so that the drop after the stay can be seen.
    g_Player.stress = 80;
    BDate before;
    g_WorldGame.GetDate(before);
    OpenInnMenu();
    AnswerDialog("inn-stay-question", plat::ID_YES);
    Click(OptionOf(WFTownMng::kStay));
    for (int f = 0; f < 6; ++f) Frame();
    EXPECT_EQ(g_TownMng.inn.phase, ShopInn::kSleeping);
    // The stay is already paid for while the company is still asleep.
    EXPECT_LT(g_Player.gold, 10000);
    Frames(14);
    Shot("inn-sleeping");
    for (int f = 0; f < 40 && g_TownMng.inn.open; ++f) Frame();
    EXPECT_EQ(g_TownMng.inn.open, 0);
    BDate after;
    g_WorldGame.GetDate(after);
    // The expected date is reached through AddDays, so a stay that runs over the end of a month
    // compares correctly too.
    BDate expected = before;
    expected.AddDays(ShopInn::kStayDays);
    EXPECT_EQ(after.Compare(expected), 0);
    EXPECT_LT(g_Player.stress, 80);
    ReadTalk();
    Frames(2);
    Shot("inn-rested");
}

TEST_F(InnSaveLoadPlay, TheTitlesLoadPanelOkGoesBackToTheMenu) {
    ASSERT_EQ(wnd->ReturnToTitle(), 1);
    Frames(52);
    Click(BPoint{392, 380});
    ASSERT_EQ(g_Title.state, BTitle::kLoadPanel);
    Frames(1);
    const BButton* ok = g_TitleInn.buttons.Find(WFMenuBox::kOK);
    ASSERT_TRUE(ok);
    // No answer is scripted here, because OK only closes the panel: the title stays in mode 7 and
    // no game is loaded.
    Click(BPoint{ok->left + 5, ok->top + 5});
    EXPECT_EQ(g_Title.state, BTitle::kMenu);
    EXPECT_EQ(wnd->mode, 7);
    Frames(1);
}

}  // namespace
