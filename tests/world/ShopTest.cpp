// The item shop and the temple: rows over the town's stock or the company's inventory, marking
// pieces, the totals, buying and selling with the gold, and the temple's training.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "data/BItemObj.h"
#include "data/RuleTables.h"
#include "world/SItemItem.h"
#include "world/GuildRows.h"
#include "world/ShopItem.h"
#include "world/ShopTemple.h"
#include "world/WFTownItem.h"
#include "world/WFTownMng.h"

namespace {

// Runs the item shop and the temple as the panels of the global town manager, in one town the
// player has just entered. The rows point at goods owned by the town or by the player's inventory,
// so a mark set through a panel can be read straight from the goods.
class ShopTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The town has to exist before EnterTown looks it up by name, and the player is placed in
        // the same town.
        town = Town("마을", 5, 5);
        g_Player.Init("레이반", "마을", WFObject::kInTown);
        g_TownMng.EnterTown("마을");
        // Both values start at zero so that a temple test has to set the offering and the days
        // itself.
        REQ_INT_FOR_INC[0] = REQ_INT_FOR_INC[1] = 0;
    }
    void TearDown() override {
        // The panels live in a global and outlast the test. Their rows refer to goods and members
        // of this test's world, so they are dropped before the base fixture takes that world down.
        g_TownMng.Close();
        g_TownMng.shop.Clear();
        g_TownMng.temple.Clear();
        ScreenTest::TearDown();
    }
    // Gives the item its price after adding it; the shop works out both its buying and its selling
    // totals from this price.
    static void Item(int id, const std::string& name, int price) {
        AddItem(id, name);
        g_ItemDB.FindById(id)->price = price;
    }
    // A stock entry of the town's list k.
    BGoods* Stock(int k, int id, int pieces) {
        auto g = std::make_unique<BGoods>();
        g->item = g_ItemDB.FindById(id);
        g->id = id;
        g->name = g->item->name;
        g->amount = pieces;
        g->chosen = 5;  // a stale mark, cleared on opening
        // The town's list takes ownership. The returned pointer refers to the goods object itself,
        // so it stays valid when further entries make the list grow, and tests keep using it after
        // a deal.
        town->lists[k].push_back(std::move(g));
        return town->lists[k].back().get();
    }
    // Adds piece by piece; pieces of one id gather in a single entry, so Owned(2, 3) gives one row
    // with three pieces.
    static void Owned(int id, int pieces) {
        for (int i = 0; i < pieces; ++i) g_Player.AddItem(id);
    }
    // Gives 0 both for a missing entry and for one with no pieces left, so a test that cares about
    // the difference also checks the inventory's size.
    static int Owns(int id) {
        for (const auto& g : g_Player.inventory)
            if (g->id == id) return g->amount;
        return 0;
    }
    // Clicks a row with the left button, turning to its page first. With 4 columns and 2 rows a
    // page holds 8 cells: row 9 is on page 1, cell 1, so the click lands 5 pixels inside the
    // second cell of the top line.
    template <typename Box>
    static void Mark(Box& box, int row, int times) {
        for (int i = 0; i < times; ++i) {
            const int perPage = box.columns * box.rowsPerPage;
            box.currentPage = row / perPage;
            const int g = row % perPage;
            const BPoint p{box.x + (g % box.columns) * box.cellWidth + 5, box.y + (g / box.columns) * box.cellHeight + 5};
            box.OnLButtonDown(p);
            box.OnLButtonUp(p);
            plat::headless::AdvanceMs(60);  // the click sound has ended
        }
    }
    // Takes one mark back with the right button. Unlike Mark it leaves currentPage alone, so the
    // row must be on the page already shown.
    template <typename Box>
    static void Unmark(Box& box, int row) {
        const int g = row % (box.columns * box.rowsPerPage);
        const BPoint p{box.x + (g % box.columns) * box.cellWidth + 5, box.y + (g / box.columns) * box.cellHeight + 5};
        box.OnRButtonDown(p);
        box.OnRButtonUp(p);
        plat::headless::AdvanceMs(60);
    }

    WFTownItem* town = nullptr;
    ShopItem& shop = g_TownMng.shop;
    ShopTemple& temple = g_TownMng.temple;
};

}  // namespace

