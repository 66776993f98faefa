/*
 * Checks the player's company: starting a game, walking, carrying items, keeping soldiers, stress
 * and fame, paying wages and surviving a save. The walking tests build towns and a road first;
 * then StartNewGame puts the company at a town, GoTo or GoToCell gives an order, and repeated
 * calls of Step carry it out. Talk, world state and camera are globals, so tests set and read them
 * directly. The save tests damage a valid file and confirm that a refused load leaves its target
 * as it was.
 */
#include <cstring>

#include "TestSupport.h"
#include "WorldFixture.h"

namespace {

class Company : public WorldTest {
protected:
    // A long road from A so the company can walk for a while.
    void OnLongRoad() {
        WFTownItem* a = Town("A", 0, 0);
        WFTownItem* b = Town("B", 300, 0);
        Road(a, 0, b, 0, 200);
        ASSERT_EQ(g_Player.StartNewGame("A", 0), 1);
        g_Player.GoTo("B");
    }
    // Steps taken over n frames.
    static int StepsIn(int frames) {
        const int before = g_Player.step;
        for (int i = 0; i < frames; ++i) g_Player.Step();
        return g_Player.step - before;
    }
};

TEST_F(Company, NewGame) {
    Town("소로스 평야", 4, 4);
    // The unpaid months are set beforehand to show that a new game leaves them as they are. An
    // unknown town makes the call return 0 instead of 1.
    g_Player.unpaidMonths = 3;
    ASSERT_EQ(g_Player.StartNewGame("소로스 평야", 0), 1);
    EXPECT_EQ(g_Player.name, "레이반");
    EXPECT_EQ(g_Player.gold, 5000);
    EXPECT_EQ(g_Player.GetSoldiers(0, 0), 30);
    EXPECT_EQ(g_Player.GetSoldiers(4, 0), 20);
    EXPECT_EQ(g_Player.GetSoldiers(1, 0), 12);
    EXPECT_EQ(g_Player.totalSoldiers, 62);
    EXPECT_EQ(g_Player.unpaidMonths, 3);
    // Positions count in cells, three to a tile: tile 4 gives 12.
    EXPECT_EQ(g_Player.position.x, 12);
    EXPECT_EQ(g_Player.StartNewGame("nowhere", 0), 0);
}

TEST_F(Company, WalkingSlowsWithStress) {
    OnLongRoad();
    // One step per frame without stress, 0.8 at 25 and 0.6 at 100, so ten frames give 10, 8 and 6
    // steps.
    const struct {
        int stress;
        int frames;
        int steps;
    } cases[] = {{0, 10, 10}, {25, 5, 4}, {25, 10, 8}, {100, 5, 3}, {100, 10, 6}};
    for (const auto& c : cases) {
        g_Player.stress = c.stress;
        // The accumulator carries fractions of a step from frame to frame; without the reset a
        // remainder from the last case could shift the count.
        g_Player.walkAccumulator = 0;
        EXPECT_EQ(StepsIn(c.frames), c.steps) << c.stress << " " << c.frames;
    }
}

TEST_F(Company, NoWalkWhileTheTalkIsBusyOrThePartyScreenOpens) {
    OnLongRoad();
    g_EventMng.AddTalk("레이반", "...", TalkStyle::kOrdinary);  // talk waiting to be shown
    EXPECT_EQ(StepsIn(3), 0);
    g_EventMng.actions.clear();
    g_WorldGame.state = 5;
    EXPECT_EQ(StepsIn(3), 0);
    g_WorldGame.state = 0;
    EXPECT_EQ(StepsIn(3), 3);
}

TEST_F(Company, ReportsLeavingAndStoppingToTheWorldMap) {
    WFTownItem* a = Town("A", 0, 0);
    WFTownItem* b = Town("B", 10, 0);
    Road(a, 0, b, 0, 2);
    g_Player.StartNewGame("A", 0);
    // The walk overwrites this state: leaving the town sets 0, and arriving over the two-step road
    // sets 4 again.
    g_WorldGame.state = 4;
    g_Player.GoTo("B");
    g_Player.Step();
    EXPECT_EQ(g_WorldGame.state, 0);
    for (int i = 0; i < 3; ++i) g_Player.Step();
    EXPECT_EQ(g_Player.moving, 0);
    EXPECT_EQ(g_WorldGame.state, 4);
    EXPECT_EQ(g_Player.facing, 1);
    EXPECT_EQ(g_WorldCamera.edgeScroll, 1);
}

TEST_F(Company, AClickSendsItToTheNearestTown) {
    WFTownItem* a = Town("A", 10, 10);
    WFTownItem* b = Town("B", 100, 10);
    Town("전투 평원", 10, 100)->battlePlace = 1;
    Road(a, 0, b, 0, 5);
    // The once-only travel talk: its flag tells whether the hook ran since the last look.
    g_EventMng.AddFlag("travel", 20003, 0);
    const auto travelTalk = [] {
        const int ran = g_EventMng.GetFlag(20003);
        g_EventMng.SetFlag(20003, 0);
        return ran;
    };
    g_Player.StartNewGame("A", 0);

    g_Player.GoToCell(BPoint{30, 300});  // the battle field: nothing
    EXPECT_EQ(travelTalk(), 0);
    g_Player.GoToCell(BPoint{300, 30});  // B, at tile (100, 10)
    EXPECT_EQ(g_Player.moving, 1);
    EXPECT_EQ(travelTalk(), 1);
    g_Player.Step();
    std::string here;
    g_Player.LocateTown(here);
    g_Player.GoToCell(BPoint{600, 400});  // open country, away from any town
    EXPECT_EQ(travelTalk(), 0);

    g_Player = WFPlayer();
    g_Player.StartNewGame("A", 0);
    // A stands at cell (30, 30), one off the click in both directions, so the click means entering
    // the town and not walking.
    g_Player.GoToCell(BPoint{31, 31});  // where it stands: the town opens
    EXPECT_EQ(g_TownMng.townName, "A");
    EXPECT_EQ(g_Player.placeState, WFObject::kInTown);
    EXPECT_EQ(g_WorldGame.state, 1);
    EXPECT_EQ(travelTalk(), 1);
    g_Player.GoToCell(BPoint{600, 400});  // inside the town: no orders
    EXPECT_EQ(travelTalk(), 0);
    g_Player.StartNewGame("A", 0);
    g_Player.GoToCell(BPoint{600, 400});  // open country, standing at a town
    EXPECT_EQ(travelTalk(), 1);
}

TEST_F(Company, ARightClickOnTheRoadTurnsItBack) {
    OnLongRoad();
    for (int i = 0; i < 4; ++i) g_Player.Step();
    g_Player.TurnBack();
    EXPECT_EQ(g_Player.toTown, "A");
    // On the way back the 200-step road is counted from B's end: after four steps out the company
    // stands at 200 - 4 + 1 = 197.
    EXPECT_EQ(g_Player.step, 200 - 4 + 1);
}

TEST_F(Company, InventoryIsSortedByIdWhateverTheIds) {
    for (int id : {250, 3, 1000, 42}) AddItem(id, "item" + std::to_string(id));
    // Item 7 was not added to the known items and is dropped; the second 42 adds a piece to its
    // entry. Six calls thus leave four entries.
    for (int id : {1000, 42, 250, 3, 42, 7}) g_Player.AddItem(id);
    ASSERT_EQ(g_Player.GetItemCount(), 4);
    const int expected[] = {3, 42, 250, 1000};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g_Player.GetItemId(i), expected[i]);
    std::string name;
    int count = 0;
    ASSERT_EQ(g_Player.GetItem(1, name, count), 1);
    EXPECT_EQ(name, "item42");
    EXPECT_EQ(count, 2);
    // The first call takes one of the two pieces and the second the last one; with it the entry
    // goes, so 250 moves up to index 1.
    g_Player.RemoveItem(42);
    g_Player.RemoveItem(42);
    EXPECT_EQ(g_Player.GetItemCount(), 3);
    EXPECT_EQ(g_Player.GetItemId(1), 250);
}

