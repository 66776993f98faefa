// The town screen: the building buttons, the building commands and option menus, the panel's
// hand-over on its closing, the pub's menu after a talk, and the picture sliding in.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "world/BTownButton.h"
#include "world/WFTownItem.h"
#include "world/WFTownMng.h"

// Stands outside the unnamed namespace because the comparison of std::pair and std::vector finds
// it by the namespace of BPoint; inside, that lookup would miss it.
inline bool operator==(const BPoint& a, const BPoint& b) { return a.x == b.x && a.y == b.y; }

namespace {

// Drives the global town manager the way the game does: commands or clicks change its panel, and
// Run, called while a frame is drawn, carries out the hand-over once a panel has closed.
class TownScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_WorldGame.state = WFGameMng::kInTown;
        // Past the first five frames, during which the building buttons are not yet drawn.
        g_WorldGame.framesInState = 10;
    }
    void TearDown() override {
        // The manager is global, so its panel is closed before the town and the screen it refers
        // to are gone.
        g_TownMng.Close();
        ScreenTest::TearDown();
    }
    // Takes indexes of WFTownItem, which are a different numbering from the command ids of
    // WFTownMng. Call it before Enter, as the buttons are made from these flags on entering.
    static WFTownItem* TownWith(std::initializer_list<int> buildings) {
        WFTownItem* t = Town("마을", 5, 5);
        for (int b : buildings) t->buildings[b] = 1;
        return t;
    }
    static void Enter() {
        g_Player.Init("레이반", "마을", WFObject::kInTown);
        g_TownMng.EnterTown("마을");
    }
    // The ids and left edges of the building buttons, in order.
    static std::vector<std::pair<int, int>> Buttons() {
        std::vector<std::pair<int, int>> out;
        for (const auto& b : g_TownMng.buttons.buttons) out.emplace_back(b->id, b->left);
        return out;
    }
    static std::vector<std::pair<int, BPoint>> Options() {
        std::vector<std::pair<int, BPoint>> out;
        for (const auto& b : g_TownMng.options.buttons.buttons) out.emplace_back(b->id, BPoint{b->left, b->top});
        return out;
    }
    // Clicks 2 pixels inside the button's corner, but through the manager, so its state check and
    // its choice of panel take part. The point is worked out first; the button is not used again,
    // even if the click replaces it.
    static void Release(const BButton& b) {
        const BPoint p{b.left + 2, b.top + 2};
        g_TownMng.OnLButtonDown(p);
        g_TownMng.OnLButtonUp(p);
    }
    static BDate Now() {
        BDate d;
        g_WorldGame.GetDate(d);
        return d;
    }
    // Counts in a calendar of 12 months of 30 days. From day 30, 22 h to day 1 of the next month,
    // 1 h: (30 - 29) x 24 + 1 - 22 = 3 hours. No date change therefore disturbs the checks.
    static int HoursSince(const BDate& before) {
        const BDate now = Now();
        return ((now.year - before.year) * 12 * 30 + (now.month - before.month) * 30 + (now.day - before.day)) * 24 + now.hour - before.hour;
    }
};

}  // namespace

// The leave button is added whatever the town has, and takes the first place at x 30 when nothing
// stands before it.
TEST_F(TownScreenTest, ATownWithoutBuildingsOffersOnlyTheLeaveButton) {
    TownWith({});
    Enter();
    EXPECT_EQ(Buttons(), (std::vector<std::pair<int, int>>{{WFTownMng::kLeave, 30}}));
    EXPECT_EQ(g_TownMng.buttons.buttons[0]->top, 300);
    EXPECT_EQ(g_TownMng.panel, nullptr);
}

