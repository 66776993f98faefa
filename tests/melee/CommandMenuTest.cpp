// The command menu: opening and closing, the buttons chosen by a click that lies on the button
// under the cursor, the magic list and the scroll it uses up.
#include "EffectFixture.h"
#include "data/BMemberItem.h"
#include "melee/WCommandMenu.h"

// Drives a WCommandMenu frame by frame on the headless screen and checks the fields it leaves
// behind. A test opens the menu, places the cursor, notes a click and then draws, since a choice
// shows only after the next Draw. The scroll list and its leader are globals, so the fixture
// prepares them before each test and resets them afterwards.
class CommandMenuTest : public EffectTest {
protected:
    void SetUp() override {
        // Has to run first: it fills every effect set, the menu's included, and would overwrite
        // the frames made below.
        EffectTest::SetUp();
        // Panel frames and buttons 100 x 20, so the buttons do not overlap.
        g_effectSprites[kSetMenu9x9] = std::make_unique<BSprite>();
        std::vector<BPixmap> f(15, BPixmap(100, 20, 3));
        MakeSprite(*g_effectSprites[kSetMenu9x9], f, -1);
        g_usableScrolls.Clear();
        g_scrollLeader = &leader;
        plat::headless::SetCursor(600, 400);
    }
    void TearDown() override {
        g_usableScrolls.Clear();
        // The leader dies with this fixture, so the global must not go on pointing at it.
        g_scrollLeader = nullptr;
        EffectTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) menu.Draw(1, 102);
    }
    void OpenFully() {
        menu.Open();
        Frames(4);
        ASSERT_EQ(menu.state, WCommandMenu::kOpen);
    }
    void ClickAt(int x, int y) {
        plat::headless::SetCursor(x, y);
        menu.SetClick();
    }
    WCommandMenu menu;
    BMemberItem leader;
};

TEST_F(CommandMenuTest, OpensInFourFramesAndClosesInFive) {
    menu.Open();
    Frames(3);
    EXPECT_EQ(menu.state, WCommandMenu::kOpening);
    EXPECT_EQ(Plays(kSoundMenu), 1);
    Frames(1);
    EXPECT_EQ(menu.state, WCommandMenu::kOpen);
    EXPECT_EQ(menu.step, 4);
    plat::headless::AdvanceMs(500);  // the opening sound has played out
    ClickAt(30, 102 + 81 + 5);
    Frames(1);
    EXPECT_EQ(menu.command, WCommandMenu::kComputer);
    EXPECT_EQ(menu.state, WCommandMenu::kClosing);
    // The click's own frame began the closing. Four more leave it unfinished, the fifth ends it,
    // and closedDone holds 1 for that one frame.
    Frames(4);
    EXPECT_EQ(menu.closedDone, 0);
    Frames(1);
    EXPECT_EQ(menu.state, WCommandMenu::kClosed);
    EXPECT_EQ(menu.closedDone, 1);
    EXPECT_EQ(Plays(kSoundMenu), 2);
    Frames(1);
    EXPECT_EQ(menu.closedDone, 0);
}

TEST_F(CommandMenuTest, EachButtonGivesItsCommand) {
    const struct {
        int top, command;
    } cases[] = {{35, WCommandMenu::kAttack}, {81, WCommandMenu::kComputer}, {104, WCommandMenu::kBack}};
    for (const auto& c : cases) {
        WCommandMenu m;
        menu = m;
        OpenFully();
        // This is the button's top left pixel, so its left and top edges count as part of it.
        ClickAt(21, 102 + c.top);
        Frames(1);
        EXPECT_EQ(menu.command, c.command) << c.top;
    }
}

TEST_F(CommandMenuTest, AClickBesideAButtonDoesNotChooseItWhenTheCursorMovesOnto) {
    OpenFully();
    // The click lies off the buttons and the cursor then comes to rest on the attack button;
    // neither alone may choose it.
    ClickAt(400, 300);
    plat::headless::SetCursor(30, 102 + 40);
    Frames(3);
    EXPECT_EQ(menu.command, WCommandMenu::kNone);
    EXPECT_EQ(menu.state, WCommandMenu::kOpen);
}

TEST_F(CommandMenuTest, WithoutScrollsTheMagicButtonOpensNothing) {
    OpenFully();
    plat::headless::SetCursor(30, 102 + 60);
    Frames(2);
    EXPECT_EQ(menu.magicListOpen, 0);
    ClickAt(30, 102 + 108);
    Frames(1);
    EXPECT_EQ(menu.command, WCommandMenu::kBack);
}

TEST_F(CommandMenuTest, AChosenScrollGivesItsMagicAndIsUsedUpAtOnce) {
    leader.items[2] = 21;
    leader.items[4] = 25;
    g_usableScrolls.Add(21, 2);
    g_usableScrolls.Add(25, 4);
    OpenFully();
    plat::headless::SetCursor(30, 102 + 60);
    Frames(1);
    EXPECT_EQ(menu.magicListOpen, 1);
    // Row 1 of the list at (111, 140): y 140 + 16 + 30 .. 140 + 44 + 30.
    plat::headless::SetCursor(200, 140 + 50);
    // The cursor has left the button for y 190, inside row 1 (186 to 214), and the list must stay
    // open.
    Frames(1);
    EXPECT_EQ(menu.magicListOpen, 1);
    ClickAt(200, 140 + 50);
    Frames(1);
    // The magic is the scroll's id less 18, so 25 gives 7.
    EXPECT_EQ(menu.magicChoice, 7);
    EXPECT_EQ(leader.items[4], 0);
    EXPECT_EQ(leader.items[2], 21);
    Frames(1);
    EXPECT_EQ(menu.state, WCommandMenu::kClosing);
}

TEST_F(CommandMenuTest, TheScrollListHoldsSixAtMost) {
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g_usableScrolls.Add(19 + i, i), 1);
    EXPECT_EQ(g_usableScrolls.Add(25, 5), 0);
    EXPECT_EQ(g_usableScrolls.count, 6);
}
