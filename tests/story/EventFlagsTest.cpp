// The event-flag table and its file.
#include <gtest/gtest.h>

#include "StoryTestSupport.h"
#include "TestSupport.h"
#include "engine/ByteReader.h"
#include "platform/Platform.h"

namespace {

// Tests the table through the global g_EventMng, which they expect to find empty at the start.
// File tests work on bytes in memory where they can and use a temporary data root where a path is
// needed.
class EventFlags : public StoryTest {};

// Builds the bytes with a manager of its own, so g_EventMng stays untouched. The value 7 goes in
// through AddFlag, which keeps it as given, whereas SetFlag would make it 1.
std::vector<uint8_t> TwoFlagFile() {
    BEventMng m;
    m.AddFlag("첫째", 701, 0);
    m.AddFlag("second flag", 80101, 7);
    return m.SaveChecksBytes();
}

}  // namespace

TEST_F(EventFlags, FileSizesLeaveOutTheLastReservedAreaAndRoundTrip) {
    // An empty table is written as its count alone, without the 128 reserved bytes that follow it
    // otherwise.
    EXPECT_EQ(BEventMng().SaveChecksBytes().size(), 4u);
    const std::string first = "첫째", second = "second flag";
    // The header ends at 4 + 128 = 132. The last record, with its name of 11 bytes, takes 4 + 11 +
    // 4 + 4 = 23 bytes, while the one before it has 256 more behind its value.
    const std::vector<uint8_t> bytes = TwoFlagFile();
    // Count, reserved header; per record length, name, id, value, reserved (not after the last).
    EXPECT_EQ(bytes.size(), 4 + 128 + (4 + first.size() + 4 + 4 + 256) + (4 + second.size() + 4 + 4));

    TempDir dir;
    ScopedDataRoot root(dir.path());
    ASSERT_EQ(plat::WriteFileAtomic(".\\Data\\event.ecb", bytes.data(), bytes.size()), true);
    ASSERT_EQ(g_EventMng.LoadChecks(".\\Data\\event.ecb"), 1);
    ASSERT_EQ(g_EventMng.GetCheckCount(), 2);
    EXPECT_EQ(g_EventMng.GetCheck(0)->name, first);
    EXPECT_EQ(g_EventMng.GetCheck(0)->id, 701);
    EXPECT_EQ(g_EventMng.GetCheck(1)->name, second);
    EXPECT_EQ(g_EventMng.GetFlag(80101), 7);  // a file may hold any value
    ASSERT_EQ(g_EventMng.SaveChecks(".\\Save\\1.edb"), 1);
    std::vector<uint8_t> again;
    ASSERT_TRUE(plat::ReadFile(".\\Save\\1.edb", again));
    // Loading and saving must give the same bytes, including the value 7, which the loader does
    // not reduce to 1.
    EXPECT_EQ(again, bytes);
    // The reserved areas between written fields are zero.
    for (size_t i = 4; i < 132; ++i) ASSERT_EQ(bytes[i], 0) << i;
}

TEST_F(EventFlags, SetFlagStoresOnlyZeroOrOneAndUnknownIdsAreIgnored) {
    g_EventMng.AddFlag("a", 5, 0);
    // Any nonzero value is stored as 1.
    g_EventMng.SetFlag(5, 5);
    EXPECT_EQ(g_EventMng.GetFlag(5), 1);
    g_EventMng.SetFlag(5, 0);
    EXPECT_EQ(g_EventMng.GetFlag(5), 0);
    // Setting an unknown id does not create it: it reads as 0, has index -1 and the count stays at
    // 1.
    g_EventMng.SetFlag(6, 1);
    EXPECT_EQ(g_EventMng.GetFlag(6), 0);
    EXPECT_EQ(g_EventMng.IndexOfFlag(6), -1);
    EXPECT_EQ(g_EventMng.GetCheckCount(), 1);
    EXPECT_EQ(g_EventMng.GetCheck(1), nullptr);
    EXPECT_EQ(g_EventMng.GetCheck(-1), nullptr);
    EXPECT_EQ(g_EventMng.RemoveCheck(3), 0);
}

// Lookup by id stops at the first match, so the second flag can be reached by position only.
// ResetAllFlags goes through the whole table and does clear it.
TEST_F(EventFlags, DuplicateIdsReachTheFirstFlagOnly) {
    g_EventMng.AddFlag("first", 20001, 0);
    g_EventMng.AddFlag("second", 20001, 1);
    EXPECT_EQ(g_EventMng.GetFlag(20001), 0);
    // Switching on and off again leaves the first at 0 while the second keeps its 1, which shows
    // that neither write reached it.
    g_EventMng.SetFlag(20001, 1);
    g_EventMng.SetFlag(20001, 0);
    EXPECT_EQ(g_EventMng.GetCheck(0)->value, 0);
    EXPECT_EQ(g_EventMng.GetCheck(1)->value, 1);
    EXPECT_EQ(g_EventMng.IndexOfFlag(20001), 0);
    g_EventMng.ResetAllFlags();
    EXPECT_EQ(g_EventMng.GetCheck(1)->value, 0);
    // Removal is by position and moves later entries down, so "second" is now at 0.
    EXPECT_EQ(g_EventMng.RemoveCheck(0), 1);
    EXPECT_EQ(g_EventMng.GetCheck(0)->name, "second");
}