// The buildings are named out of order on purpose: the screen sorts them its own way and closes
// the gaps left by missing ones, with the leave button last.
TEST_F(TownScreenTest, BuildingButtonsStandInTheirOrderSixtyPixelsApart) {
    TownWith({WFTownItem::kInn, WFTownItem::kItemShop, WFTownItem::kGuild});
    Enter();
    EXPECT_EQ(Buttons(), (std::vector<std::pair<int, int>>{
                             {WFTownMng::kGuild, 30}, {WFTownMng::kItemShop, 90}, {WFTownMng::kInn, 150}, {WFTownMng::kLeave, 210}}));

    // The name is used again, so the first town must go before a town with all six buildings is
    // made and entered.
    g_WorldMap.RemoveAllTowns();
    TownWith({0, 1, 2, 3, 4, 5});
    Enter();
    const struct {
        int id, normal, hover;
        const char* label;
    } expected[] = {
        {WFTownMng::kGuild, 4, 5, "용병길드"}, {WFTownMng::kPub, 6, 7, "주점"},      {WFTownMng::kTemple, 8, 9, "사원"},
        {WFTownMng::kItemShop, 2, 3, "상점"},  {WFTownMng::kCastle, 10, 11, "성"}, {WFTownMng::kInn, 12, 13, "여관"},
        {WFTownMng::kLeave, 0, 1, "나가기"},
    };
    ASSERT_EQ(g_TownMng.buttons.buttons.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const auto& b = static_cast<const BTownButton&>(*g_TownMng.buttons.buttons[i]);
        EXPECT_EQ(b.id, expected[i].id) << i;
        EXPECT_EQ(b.left, 30 + 60 * static_cast<int>(i));
        EXPECT_EQ(b.normalFrame, expected[i].normal);
        EXPECT_EQ(b.hoverFrame, expected[i].hover);
        // A town button has no picture for the pressed state, only the normal frame and the hover
        // frame next to it.
        EXPECT_EQ(b.pressedFrame, -1);
        EXPECT_EQ(b.label, expected[i].label);
    }
}

TEST_F(TownScreenTest, TheButtonsAppearFromTheSixthFrameWithTheirLabels) {
    TownWith({WFTownItem::kPub});
    Enter();
    // Frames count from 0, so 4 is the fifth and still shows the cleared screen, and 5 is the
    // first with buttons.
    for (int f : {0, 4}) {
        g_WorldGame.framesInState = f;
        Frame([] { g_TownMng.Run(); });
        EXPECT_EQ(At(35, 305), 0) << f;
    }
    g_WorldGame.framesInState = 5;
    // Keeps the cursor away from the button, which would otherwise show its hover frame.
    plat::headless::SetCursor(600, 10);
    Frame([] { g_TownMng.Run(); });
    EXPECT_EQ(At(35, 305), 20 + 6);  // the pub's normal frame
    // Its label, frame 17, centred under the button: x 30 + 25 - 25, y 300 + 30.
    EXPECT_EQ(At(30, 331), 20 + 17);
    // Hovered: its hover frame, and no hover sound from a town button.
    plat::headless::SetCursor(35, 305);
    Frame([] { g_TownMng.Run(); });
    EXPECT_EQ(At(35, 305), 20 + 7);
    EXPECT_EQ(Plays(0), 0);
}

// The commands are sent one after the other without closing a menu between them; each replaces the
// options of the one before. The lists all end with the same entry, 0x30040000, at a position that
// depends on the menu.
TEST_F(TownScreenTest, EachBuildingCommandOpensItsOptionMenu) {
    TownWith({0, 1, 2, 3, 4, 5});
    Enter();
    const struct {
        int command, code;
        std::vector<std::pair<int, BPoint>> options;
    } cases[] = {
        {WFTownMng::kItemShop, 0x40010000, {{0x50010000, {43, 164}}, {0x50020000, {43, 217}}, {0x30040000, {43, 270}}}},
        {WFTownMng::kGuild,
         0x40020000,
         {{0x50030000, {31, 137}}, {0x50040000, {31, 179}}, {0x50050000, {31, 221}}, {0x50070000, {31, 263}}, {0x30040000, {31, 305}}}},
        {WFTownMng::kInn, 0x40030000, {{0x50080000, {31, 153}}, {0x50090000, {31, 200}}, {0x500A0000, {31, 249}}, {0x30040000, {31, 301}}}},
        {WFTownMng::kTemple, 0x40040000, {{0x500B0000, {43, 164}}, {0x500C0000, {43, 217}}, {0x30040000, {43, 270}}}},
        {WFTownMng::kPub, 0x40060000, {{0x500D0000, {31, 148}}, {0x500E0000, {31, 197}}, {0x500F0000, {31, 244}}, {0x30040000, {31, 296}}}},
    };
    for (const auto& c : cases) {
        // Read anew for each case, since the hook of the previous one has moved the clock on.
        const BDate before = Now();
        g_TownMng.OnCommand(c.command);
        EXPECT_EQ(g_TownMng.panel, &g_TownMng.options) << std::hex << c.command;
        EXPECT_EQ(g_TownMng.options.menuCode, c.code);
        EXPECT_EQ(g_TownMng.options.open, 1);
        // The option menu carries this flag from the moment it opens, unlike the shop, whose flag
        // is still 0 while it is open. Whether the menu has closed is told by its open field.
        EXPECT_EQ(g_TownMng.options.resultFlag, 1);
        EXPECT_EQ(Options(), c.options) << std::hex << c.command;
        EXPECT_EQ(HoursSince(before), 3) << "the entry hook lets three hours pass";
    }
}