TEST_F(Company, QuestItemsTakeEveryPieceHeld) {
    AddItem(1, "a");
    AddItem(2, "b");
    for (int i = 0; i < 5; ++i) g_Player.AddItem(2);
    g_Player.AddItem(1);
    // A request holds counts by position among the known items, not by id: position 1 is item 2,
    // of which five are held. The request asks for two, yet TakeQuestItems removes all five.
    const int32_t request[3] = {0, 2, 0};  // two of the item at position 1
    EXPECT_EQ(g_Player.HasQuestItems(request), 1);
    const int32_t tooMany[3] = {2, 0, 0};
    EXPECT_EQ(g_Player.HasQuestItems(tooMany), 0);
    g_Player.TakeQuestItems(request);
    ASSERT_EQ(g_Player.GetItemCount(), 1);
    EXPECT_EQ(g_Player.GetItemId(0), 1);
}

TEST_F(Company, SoldiersStressAndFame) {
    g_Player.AddSoldiers(3, 1, 4);
    // Removing nine of four stops at zero, and the total drops by the four that were there rather
    // than by nine.
    g_Player.RemoveSoldiers(3, 1, 9);
    EXPECT_EQ(g_Player.GetSoldiers(3, 1), 0);
    EXPECT_EQ(g_Player.totalSoldiers, 0);
    g_Player.RemoveSoldiers(16, 0, 1);
    EXPECT_EQ(g_Player.GetSoldiers(16, 0), 0);

    // Entry 1 is the daily rise and entry 3 the relief after a victory: 70 + 70 is held at 100,
    // then 100 - 30 = 70.
    STRESS[1] = 70;
    STRESS[3] = 30;
    g_Player.AddStressDay();
    g_Player.AddStressDay();
    EXPECT_EQ(g_Player.stress, 100);
    g_Player.ReduceStressVictory();
    EXPECT_EQ(g_Player.stress, 70);

    g_Player.AddFame(-10);
    EXPECT_EQ(g_Player.fame, 0);
    g_Player.AddFame(45);
    g_Player.SubFame(50);
    EXPECT_EQ(g_Player.fame, 0);
}

