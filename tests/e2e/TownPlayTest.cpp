// The town of 히엔성 in the real main window on the sample data set: its building buttons, the
// option menus, buying at the item shop, a rumour and the companies at the pub, the temple's
// training list, the castle, and leaving; played through the window's frame step and mouse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "MainWindowPlay.h"
#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "data/BMemberList.h"
#include "platform/Headless.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/SItemItem.h"
#include "world/WFTownItem.h"
#include "world/WFTownMng.h"


namespace {

// Puts each test inside 히엔성 with its opening talk already read, then works the town by building
// button, menu option and list cell. ButtonOf, OptionOf and Cell turn a command, an option id or a
// cell index into a screen point, and Click sends a press and release there and runs one frame.
// The results are read from the shared globals: g_WorldGame for the state, g_TownMng for the open
// panel, g_TalkMng for talk windows and g_Player for gold and items. Buildings talk over several
// frames, so ReadTalk comes between steps to finish the talk before the next choice.
class TownPlay : public MainWindowPlay {
protected:
    void SetUp() override {
        MainWindowPlay::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before wnd is used.
        if (HasFatalFailure()) return;
        Frame();
        ASSERT_EQ(wnd->mode, 7);
        g_EventMng.NewGame();
        ASSERT_EQ(wnd->EnterWorldMap(), 1);
        plat::headless::SetCursor(600, 200);
        // The company walks in at the gate of 히엔성.
        ASSERT_EQ(g_Player.Init("레이반", "히엔성", WFObject::kAtTown), 1);
        g_WorldGame.EnterTown("히엔성");
        // EnterTown only begins the entry, which then takes frames. The limit of 30 turns an entry
        // that never ends into a failed assertion instead of a hang.
        for (int i = 0; i < 30 && g_WorldGame.state != WFGameMng::kInTown; ++i) Frame();
        ASSERT_EQ(g_WorldGame.state, WFGameMng::kInTown);
        Frames(6);
        ReadTalk();
    }
    // A click as a player makes it, then a frame for the screen to answer.
    void Click(BPoint p) {
        // The cursor is moved as well as the message sent, so code that polls the cursor during
        // the frame finds it at the same point.
        plat::headless::SetCursor(p.x, p.y);
        wnd->OnMouse(MouseMsg::LeftDown, p);
        wnd->OnMouse(MouseMsg::LeftUp, p);
        Frame();
    }
    void RightClick(BPoint p) {
        plat::headless::SetCursor(p.x, p.y);
        wnd->OnMouse(MouseMsg::RightDown, p);
        wnd->OnMouse(MouseMsg::RightUp, p);
        Frame();
    }
    // Presses in mid-screen on each frame that has a talk window, until the talk manager is idle.
    // With no talk pending it only moves the cursor aside and runs two frames. A failed assertion
    // here ends this helper, not the test that called it.
    void ReadTalk() {
        for (int i = 0; i < 3000 && !g_TalkMng.IsIdle(nullptr); ++i) {
            Frame();
            // A negative index means no window is open yet; a press then would go to the screen
            // itself.
            if (g_TalkMng.NewestWindow() >= 0) {
                plat::headless::SetCursor(320, 240);
                wnd->OnMouse(MouseMsg::LeftDown, BPoint{320, 240});
            }
        }
        ASSERT_TRUE(g_TalkMng.IsIdle(nullptr));
        plat::headless::SetCursor(600, 200);
        Frames(2);
    }
    // The building button of a command, by the town's own row.
    static BPoint ButtonOf(int command) {
        for (const auto& b : g_TownMng.buttons.buttons)
            if (b->id == command) return BPoint{b->left + 5, b->top + 5};
        // The function returns a value, so it cannot use a fatal assertion: the failure is
        // recorded and the test goes on with a default point.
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
    // Cells count along the rows: with 4 columns, g = 5 is column 1 of row 1. The 10 pixels bring
    // the point inside the cell.
    static BPoint Cell(const WFMenuBox& box, int g) {
        return BPoint{box.x + (g % box.columns) * box.cellWidth + 10, box.y + (g / box.columns) * box.cellHeight + 10};
    }
};

}  // namespace

TEST_F(TownPlay, HienseongShowsEveryBuildingAndLeavesByItsLastButton) {
    EXPECT_EQ(g_TownMng.townName, "히엔성");
    ASSERT_EQ(g_TownMng.buttons.buttons.size(), 7u);
    const int order[] = {WFTownMng::kGuild, WFTownMng::kPub, WFTownMng::kTemple, WFTownMng::kItemShop,
                         WFTownMng::kCastle, WFTownMng::kInn, WFTownMng::kLeave};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(g_TownMng.buttons.buttons[i]->id, order[i]);
    // The cursor rests on the pub for the picture without a click, so no building opens.
    plat::headless::SetCursor(ButtonOf(WFTownMng::kPub).x, ButtonOf(WFTownMng::kPub).y);
    Frames(2);
    Shot("town-hienseong");
    Click(ButtonOf(WFTownMng::kLeave));
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kLeavingTown);
    // Leaving also lasts many frames: the click's own frame still shows kLeavingTown, and 45 more
    // reach kAtTown.
    Frames(45);
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kAtTown);
}