// The story's enter-building action (a load puts the company into the inn of its town) in a
// town that lacks the building: the town screen stays, with the buttons the town has.
TEST_F(TownScreenTest, ABuildingTheTownLacksIsNotOpened) {
    TownWith({WFTownItem::kItemShop});
    Enter();
    const BDate before = Now();
    for (int command : {WFTownMng::kInn, WFTownMng::kGuild, WFTownMng::kPub, WFTownMng::kTemple, WFTownMng::kCastle}) {
        g_TownMng.OnCommand(command);
        EXPECT_EQ(g_TownMng.panel, nullptr) << std::hex << command;
    }
    EXPECT_EQ(HoursSince(before), 0) << "no entry hook ran";
    // The one building the town has does open, so the refusals above come from the missing
    // buildings and not from the screen's state.
    g_TownMng.OnCommand(WFTownMng::kItemShop);
    EXPECT_EQ(g_TownMng.panel, &g_TownMng.options);
}

// The hook lets its three hours pass here as well, although there is no menu to show afterwards.
TEST_F(TownScreenTest, TheCastleCallsItsHookAndOpensNoPanel) {
    TownWith({WFTownItem::kCastle});
    Enter();
    const BDate before = Now();
    g_TownMng.OnCommand(WFTownMng::kCastle);
    EXPECT_EQ(g_TownMng.panel, nullptr);
    EXPECT_EQ(HoursSince(before), 3);
}

TEST_F(TownScreenTest, LeavingAnOptionMenuRunsTheTownEventsAndShowsTheTownAgain) {
    TownWith({WFTownItem::kItemShop});
    Enter();
    Release(*g_TownMng.buttons.buttons[0]);  // the shop's button
    ASSERT_EQ(g_TownMng.panel, &g_TownMng.options);
    const BButton& leave = *g_TownMng.options.buttons.Find(WFMenuBox::kLeave);
    Release(leave);
    EXPECT_EQ(g_TownMng.options.open, 0);
    EXPECT_EQ(g_TownMng.options.resultCode, 0x10010000);
    // The click has only closed the menu and stored its result; the panel is let go when Run next
    // sees it closed. The two buttons are then the shop's and the leave button.
    Frame([] { g_TownMng.Run(); });
    EXPECT_EQ(g_TownMng.panel, nullptr);
    EXPECT_EQ(g_TownMng.buttons.buttons.size(), 2u);
}

TEST_F(TownScreenTest, ClosingTheShopReturnsToItsMenuWithTheEntryHookAgain) {
    TownWith({WFTownItem::kItemShop});
    Enter();
    g_TownMng.OnCommand(WFTownMng::kItemShop);
    Release(*g_TownMng.options.buttons.Find(WFTownMng::kBuy));
    Frame([] { g_TownMng.Run(); });
    ASSERT_EQ(g_TownMng.panel, &g_TownMng.shop);
    EXPECT_EQ(g_TownMng.shop.open, 1);
    EXPECT_EQ(g_TownMng.shop.buying, 1);
    // Taken after the shop has opened, so the three hours of the first entry are not counted and
    // the three below belong to the return alone.
    const BDate before = Now();
    // Nothing is marked, so the total is 0 and OK closes the shop without a deal.
    Release(*g_TownMng.shop.buttons.Find(WFMenuBox::kOK));
    Frame([] { g_TownMng.Run(); });
    EXPECT_EQ(g_TownMng.panel, &g_TownMng.options);
    EXPECT_EQ(g_TownMng.options.menuCode, 0x40010000);
    EXPECT_EQ(HoursSince(before), 3);
}

// The menu that returns after a talk is the same pub menu with the same codes, but it starts at
// (28, 145) in even steps of 49 instead of the uneven places from (31, 148). The clock stands
// still, since the company never left the pub.
TEST_F(TownScreenTest, AfterATalkThePubMenuStandsALittleApart) {
    TownWith({WFTownItem::kPub});
    Enter();
    g_TownMng.OnCommand(WFTownMng::kPub);
    Release(*g_TownMng.options.buttons.Find(WFTownMng::kRumour));
    const BDate before = Now();
    Frame([] { g_TownMng.Run(); });
    EXPECT_EQ(g_TownMng.panel, &g_TownMng.options);
    EXPECT_EQ(g_TownMng.options.menuCode, 0x40060000);
    EXPECT_EQ(Options(), (std::vector<std::pair<int, BPoint>>{
                             {0x500D0000, {28, 145}}, {0x500E0000, {28, 194}}, {0x500F0000, {28, 243}}, {0x30040000, {28, 292}}}));
    EXPECT_EQ(HoursSince(before), 0) << "no entry hook";
}

