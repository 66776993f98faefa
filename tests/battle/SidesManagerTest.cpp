// The sides manager: sides by name, team files saved and read back and bad files refused, the
// placement on the start points, enemy soldiers lowered to the company's fame, enemy squads
// fitted to its strength, and the soldiers given back after a battle.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "UnitFixtures.h"
#include "battle/BQTCamera.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZKObjectMng.h"
#include "engine/ByteReader.h"
#include "platform/Platform.h"
#include "story/StoryHooks.h"
#include "world/WorldHooks.h"

using SidesManager = UnitTest;

// The name outranks the value passed in: a side whose name begins with the player's is stored with
// value 0, whatever the caller asked for.
TEST_F(SidesManager, NamesBeginningWithPlayerAlwaysMeanThePlayer) {
    EXPECT_EQ(g_ObjectMng.ResetWithPlayerSide(), 1);
    ASSERT_EQ(g_ObjectMng.GetSideCount(), 1);
    EXPECT_EQ(g_ObjectMng.GetSide(0)->GetName(), "플레이어1");
    // A name already taken is refused, and the side that has it stays.
    EXPECT_EQ(g_ObjectMng.AddSide("플레이어1", 1), 0);
    EXPECT_EQ(g_ObjectMng.AddSide("플레이어2", 1), 1);
    // The side was added with value 1.
    EXPECT_EQ(g_ObjectMng.FindSide("플레이어2")->value, 0);
    EXPECT_EQ(g_ObjectMng.AddSide("적군", 1), 1);
    EXPECT_EQ(g_ObjectMng.IndexOfSide("적군"), 2);
    EXPECT_EQ(g_ObjectMng.RemoveSide("플레이어2"), 1);
    EXPECT_EQ(g_ObjectMng.RemoveSide("플레이어2"), 0);
    // Removing the side before it moves this one from index 2 to 1, after which index 2 is past
    // the end and gives null.
    EXPECT_EQ(g_ObjectMng.IndexOfSide("적군"), 1);
    EXPECT_EQ(g_ObjectMng.GetSide(2), nullptr);
}

// A squad takes its leader's name, and a side holds one squad of each name. That is why the second
// order with the same leader cannot be placed.
TEST_F(SidesManager, ThePartyBuildersOrdersReplaceThePlayersSquads) {
    BMemberItem* hero = g_MemberList.GetAt(0);
    BMemberItem* second = g_MemberList.GetAt(2);
    std::vector<SquadOrder> orders(3);
    // -1 marks an empty cell, so the tests below fill in only the soldiers they need.
    for (SquadOrder& o : orders) o.cells.fill(-1);
    orders[0].leader = hero;
    // A cell holds class + 11 * grade: 3 + 22 = 25 reads back as class 25 % 11 = 3 and grade 25 /
    // 11 = 2.
    orders[0].cells[0] = 3 + 11 * 2;
    orders[1].leader = hero;  // a second squad of one name is left out
    orders[2].leader = second;
    // Cell 4 is the middle of the three by three formation, found again below as MemberAt(1, 1).
    orders[2].cells[4] = 1;
    // The call succeeds although one order is left out; the caller learns which from each order's
    // placed.
    ASSERT_EQ(g_ObjectMng.SetPlayerSquads(orders), 1);
    ZKSide* side = g_ObjectMng.FindSide("플레이어1");
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->value, ZKSide::kPlayer);
    ASSERT_EQ(side->GetPartyCount(), 2);
    EXPECT_EQ(side->GetParty(0)->leader, hero);
    EXPECT_EQ(side->GetParty(0)->MemberAt(0, 0).soldierClass, 3);
    EXPECT_EQ(side->GetParty(0)->MemberAt(0, 0).grade, 2);
    EXPECT_EQ(side->GetParty(0)->MemberAt(1, 1).soldierClass, -1);
    EXPECT_EQ(side->GetParty(1)->GetName(), second->name);
    EXPECT_EQ(side->GetParty(1)->MemberAt(1, 1).soldierClass, 1);
    EXPECT_TRUE(orders[0].placed);
    EXPECT_FALSE(orders[1].placed);
    EXPECT_TRUE(orders[2].placed);

    // An empty list clears the squads but keeps the side, so the pointer taken above can still be
    // read.
    std::vector<SquadOrder> none;
    EXPECT_EQ(g_ObjectMng.SetPlayerSquads(none), 1);
    EXPECT_EQ(side->GetPartyCount(), 0);
}

