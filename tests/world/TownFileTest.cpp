/*
 * Checks the binary town file by saving the world's towns to bytes, changing or shortening those
 * bytes, and loading them again. The bytes hold the town count, the town records from offset 52, a
 * version number and then the stock lists of the towns. Most tests work in memory through
 * SaveTownBytes and LoadTownBytes; the last one goes through files on disk. A load either replaces
 * the towns as a whole or returns 0, and the refusal tests check that the old towns are still
 * there. Many offsets are fixed numbers that hold only for towns with one-letter names and the
 * exits set up here, so a change to the setup or the format moves them.
 */
#include <cstring>

#include "TestSupport.h"
#include "WorldFixture.h"
#include "platform/Platform.h"

namespace {

// Supplies the small two-town world from which the fixed offsets are counted, and access to 32-bit
// values in the saved bytes.
class TownFile : public WorldTest {
protected:
    // "A" at (10, 10) with exit 3 to "B" and 3 road points; "B" at (20, 10) with exit 2 back.
    static void TwoTowns() {
        // Exits belong to one town and lead one way, so the way back needs its own exit on B. B's
        // exit gets no road, which makes its record shorter than A's by the three points.
        WFTownItem* a = Town("A", 10, 10);
        WFTownItem* b = Town("B", 20, 10);
        a->SetExit(3, "B", BPoint{20, 10});
        a->SetRoute(3, {{12, 10}, {15, 10}, {18, 10}});
        b->SetExit(2, "A", BPoint{10, 10});
    }

    // Copies byte by byte because the values are not aligned in the file; A's position, for
    // example, starts at offset 61.
    static void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t v) { std::memcpy(&bytes[at], &v, 4); }
    static int32_t GetI32(const std::vector<uint8_t>& bytes, size_t at) {
        int32_t v;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    }
};

// The size adds up as 52 bytes before the records, 946 for A, 922 for B (no road, so 3 x 8 fewer),
// 4 for the version and 4 for each of the five empty stock lists of both towns: 52 + 946 + 922 + 4
// + 40 = 1964.
TEST_F(TownFile, TwoTownsAreExactly1964BytesAndRoundTrip) {
    TwoTowns();
    const std::vector<uint8_t> bytes = g_WorldMap.SaveTownBytes();
    ASSERT_EQ(bytes.size(), 1964u);

    g_WorldMap.RemoveAllTowns();
    ASSERT_EQ(g_WorldMap.LoadTownBytes(bytes.data(), bytes.size()), 1);
    ASSERT_EQ(g_WorldMap.GetTownCount(), 2);
    const WFTownItem* a = g_WorldMap.GetTown(0);
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(a->GetExitName(3), "B");
    EXPECT_EQ(a->exits[3].RouteLength(), 3);
    EXPECT_EQ(a->GetRoutePoint(3, 2).x, 18);
    EXPECT_EQ(g_WorldMap.GetTown(1)->GetExitName(2), "A");
    // Saving again must give the same bytes, which also covers the fields not compared one by one.
    EXPECT_EQ(g_WorldMap.SaveTownBytes(), bytes);
}

// An exit is known by its slot number, so the gap at slot 1 must survive; an empty slot shows -1
// as its point. The towns B and C do not exist here, and the file loads all the same.
TEST_F(TownFile, ExitsKeepTheirSlotsIncludingEmptyOnesBetween) {
    WFTownItem* a = Town("A", 1, 1);
    a->SetExit(0, "B", BPoint{2, 2});
    a->SetExit(2, "C", BPoint{3, 3});
    const std::vector<uint8_t> bytes = g_WorldMap.SaveTownBytes();
    ASSERT_EQ(g_WorldMap.LoadTownBytes(bytes.data(), bytes.size()), 1);
    a = g_WorldMap.GetTown(0);
    EXPECT_EQ(a->HasExit(0), 1);
    EXPECT_EQ(a->HasExit(1), 0);
    EXPECT_EQ(a->exits[1].exitPoint.x, -1);
    EXPECT_EQ(a->GetExitName(2), "C");
    EXPECT_EQ(a->HasExit(3), 0);
}

TEST_F(TownFile, EveryShortenedFileIsRefusedAndTheTownsStay) {
    TwoTowns();
    const std::vector<uint8_t> bytes = g_WorldMap.SaveTownBytes();
    g_WorldMap.RemoveAllTowns();
    WFTownItem* kept = Town("kept", 5, 5);
    // Tries each length from 0 to one byte short of the whole file, so the data ends once inside
    // every field.
    for (size_t n = 0; n < bytes.size(); ++n) {
        ASSERT_EQ(g_WorldMap.LoadTownBytes(bytes.data(), n), 0) << n;
        ASSERT_EQ(g_WorldMap.GetTownCount(), 1);
        // Comparing the pointer shows that the old town is the very same object, not one rebuilt
        // after a failed load.
        ASSERT_EQ(g_WorldMap.GetTown(0), kept);
    }
}