TEST_F(Company, FameLevel) {
    // The level is fame / step rounded down and held at 19: 99 / 10 gives 9, while 200 / 10 would
    // be 20. A step of 0 or less counts as 1, so there is no division by zero.
    const struct {
        int step, fame, level;
    } cases[] = {{10, 0, 0}, {10, 99, 9}, {10, 200, 19}, {10, 5000, 19}, {0, 7, 7}, {0, 0, 0}, {-3, 4, 4}};
    for (const auto& c : cases) {
        FAME_STEP = c.step;
        g_Player.fame = c.fame;
        EXPECT_EQ(g_Player.GetFameLevel(), c.level) << c.step << " " << c.fame;
    }
}

TEST_F(Company, MonthlyWages) {
    SALARY = 10;
    PAY_SOLDIER[0] = 2;
    PAY_SOLDIER[4] = 5;
    AddMember("hired one").hired = 1;
    AddMember("idle");
    // A hire cost of 555 at a salary of 10 per cent gives 55, rounded down; the idle one costs
    // nothing. Pay comes off even when gold runs short: 100 - 175 = -75.
    AddMember("hired two").hireCost = 555;
    g_MemberList.GetAt(2)->hired = 1;
    g_Player.gold = 100;
    g_Player.AddSoldiers(0, 0, 3);   // 3 x 2
    g_Player.AddSoldiers(4, 2, 2);   // 2 x (5 + 2)
    g_Player.AddSoldiers(12, 0, 9);  // not paid
    EXPECT_EQ(g_Player.PayMonthly(), 100 + 55 + 6 + 14);
    EXPECT_EQ(g_Player.gold, -75);
}

TEST_F(Company, UnpaidWagesDriveMercenariesAway) {
    for (const char* n : {"m0", "m1", "m2"}) {
        BMemberItem& m = AddMember(n);
        m.hired = 1;
        m.loyalty = 3;  // 3 / 2 = 1: whoever is tried leaves
    }
    // Negative gold counts as unpaid, while 0, tried further down, counts as paid. Each departure
    // opens a popup, so two answers are queued.
    g_Player.gold = -1;
    plat::headless::QueueAnswer(plat::ID_OK);
    plat::headless::QueueAnswer(plat::ID_OK);
    g_Player.unpaidMonths = 1;
    g_Player.AddSoldiers(2, 0, 10);
    g_Player.ApplyUnpaidMonth();
    EXPECT_EQ(g_Player.unpaidMonths, 2);
    // m0 leaves, m1 moves into its place and is passed over, m2 leaves.
    EXPECT_EQ(Popups(), (std::vector<std::string>{Utf8("m0 용병이 용병단을 떠났습니다."), Utf8("m2 용병이 용병단을 떠났습니다.")}));
    EXPECT_EQ(g_Player.CountHired(), 1);
    EXPECT_EQ(g_MemberList.GetAt(1)->loyalty, 3);
    EXPECT_LT(g_Player.GetSoldiers(2, 0), 10);
    EXPECT_GE(g_Player.GetSoldiers(2, 0), 6);

    // Paid again: the counter falls and nobody leaves; loyalty drops by 1 to 3.
    g_Player.gold = 0;
    g_Player.ApplyUnpaidMonth();
    EXPECT_EQ(g_Player.unpaidMonths, 1);
    EXPECT_EQ(g_Player.CountHired(), 1);
    EXPECT_LE(g_MemberList.GetAt(1)->loyalty, 2);
}

