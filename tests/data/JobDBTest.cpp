// The contract board: its lookups, acceptance and the .jdb file.
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "data/DataHooks.h"
#include "platform/Platform.h"

namespace {

// Accept reads the current date from g_DataHooks and changes the limits in g_ItemDB, so both
// globals are reset before and after each test.
class JobDB : public testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        g_DataHooks = BDataHooks();
        g_ItemDB.RemoveAll();
    }

    // A contract whose every field differs from a fresh one and from the other seeds.
    static std::unique_ptr<BJobDBItem> Sample(int seed) {
        auto c = std::make_unique<BJobDBItem>();
        c->Init("의뢰 " + std::to_string(seed), 100 + seed);
        // Odd seeds are accepted and even ones completed, which is what the lookup tests build on.
        c->accepted = seed % 2;
        c->completed = 1 - seed % 2;
        c->battleResult = 2;
        c->kind = seed % 11;
        c->fameReward = 10 + seed;
        c->pay = 1000 * seed;
        c->days = 20 + seed;
        for (int i = 0; i < BJobDBItem::kItemCounts; ++i) c->itemCounts[i] = (i * 7 + seed) % 5;
        c->payInAdvance = 0;
        c->placeKind = seed % 7;
        c->destination = "목적지" + std::to_string(seed);
        c->fameToAppear = 3 * seed;
        c->appearFlag = 500 + seed;
        c->origin = "출발지" + std::to_string(seed);
        c->autoBattle = 1;
        c->victoryKind = seed % 5;
        c->battleFile = "battle" + std::to_string(seed);
        c->targetPlace = "target" + std::to_string(seed);
        c->battleEventId = 11001 + seed;
        c->team = seed % 23;
        c->teamFile = "team" + std::to_string(seed);
        c->turnLimit = 15 + seed;
        c->wagons = seed % 4;
        c->posted.Set(460, 1, 2 + seed, 3);
        c->deadline.Set(461, 4, 5, 6 + seed);
        // List k gets (k + seed) % 3 lines. Seed 1 gives 1, 2, 0, 1 and 2 lines, so empty and
        // filled lists alternate in the file. Tests that index into talk rely on these counts.
        for (int k = 0; k < BJobDBItem::kTalkLists; ++k)
            for (int j = 0; j < (k + seed) % 3; ++j) c->AddTalkLine(k, "길드장", "줄 " + std::to_string(k * 10 + j), 0x10000006 + j);
        return c;
    }

    // Compares every field that Sample sets, the talk lines included. A new field in the record
    // has to be added here and in Sample, or a round trip that loses it will still pass.
    static void ExpectSame(const BJobDBItem& a, const BJobDBItem& b) {
        EXPECT_EQ(a.accepted, b.accepted);
        EXPECT_EQ(a.completed, b.completed);
        EXPECT_EQ(a.battleResult, b.battleResult);
        EXPECT_EQ(a.title, b.title);
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.fameReward, b.fameReward);
        EXPECT_EQ(a.pay, b.pay);
        EXPECT_EQ(a.days, b.days);
        EXPECT_EQ(0, std::memcmp(a.itemCounts, b.itemCounts, sizeof a.itemCounts));
        EXPECT_EQ(a.payInAdvance, b.payInAdvance);
        EXPECT_EQ(a.placeKind, b.placeKind);
        EXPECT_EQ(a.destination, b.destination);
        EXPECT_EQ(a.fameToAppear, b.fameToAppear);
        EXPECT_EQ(a.appearFlag, b.appearFlag);
        EXPECT_EQ(a.origin, b.origin);
        EXPECT_EQ(a.autoBattle, b.autoBattle);
        EXPECT_EQ(a.victoryKind, b.victoryKind);
        EXPECT_EQ(a.battleFile, b.battleFile);
        EXPECT_EQ(a.targetPlace, b.targetPlace);
        EXPECT_EQ(a.battleEventId, b.battleEventId);
        EXPECT_EQ(a.team, b.team);
        EXPECT_EQ(a.teamFile, b.teamFile);
        EXPECT_EQ(a.turnLimit, b.turnLimit);
        EXPECT_EQ(a.wagons, b.wagons);
        for (const auto& [x, y] : {std::pair{a.posted, b.posted}, {a.deadline, b.deadline}}) {
            EXPECT_EQ(x.year, y.year);
            EXPECT_EQ(x.month, y.month);
            EXPECT_EQ(x.day, y.day);
            EXPECT_EQ(x.hour, y.hour);
        }
        for (int k = 0; k < BJobDBItem::kTalkLists; ++k) {
            // Stops here on a size mismatch, because the loop below indexes both lists with the
            // size of the first.
            ASSERT_EQ(a.talk[k].size(), b.talk[k].size()) << k;
            for (size_t j = 0; j < a.talk[k].size(); ++j) {
                EXPECT_EQ(a.talk[k][j].type, b.talk[k][j].type);
                EXPECT_EQ(a.talk[k][j].speaker, b.talk[k][j].speaker);
                EXPECT_EQ(a.talk[k][j].text, b.talk[k][j].text);
                EXPECT_EQ(a.talk[k][j].style, b.talk[k][j].style);
            }
        }
    }

    // Copies with memcpy because the offsets in the file need not be aligned: the name lengths
    // before them can be odd.
    static int32_t GetI32(const std::vector<uint8_t>& bytes, size_t at) {
        int32_t v;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    }
    static void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t v) { std::memcpy(&bytes[at], &v, 4); }
};

