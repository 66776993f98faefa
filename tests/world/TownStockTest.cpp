/*
 * Checks what a town has on offer and when that is refreshed: shop goods, mercenaries,
 * commissions, soldiers and temple goods, kept as lists 0 to 4. The fixture fills the global item
 * and step tables and the member roster, then creates two towns and keeps the second in town. A
 * test calls ResetStock for a first fill, changes stock, globals or the game date, and calls
 * Restock to see what is drawn again and what stays.
 */
#include "WorldFixture.h"

namespace {

class TownStock : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Every item the tables name: 1 to 29 open in the first step period, 30 to 36 in the
        // second, the goods from 37 on always. The game started on today's date.
        for (int id = 1; id <= 51; ++id) AddItem(id, "item" + std::to_string(id));
        for (int id = 1; id <= 29; ++id) STEP_ITEM[0][id] = id;
        for (int id = 30; id <= 36; ++id) STEP_ITEM[1][id - 30] = id;
        STEP_ITEM_UNIT = 100;
        TIME_TO_START_GAME[0] = 461;
        TIME_TO_START_GAME[1] = 3;
        TIME_TO_START_GAME[2] = 11;
        // Roster position and id agree here: the member at position 36 is later listed as id 36.
        for (int i = 0; i < 90; ++i) AddMember("m" + std::to_string(i));
        for (int i = 0; i < 2; ++i) Town("t" + std::to_string(i), i, i);
        town = g_WorldMap.GetTown(1);  // index 1: every building
    }
    WFTownItem* town = nullptr;

    // Keeps the list's order, so comparing with a vector checks the order as well as the contents.
    static std::vector<int> Ids(const WFTownItem* t, int list) {
        std::vector<int> ids;
        for (int j = 0; j < t->GetListCount(list); ++j) ids.push_back(t->GetListItem(list, j)->id);
        return ids;
    }
};

TEST_F(TownStock, TheFirstTownHasNothing) {
    WFTownItem* first = g_WorldMap.GetTown(0);
    first->soldierFlags[0][0] = 1;
    first->ResetStock();
    for (int k = 0; k < WFTownItem::kBuildings; ++k) EXPECT_EQ(first->HasBuilding(k), 0);
    for (int list : {0, 1, 4}) EXPECT_EQ(first->GetListCount(list), 0);
    EXPECT_EQ(first->GetListCount(3), 1);  // soldiers come from the town's own flags
}

TEST_F(TownStock, ShopAndTempleFromTheTablesOfTheTownIndex) {
    town->ResetStock();
    EXPECT_EQ(town->HasBuilding(WFTownItem::kCastle), 1);
    // Item 36 opens only in the second step period.
    EXPECT_EQ(Ids(town, 0), (std::vector<int>{9, 11, 26, 6, 29, 7, 14, 13, 17, 18}));
    EXPECT_EQ(town->GetListItem(0, 2)->amount, 5);
    EXPECT_EQ(town->GetListItem(0, 2)->name, "item26");
    EXPECT_EQ(Ids(town, 4), (std::vector<int>{1, 3, 20, 21, 23, 24}));
}

TEST_F(TownStock, TwoCallsOnOneDayRefillShopAndTempleOnce) {
    town->ResetStock();
    // The sold-out entry keeps its place with amount 0, while the temple entry is removed
    // altogether; a second fill would undo both marks.
    town->GetListItem(0, 0)->amount = 0;   // bought out
    town->lists[4].pop_back();             // and one good sold
    const int temple = town->GetListCount(4);
    town->Restock();
    EXPECT_EQ(town->GetListItem(0, 0)->amount, 0);
    EXPECT_EQ(town->GetListCount(4), temple);
    // Mercenaries are drawn again on every call.
    GameSrand(1);
    town->Restock();
    const std::vector<int> first = Ids(town, 1);
    // The same seed again makes equal lists the expected result although the mercenaries are
    // redrawn.
    GameSrand(1);
    town->Restock();
    EXPECT_EQ(Ids(town, 1), first);

    g_WorldGame.AddDays(16);  // the temple's period has passed, not the shop's
    town->Restock();
    EXPECT_EQ(town->GetListItem(0, 0)->amount, 0);
    EXPECT_EQ(town->GetListCount(4), 7);  // with item 31, open since the second step period
    // Day 20 in total: the shop was still sold out on day 16 and has its first item back now.
    g_WorldGame.AddDays(4);
    town->Restock();
    EXPECT_EQ(town->GetListItem(0, 0)->amount, 2);
}