TEST_F(Company, HiringAndDismissing) {
    AddMember("a");
    BMemberItem& b = AddMember("b");
    b.items[2] = 9;
    b.formation[4] = 3;
    g_Player.HireMember("b");
    EXPECT_EQ(b.hired, 1);
    EXPECT_EQ(b.items[2], 0);
    EXPECT_EQ(b.formation[4], -1);
    std::string name;
    ASSERT_EQ(g_Player.GetHiredName(0, name), 1);
    EXPECT_EQ(name, "b");
    // Indexes count hired members alone, so b is 0 although a stands before it in the roster, and
    // 1 is past the end.
    EXPECT_EQ(g_Player.GetHired(1), nullptr);
    g_Player.DismissMember("b");
    EXPECT_EQ(g_Player.CountHired(), 0);
}

class CompanyFile : public Company {
protected:
    void SetUp() override {
        Company::SetUp();
        AddItem(5, "five");
        AddItem(9, "nine");
        g_Player.gold = -20;
        g_Player.unpaidMonths = 2;
        g_Player.AddSoldiers(9, 2, 7);
        g_Player.stress = 40;
        g_Player.fame = 333;
        g_Player.AddItem(9);
        g_Player.AddItem(5);
        g_Player.AddItem(5);
        g_Player.townName = "히엔성";
    }
};

TEST_F(CompanyFile, RoundTrip) {
    const std::vector<uint8_t> bytes = g_Player.SaveBytes();
    // A fixed part of 216 bytes, two item entries of 8, a 4-byte length and the town name's own
    // bytes. Items 5 and 9 start at 216 and 224, each an id followed by its pieces.
    ASSERT_EQ(bytes.size(), 216u + 16 + 4 + g_Player.townName.size());
    WFPlayer loaded;
    ASSERT_EQ(loaded.LoadBytes(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(loaded.SaveBytes(), bytes);
    EXPECT_EQ(loaded.GetItemId(0), 5);
    EXPECT_EQ(loaded.totalSoldiers, 7);
    EXPECT_EQ(loaded.GetTownName(), "히엔성");
}

TEST_F(CompanyFile, ShortOrOutOfRangeFilesAreRefusedWhole) {
    const std::vector<uint8_t> good = g_Player.SaveBytes();
    const auto put = [](std::vector<uint8_t> b, size_t at, int32_t v) {
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    std::vector<std::vector<uint8_t>> bad = {
        put(good, 4, 0x7fffffff),    // unpaid months, one month from overflowing
        put(good, 4, INT32_MIN),
        put(good, 8, -1),            // soldiers
        put(good, 204, 101),         // stress
        put(good, 208, -1),          // fame
        put(good, 212, 3),           // more entries than the file holds
        put(good, 212, -1),
        put(good, 220, -2),          // pieces
        put(good, 232, 1 << 30),     // town name length
    };
    // Cutting the file at each length from 0 to one byte short covers a break inside each field.
    for (size_t n = 0; n < good.size(); ++n) bad.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    WFPlayer target;
    target.gold = 1234;
    for (const auto& b : bad) {
        ASSERT_EQ(target.LoadBytes(b.data(), b.size()), 0);
        ASSERT_EQ(target.gold, 1234);
        ASSERT_EQ(target.GetItemCount(), 0);
    }
}

TEST_F(CompanyFile, HugeCountsAndUnknownItems) {
    std::vector<uint8_t> bytes = g_Player.SaveBytes();
    // Two thousand million still fits an int32_t, so the count is kept as it is. An unknown id
    // drops that entry but does not fail the load.
    const int32_t many = 2000000000, unknown = 77;
    std::memcpy(&bytes[220], &many, 4);     // pieces of item 5
    std::memcpy(&bytes[224], &unknown, 4);  // item 9 becomes one nobody knows
    WFPlayer loaded;
    ASSERT_EQ(loaded.LoadBytes(bytes.data(), bytes.size()), 1);
    ASSERT_EQ(loaded.GetItemCount(), 1);
    std::string name;
    int count = 0;
    loaded.GetItem(0, name, count);
    EXPECT_EQ(count, many);
}

TEST_F(CompanyFile, OnDisk) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    ASSERT_EQ(g_Player.Save(".\\Save\\0.ppi"), 1);
    WFPlayer loaded;
    EXPECT_EQ(loaded.Load(".\\Save\\1.ppi"), 0);
    ASSERT_EQ(loaded.Load(".\\Save\\0.ppi"), 1);
    EXPECT_EQ(loaded.fame, 333);
}

}  // namespace