// Sides and squads share one set of names for IsNameFree, while HasPartyAnywhere looks at squads
// alone and so does not find the side's name.
TEST_F(SidesManager, NamesAreFreeWhenNoSideOrSquadHasThem) {
    Squad("적군", 1, "도적", {0, 0});
    EXPECT_EQ(g_ObjectMng.IsNameFree("적군"), 0);
    EXPECT_EQ(g_ObjectMng.IsNameFree("도적"), 0);
    EXPECT_EQ(g_ObjectMng.IsNameFree("기사"), 1);
    EXPECT_EQ(g_ObjectMng.HasPartyAnywhere("도적"), 1);
    EXPECT_EQ(g_ObjectMng.HasPartyAnywhere("적군"), 0);
}

// Saves three sides and reads them back. The squads cover a gap in the formation, a grade, the
// first and last item counts, letters for the higher classes and a squad with neither soldiers nor
// leader.
TEST_F(SidesManager, ATeamFileKeepsEverything) {
    ZKParty* a = Squad("플레이어1", 0, "레이반", {3, 4}, "01234.567");
    a->aiType = 0;
    a->itemCounts[0] = 3;
    a->itemCounts[29] = 7;
    a->Member(7).grade = 2;
    // Letters go on after the digits: a is class 10, so c in slot 2 is the 12 expected after
    // loading.
    ZKParty* b = Squad("적군", 1, "도적", {0, 0}, "abc......");
    b->leader = g_MemberList.GetAt(3);
    b->aiType = 9;
    ZKParty* c = Squad("적군", 1, "도적2", {9, 9}, ".........");
    c->leader = nullptr;
    g_ObjectMng.AddSide("중립", 3);
    // Copied out now, so that the comparison after loading does not have to read a, whose side is
    // removed first.
    std::vector<std::pair<int, int>> soldiers;
    for (int i = 0; i < 9; ++i) soldiers.emplace_back(a->Member(i).soldierClass, a->Member(i).grade);
    const std::vector<uint8_t> bytes = g_ObjectMng.SaveDefBytes();

    g_ObjectMng.RemoveAllSides();
    ASSERT_EQ(g_ObjectMng.LoadDefBytes(bytes.data(), bytes.size()), 1);
    ASSERT_EQ(g_ObjectMng.GetSideCount(), 3);
    // The neutral side has no squads and is still saved.
    EXPECT_EQ(g_ObjectMng.GetSide(2)->value, 3);
    const ZKParty* ra = g_ObjectMng.FindSide("플레이어1")->FindParty("레이반");
    const ZKParty* rb = g_ObjectMng.FindSide("적군")->FindParty("도적");
    const ZKParty* rc = g_ObjectMng.FindSide("적군")->FindParty("도적2");
    ASSERT_TRUE(ra && rb && rc);
    EXPECT_EQ(ra->cellX, 3);
    EXPECT_EQ(ra->cellY, 4);
    EXPECT_EQ(rb->aiType, 9);
    EXPECT_EQ(ra->leader, g_MemberList.GetAt(0));
    EXPECT_EQ(rb->leader, g_MemberList.GetAt(3));
    EXPECT_EQ(rc->leader, g_MemberList.GetAt(1));  // none: the first, "레이반", then the enemy's stand-in
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(ra->Member(i).soldierClass, soldiers[static_cast<size_t>(i)].first) << i;
        EXPECT_EQ(ra->Member(i).grade, soldiers[static_cast<size_t>(i)].second) << i;
    }
    EXPECT_EQ(rb->Member(2).soldierClass, 12);
    EXPECT_EQ(ra->itemCounts[0], 3);
    EXPECT_EQ(ra->itemCounts[29], 7);
    // The size must be the same again; the bytes may differ, since the squad saved without a
    // leader has one now.
    EXPECT_EQ(g_ObjectMng.SaveDefBytes().size(), bytes.size());
}

TEST_F(SidesManager, TeamFilesOnDiskAndTheLayout) {
    // The order matters: locals are destroyed in reverse, so the data root is put back before its
    // directory goes.
    TempDir dir;
    ScopedDataRoot root(dir.path());
    Squad("적군", 1, "ab", {1, 2});
    ASSERT_EQ(g_ObjectMng.SaveDef(".\\ZKMap\\team01.def"), 1);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFile(".\\ZKMap\\team01.def", bytes));
    // Header, one side of name 4, squad of name 2 plus 264 bytes, the version and 120 counts.
    EXPECT_EQ(bytes.size(), 128u + (4 + 4 + 4 + 4 + 20) + (4 + 2 + 264) + 4 + 120);
    BByteReader in(bytes);
    int32_t v = 0;
    in.I32(v);
    EXPECT_EQ(v, 1);
    // The last 124 bytes are the version, 4, and the one squad's item counts, 120, so this lands
    // on the version.
    in.Seek(bytes.size() - 124);
    in.I32(v);
    EXPECT_EQ(v, 2);
    g_ObjectMng.RemoveAllSides();
    EXPECT_EQ(g_ObjectMng.LoadDef(".\\ZKMap\\team01.def"), 1);
    // A missing file returns 0 and leaves the side loaded just before in place.
    EXPECT_EQ(g_ObjectMng.LoadDef(".\\ZKMap\\team02.def"), 0);
    EXPECT_EQ(g_ObjectMng.GetSideCount(), 1);
}