TEST_F(EventFlags, ADamagedFileFailsAndKeepsTheTable) {
    const std::vector<uint8_t> good = TwoFlagFile();
    // Returns a copy of the good file with one little-endian integer replaced. The value is made
    // unsigned before shifting, so -1 becomes four bytes of 0xFF.
    auto withInt = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        return b;
    };
    // Offset just behind the first record's value: header 132, length 4, the name, then 8 for id
    // and value. Another 100 bytes end inside the 256 reserved ones.
    const size_t firstRecordEnd = 132 + 4 + std::string("첫째").size() + 8;
    // Each case spoils one thing. Offset 0 holds the count and offset 132 the length of the first
    // name, which is why withInt aims at these two.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"count cut", {1, 0}},
        {"negative count", withInt(0, -1)},
        {"count beyond the records", withInt(0, 3)},
        {"huge count", withInt(0, 0x7FFFFFFF)},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
        {"name length beyond the file", withInt(132, 100000)},
        {"negative name length", withInt(132, -4)},
        {"name longer than the cap", withInt(132, static_cast<int32_t>(BEventMng::kMaxNameBytes + 1))},
        {"last value cut", std::vector<uint8_t>(good.begin(), good.end() - 2)},
        {"reserved area between records cut", std::vector<uint8_t>(good.begin(), good.begin() + firstRecordEnd + 100)},
    };
    for (const Case& c : cases) {
        // The table is rebuilt for each case, so a load that changed it cannot affect the next
        // one. A failed load must leave exactly this entry.
        g_EventMng.ClearChecks();
        g_EventMng.AddFlag("kept", 1, 1);
        EXPECT_EQ(g_EventMng.LoadChecksBytes(c.bytes.data(), c.bytes.size()), 0) << c.what;
        ASSERT_EQ(g_EventMng.GetCheckCount(), 1) << c.what;
        EXPECT_EQ(g_EventMng.GetCheck(0)->name, "kept") << c.what;
    }
    TempDir dir;
    ScopedDataRoot root(dir.path());
    EXPECT_EQ(g_EventMng.LoadChecks(".\\Data\\missing.ecb"), 0);
    EXPECT_EQ(g_EventMng.GetCheckCount(), 1);
}

TEST_F(EventFlags, TheReaderAcceptsFilesEndingInAReservedAreaAndCutsNamesAtAZero) {
    BByteWriter w;
    w.I32(1);
    w.PadTo(132);
    // The explicit length of 5 keeps the zero byte inside the string. The name is cut to "ab", yet
    // all five bytes must be consumed, or the id 9 behind them would be misread.
    w.String(std::string("ab\0cd", 5));
    w.I32(9);
    w.I32(3);
    w.Zeros(256);  // the full reserved area written by another writer
    w.Zeros(10);   // and bytes after the last record
    ASSERT_EQ(g_EventMng.LoadChecksBytes(w.data.data(), w.data.size()), 1);
    ASSERT_EQ(g_EventMng.GetCheckCount(), 1);
    EXPECT_EQ(g_EventMng.GetCheck(0)->name, "ab");
    EXPECT_EQ(g_EventMng.GetFlag(9), 3);

    // A count of zero is a valid file even without the header, and loading it replaces the earlier
    // record with an empty table.
    const uint8_t emptyTable[4] = {0, 0, 0, 0};
    ASSERT_EQ(g_EventMng.LoadChecksBytes(emptyTable, 4), 1);
    EXPECT_EQ(g_EventMng.GetCheckCount(), 0);
}

// The loader refuses a name length above the cap, so the writer has to shorten the name before it
// writes the length.
TEST_F(EventFlags, TheWriterCutsOverlongNamesSoThatItsFilesLoad) {
    std::string name;
    while (name.size() < BEventMng::kMaxNameBytes + 10) name += "가";
    name = "a" + name;  // the cap then falls inside a character
    g_EventMng.AddFlag(name, 1, 1);
    const std::vector<uint8_t> bytes = g_EventMng.SaveChecksBytes();
    BEventMng loaded;
    ASSERT_EQ(loaded.LoadChecksBytes(bytes.data(), bytes.size()), 1);
    // One byte below the cap: the character that crosses it is left out whole rather than split.
    EXPECT_EQ(loaded.GetCheck(0)->name.size(), BEventMng::kMaxNameBytes - 1);
    EXPECT_EQ(loaded.GetCheck(0)->name, name.substr(0, BEventMng::kMaxNameBytes - 1));
}