// Follows each option through the whole round: building command, option, its screen, OK, and back
// to the building's menu. The first Run opens the chosen screen and the second, after OK, brings
// the menu back.
TEST_F(TownScreenTest, TheOptionsOpenTheirScreens) {
    TownWith({0, 1, 2, 3, 4, 5});
    Enter();
    const struct {
        int building, option;
        WFMenuBox* screen;
        int code;
    } cases[] = {
        {WFTownMng::kItemShop, WFTownMng::kBuy, &g_TownMng.shop, 0x50010000},
        {WFTownMng::kItemShop, WFTownMng::kSell, &g_TownMng.shop, 0x50020000},
        {WFTownMng::kTemple, WFTownMng::kTempleGoods, &g_TownMng.temple, 0},
        {WFTownMng::kTemple, WFTownMng::kTraining, &g_TownMng.temple, 1},
        {WFTownMng::kPub, WFTownMng::kCompanies, &g_TownMng.pub, 0x500F0000},
        {WFTownMng::kGuild, WFTownMng::kHireMembers, &g_TownMng.guild, 0x50030000},
        {WFTownMng::kInn, WFTownMng::kSave, &g_TownMng.inn, 0x50080000},
    };
    for (const auto& c : cases) {
        g_TownMng.OnCommand(c.building);
        Release(*g_TownMng.options.buttons.Find(c.option));
        Frame([] { g_TownMng.Run(); });
        EXPECT_EQ(g_TownMng.panel, c.screen) << std::hex << c.option;
        EXPECT_EQ(c.screen->open, 1);
        EXPECT_EQ(c.screen->menuCode, c.code);
        const BButton* close = c.screen->buttons.Find(WFMenuBox::kOK);
        ASSERT_NE(close, nullptr);
        Release(*close);
        Frame([] { g_TownMng.Run(); });
        EXPECT_EQ(c.screen->open, 0) << std::hex << c.option;
        EXPECT_EQ(g_TownMng.panel, &g_TownMng.options) << "back at the building's menu";
        // The option menu is still the panel at this point; dropping it lets the next case start
        // from the town itself.
        g_TownMng.panel = nullptr;
    }
}

TEST_F(TownScreenTest, InputOutsideTheTownStateIsIgnored) {
    TownWith({WFTownItem::kItemShop});
    Enter();
    // The shop's button still exists and is hit, so it is the state alone that makes the click go
    // unheard.
    g_WorldGame.state = WFGameMng::kLeavingTown;
    Release(*g_TownMng.buttons.buttons[0]);
    EXPECT_EQ(g_TownMng.panel, nullptr);
}

TEST_F(TownScreenTest, ThePictureSlidesInFromTheLeftWithFadedEdges) {
    TownWith({});
    // A picture of 640 x 100 of colour 7, the overlap tables as they are (the source wins).
    g_TownMng.EnterTown("마을");
    // Created after entering, so that this plain picture is the one drawn. Its 100 rows appear at
    // y 90 to 189.
    g_TownMng.background.Create(BSize{640, 100}, 7);
    for (int f : {1, 3, 6}) {
        g_WorldGame.framesInState = f;
        g_WorldGame.state = WFGameMng::kInTown;
        // Queues the manager itself without calling Run, so the picture is drawn for exactly the
        // state and frame count set above.
        Frame([] { g_CurScreen->Add(160, &g_TownMng); });
        // The picture gains 120 columns a frame: 120, then 360. At frame 6 the 720 is capped at
        // 640 and the edge taken as 639, as the last column of the screen stays empty even then.
        const int w = std::min(120 * f, 640) == 640 ? 639 : 120 * f;
        EXPECT_EQ(At(w - 1, 150), 7) << f;
        EXPECT_EQ(At(w, 150), 0) << f;
        EXPECT_EQ(At(0, 90), 7);
        EXPECT_EQ(At(0, 189), 7);
        EXPECT_EQ(At(0, 190), 0);
        EXPECT_EQ(At(0, 89), 0);
    }
    // Leaving: the picture moves out to the right.
    g_WorldGame.state = WFGameMng::kLeavingTown;
    // Two frames into leaving, the left edge has moved to 2 x 120 = 240: column 239 is empty and
    // the picture fills the rest of the row.
    g_WorldGame.framesInState = 2;
    Frame([] { g_CurScreen->Add(160, &g_TownMng); });
    EXPECT_EQ(At(239, 150), 0);
    EXPECT_EQ(At(240, 150), 7);
    EXPECT_EQ(At(639, 150), 7);
}