TEST_F(SidesManager, AVersionOneFileLoadsWithoutItemCounts) {
    ZKParty* a = Squad("적군", 1, "a", {1, 2});
    a->itemCounts[4] = 9;
    std::vector<uint8_t> bytes = g_ObjectMng.SaveDefBytes();
    // Cuts off the version and the single squad's counts, 4 + 120 bytes, and then puts version 1
    // where version 2 was. With more squads the tail would be longer.
    bytes.resize(bytes.size() - 124);
    BByteWriter version;
    version.I32(1);
    bytes.insert(bytes.end(), version.data.begin(), version.data.end());
    g_ObjectMng.RemoveAllSides();
    ASSERT_EQ(g_ObjectMng.LoadDefBytes(bytes.data(), bytes.size()), 1);
    // The 9 was cut away with the counts, so the loaded squad has to start from 0.
    EXPECT_EQ(g_ObjectMng.FindSide("적군")->FindParty("a")->itemCounts[4], 0);
}

TEST_F(SidesManager, LeadersSwapToTheStandInOfTheirSide) {
    const struct {
        int value;
        int stored;   // roster index in the file
        int leader;   // roster index after loading
    } cases[] = {
        {0, 1, 2},   // "적군" on the player's side: "레이반의 부하"
        {2, 3, 2},   // "적대장" on an ally's side
        {1, 0, 1},   // "레이반" on an enemy side: "적군"
        {1, 2, 1},   // "레이반의 부하" begins with "레이반" too
        {1, 3, 3},
        {0, 0, 0},
        {1, 40, 1},  // outside the roster: the first, then the enemy's stand-in
        {3, 0, 0},   // neutrals keep theirs
    };
    for (const auto& c : cases) {
        g_ObjectMng.RemoveAllSides();
        // Value 0 needs the player's name, and any other value needs a name that does not begin
        // with it, or AddSide would turn the side into the player's.
        ZKParty* p = Squad(c.value == 0 ? "플레이어1" : "x", c.value, "p", {1, 1});
        p->leader = g_MemberList.GetAt(c.stored);
        std::vector<uint8_t> bytes = g_ObjectMng.SaveDefBytes();
        // Index 40 has no roster member, so the squad was saved without a leader and the index has
        // to be written into the bytes by hand.
        if (!p->leader) {
            // The leader index follows the name and the three values of the squad.
            const size_t at = 128 + 4 + (c.value == 0 ? 9 : 1) + 4 + 4 + 20 + 4 + 1 + 12;
            // For the side "x" this is 128 + 4 + 1 + 4 + 4 + 20 + 4 + 1 + 12 = 178. The number is
            // stored low byte first, so the other three bytes must be 0 for it to read as 40.
            bytes[at] = static_cast<uint8_t>(c.stored);
            bytes[at + 1] = bytes[at + 2] = bytes[at + 3] = 0;
        }
        ASSERT_EQ(g_ObjectMng.LoadDefBytes(bytes.data(), bytes.size()), 1) << c.stored;
        EXPECT_EQ(g_ObjectMng.GetSide(0)->GetParty(0)->leader, g_MemberList.GetAt(c.leader)) << c.value << " " << c.stored;
    }
}

// A squad's cell must lie on a map the game can load: cells far off it overflow the draw rows
// and the range sums later.
TEST_F(SidesManager, ASquadCellOffEveryMapIsRefused) {
    // Both coordinates must lie from 0 to 1023. The extreme values at the end are there to catch
    // sums that overflow before the check.
    const struct {
        int x, y;
        int loads;
    } cases[] = {
        {0, 0, 1}, {1023, 1023, 1}, {1024, 0, 0}, {0, 1024, 0}, {-1, 3, 0},
        {0x7fffffff, 0x7fffffff, 0}, {INT32_MIN, 0, 0}, {3, INT32_MIN, 0},
    };
    for (const auto& c : cases) {
        g_ObjectMng.RemoveAllSides();
        // This squad is good and comes first in the file. It must not be kept when the second one
        // is refused.
        Squad("적군", 1, "a", {2, 2});
        ZKParty* b = Squad("적군", 1, "b", {1, 1});
        // Written straight into the fields, so the bad cell reaches the file.
        b->cellX = c.x;
        b->cellY = c.y;
        const std::vector<uint8_t> bytes = g_ObjectMng.SaveDefBytes();
        g_ObjectMng.RemoveAllSides();
        // Tells the outcomes apart: a refused load leaves this side standing, and a good one
        // brings in the saved side.
        Squad("아군", 2, "kept", {5, 5});
        EXPECT_EQ(g_ObjectMng.LoadDefBytes(bytes.data(), bytes.size()), c.loads) << c.x << " " << c.y;
        EXPECT_EQ(g_ObjectMng.FindSide(c.loads ? "적군" : "아군") != nullptr, true) << c.x << " " << c.y;
    }
}