// A piece sells for six tenths of its price, and the fraction is dropped before multiplying: 3
// gives 1.8, so 1, and five pieces bring 5, where rounding the sum would give 9. A piece priced 1
// brings nothing, however many are sold.
TEST_F(ShopTest, SellingPricesAreRoundedDownPerPiece) {
    const struct {
        int price, pieces, total;
    } cases[] = {{5, 1, 3}, {3, 1, 1}, {3, 5, 5}, {100, 2, 120}, {1, 4, 0}};
    for (const auto& c : cases) {
        // Id 1 is used again with another price, so both the item and the inventory entry of the
        // previous case have to go.
        g_ItemDB.RemoveAll();
        g_Player.inventory.clear();
        Item(1, "검", c.price);
        Owned(1, c.pieces);
        shop.Open(0);
        Mark(shop, 0, c.pieces);
        EXPECT_EQ(shop.total, c.total) << c.price << " x " << c.pieces;
        shop.OnCancel();
    }
}

// An entry with no pieces gets no row, yet its stale mark is cleared as well. The row after it
// moves up, so row 1 is the third item, offered at its full price of 30.
TEST_F(ShopTest, BuyingListsTheStockWithPiecesOnOffer) {
    Item(1, "검", 10);
    Item(2, "방패", 20);
    Item(3, "투구", 30);
    BGoods* sword = Stock(WFTownItem::kShop, 1, 2);
    BGoods* none = Stock(WFTownItem::kShop, 2, 0);
    Stock(WFTownItem::kShop, 3, 1);
    shop.Open(1);
    EXPECT_EQ(shop.menuCode, 0x50010000);
    ASSERT_EQ(shop.RowCount(), 2);
    EXPECT_EQ(shop.GetRow(0)->goods, sword);
    EXPECT_EQ(sword->chosen, 0);
    EXPECT_EQ(none->chosen, 0);
    EXPECT_EQ(shop.columns, 4);
    EXPECT_EQ(shop.rowsPerPage, 2);
    EXPECT_EQ(shop.pageCount, 1);
    EXPECT_EQ(static_cast<SItemItem&>(*shop.GetRow(1)).UnitPrice(), 30);
}

// With two pieces in stock the third to fifth press change nothing, and neither does the third
// unmark. The sound plays even then: 5 presses and 3 unmarks make 8.
TEST_F(ShopTest, MarksStayBetweenZeroAndTheAmountWithAClickSoundEach) {
    Item(1, "검", 10);
    BGoods* sword = Stock(WFTownItem::kShop, 1, 2);
    shop.Open(1);
    Mark(shop, 0, 5);
    EXPECT_EQ(sword->chosen, 2);
    EXPECT_EQ(shop.total, 20);
    Unmark(shop, 0);
    EXPECT_EQ(shop.total, 10);
    Unmark(shop, 0);
    Unmark(shop, 0);
    EXPECT_EQ(sword->chosen, 0);
    EXPECT_EQ(shop.total, 0);
    EXPECT_EQ(Plays(11), 8);
}

TEST_F(ShopTest, BuyingTakesTheGoldAndTheStockAndFillsTheInventory) {
    Item(1, "검", 10);
    Item(2, "방패", 25);
    BGoods* sword = Stock(WFTownItem::kShop, 1, 3);
    BGoods* shield = Stock(WFTownItem::kShop, 2, 1);
    // Exactly the price of the deal: 2 x 10 + 25 = 45.
    g_Player.gold = 45;
    shop.Open(1);
    Mark(shop, 0, 2);
    Mark(shop, 1, 1);
    EXPECT_EQ(shop.total, 45);
    shop.OnOK();  // the total equals the gold: the deal is made
    EXPECT_EQ(g_Player.gold, 0);
    EXPECT_EQ(Owns(1), 2);
    EXPECT_EQ(Owns(2), 1);
    EXPECT_EQ(sword->amount, 1);
    // The sold-out entry stays in the town's list with amount 0, which is why the pointer can
    // still be read here.
    EXPECT_EQ(shield->amount, 0);
    EXPECT_EQ(sword->chosen, 0);
    EXPECT_EQ(shop.open, 0);
    EXPECT_EQ(shop.resultFlag, 1);
    // The code of the item shop's option menu, to which the town manager returns once the panel
    // has closed.
    EXPECT_EQ(shop.resultCode, 0x40010000);
    // The emptied entry gets no row next time.
    shop.Open(1);
    EXPECT_EQ(shop.RowCount(), 1);
}