TEST_F(TownPlay, BuyingAtTheItemShop) {
    Click(ButtonOf(WFTownMng::kItemShop));
    ASSERT_EQ(g_TownMng.panel, &g_TownMng.options);
    EXPECT_EQ(g_TownMng.options.menuCode, WFTownMng::kItemShopDone);
    Frames(3);
    Shot("shop-menu");
    ReadTalk();  // the shop's explanation, once
    Click(OptionOf(WFTownMng::kBuy));
    ASSERT_EQ(g_TownMng.panel, &g_TownMng.shop);
    // Buying and selling use this same panel object, so the reference serves for both halves of
    // the test.
    ShopItem& shop = g_TownMng.shop;
    ASSERT_GT(shop.RowCount(), 0) << "the shop of 히엔성 has goods";
    ReadTalk();  // the keeper's greeting
    // Refers to the goods themselves rather than the row, as the amount is read again after the
    // purchase has closed the list.
    BGoods& first = *shop.GetRow(0)->goods;
    const int pieces = first.amount;
    const int price = static_cast<SItemItem&>(*shop.GetRow(0)).UnitPrice();
    // Enough for two pieces with 7 left over. With three or more in stock, the third click chooses
    // beyond the gold and the right click takes that piece back.
    g_Player.gold = price * 2 + 7;
    Click(Cell(shop, 0));
    Click(Cell(shop, 0));
    Click(Cell(shop, 0));
    RightClick(Cell(shop, 0));
    // Stock caps the choice: 5 pieces give 3 - 1 = 2, while a single piece gives 1 - 1 = 0.
    EXPECT_EQ(first.chosen, std::min(pieces, 3) - 1);
    EXPECT_EQ(shop.total, price * first.chosen);
    plat::headless::SetCursor(Cell(shop, 0).x, Cell(shop, 0).y);
    Frames(2);
    Shot("shop-buy");
    // Copied before the OK press, because the checks after it need the count as it was chosen.
    const int bought = first.chosen;
    const BButton& ok = *shop.buttons.Find(WFMenuBox::kOK);
    Click(BPoint{ok.left + 5, ok.top + 5});
    // At a price of 100 with two bought, 207 - 200 leaves 7.
    EXPECT_EQ(g_Player.gold, price * 2 + 7 - price * bought);
    EXPECT_EQ(first.amount, pieces - bought);
    // Back at the shop's menu; selling lists what the company now owns.
    ASSERT_EQ(g_TownMng.panel, &g_TownMng.options);
    ReadTalk();
    Click(OptionOf(WFTownMng::kSell));
    ASSERT_EQ(g_TownMng.panel, &g_TownMng.shop);
    EXPECT_EQ(shop.RowCount(), g_Player.GetItemCount());
    Frames(2);
    Shot("shop-sell");
    const BButton& cancel = *shop.buttons.Find(WFMenuBox::kCancel);
    Click(BPoint{cancel.left + 5, cancel.top + 5});
    ReadTalk();
    Click(OptionOf(WFMenuBox::kLeave));
    EXPECT_EQ(g_TownMng.panel, nullptr);
}

