/*
 * Tests the item database: its byte format, its lookups, the rules of a single item and the random
 * draw of loot. Most tests fill a local database with generated items, turn it into bytes and load
 * those bytes into a second one, so that saving and loading check each other. Availability and
 * loot also depend on the global step table and the data hooks, which the fixture resets around
 * each test. A load that fails must leave the previous items in place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "TestSupport.h"
#include "data/BItemDB.h"
#include "data/DataHooks.h"
#include "data/RuleTables.h"
#include "engine/ByteReader.h"
#include "engine/GameRandom.h"

namespace {

// STEP_ITEM, REQ_INT_FOR_SCROLL, g_DataHooks and g_ItemDB are globals shared by the whole program.
// Clearing them on both sides of a test keeps out values left by earlier tests and leaves none for
// later ones.
class ItemDB : public testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        std::memset(STEP_ITEM, 0, sizeof STEP_ITEM);
        std::memset(REQ_INT_FOR_SCROLL, 0, sizeof REQ_INT_FOR_SCROLL);
        g_DataHooks = BDataHooks();
        g_ItemDB.RemoveAll();
    }
};

// The stats get different offsets from the seed, so two swapped fields show up in a comparison,
// and agility is negative to exercise the sign. The count limit runs through -1, 0 and 1 as the id
// grows.
BItemObj MakeItem(const std::string& name, int id, int seed = 0) {
    BItemObj item;
    item.Init(name, id);
    item.attack = seed + 1;
    item.defence = seed + 2;
    item.agility = -(seed + 3);
    item.knowledge = seed + 4;
    item.hp = seed + 5;
    item.price = 100 * id;
    item.movement = seed + 6;
    item.magicDefence = seed + 7;
    item.trapDefence = seed + 8;
    item.longRange = seed + 9;
    item.littlePicture = id;
    item.bigPicture = id + 100;
    item.englishName = "Item " + std::to_string(id);
    item.countLimit = id % 3 - 1;
    return item;
}

// Ids 1 to n, as the game's item file lists them.
void Fill(BItemDB& db, int n) {
    for (int id = 1; id <= n; ++id) db.Add(MakeItem("아이템" + std::to_string(id), id, id));
}

// The bounds are the caller's duty: at + 4 must not pass the end of the buffer.
int32_t IntAt(const std::vector<uint8_t>& b, size_t at) {
    BByteReader r(b.data() + at, 4);
    int32_t v = 0;
    r.I32(v);
    return v;
}

// With L the byte length of the name, a record holds the length, the name, the id at 4 + L, attack
// at 20 + L and the English name at 60 + L. For the first record L is 4, so its id stands at 128 +
// 8 = 136. A full record takes 308 + L bytes, while the last stops at 108 + L, after the 48 bytes
// of its English name.
TEST_F(ItemDB, RecordLayout) {
    BItemDB db;
    db.Add(MakeItem("장검", 7));  // 4 bytes in cp949
    db.Add(MakeItem("AB", 8));
    const std::vector<uint8_t> b = db.SaveBytes();
    EXPECT_EQ(IntAt(b, 0), 2);
    EXPECT_EQ(IntAt(b, 128), 4);
    EXPECT_EQ(std::string(b.begin() + 132, b.begin() + 136), "장검");
    EXPECT_EQ(IntAt(b, 136), 7);         // id
    EXPECT_EQ(IntAt(b, 128 + 20 + 4), 1);  // attack at 20 + L
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[128 + 64])), "Item 7");
    // The first record takes 308 + 4 bytes; the last one ends after its English name.
    EXPECT_EQ(IntAt(b, 128 + 312), 2);
    EXPECT_EQ(b.size(), 128u + 312 + 108 + 2);
}

TEST_F(ItemDB, EnglishNameIsCutToFortySevenBytesOnACharacterBoundary) {
    struct Case {
        std::string name, stored;
    };
    // A Korean character takes two bytes here. After 46 letters it would end at byte 48 and is
    // dropped whole; after 45 it ends at byte 47 and just fits.
    const Case cases[] = {
        {std::string(47, 'e'), std::string(47, 'e')},
        {std::string(48, 'e'), std::string(47, 'e')},
        {std::string(46, 'e') + "한", std::string(46, 'e')},
        {std::string(45, 'e') + "한", std::string(45, 'e') + "한"},
    };
    for (const Case& c : cases) {
        BItemDB db;
        BItemObj item = MakeItem("x", 1);
        item.englishName = c.name;
        db.Add(item);
        const std::vector<uint8_t> b = db.SaveBytes();
        ASSERT_EQ(b.size(), 128u + 108 + 1);
        EXPECT_EQ(b.back(), 0);  // the field always ends in a zero
        BItemDB back;
        ASSERT_EQ(back.LoadBytes(b.data(), b.size()), 1);
        EXPECT_EQ(back.GetAt(0)->englishName, c.stored);
    }
}

TEST_F(ItemDB, ResaveIsByteIdentical) {
    BItemDB db;
    Fill(db, 60);
    const std::vector<uint8_t> first = db.SaveBytes();
    BItemDB back;
    ASSERT_EQ(back.LoadBytes(first.data(), first.size()), 1);
    EXPECT_EQ(back.GetSize(), 60);
    EXPECT_EQ(back.SaveBytes(), first);

    TempDir dir;
    ScopedDataRoot root(dir.path());
    ASSERT_EQ(back.Save(".\\Data\\Item.idb"), 1);
    BItemDB fromFile;
    // Loads under another spelling of the saved path: upper and lower case must not matter, even
    // on a file system that tells them apart.
    ASSERT_EQ(fromFile.Load(".\\data\\ITEM.IDB"), 1);
    EXPECT_EQ(fromFile.SaveBytes(), first);
    // Position 41 holds id 42, which was also its seed: agility is -(42 + 3) = -45 and the count
    // limit is 42 % 3 - 1 = -1.
    const BItemObj* item = fromFile.GetAt(41);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, "아이템42");
    EXPECT_EQ(item->agility, -45);
    EXPECT_EQ(item->countLimit, -1);
}

TEST_F(ItemDB, LastRecordMayCarryItsReservedTail) {
    BItemDB db;
    Fill(db, 3);
    std::vector<uint8_t> b = db.SaveBytes();
    // 200 bytes is the whole reserved tail (308 less 108) and 13 only a part of it. Both load, and
    // saving again drops the tail.
    for (size_t tail : {size_t{200}, size_t{13}}) {
        std::vector<uint8_t> withTail = b;
        withTail.resize(b.size() + tail, 0);
        BItemDB back;
        ASSERT_EQ(back.LoadBytes(withTail.data(), withTail.size()), 1);
        EXPECT_EQ(back.SaveBytes(), b);
    }
}

// Without items the 124 bytes between the count and the first record are left out as well. Loading
// such a file succeeds and empties a filled database, unlike a damaged one.
TEST_F(ItemDB, EmptyDatabaseIsTheCountAlone) {
    BItemDB db;
    const std::vector<uint8_t> b = db.SaveBytes();
    EXPECT_EQ(b, std::vector<uint8_t>(4, 0));
    Fill(db, 2);
    ASSERT_EQ(db.LoadBytes(b.data(), b.size()), 1);
    EXPECT_EQ(db.GetSize(), 0);
}

TEST_F(ItemDB, BadFilesKeepTheOldContent) {
    BItemDB good;
    Fill(good, 2);
    const std::vector<uint8_t> valid = good.SaveBytes();
    // Overwrites four bytes of a valid file with v, lowest byte first, so each bad file differs
    // from a good one in a single number.
    auto with = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = valid;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        return b;
    };
    const size_t firstTail = 128 + 108 + 7;  // "아이템1" is 7 bytes
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {1, 0},
        with(0, -1),
        with(0, 3),                 // a record more than the file holds
        with(0, 0x7fffffff),
        with(128, -5),              // negative name length
        with(128, 0x40000000),      // name longer than the file
        std::vector<uint8_t>(valid.begin(), valid.end() - 1),
        std::vector<uint8_t>(valid.begin(), valid.begin() + firstTail + 50),  // first record's tail cut
        std::vector<uint8_t>(valid.begin(), valid.begin() + 100),
    };
    // The target holds five items and the files at most two whole ones, so a load that replaced
    // even part of the content would change the size or the last id.
    for (size_t i = 0; i < bad.size(); ++i) {
        BItemDB db;
        Fill(db, 5);
        EXPECT_EQ(db.LoadBytes(bad[i].data(), bad[i].size()), 0) << i;
        EXPECT_EQ(db.GetSize(), 5) << i;
        EXPECT_EQ(db.GetAt(4)->id, 5) << i;
    }
}

TEST_F(ItemDB, MissingFileKeepsTheItems) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    BItemDB db;
    Fill(db, 2);
    EXPECT_EQ(db.Load(".\\Data\\Item.idb"), 0);
    EXPECT_EQ(db.GetSize(), 2);
}

TEST_F(ItemDB, Lookups) {
    BItemDB db;
    Fill(db, 20);
    EXPECT_EQ(db.IndexOfId(17), 16);
    EXPECT_EQ(db.IndexOfId(21), -1);
    EXPECT_EQ(db.FindById(21), nullptr);
    EXPECT_EQ(db.GetAt(20), nullptr);
    EXPECT_EQ(db.GetAt(-1), nullptr);
    // FindByName matches the Korean name as well as the English one.
    EXPECT_EQ(db.FindByName("아이템3"), db.GetAt(2));
    EXPECT_EQ(db.FindByName("Item 4"), db.GetAt(3));
    EXPECT_EQ(db.FindByName("없음"), nullptr);
    EXPECT_EQ(db.IsTargetedItem(17), 1);
    EXPECT_EQ(db.IsTargetedItem(18), 1);
    EXPECT_EQ(db.IsTargetedItem(16), 0);
    // Position 16 is id 17, so the next check asks about an item that no longer exists and must
    // get 0.
    db.RemoveAt(16);
    EXPECT_EQ(db.IsTargetedItem(17), 0);  // absent
    EXPECT_EQ(db.RemoveAt(99), 0);
}

TEST_F(ItemDB, ItemRules) {
    BItemObj item;
    EXPECT_EQ(item.Init("x", 5), 1);
    EXPECT_EQ(item.GetCountLimit(), -1);
    // The return value is the amount added, not the new limit: from -1, adding 3 returns 3 and
    // leaves 2.
    EXPECT_EQ(item.AddCountLimit(3), 3);
    EXPECT_EQ(item.GetCountLimit(), 2);
    // Ids 37 to 51 are the ones that cannot be equipped; the table probes both edges of that
    // range.
    for (auto [id, equippable] : {std::pair{36, 1}, {37, 0}, {51, 0}, {52, 1}}) {
        item.id = id;
        EXPECT_EQ(item.IsEquippable(), equippable) << id;
    }
    // Scroll ids 19 to 25 map to entries 0 to 6, so id 25 needs 10 + 6 = 16. Ids just outside need
    // 0.
    for (int i = 0; i < 7; ++i) REQ_INT_FOR_SCROLL[i] = 10 + i;
    for (auto [id, need] : {std::pair{18, 0}, {19, 10}, {25, 16}, {26, 0}}) {
        item.id = id;
        EXPECT_EQ(item.GetRequiredInt(), need) << id;
    }
}

// At file scope so that the hook below can read it without a capture while the test changes it
// between calls.
int g_steps = 0;

// The row of STEP_ITEM is the step from which its items are available: id 7 in row 1 appears once
// the hook reports 1. Without a hook only row 0 counts. Ids 37 to 51 need no entry, and id 0 is
// refused although the empty cells hold 0.
TEST_F(ItemDB, AvailabilityFollowsTheItemSteps) {
    STEP_ITEM[0][0] = 5;
    STEP_ITEM[0][29] = 6;
    STEP_ITEM[1][3] = 7;
    STEP_ITEM[29][0] = 8;
    auto available = [](int id) {
        BItemObj item;
        item.Init("x", id);
        return item.IsAvailableNow();
    };
    EXPECT_EQ(available(5), 1);
    EXPECT_EQ(available(6), 1);
    EXPECT_EQ(available(7), 0);
    EXPECT_EQ(available(37), 1);
    EXPECT_EQ(available(51), 1);
    EXPECT_EQ(available(52), 0);
    EXPECT_EQ(available(0), 0);
    g_DataHooks.itemStepsSinceStart = [] { return g_steps; };
    g_steps = 1;
    EXPECT_EQ(available(7), 1);
    EXPECT_EQ(available(8), 0);
    g_steps = 500;  // past the table's 30 rows
    EXPECT_EQ(available(8), 1);
}

TEST_F(ItemDB, RandomLootDrawsOnlyTheLootIds) {
    BItemDB db;
    EXPECT_EQ(db.RandomLoot(3), nullptr);
    Fill(db, 60);
    // Puts three ids into row 0. Together with 37 to 51 they are the loot ids, so the other items
    // in the database must not turn up.
    for (int id : {1, 2, 4}) STEP_ITEM[0][id] = id;
    // A fixed seed makes the 2000 draws repeatable, and with them the claim that ids 4 and 40 both
    // occur.
    GameSrand(12345);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const BItemObj* item = db.RandomLoot(i % 5);
        ASSERT_NE(item, nullptr);
        seen.insert(item->id);
    }
    for (int id : seen) EXPECT_TRUE(id == 1 || id == 2 || id == 4 || (id >= 37 && id <= 51)) << id;
    EXPECT_TRUE(seen.count(4) && seen.count(40));

    // Without any loot id the draw falls back to item 1, or to nothing when item 1 is missing.
    BItemDB small;
    // Neither 3 nor 9 is a loot id and there is no item 1, so the fallback finds nothing either.
    small.Add(MakeItem("x", 3));
    small.Add(MakeItem("y", 9));
    EXPECT_EQ(small.RandomLoot(0), nullptr);
}

}  // namespace