TEST_F(JobDB, InitResetsEveryFieldButTheTalkLines) {
    // Starts from a filled contract, so a field that Init forgets keeps a visible old value.
    BJobDBItem c = *Sample(3);
    c.Init("새 의뢰", 42);
    EXPECT_EQ(c.GetTitle(), "새 의뢰");
    EXPECT_EQ(c.id, 42);
    for (int32_t v : {c.accepted, c.completed, c.battleResult, c.kind, c.fameReward, c.pay, c.days, c.placeKind,
                      c.fameToAppear, c.appearFlag, c.autoBattle, c.victoryKind, c.battleEventId, c.team, c.wagons})
        EXPECT_EQ(v, 0);
    // These defaults are not zero: payment in advance is on, and the turn limit is -1.
    EXPECT_EQ(c.payInAdvance, 1);
    EXPECT_EQ(c.turnLimit, -1);
    EXPECT_EQ(c.destination, "히엔성");
    EXPECT_EQ(c.origin, "히엔성");
    EXPECT_TRUE(c.battleFile.empty() && c.targetPlace.empty() && c.teamFile.empty());
    for (int32_t v : c.itemCounts) EXPECT_EQ(v, 0);
    EXPECT_EQ(c.talk[0].size() + c.talk[1].size() + c.talk[2].size(), 3u);  // seed 3: 0 + 1 + 2 lines
}

TEST_F(JobDB, LookupsAndTheActiveContract) {
    BJobDB db;
    for (int seed : {1, 2, 3}) db.Add(Sample(seed));
    db.GetAt(2)->accepted = 1;  // seeds 1 and 3 are accepted
    EXPECT_EQ(db.GetCount(), 3);
    EXPECT_EQ(db.GetAt(3), nullptr);
    EXPECT_EQ(db.GetAt(-1), nullptr);
    EXPECT_EQ(db.HasId(102), 1);
    EXPECT_EQ(db.HasId(999), 0);
    EXPECT_EQ(db.FindById(999), nullptr);
    // The ids are 100 + seed. An unknown id counts as neither accepted nor completed.
    EXPECT_EQ(db.IsAccepted(101), 1);
    EXPECT_EQ(db.IsCompleted(102), 1);
    EXPECT_EQ(db.IsAccepted(999), 0);
    EXPECT_EQ(db.IsCompleted(999), 0);

    // Two accepted: the earlier one is current, and only it is reopened.
    ASSERT_EQ(db.FindActive(), db.GetAt(0));
    // Gives the contract a result of its own, so the check after AbandonActive covers all three
    // state fields and not just the accepted flag.
    db.GetAt(0)->battleResult = 1;
    db.AbandonActive();
    EXPECT_EQ(db.GetAt(0)->accepted + db.GetAt(0)->completed + db.GetAt(0)->battleResult, 0);
    EXPECT_EQ(db.GetAt(2)->accepted, 1);
    // With the first contract reopened, the search goes on to the next accepted one.
    EXPECT_EQ(db.FindActive(), db.GetAt(2));

    db.RemoveById(102);
    // Removing an id that is not on the board changes nothing; the count below drops by one, not
    // two.
    db.RemoveById(999);
    EXPECT_EQ(db.GetCount(), 2);
    EXPECT_EQ(db.GetAt(1)->id, 103);
    db.Clear();
    EXPECT_EQ(db.FindActive(), nullptr);
    // With no active contract there is nothing to reopen, and the call must simply return.
    db.AbandonActive();
}