// Three pieces cost 30 against 25 gold. The panel stays open with its marks, so the player can
// take a piece back and press OK again.
TEST_F(ShopTest, BuyingBeyondTheGoldIsRefusedSilently) {
    Item(1, "검", 10);
    BGoods* sword = Stock(WFTownItem::kShop, 1, 3);
    g_Player.gold = 25;
    shop.Open(1);
    Mark(shop, 0, 3);
    shop.OnOK();
    EXPECT_EQ(shop.open, 1);
    EXPECT_EQ(shop.resultFlag, 0);
    EXPECT_EQ(g_Player.gold, 25);
    EXPECT_EQ(sword->amount, 3);
    EXPECT_EQ(sword->chosen, 3);
    EXPECT_EQ(g_Player.inventory.size(), 0u);
    // The panel's third figure is the negative remainder.
    EXPECT_EQ(g_Player.gold - shop.total, -5);
}

// Selling pays 6 for each sword and 12 for the shield, 24 together. The entry sold out completely
// leaves the inventory, unlike a town's stock entry, while the shield's entry stays with the two
// pieces left.
TEST_F(ShopTest, SellingEveryPieceRemovesTheInventoryEntry) {
    Item(1, "검", 10);
    Item(2, "방패", 20);
    Owned(1, 2);
    Owned(2, 3);
    g_Player.gold = 7;
    shop.Open(0);
    EXPECT_EQ(shop.menuCode, 0x50020000);
    ASSERT_EQ(shop.RowCount(), 2);
    Mark(shop, 0, 2);
    Mark(shop, 1, 1);
    EXPECT_EQ(shop.total, 2 * 6 + 12);
    shop.OnOK();
    EXPECT_EQ(g_Player.gold, 7 + 24);
    EXPECT_EQ(Owns(1), 0);
    EXPECT_EQ(Owns(2), 2);
    ASSERT_EQ(g_Player.inventory.size(), 1u);
    EXPECT_EQ(shop.open, 0);
    EXPECT_EQ(shop.resultCode, 0x40010000);
}

// Cancelling hands back the same result code as a finished deal, so the caller returns to the same
// menu either way. Only the marks are undone; stock and gold were never touched.
TEST_F(ShopTest, CancelClearsTheMarks) {
    Item(1, "검", 10);
    BGoods* sword = Stock(WFTownItem::kShop, 1, 3);
    g_Player.gold = 100;
    shop.Open(1);
    Mark(shop, 0, 2);
    shop.OnCancel();
    EXPECT_EQ(sword->chosen, 0);
    EXPECT_EQ(sword->amount, 3);
    EXPECT_EQ(g_Player.gold, 100);
    EXPECT_EQ(shop.resultFlag, 1);
    EXPECT_EQ(shop.resultCode, 0x40010000);
}

TEST_F(ShopTest, AShopWithoutStockOpensEmpty) {
    shop.Open(1);
    EXPECT_EQ(shop.RowCount(), 0);
    // No rows means zero pages, not one empty page, and the next-page button has to cope with
    // that.
    EXPECT_EQ(shop.pageCount, 0);
    EXPECT_EQ(shop.buttons.Find(WFMenuBox::kNextPage)->disabled, 1);
}

TEST_F(ShopTest, TheRowsAndThePanelAreDrawn) {
    Item(1, "검", 10);
    Stock(WFTownItem::kShop, 1, 3);
    std::vector<BPixmap> frames;
    for (int k = 0; k < 10; ++k) frames.emplace_back(20, 20, static_cast<uint8_t>(60 + k));
    ASSERT_TRUE(MakeSprite(g_sprItem, frames, -1));
    // The animation starts at this frame, so the first drawing shows colour 60 + 1 and the second
    // 60 + 2.
    g_ItemDB.FindById(1)->bigPicture = 1;
    shop.Open(1);
    Frame([this] { shop.Update(); });
    // The first cell's centre is (57, 167); the picture 20 x 20 stands at (47, 127), frame 1.
    EXPECT_EQ(At(50, 130), 61);
    // The money panel's frames.
    EXPECT_EQ(At(434, 132), 100);
    EXPECT_EQ(At(451, 171), 110);
    EXPECT_EQ(At(451, 251), 112);
    // The row animates through five frames.
    Frame([this] { shop.Update(); });
    EXPECT_EQ(At(50, 130), 62);
    // The base fixture's TearDown does not clear this sprite, so the test does it.
    g_sprItem.Clear();
}