// Unlike the damaged files of the next test, a repeated name returns 0 but leaves the sides and
// squads read before it in the manager. A caller that gets 0 therefore cannot count on finding its
// old sides.
TEST_F(SidesManager, ARepeatedNameStopsTheLoadAndKeepsWhatCameBefore) {
    Squad("적군", 1, "a", {1, 1});
    Squad("적군", 1, "b", {2, 1});
    Squad("아군", 2, "c", {3, 1});
    std::vector<uint8_t> bytes = g_ObjectMng.SaveDefBytes();
    // Rename squad "b" to "a" and side "아군" to "적군": both names are stored where they begin.
    const std::string text(bytes.begin(), bytes.end());
    // Looks for the length 1 followed by the name. The size 5 is given because the text contains
    // zero bytes, and the literal is split so that b is not read as another hex digit.
    const size_t b = text.find(std::string("\x01\x00\x00\x00" "b", 5));
    ASSERT_NE(b, std::string::npos);
    std::vector<uint8_t> squadRepeat = bytes;
    // Four bytes on, past the length, is the name itself.
    squadRepeat[b + 4] = 'a';
    EXPECT_EQ(g_ObjectMng.LoadDefBytes(squadRepeat.data(), squadRepeat.size()), 0);
    // Reading stopped inside the first side, so it holds squad a alone and the second side was not
    // reached.
    ASSERT_EQ(g_ObjectMng.GetSideCount(), 1);
    EXPECT_EQ(g_ObjectMng.GetSide(0)->GetPartyCount(), 1);

    g_ObjectMng.RemoveAllSides();
    Squad("적군", 1, "a", {1, 1});
    Squad("적군2", 1, "b", {2, 1});
    bytes = g_ObjectMng.SaveDefBytes();
    const std::string t2(bytes.begin(), bytes.end());
    const size_t s2 = t2.find("적군2");
    ASSERT_NE(s2, std::string::npos);
    // The length comes just before the name; it goes from 5 to 4.
    bytes[s2 - 4] = 4;  // the name is now "적군", the trailing byte runs into the value
    // Takes out the digit left behind the shortened name. The value follows directly again, and
    // the repeated name is all that is wrong with the file.
    bytes.erase(bytes.begin() + static_cast<long>(s2 + 4));
    EXPECT_EQ(g_ObjectMng.LoadDefBytes(bytes.data(), bytes.size()), 0);
    EXPECT_EQ(g_ObjectMng.GetSideCount(), 1);
}

// Cut off or with a count out of range, a file must be refused before the sides in memory are
// touched.
TEST_F(SidesManager, ABadFileChangesNothing) {
    Squad("적군", 1, "a", {1, 1});
    Squad("적군", 1, "b", {2, 1});
    const std::vector<uint8_t> good = g_ObjectMng.SaveDefBytes();
    // Gives a copy of the good file with one 32-bit number replaced at the given offset, low byte
    // first.
    auto withInt = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        return b;
    };
    // Past the header, the name's length, its four bytes and the side's value: 140.
    const size_t squadCount = 128 + 4 + 4 + 4;
    // With two squads the tail is 4 + 2 * 120 = 244 bytes, so cutting that much removes the
    // version and the counts. The first squad runs from 164 to 433, so a cut at 328 falls inside
    // it.
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        std::vector<uint8_t>(good.begin(), good.begin() + 100),         // inside the header
        std::vector<uint8_t>(good.begin(), good.end() - 1),             // one item count short
        std::vector<uint8_t>(good.begin(), good.begin() + 128 + 200),   // inside a squad
        std::vector<uint8_t>(good.begin(), good.end() - 244),           // no version
        withInt(0, -1),                                                 // side count
        withInt(0, 0x7FFFFFFF),
        withInt(128, 100000),                                           // name longer than the file
        withInt(128, -3),
        withInt(squadCount, 5000),
        withInt(squadCount, -1),
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        g_ObjectMng.RemoveAllSides();
        // Set up again for each file, so that a damaging load is reported for its own index.
        Squad("플레이어1", 0, "before", {5, 5});
        EXPECT_EQ(g_ObjectMng.LoadDefBytes(bad[i].data(), bad[i].size()), 0) << i;
        ASSERT_EQ(g_ObjectMng.GetSideCount(), 1) << i;
        EXPECT_EQ(g_ObjectMng.GetSide(0)->GetParty(0)->GetName(), "before") << i;
    }
}