TEST_F(JobDB, AcceptSetsTheDeadlineAndRaisesOnlyLimitedCounts) {
    // The deadline is today plus the contract's days: day 20 + 15 = 35, less the 31 days of month
    // 11, gives day 4 of month 0 in the next year.
    g_DataHooks.today = [](BDate& d) { d.Set(460, 11, 20, 9); };
    for (int id = 1; id <= 3; ++id) {
        BItemObj item;
        item.Init("item", id);
        // A limit of -1 means unlimited and must stay -1. The limits 0 and 1 each grow by the 4
        // requested, to 4 and 5.
        item.countLimit = id - 2;  // -1, 0, 1
        g_ItemDB.Add(item);
    }
    BJobDBItem c;
    c.Init("request", 1);
    c.kind = BJobDBItem::kItemRequest;
    c.days = 15;
    c.battleResult = 2;
    c.itemCounts[0] = c.itemCounts[1] = c.itemCounts[2] = 4;
    // itemCounts is indexed by position in g_ItemDB, which holds only three items here. A count
    // beyond them must be skipped, not followed into a missing item.
    c.itemCounts[50] = 9;  // no item at that position
    c.Accept();
    EXPECT_EQ(c.accepted, 1);
    EXPECT_EQ(c.battleResult, 0);
    EXPECT_EQ(c.deadline.year, 461);
    EXPECT_EQ(c.deadline.month, 0);
    EXPECT_EQ(c.deadline.day, 4);
    EXPECT_EQ(g_ItemDB.GetAt(0)->countLimit, -1);
    EXPECT_EQ(g_ItemDB.GetAt(1)->countLimit, 4);
    EXPECT_EQ(g_ItemDB.GetAt(2)->countLimit, 5);

    // Other kinds leave the limits alone.
    c.kind = BJobDBItem::kDelivery;
    // The item counts are still set, so a second raise would show as 8 instead of 4.
    c.Accept();
    EXPECT_EQ(g_ItemDB.GetAt(1)->countLimit, 4);
}

TEST_F(JobDB, SaveThenLoadGivesBackEveryField) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    BJobDB db;
    for (int seed : {1, 2, 5}) db.Add(Sample(seed));
    ASSERT_EQ(db.Save(".\\Save\\1.jdb"), 1);

    BJobDB loaded;
    loaded.Add(Sample(9));  // replaced, accepted or not
    loaded.GetAt(0)->accepted = 1;
    ASSERT_EQ(loaded.Load(".\\Save\\1.jdb"), 1);
    ASSERT_EQ(loaded.GetCount(), 3);
    // Compares contract by contract first, so that a failure names the field; the byte comparison
    // below then covers the file as a whole.
    for (int i = 0; i < 3; ++i) ExpectSame(*loaded.GetAt(i), *db.GetAt(i));
    EXPECT_EQ(loaded.FindActive(), loaded.GetAt(0));
    EXPECT_EQ(loaded.SaveBytes(), db.SaveBytes());
    // A missing file returns 0 and leaves the three loaded contracts alone.
    EXPECT_EQ(loaded.Load(".\\Save\\none.jdb"), 0);
    EXPECT_EQ(loaded.GetCount(), 3);
}

TEST_F(JobDB, LayoutAndTheMissingReservedTail) {
    BJobDB db;
    EXPECT_EQ(db.SaveBytes().size(), 4u);  // the count; the reserved header is skipped
    auto c = std::make_unique<BJobDBItem>();
    c->Init("ab", 7);
    db.Add(std::move(c));
    std::vector<uint8_t> bytes = db.SaveBytes();
    // Count, 128 reserved, then the title; the record ends with five empty lists.
    EXPECT_EQ(GetI32(bytes, 0), 1);
    EXPECT_EQ(GetI32(bytes, 132), 2);
    EXPECT_EQ(bytes[136], 'a');
    EXPECT_EQ(GetI32(bytes, 138), 7);
    // Six strings, each with a 4-byte length in front: the title of 2 bytes, the default
    // destination and origin, and three that Init leaves empty. That makes 24 + 2 + 12 = 38 bytes.
    const size_t strings = 6 * 4 + 2 + 2 * 6;  // two "히엔성"s of 6 bytes
    EXPECT_EQ(bytes.size(), 132 + strings + 126 * 4 + 224 + 5 * 4);

    // A line in the last list: the file ends with its style, 256 bytes short of a full line.
    db.GetAt(0)->AddTalkLine(4, "s", "t", 5);
    bytes = db.SaveBytes();
    EXPECT_EQ(GetI32(bytes, bytes.size() - 4), 5);
    BJobDB loaded;
    // The loader has to accept the line without its 256 reserved bytes when the file ends there.
    ASSERT_EQ(loaded.LoadBytes(bytes.data(), bytes.size()), 1);
    ASSERT_EQ(loaded.GetAt(0)->talk[4].size(), 1u);
    EXPECT_EQ(loaded.GetAt(0)->talk[4][0].text, "t");

    // A line in an earlier list keeps its reserved bytes.
    db.GetAt(0)->talk[4].clear();
    db.GetAt(0)->AddTalkLine(0, "s", "t", 5);
    bytes = db.SaveBytes();
    EXPECT_EQ(GetI32(bytes, bytes.size() - 16 - 256 - 4), 5);
}