TEST_F(TownStock, SoldiersAreDrawnAgainOnTheEighthDay) {
    town->soldierFlags[2][1] = 1;
    town->soldierFlags[12][0] = 1;  // not a class towns train
    town->ResetStock();
    ASSERT_EQ(town->GetListCount(3), 1);
    const int drawn = town->soldierStock[2][1];
    EXPECT_GE(drawn, 3);
    EXPECT_LE(drawn, 42);
    town->TakeSoldiers(2, 1, 2);
    for (int day = 1; day <= 7; ++day) {
        g_WorldGame.AddDays(1);
        town->Restock();
        ASSERT_EQ(town->GetListItem(3, 0)->amount, drawn - 2) << day;
    }
    g_WorldGame.AddDays(1);
    // A leftover stock would also be 42 or less, so 1000 is planted to make the new draw on day 8
    // visible.
    town->soldierStock[2][1] = 1000;
    town->Restock();
    EXPECT_LE(town->GetListItem(3, 0)->amount, 42);
    // Asking for more than the 42 that can be in stock ends at 0, not below it.
    town->TakeSoldiers(2, 1, 500);
    EXPECT_EQ(town->soldierStock[2][1], 0);
}

TEST_F(TownStock, SoldierTypesAboveTheFameLevelAreNeitherListedNorDrawn) {
    town->soldierFlags[1][0] = 1;
    town->soldierFlags[1][1] = 1;
    // The index is class times 3 plus grade, so this is class 1, grade 1. With FAME_STEP 10, fame
    // 15 falls short of step 2; the 99 planted below must survive because nothing is drawn for
    // that type.
    StepPJ[1 * 3 + 1] = 2;
    FAME_STEP = 10;
    g_Player.fame = 15;
    town->soldierStock[1][1] = 99;
    town->ResetStock();
    ASSERT_EQ(town->GetListCount(3), 1);
    EXPECT_EQ(town->GetListItem(3, 0)->soldierGrade, 0);
    EXPECT_EQ(town->soldierStock[1][1], 99);
}

TEST_F(TownStock, MercenariesOfferedAndSkipped) {
    g_MemberList.GetAt(35)->hired = 1;
    g_MemberList.GetAt(36)->fameToAppear = 10;
    town->ResetStock();
    EXPECT_EQ(town->GetListCount(1), 0);
    g_Player.fame = 10;
    town->Restock();
    ASSERT_EQ(Ids(town, 1), std::vector<int>{36});
    EXPECT_EQ(town->OffersMember(*g_MemberList.GetAt(36)), 1);
    EXPECT_EQ(town->OffersMember(*g_MemberList.GetAt(35)), 0);
    // About one call in 30 leaves a qualifying mercenary out.
    int offered = 0;
    for (int i = 0; i < 3000; ++i) {
        town->Restock();
        offered += town->GetListCount(1);
    }
    // One miss in 30 gives about 2900 offers in 3000 calls. The bounds accept 11 to 199 misses,
    // wide enough for chance but not for a rule that skips nobody.
    EXPECT_GT(offered, 2800);
    EXPECT_LT(offered, 2990);
}

TEST_F(TownStock, CommissionsFromTheBoard) {
    const auto add = [](int id, const char* origin, int fame, int accepted) {
        BJobDBItem* c = g_JobDB.Add(std::make_unique<BJobDBItem>());
        c->Init("job" + std::to_string(id), id);
        c->origin = origin;
        c->fameToAppear = fame;
        c->accepted = accepted;
        return c;
    };
    // Commission 1 matches by town name and 4 by alias; 2 comes from elsewhere, 3 asks for more
    // fame than the company has, and 5 is already accepted.
    BJobDBItem* first = add(1, "t1", 0, 0);
    add(2, "elsewhere", 0, 0);
    add(3, "t1", 50, 0);
    add(4, "alias", 0, 0);
    add(5, "t1", 0, 1);
    town->alias = "alias";
    town->ResetStock();
    EXPECT_EQ(Ids(town, 2), (std::vector<int>{1, 4}));
    EXPECT_EQ(town->GetListItem(2, 0)->contract, first);
    first->accepted = 1;
    town->Restock();
    EXPECT_EQ(Ids(town, 2), (std::vector<int>{4}));
}

TEST_F(TownStock, ListAccessOutsideTheLists) {
    town->ResetStock();
    EXPECT_EQ(town->GetListItem(5, 0), nullptr);
    EXPECT_EQ(town->GetListItem(0, -1), nullptr);
    EXPECT_EQ(town->GetListCount(-1), 0);
    EXPECT_EQ(town->HasBuilding(6), 0);
    EXPECT_EQ(town->FindExit("nobody"), 0);
    // Unknown ids have to be survived: no result is compared before ClearAll empties the lists.
    town->AddShopItem(999, 1);  // not in the database
    town->AddMember(5000);      // not in the roster
    town->ClearAll();
    EXPECT_EQ(town->GetListCount(0), 0);
    EXPECT_EQ(town->HasBuilding(0), 0);
}

}  // namespace