// Each case spoils one field of a good file. The checks before the table pin the offsets, so a
// change of format fails there and not as a puzzling refusal.
TEST_F(TownFile, OutOfRangeCountsAndLengthsAreRefused) {
    TwoTowns();
    const std::vector<uint8_t> good = g_WorldMap.SaveTownBytes();
    // Offsets in the file of TwoTowns: town A's record starts at 52; exit 3's road length
    // lies at 922, B's name length at 52 + 946.
    ASSERT_EQ(GetI32(good, 922), 3);
    ASSERT_EQ(GetI32(good, 998), 1);
    ASSERT_EQ(GetI32(good, 61), 10);   // A's position
    ASSERT_EQ(GetI32(good, 914), 20);  // exit 3's point
    ASSERT_EQ(GetI32(good, 926), 12);  // its first road point
    const struct {
        size_t at;
        int32_t value;
    } cases[] = {
        {0, -1},            // town count
        {0, 501},           // more towns than a file may hold
        {52, -5},           // name length
        {52, 0x7fffffff},   // name length past the end
        {922, -1},          // road length
        {922, 4},           // road longer than what follows
        {998, 5000},        // second town's name
        // Positions whose pixels overflow: the town's, an exit's and a road point's.
        {61, 0x7fffffff},
        {65, INT32_MIN},
        {914, 0x40000000},
        {926, -200000},
    };
    for (const auto& c : cases) {
        // A fresh copy each time, so that a case is refused for its own value alone.
        std::vector<uint8_t> bytes = good;
        PutI32(bytes, c.at, c.value);
        EXPECT_EQ(g_WorldMap.LoadTownBytes(bytes.data(), bytes.size()), 0) << c.at << " " << c.value;
        EXPECT_EQ(g_WorldMap.GetTownCount(), 2);
    }
}

// SetRoute already cuts 600 points to 500, so a longer road can only be made by editing the bytes.
TEST_F(TownFile, RoadsOfMoreThan500PointsAreRefused) {
    WFTownItem* a = Town("A", 10, 10);
    Town("B", 20, 10);
    a->SetExit(3, "B", BPoint{20, 10});
    a->SetRoute(3, std::vector<BPoint>(600, BPoint{1, 1}));
    EXPECT_EQ(a->exits[3].RouteLength(), 500);
    std::vector<uint8_t> bytes = g_WorldMap.SaveTownBytes();
    ASSERT_EQ(g_WorldMap.LoadTownBytes(bytes.data(), bytes.size()), 1);
    // One point more, present in the file, is still too many.
    ASSERT_EQ(GetI32(bytes, 922), 500);
    PutI32(bytes, 922, 501);
    // Puts one more 8-byte point right behind the 500 existing ones, at 926 + 4000. All that
    // follows stays intact, so the count of 501 is the one thing left to refuse.
    bytes.insert(bytes.begin() + 926 + 500 * 8, 8, 0);
    EXPECT_EQ(g_WorldMap.LoadTownBytes(bytes.data(), bytes.size()), 0);
}

// The limit is checked on both sides: SaveTowns refuses to write 501 towns, while SaveTownBytes
// still produces them, which gives the loader something to refuse.
TEST_F(TownFile, AtMost500Towns) {
    for (int i = 0; i < 500; ++i) Town("t" + std::to_string(i), i, i);
    std::vector<uint8_t> bytes = g_WorldMap.SaveTownBytes();
    EXPECT_EQ(g_WorldMap.LoadTownBytes(bytes.data(), bytes.size()), 1);
    Town("one too many", 0, 0);
    EXPECT_EQ(g_WorldMap.SaveTowns(".\\Field\\Big.twn"), 0);
    bytes = g_WorldMap.SaveTownBytes();
    EXPECT_EQ(g_WorldMap.LoadTownBytes(bytes.data(), bytes.size()), 0);
}