// 999 bytes is the longest name the load accepts. The save writes the longer one all the same, so
// the limit is met only when the file is read.
TEST_F(SidesManager, NamesOfMoreThan999BytesAreRefused) {
    Squad("적군", 1, std::string(999, 'a'), {1, 1});
    std::vector<uint8_t> bytes = g_ObjectMng.SaveDefBytes();
    g_ObjectMng.RemoveAllSides();
    EXPECT_EQ(g_ObjectMng.LoadDefBytes(bytes.data(), bytes.size()), 1);
    g_ObjectMng.RemoveAllSides();
    Squad("적군", 1, std::string(1000, 'a'), {1, 1});
    bytes = g_ObjectMng.SaveDefBytes();
    EXPECT_EQ(g_ObjectMng.LoadDefBytes(bytes.data(), bytes.size()), 0);
}

TEST_F(SidesManager, PlacementFindsFreeCellsAroundTheStartPoints) {
    UseMap({
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
    });
    // All five points of a set are the same cell, so the outcome does not depend on which of them
    // is used.
    field.starts[0][0] = field.starts[0][1] = field.starts[0][2] = field.starts[0][3] = field.starts[0][4] = {5, 1};
    field.starts[1][0] = field.starts[1][1] = field.starts[1][2] = field.starts[1][3] = field.starts[1][4] = {2, 3};
    // The cell (0, 0) stands for a squad that has no place yet.
    ZKParty* p1 = Squad("플레이어1", 0, "p1", {0, 0});
    ZKParty* p2 = Squad("플레이어1", 0, "p2", {0, 0});
    ZKParty* fixed = Squad("플레이어1", 0, "fixed", {3, 4});
    ZKParty* e1 = Squad("적군", 1, "e1", {0, 0});
    Begin();
    // With 1 the player's side takes start set 1 and the enemy set 0; the next test passes 0 for
    // the other way round.
    g_ObjectMng.PlaceSides(1);
    // The ring of radius 1 around (2, 3) is tried (1, 4), (3, 2), (1, 2), (3, 4), then (1, 3) ...
    EXPECT_EQ(p1->cellX, 1);
    EXPECT_EQ(p1->cellY, 4);
    // (1, 4) is taken by p1 by now, so the search goes on to the next cell of the ring.
    EXPECT_EQ(p2->cellX, 3);
    EXPECT_EQ(p2->cellY, 2);
    EXPECT_EQ(fixed->cellX, 3);  // a squad with a cell stays
    EXPECT_EQ(fixed->cellY, 4);
    EXPECT_EQ(e1->cellX, 4);  // (4, 2) around the enemy's (5, 1)
    EXPECT_EQ(e1->cellY, 2);
}

TEST_F(SidesManager, PlacementSwapsTheSetsAndSkipsBlockedCells) {
    // The start cell (1, 0) is open itself but walled in. The search does not fall back on it and
    // widens the ring instead.
    UseMap({
        "#.#....",
        "###....",
        ".......",
    });
    field.starts[0][0] = field.starts[0][1] = field.starts[0][2] = field.starts[0][3] = field.starts[0][4] = {1, 0};
    field.starts[1][0] = field.starts[1][1] = field.starts[1][2] = field.starts[1][3] = field.starts[1][4] = {5, 1};
    ZKParty* p = Squad("플레이어1", 0, "p", {0, 0});
    Begin();
    g_ObjectMng.PlaceSides(0);  // the player takes the first set
    // Radius 1 around (1, 0) is all blocked or off the map; radius 2 begins at (-1, 2), then (3, -2),
    // (-1, -2), (3, 2): the first on the map and open.
    EXPECT_EQ(p->cellX, 3);
    EXPECT_EQ(p->cellY, 2);
}

TEST_F(SidesManager, PlacementGivesUpOnAMapWithoutRoom) {
    UseMap({"###", "###"});
    ZKParty* p = Squad("플레이어1", 0, "p", {0, 0});
    Begin();
    // The search has to end although no cell is free; the squad then keeps (0, 0) and remains
    // without a place.
    g_ObjectMng.PlaceSides(1);
    EXPECT_EQ(p->cellX, 0);
    EXPECT_EQ(p->cellY, 0);
}