TEST_F(ShopTest, TempleGoodsAreBoughtLikeTheShops) {
    Item(1, "성수", 40);
    Item(2, "부적", 15);
    BGoods* water = Stock(WFTownItem::kTemple, 1, 2);
    Stock(WFTownItem::kTemple, 2, 0);
    g_Player.gold = 100;
    temple.Open(ShopTemple::kGoods);
    ASSERT_EQ(temple.RowCount(), 1);
    Mark(temple, 0, 2);
    EXPECT_EQ(temple.total, 80);
    temple.OnOK();
    EXPECT_EQ(g_Player.gold, 20);
    EXPECT_EQ(water->amount, 0);
    EXPECT_EQ(Owns(1), 2);
    EXPECT_EQ(temple.resultFlag, 1);
    EXPECT_EQ(temple.resultCode, 0x40040000);
}

// Hired mercenaries who are not yet in training get a row; the hero, the one already away and the
// one not hired do not. The offering is due per head, so two marks cost 200.
TEST_F(ShopTest, TrainingSendsTheMarkedMercenariesForAnOffering) {
    // The first value is the gold for one mercenary, the second the days, as the priest's text
    // below shows.
    REQ_INT_FOR_INC[0] = 100;
    REQ_INT_FOR_INC[1] = 7;
    AddMember("레이반").hired = 1;  // a hero: never listed
    BMemberItem& a = AddMember("용병가");
    BMemberItem& b = AddMember("용병나");
    BMemberItem& away = AddMember("용병다");
    AddMember("용병라");  // not hired
    a.hired = b.hired = away.hired = 1;
    away.training = 1;
    g_Player.gold = 150;
    temple.Open(ShopTemple::kTraining);
    ASSERT_EQ(temple.RowCount(), 2);
    EXPECT_EQ(static_cast<SItemMember&>(*temple.GetRow(0)).member, &a);
    EXPECT_EQ(static_cast<SItemMember&>(*temple.GetRow(1)).member, &b);
    EXPECT_EQ(temple.columns, 1);
    EXPECT_EQ(temple.rowsPerPage, 2);
    // The priest names the offering and the days.
    ASSERT_EQ(g_EventMng.GetActionCount(), 1);
    EXPECT_EQ(g_EventMng.GetAction(0)->speaker, "사제");
    EXPECT_EQ(g_EventMng.GetAction(0)->text, "1명의 지식을 4포인트 상승시키려면 100골드의 성금과 7일간의 수행이 필요합니다.");

    // A press marks (the total follows at once), a second unmarks.
    Mark(temple, 0, 1);
    EXPECT_EQ(temple.total, 100);
    Mark(temple, 0, 1);
    EXPECT_EQ(temple.total, 0);
    Mark(temple, 0, 1);
    Mark(temple, 1, 1);
    EXPECT_EQ(temple.total, 200);
    temple.OnOK();
    EXPECT_EQ(temple.open, 1) << "150 gold does not reach 200";
    EXPECT_EQ(a.training, 0);

    // The refused OK kept both marks, so raising the gold to 200 is enough for the next OK to go
    // through.
    g_Player.gold = 200;
    temple.OnOK();
    EXPECT_EQ(g_Player.gold, 0);
    EXPECT_EQ(a.training, 1);
    EXPECT_EQ(b.training, 1);
    // Trainees are tied to the town where they were left.
    EXPECT_EQ(a.townIndex, g_WorldMap.GetTownIndex("마을"));
    EXPECT_EQ(temple.open, 0);
    EXPECT_EQ(temple.RowCount(), 0);
    EXPECT_EQ(temple.resultCode, 0x40040000);
    // Nobody is left to train; the priest speaks all the same.
    g_EventMng.actions.clear();
    temple.Open(ShopTemple::kTraining);
    EXPECT_EQ(temple.RowCount(), 0);
    EXPECT_EQ(g_EventMng.GetActionCount(), 1);
}

TEST_F(ShopTest, TheTemplesRowsAndPageNumberStandAboveItsButtons) {
    // Nine entries are one more than two lines of four, which forces a second page and with it the
    // page number.
    for (int id = 1; id <= 9; ++id) {
        Item(id, "물품" + std::to_string(id), 10);
        Stock(WFTownItem::kTemple, id, 1);
    }
    temple.Open(ShopTemple::kGoods);
    EXPECT_EQ(temple.pageCount, 2);
    Frame([this] { temple.Update(); });
    // "1/2" in the menu font's digits beside the next-page button, over its frame.
    EXPECT_EQ(At(395, 339), 201);
    EXPECT_EQ(At(411, 343), 202);
}