TEST_F(TownPlay, ARumourAndTheCompaniesAtThePub) {
    Click(ButtonOf(WFTownMng::kPub));
    ReadTalk();
    ASSERT_EQ(g_TownMng.options.menuCode, WFTownMng::kPubDone);
    Click(OptionOf(WFTownMng::kRumour));
    // The keeper speaks; the menu stands again at once, a little to the left.
    EXPECT_EQ(g_TownMng.panel, &g_TownMng.options);
    EXPECT_EQ(g_TownMng.options.buttons.buttons[0]->left, 28);
    // The keeper's window opens some frames after the choice, so every open window is searched
    // each frame until he is seen or 60 frames have passed.
    bool keeper = false;
    for (int i = 0; i < 60 && !keeper; ++i) {
        Frame();
        for (const BTalkWindow& w : g_TalkMng.windows) keeper |= w.open && w.speaker == "술집주인";
    }
    EXPECT_TRUE(keeper);
    Frames(40);
    Shot("pub-rumour");
    ReadTalk();
    Click(OptionOf(WFTownMng::kTownsfolk));
    Frames(30);
    Shot("pub-townsfolk");
    ReadTalk();
    Click(OptionOf(WFTownMng::kCompanies));
    ASSERT_EQ(g_TownMng.panel, &g_TownMng.pub);
    Frames(2);
    Shot("pub-companies");
    const BButton& ok = *g_TownMng.pub.buttons.Find(WFMenuBox::kOK);
    Click(BPoint{ok.left + 5, ok.top + 5});
    EXPECT_EQ(g_TownMng.panel, &g_TownMng.options);
    EXPECT_EQ(g_TownMng.options.menuCode, WFTownMng::kPubDone);
}

TEST_F(TownPlay, TheTemplesTrainingAndTheCastle) {
    Click(ButtonOf(WFTownMng::kTemple));
    ReadTalk();
    Click(OptionOf(WFTownMng::kTraining));
    ASSERT_EQ(g_TownMng.panel, &g_TownMng.temple);
    Frames(30);
    Shot("temple-training");
    ReadTalk();
    const BButton& cancel = *g_TownMng.temple.buttons.Find(WFMenuBox::kCancel);
    Click(BPoint{cancel.left + 5, cancel.top + 5});
    // Cancel closes only the training list; the temple's menu returns and has to be left by its
    // own option.
    EXPECT_EQ(g_TownMng.panel, &g_TownMng.options);
    ReadTalk();
    Click(OptionOf(WFMenuBox::kLeave));
    ReadTalk();

    // The castle of 히엔성 before the first battle was won: its flag is set, nothing is said.
    Click(ButtonOf(WFTownMng::kCastle));
    EXPECT_EQ(g_TownMng.panel, nullptr);
    EXPECT_EQ(g_EventMng.GetFlag(80101), 1);
    Frames(3);
    Shot("castle");
}

TEST_F(TownPlay, EachBuildingsKeeperSpeaksWithAFaceOfHisOwn) {
    // The castle is not in the table: it opens no menu, and the loop leaves each building by a
    // menu option.
    const struct {
        int command;
        const char* keeper;
        const char* shot;
    } kBuildings[] = {{WFTownMng::kGuild, "길드장", "keeper-guild"},   {WFTownMng::kPub, "술집주인", "keeper-pub"},
                      {WFTownMng::kTemple, "사제", "keeper-temple"},    {WFTownMng::kItemShop, "상점주인", "keeper-shop"},
                      {WFTownMng::kInn, "여관주인", "keeper-inn"}};
    std::set<int> faces;
    for (const auto& b : kBuildings) {
        Click(ButtonOf(b.command));
        // Points into the talk manager's own windows, so the portrait is read before ReadTalk
        // closes the talk.
        const BTalkWindow* window = nullptr;
        for (int i = 0; i < 60 && !window; ++i) {
            Frame();
            for (const BTalkWindow& w : g_TalkMng.windows)
                if (w.open && w.speaker == b.keeper) window = &w;
        }
        ASSERT_NE(window, nullptr) << b.keeper;
        const BMemberItem* keeper = g_MemberList.Find(b.keeper);
        ASSERT_NE(keeper, nullptr) << b.keeper;
        EXPECT_EQ(window->portrait, keeper->face) << b.keeper;
        faces.insert(window->portrait);
        Frames(40);
        Shot(b.shot);
        ReadTalk();
        Click(OptionOf(WFMenuBox::kLeave));
        ReadTalk();
    }
    // The set drops duplicates, so two keepers sharing a face would leave fewer than five entries.
    EXPECT_EQ(faces.size(), std::size(kBuildings));
}