// A soldier may stay when the level his class and grade need is not above the company's. Otherwise
// he goes down a grade, and a class with no grade low enough is replaced or removed.
TEST_F(SidesManager, EnemySoldiersAboveTheFameAreLowered) {
    g_Player.fame = 50;  // fame level 5
    // Sets the level needed for each of a class's three grades; the table holds them in a row at
    // class * 3 + grade.
    auto steps = [](int cls, int g0, int g1, int g2) {
        StepEJ[cls * 3] = g0;
        StepEJ[cls * 3 + 1] = g1;
        StepEJ[cls * 3 + 2] = g2;
    };
    steps(7, 9, 9, 9);  // dragons: all above
    steps(6, 9, 9, 9);
    steps(9, 9, 9, 9);
    // The spearman's grades need 1, 3 and 8. Against level 5 grade 2 is too high and grade 1 fits,
    // which gives the single step down below.
    steps(2, 1, 3, 8);
    steps(4, 9, 9, 9);
    steps(3, 0, 0, 0);
    // Value 3 is lowered like value 1, while 0 and 2 are left alone. A class of -1 means the slot
    // is empty afterwards.
    const struct {
        int cls, grade, value;
        int newClass, newGrade;
    } cases[] = {
        {7, 2, 1, 2, 0},   // a dragon becomes a spearman
        {6, 1, 1, 3, 0},   // a griffon a mace man
        {9, 0, 3, 1, 0},   // a neutral golem a knight
        {4, 2, 1, -1, 0},  // an archer goes
        {2, 2, 1, 2, 1},   // a spearman steps down one grade
        {2, 1, 1, 2, 1},   // within the fame: stays
        {3, 2, 1, 3, 2},
        {7, 2, 0, 7, 2},   // the player's soldiers are never touched
        {7, 2, 2, 7, 2},   // nor an ally's
    };
    for (const auto& c : cases) {
        g_ObjectMng.RemoveAllSides();
        // The formation starts empty, so slot 4 holds the only soldier and nothing else can affect
        // the result.
        ZKParty* p = Squad(c.value == 0 ? "플레이어1" : "x", c.value, "p", {1, 1}, ".........");
        p->Member(4).SetSoldier(c.cls, c.grade);
        g_ObjectMng.DowngradeEnemyUnits();
        EXPECT_EQ(p->Member(4).soldierClass, c.newClass) << c.cls << "." << c.grade << " " << c.value;
        EXPECT_EQ(p->Member(4).grade, c.newGrade) << c.cls << "." << c.grade << " " << c.value;
    }
}

// The battle's name picks the number to aim for. Squads are copied or removed until the hostile
// sides have that many, and a name such as "s01-01" leaves them alone.
TEST_F(SidesManager, EnemySquadsAreFittedToTheFame) {
    // The whole of both tables is filled, so the outcome shows which table was used and does not
    // depend on the entry picked: 3 comes from the first and 1 from the second.
    std::fill(std::begin(STEP_ENEMY_NUM_JOB), std::end(STEP_ENEMY_NUM_JOB), 3);
    std::fill(std::begin(STEP_ENEMY_NUM_AUTO), std::end(STEP_ENEMY_NUM_AUTO), 1);
    const struct {
        const char* battle;
        bool contract;
        int enemies;
        int after;
    } cases[] = {
        {"field01", false, 1, 3},
        {"field01", false, 5, 3},
        {"a01", false, 3, 1},
        {"a01", true, 1, 3},   // a contract battle takes the contract number
        {"s01-01", false, 1, 1},
        {"s01-01", false, 6, 6},
        {"", false, 0, 0},     // nothing to copy
    };
    for (const auto& c : cases) {
        g_ObjectMng.RemoveAllSides();
        g_ObjectMng.ResetWithPlayerSide();
        // Put ahead of the enemy, so the code must find the hostile side by its value and not by
        // its place.
        g_ObjectMng.AddSide("중립", 3);
        g_ObjectMng.AddSide("적군", 1);
        for (int i = 0; i < c.enemies; ++i) Squad("적군", 1, "e" + std::to_string(i), {i, 0}, "7........");
        g_ObjectMng.BalanceEnemyParties(c.battle, c.contract);
        EXPECT_EQ(g_ObjectMng.FindSide("적군")->GetPartyCount(), c.after) << c.battle << " " << c.enemies;
    }
}