// The second alias is 1 + 48 = 49 bytes long. Of its two-byte characters 23 fit, 1 + 46 = 47, and
// the last one is dropped whole.
TEST_F(TownFile, AliasIsAtMost47BytesCutOnACharacter) {
    WFTownItem* a = Town("A", 1, 1);
    WFTownItem* b = Town("B", 2, 2);
    a->alias = std::string(47, 'x');
    b->alias = std::string("q") + std::string(24 * 2, '\xb0');  // "q" and 24 two-byte characters
    const std::vector<uint8_t> bytes = g_WorldMap.SaveTownBytes();
    ASSERT_EQ(g_WorldMap.LoadTownBytes(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(g_WorldMap.GetTown(0)->alias, std::string(47, 'x'));
    EXPECT_EQ(g_WorldMap.GetTown(1)->alias, std::string("q") + std::string(23 * 2, '\xb0'));
    // The 48-byte field always ends with a zero: A's alias field lies at 52 + 473.
    EXPECT_EQ(bytes[52 + 473 + 47], 0);
}

// The town at index 0 comes back with no building and the one at index 1 with all of them, so the
// order of the towns matters to a load.
TEST_F(TownFile, BuildingsComeFromTheTownIndexAfterALoad) {
    Town("first", 1, 1);
    Town("second", 2, 2);
    const std::vector<uint8_t> bytes = g_WorldMap.SaveTownBytes();
    ASSERT_EQ(g_WorldMap.LoadTownBytes(bytes.data(), bytes.size()), 1);
    for (int k = 0; k < WFTownItem::kBuildings; ++k) {
        EXPECT_EQ(g_WorldMap.GetTown(0)->HasBuilding(k), 0);
        EXPECT_EQ(g_WorldMap.GetTown(1)->HasBuilding(k), 1);
    }
}

// Puts one entry into each of the five lists, in the order shop, members, commissions, soldiers,
// temple, so that every kind of block is written and read.
TEST_F(TownFile, StockBlocksRoundTripThroughTheAddingRules) {
    AddItem(1, "sword");
    for (int id = 2; id <= 40; ++id) AddItem(id, "goods");
    AddMember("guildman");
    // The item, member and contract tables are filled first, as the stock entries refer to them.
    BJobDBItem& contract = *g_JobDB.Add(std::make_unique<BJobDBItem>());
    contract.Init("job", 77);
    contract.origin = "A";

    WFTownItem* a = Town("A", 1, 1);
    a->AddShopItem(40, 9);
    a->AddMember(0);
    a->AddCommission(contract);
    a->AddSoldierOffer(9, 2, 17);
    a->AddTempleGood(39, 3);
    for (int k = 0; k < WFTownItem::kLists; ++k) ASSERT_EQ(a->GetListCount(k), 1) << k;
    const std::vector<uint8_t> bytes = g_WorldMap.SaveTownBytes();

    // A fixed seed keeps any random draw during the load the same from run to run.
    GameSrand(1);
    ASSERT_EQ(g_WorldMap.LoadTownBytes(bytes.data(), bytes.size()), 1);
    a = g_WorldMap.GetTown(0);
    EXPECT_EQ(a->GetListItem(0, 0)->amount, 9);
    EXPECT_EQ(a->GetListItem(1, 0)->name, "guildman");
    EXPECT_EQ(a->GetListItem(2, 0)->id, 77);
    EXPECT_EQ(a->GetListItem(3, 0)->soldierClass, 9);
    EXPECT_EQ(a->GetListItem(4, 0)->id, 39);
    EXPECT_EQ(g_WorldMap.SaveTownBytes(), bytes);

    // A contract gone from the board is dropped; a soldier class or grade out of range, or a
    // negative amount, refuses the file.
    g_JobDB.Clear();
    ASSERT_EQ(g_WorldMap.LoadTownBytes(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(g_WorldMap.GetTown(0)->GetListCount(2), 0);
    // Counted from the end: the temple block is a count of 4 bytes and one entry of 8 + 128, and
    // before it lies the soldier entry of 12 + 128. That entry starts with the class, then the
    // grade at + 4 and the amount at + 8.
    const size_t soldier = bytes.size() - (4 + 8 + 128) - (12 + 128);
    ASSERT_EQ(GetI32(bytes, soldier), 9);
    for (auto [at, value] : {std::pair{soldier, 16}, {soldier, -1}, {soldier + 4, 3}, {soldier + 8, -1}}) {
        std::vector<uint8_t> bad = bytes;
        PutI32(bad, at, value);
        EXPECT_EQ(g_WorldMap.LoadTownBytes(bad.data(), bad.size()), 0) << at << " " << value;
    }
}

TEST_F(TownFile, OtherVersionsLoadTownsWithoutStock) {
    for (int id = 1; id <= 40; ++id) AddItem(id, "goods");
    TwoTowns();
    g_WorldMap.GetTown(0)->AddShopItem(40, 2);
    std::vector<uint8_t> bytes = g_WorldMap.SaveTownBytes();
    // The version follows the two records: 52 + 946 + 922. The stock comes after it, so the added
    // shop item does not move it.
    const size_t version = 1920;
    ASSERT_EQ(GetI32(bytes, version), 2);
    PutI32(bytes, version, 1);
    ASSERT_EQ(g_WorldMap.LoadTownBytes(bytes.data(), bytes.size()), 1);
    // With version 1 the stock block is still in the bytes but is passed over, while names, exits
    // and roads load as usual.
    EXPECT_EQ(g_WorldMap.GetTown(0)->GetListCount(0), 0);
    EXPECT_EQ(g_WorldMap.GetTown(0)->exits[3].RouteLength(), 3);
}

TEST_F(TownFile, FilesOnDisk) {
    // The directory is declared before the data root that points to it, so it is removed after the
    // root has been put back.
    TempDir dir;
    ScopedDataRoot root(dir.path());
    TwoTowns();
    ASSERT_EQ(g_WorldMap.SaveTowns(".\\Field\\Main.twn"), 1);
    g_WorldMap.RemoveAllTowns();
    EXPECT_EQ(g_WorldMap.LoadTowns(".\\Field\\Missing.twn"), 0);
    ASSERT_EQ(g_WorldMap.LoadTowns(".\\Field\\Main.twn"), 1);
    EXPECT_EQ(g_WorldMap.GetTownCount(), 2);
}

}  // namespace