// A count of zero or below is a valid empty board rather than a damaged file: the load returns 1
// and replaces what was there, and four bytes are enough.
TEST_F(JobDB, CountsOfZeroOrBelowLoadAnEmptyBoard) {
    for (int32_t count : {0, -1, INT32_MIN}) {
        BJobDB db;
        db.Add(Sample(1));
        std::vector<uint8_t> bytes(4);
        PutI32(bytes, 0, count);
        EXPECT_EQ(db.LoadBytes(bytes.data(), bytes.size()), 1) << count;
        EXPECT_EQ(db.GetCount(), 0);
    }
}

TEST_F(JobDB, StringsEndAtAZeroByte) {
    BJobDB db;
    db.Add(Sample(1));
    // The explicit length keeps the zero byte in the string; built from the literal alone, it
    // would already end there and the test would show nothing. Each Korean character takes two
    // bytes, so the whole is 2 + 1 + 2 = 5.
    db.GetAt(0)->title = std::string("앞\0뒤", 5);
    db.GetAt(0)->talk[1][0].speaker = std::string("a\0b", 3);
    const std::vector<uint8_t> bytes = db.SaveBytes();
    ASSERT_EQ(db.LoadBytes(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(db.GetAt(0)->title, "앞");
    EXPECT_EQ(db.GetAt(0)->talk[1][0].speaker, "a");
}

TEST_F(JobDB, DamagedFilesKeepTheBoard) {
    BJobDB source;
    source.Add(Sample(1));
    source.Add(Sample(4));
    const std::vector<uint8_t> good = source.SaveBytes();
    const size_t title = 132;
    std::vector<std::vector<uint8_t>> bad;
    // The cuts fall on an empty file, inside the count, inside the reserved header, right after
    // the first title (a 4-byte length and 6 bytes of text), halfway, and one byte before the end.
    for (size_t n : {size_t{0}, size_t{3}, size_t{4} + 50, title + 10, good.size() / 2, good.size() - 1})
        bad.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    // Neither a negative length nor one far beyond the file may be used to read or to allocate.
    for (int32_t v : {-1, 1 << 30}) {
        std::vector<uint8_t> b = good;
        PutI32(b, title, v);  // the title's length
        bad.push_back(b);
    }
    std::vector<uint8_t> many = good;
    PutI32(many, 0, 3);  // one record more than there is
    bad.push_back(many);
    // The first record's first list count (seed 1: one line), made huge or negative.
    BJobDB bare;
    bare.Add(Sample(1));
    for (auto& list : bare.GetAt(0)->talk) list.clear();
    // With its lists emptied the record ends in five 4-byte counts, so the first of them stands 20
    // bytes before the end. The bytes up to there match the first record of the good file, so the
    // offset holds for it too. The assertion below confirms it by finding the one line that seed 1
    // puts in list 0.
    const size_t firstList = bare.SaveBytes().size() - 20;
    std::vector<uint8_t> lines = good;
    ASSERT_EQ(GetI32(lines, firstList), 1);
    PutI32(lines, firstList, INT32_MAX);
    bad.push_back(lines);
    PutI32(lines, firstList, -1);
    bad.push_back(lines);

    BJobDB db;
    // Seed 7 gives id 107, which none of the damaged files contains, so finding it proves that the
    // old board survived.
    db.Add(Sample(7));
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(db.LoadBytes(bad[i].data(), bad[i].size()), 0) << i;
        ASSERT_EQ(db.GetCount(), 1);
        EXPECT_EQ(db.GetAt(0)->id, 107);
    }
}

}  // namespace