// The number to reach, 4, counts the squads of both hostile sides. Two exist, so two copies are
// made, and both join the first hostile side.
TEST_F(SidesManager, CopiesAreNumberedDownToZero) {
    g_ObjectMng.ResetWithPlayerSide();
    ZKParty* e = Squad("적군", 1, "도적", {4, 4}, "123......");
    e->leader = g_MemberList.GetAt(3);
    Squad("적군2", 1, "other", {5, 4});
    std::fill(std::begin(STEP_ENEMY_NUM_JOB), std::end(STEP_ENEMY_NUM_JOB), 4);
    g_ObjectMng.BalanceEnemyParties("field01", false);
    const ZKSide* side = g_ObjectMng.FindSide("적군");
    ASSERT_EQ(side->GetPartyCount(), 3);
    // The number in the name is how many copies are still to come after this one: 1, then 0.
    EXPECT_EQ(side->GetParty(1)->GetName(), "적추가1");
    EXPECT_EQ(side->GetParty(2)->GetName(), "적추가0");
    for (int k = 1; k <= 2; ++k) {
        const ZKParty* copy = side->GetParty(k);
        EXPECT_EQ(copy->leader, g_MemberList.GetAt(3));
        EXPECT_EQ(copy->Member(1).soldierClass, 2);
        // The original's cell (4, 4) is not copied. At (0, 0) the copy counts as unplaced, and
        // PlaceSides can find it a free cell.
        EXPECT_EQ(copy->cellX, 0);  // placed later
    }
    EXPECT_EQ(g_ObjectMng.FindSide("적군2")->GetPartyCount(), 1);
}

TEST_F(SidesManager, TheFirstEnemySquadGoesWhenThereAreTooMany) {
    std::fill(std::begin(STEP_ENEMY_NUM_JOB), std::end(STEP_ENEMY_NUM_JOB), 1);
    g_ObjectMng.ResetWithPlayerSide();
    Squad("적군", 1, "a", {1, 0});
    Squad("적군", 1, "b", {2, 0});
    Squad("적군2", 1, "c", {3, 0});
    // Three hostile squads against a number of 1 make two removals: a goes, then b, and c is left.
    g_ObjectMng.BalanceEnemyParties("field01", false);
    // Both removals fall on the first hostile side, which then has none left.
    EXPECT_EQ(g_ObjectMng.FindSide("적군")->GetPartyCount(), 0);
    EXPECT_EQ(g_ObjectMng.FindSide("적군2")->GetPartyCount(), 1);
}

TEST_F(SidesManager, LiveSoldiersGoBackToTheCompany) {
    // Emptied first, so that the numbers below come from this battle alone.
    for (int c = 0; c < 16; ++c)
        for (int g = 0; g < 3; ++g) g_Player.soldiers[c][g] = 0;
    g_Player.totalSoldiers = 0;
    ZKParty* p = Squad("플레이어1", 0, "p", {1, 1}, "0012.....");
    p->Member(1).grade = 2;
    // An ally's fighter of the same class and grade as one of the player's. Counted by mistake, he
    // would make the first number 2 and the total 4.
    Squad("아군", 2, "q", {2, 1}, "0........");
    Begin();
    p->Member(4).Kill();  // the spearman, closed up into the middle row's centre
    g_ObjectMng.ReturnSoldiersToCompany();
    EXPECT_EQ(g_Player.GetSoldiers(0, 0), 1);
    EXPECT_EQ(g_Player.GetSoldiers(0, 2), 1);
    EXPECT_EQ(g_Player.GetSoldiers(1, 0), 1);
    EXPECT_EQ(g_Player.GetSoldiers(2, 0), 0);  // the dead are lost
    EXPECT_EQ(g_Player.totalSoldiers, 3);
}

// Checks the two sides a world battle adds beyond the squads: one for the carts, with a squad per
// name, and one for the castle, whose cell comes from the map.
TEST_F(SidesManager, TheWorldsBattleSetUpAddsCartsAndTheCastle) {
    UseMap({"....", ".c..", "...."});
    ConnectBattleToWorld();
    g_ObjectMng.ResetWithPlayerSide();
    WFBattleSetup setup;
    // The carts' leader is found by this name, which is that of roster member 1.
    setup.leader = "적군";
    setup.carts = {"cart0", "cart1", "cart2"};
    setup.castleSide = 2;
    WorldSetUpBattle(setup);
    const ZKSide* carts = g_ObjectMng.FindSide("마차1");
    ASSERT_NE(carts, nullptr);
    EXPECT_EQ(carts->value, 2);
    ASSERT_EQ(carts->GetPartyCount(), 3);
    EXPECT_EQ(carts->GetParty(2)->GetName(), "cart2");
    EXPECT_EQ(carts->GetParty(0)->kind, ZKParty::kCart);
    EXPECT_EQ(carts->GetParty(0)->aiType, 8);
    EXPECT_EQ(carts->GetParty(0)->leader, g_MemberList.GetAt(1));
    const ZKSide* castle = g_ObjectMng.FindSide("성1");
    ASSERT_NE(castle, nullptr);
    EXPECT_EQ(castle->value, 2);
    const ZKParty* c = castle->FindParty("castle1");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, ZKParty::kCastle);
    EXPECT_EQ(c->aiType, 9);
    // The cell marked c on the map, second column of the second row.
    EXPECT_EQ(c->cellX, 1);
    EXPECT_EQ(c->cellY, 1);
    // The hooks are global; left connected, they would carry over into later tests.
    g_WorldHooks = WFWorldHooks{};
}

// The story and the camera reach the sides through hooks, so they must be connected before the
// calls and taken off again at the end.
TEST_F(SidesManager, TheStoryAndTheCameraFindSquadsThroughTheSidesManager) {
    ConnectBattleToWorld();
    std::vector<std::string> leaders;
    std::string name;
    EXPECT_FALSE(StoryPlayerSquadLeaders(leaders));  // no side "플레이어1" yet
    EXPECT_FALSE(StoryFirstHostileLeader(name));
    ZKParty* a = Squad("플레이어1", 0, "a", {1, 1});
    ZKParty* b = Squad("플레이어1", 0, "b", {2, 1});
    b->leader = g_MemberList.GetAt(2);
    // Comes before the enemy squad, so a search that took just any other side would stop here.
    Squad("중립", 3, "n", {3, 1})->leader = g_MemberList.GetAt(3);
    ZKParty* e = Squad("적군", 1, "e", {4, 1});
    e->leader = g_MemberList.GetAt(1);
    ASSERT_TRUE(StoryPlayerSquadLeaders(leaders));
    // The names come in squad order; a has kept the fixture's leader, roster member 0.
    EXPECT_EQ(leaders, (std::vector<std::string>{"레이반", "레이반의 부하"}));
    ASSERT_TRUE(StoryFirstHostileLeader(name));
    EXPECT_EQ(name, "적군");

    Begin();
    BPoint cell;
    ASSERT_EQ(g_CameraUnits.squadLedBy("레이반의 부하", cell), 1);
    EXPECT_EQ(cell.x, 2);
    ASSERT_EQ(g_CameraUnits.firstSquadOfSide("플레이어1", cell), 1);
    EXPECT_EQ(cell.x, 1);
    ASSERT_EQ(g_CameraUnits.firstSquadHostileTo("플레이어1", cell), 1);
    EXPECT_EQ(cell.x, 4);  // the neutral side is nobody's enemy
    // Takes a out of the battle, so the same question must now be answered with b.
    for (int i = 0; i < 9; ++i)
        if (a->Member(i).IsLive()) a->Member(i).Kill();
    ASSERT_EQ(g_CameraUnits.firstSquadOfSide("플레이어1", cell), 1);
    EXPECT_EQ(cell.x, 2);  // only squads still in the battle
    // A leader who has no squad gives 0.
    EXPECT_EQ(g_CameraUnits.squadLedBy("로슈", cell), 0);
    g_WorldHooks = WFWorldHooks{};
    g_StoryHooks.playerSquadLeaders = nullptr;
    g_StoryHooks.firstHostileLeader = nullptr;
    g_CameraUnits = BQTCameraUnits{};
    g_BattleInfoHooks = ZKBattleInfoHooks{};
}

TEST_F(SidesManager, TheBattleFileReadsItsTeamFileThroughTheSidesManager) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    ConnectBattleToWorld();
    Squad("적군", 1, "도적", {0, 0});
    ASSERT_EQ(g_ObjectMng.SaveDef(".\\ZKMap\\test.def"), 1);
    // Clears the enemy side, so the one found after loading must have come from the file.
    g_ObjectMng.ResetWithPlayerSide();
    ASSERT_EQ(g_BattleInfoHooks.loadTeamFile(".\\ZKMap\\test.def"), 1);
    EXPECT_EQ(g_ObjectMng.FindSide("적군")->GetPartyCount(), 1);
    // This hook resizes the global range grid, which has to match the map before a range is
    // computed.
    g_BattleInfoHooks.sizeRangeGrid(7, 3);
    EXPECT_EQ(g_Range.Width(), 7);
    EXPECT_EQ(g_Range.Height(), 3);
    // Each set of hooks that ConnectBattleToWorld may have filled goes back to empty, as in the
    // test above.
    g_WorldHooks = WFWorldHooks{};
    g_CameraUnits = BQTCameraUnits{};
    g_BattleInfoHooks = ZKBattleInfoHooks{};
    g_StoryHooks.playerSquadLeaders = nullptr;
    g_StoryHooks.firstHostileLeader = nullptr;
}
