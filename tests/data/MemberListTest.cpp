/*
 * Checks the member roster from its stored bytes up: saving and loading records, refusing damaged
 * input, looking members up, and the figures a member derives from experience, carried items and
 * temple training. The format tests build members with Member or Generated, turn them into bytes
 * with SaveBytes, sometimes alter those bytes, and feed them back through LoadBytes. Members read
 * global rule figures such as LEVEL_UP, the g_DataHooks callbacks and g_ItemDB, so the fixture
 * resets these around each test and a test sets what it needs before calling. File tests first
 * point the data root at a temporary directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

#include "TestSupport.h"
#include "data/BItemDB.h"
#include "data/BMemberList.h"
#include "data/DataHooks.h"
#include "data/RuleTables.h"
#include "engine/ByteReader.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

namespace {

class MemberList : public testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // A value left behind by one test would change the bonuses and levels computed in the next.
    // g_MemberList is not reset here, so a test that fills it has to empty it itself.
    static void Clear() {
        LEVEL_UP = LEVEL_UP_PARAMETER = MEMBER_WEIGHT = 0;
        REQ_INT_FOR_INC[0] = REQ_INT_FOR_INC[1] = 0;
        g_DataHooks = BDataHooks();
        g_ItemDB.RemoveAll();
    }
};

// The figures 80 to 40 are AP, DP, DX, INT and FAITH, and 1000 is the pay, as the text listing
// test shows. Tests that don't set these themselves depend on them, so changing one here changes
// expected results elsewhere.
BMemberItem Member(const std::string& name, int face = 2) {
    BMemberItem m;
    m.Set(name, 4, 80, 70, 60, 50, 40, 1000, face);
    return m;
}

// A roster as a data set ships it: varied values, the two fixed figures included.
BMemberList Generated() {
    // Faces start at 2 and both 마부 and 호위인물 are present, so a load finds nothing to mend or add.
    // The byte-for-byte comparisons depend on that.
    BMemberList list;
    const char* names[] = {"레이반", "세르지오", "아네스", "프랭크", "길드용병", "적장", "마부", "호위인물"};
    int n = 0;
    for (const char* name : names) {
        BMemberItem m = Member(name, n + 2);
        m.secondName = std::string("second-") + std::to_string(n);
        m.remark = n % 2 ? "No Data." : "비고 " + std::to_string(n);
        m.job = n % 16;
        m.fameToAppear = 10 * n;
        m.fameToHire = 20 * n;
        m.leadFlags[n % 10] = 1;
        m.level = n;
        m.exp = 100 * n;
        m.valueA = -n;
        m.valueB = n * 7;
        // Odd entries are hired and even ones carry extra, so both fields stay within the 0 and 1
        // that a save keeps. 적장 and 호위인물 are among the hired, which a new game has to undo.
        m.hired = n % 2;
        m.extra = (n + 1) % 2;
        // Only 프랭크 (n = 3) is in training, since month 3, hour 5; the reload test looks him up and
        // checks these values.
        m.training = n == 3;
        m.townIndex = n;
        m.trainingStart.Set(1999, n, n + 1, n + 2);
        m.items[n % 6] = n + 30;
        m.formation[n % 9] = n;
        list.Add(m);
        ++n;
    }
    return list;
}

// Reads four bytes at an absolute offset. The offset is not checked, so the caller must keep at +
// 4 within the vector.
int32_t IntAt(const std::vector<uint8_t>& b, size_t at) {
    BByteReader r(b.data() + at, 4);
    int32_t v = 0;
    r.I32(v);
    return v;
}

// Pins the byte offsets of the format. Everything behind a text shifts by that text's length: ap
// is at 8 + 6 for the name ABCDEF, and fields behind the remark move by 6 + 10 = 16.
TEST_F(MemberList, RecordLayout) {
    BMemberList list;
    BMemberItem m = Member("ABCDEF");
    m.remark = "0123456789";
    m.secondName = "second";
    m.trainingStart.Set(1999, 3, 4, 5);
    list.Add(m);
    list.Add(Member("next"));
    const std::vector<uint8_t> b = list.SaveBytes();
    EXPECT_EQ(IntAt(b, 0), 2);
    EXPECT_EQ(IntAt(b, 128), 6);
    EXPECT_EQ(IntAt(b, 128 + 8 + 6), 80);          // ap
    EXPECT_EQ(IntAt(b, 128 + 108 + 6), -1);        // formation
    EXPECT_EQ(IntAt(b, 128 + 144 + 6), 10);        // remark length
    EXPECT_EQ(IntAt(b, 128 + 152 + 16), 1999);     // training start
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[128 + 172 + 16])), "second");
    // 276 + 6 + 10 bytes, then the next record, which ends after its second name.
    EXPECT_EQ(IntAt(b, 128 + 292), 4);
    // The 128 byte header and the full first record of 292 are followed by a shorter one: its
    // second name starts at 172 and takes 64 bytes, giving 236, plus 4 for "next". The remaining
    // 40 of the usual 276 are not written for the last record.
    EXPECT_EQ(b.size(), 128u + 292 + 236 + 4);
}

TEST_F(MemberList, ResaveIsByteIdentical) {
    BMemberList list = Generated();
    const std::vector<uint8_t> first = list.SaveBytes();
    BMemberList back;
    ASSERT_EQ(back.LoadBytes(first.data(), first.size()), 1);
    EXPECT_EQ(back.GetSize(), 8);
    EXPECT_EQ(back.SaveBytes(), first);

    TempDir dir;
    // Declared after dir, so it is destroyed first, while the directory still exists.
    ScopedDataRoot root(dir.path());
    ASSERT_EQ(back.Save(".\\Save\\1.mdb"), 1);
    BMemberList fromFile;
    ASSERT_EQ(fromFile.Load(".\\Save\\1.mdb"), 1);
    EXPECT_EQ(fromFile.SaveBytes(), first);
    const BMemberItem* m = fromFile.Find("프랭크");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->training, 1);
    EXPECT_EQ(m->trainingStart.month, 3);
    EXPECT_EQ(m->trainingStart.hour, 5);
    EXPECT_EQ(m->items[3], 33);
    EXPECT_EQ(m->valueA, -3);
    EXPECT_EQ(m->remark, "No Data.");
}

// A file may also end with the full 276 byte form of its last record. Loading accepts the 40 extra
// bytes, and saving again gives the short form.
TEST_F(MemberList, LastRecordMayCarryItsReservedTail) {
    const std::vector<uint8_t> b = Generated().SaveBytes();
    std::vector<uint8_t> withTail = b;
    withTail.resize(b.size() + 40, 0);
    BMemberList back;
    ASSERT_EQ(back.LoadBytes(withTail.data(), withTail.size()), 1);
    EXPECT_EQ(back.SaveBytes(), b);
}

// A load changes what it read: 레이반 with face 1 gets face 7, while 프랭크 with the same face keeps it.
// Of the two fixed figures, only the one the file lacks is appended, so four records become five.
TEST_F(MemberList, LoadMendsFacesAndAddsTheFixedFigures) {
    BMemberList file;
    file.Add(Member("레이반", 1));
    file.Add(Member("프랭크", 1));
    file.Add(Member("마부", 5));
    file.Add(Member("레이반2", 3));
    const std::vector<uint8_t> b = file.SaveBytes();
    BMemberList list;
    ASSERT_EQ(list.LoadBytes(b.data(), b.size()), 1);
    EXPECT_EQ(list.Find("레이반")->face, 7);
    EXPECT_EQ(list.Find("프랭크")->face, 1);
    EXPECT_EQ(list.Find("마부")->face, 5);  // the file's own stays
    ASSERT_EQ(list.GetSize(), 5);
    const BMemberItem* escort = list.GetAt(4);
    EXPECT_EQ(escort->name, "호위인물");
    EXPECT_EQ(escort->face, 104);
    EXPECT_EQ(escort->ap, 70);
    EXPECT_EQ(escort->hireCost, 0);
}

TEST_F(MemberList, LoadDropsRepeatedAndEmptyNames) {
    // Records written by hand, since the roster itself refuses them.
    BMemberList one;
    one.Add(Member("같은이름"));
    const std::vector<uint8_t> saved = one.SaveBytes();
    // Cutting off the 128 byte header leaves one bare record that can be repeated at will.
    const std::vector<uint8_t> record(saved.begin() + 128, saved.end());
    std::vector<uint8_t> unnamedBytes = {0, 0, 0, 0};
    // Replaces the name's length with 0 and skips the old 4 byte length and 8 byte name, so the
    // rest of the record still lines up.
    unnamedBytes.insert(unnamedBytes.end(), record.begin() + 4 + 8, record.end());  // "같은이름" is 8 bytes
    const std::vector<uint8_t>& unnamed = unnamedBytes;
    BByteWriter w;
    w.I32(3);
    w.PadTo(128);
    for (const std::vector<uint8_t>* r : {&record, &unnamed, &record}) {
        w.Bytes(r->data(), r->size());
        // Each record comes from a one-entry list and so lacks the 40 byte tail; without it the
        // next record would be read from the wrong place.
        w.Zeros(40);
    }
    BMemberList list;
    ASSERT_EQ(list.LoadBytes(w.data.data(), w.size()), 1);
    ASSERT_EQ(list.GetSize(), 3);  // one, then the two fixed figures
    EXPECT_EQ(list.GetAt(0)->name, "같은이름");
}

// A failed load must return 0 and leave the list exactly as it was, so nothing may be replaced
// before the whole input has been accepted.
TEST_F(MemberList, BadFilesKeepTheOldRoster) {
    const std::vector<uint8_t> valid = Generated().SaveBytes();
    auto with = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = valid;
        // Writes the value low byte first, the order in which the format stores its integers.
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        return b;
    };
    const size_t remarkLength = 128 + 144 + 6;  // "레이반" is 6 bytes
    // In order: no data, a negative count, one more than the 8 records present, a huge count, bad
    // name lengths, bad remark lengths, a last record one byte short, and a header one byte short.
    // The huge values must be refused before they are used as sizes or offsets.
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        with(0, -2),
        with(0, 9),
        with(0, 0x7fffffff),
        with(128, -1),
        with(128, 0x7fffffff),
        with(remarkLength, -3),
        with(remarkLength, 0x10000000),
        std::vector<uint8_t>(valid.begin(), valid.end() - 1),
        std::vector<uint8_t>(valid.begin(), valid.begin() + 127),
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        BMemberList list;
        list.Add(Member("원래용병"));
        EXPECT_EQ(list.LoadBytes(bad[i].data(), bad[i].size()), 0) << i;
        ASSERT_EQ(list.GetSize(), 1) << i;
        EXPECT_EQ(list.GetAt(0)->name, "원래용병");
    }
}

// The field has 64 bytes including its end mark. After 62 letters one byte is free, but 한 needs
// two, so it is dropped whole rather than split.
TEST_F(MemberList, SecondNameIsCutOnACharacterBoundary) {
    BMemberList list;
    BMemberItem m = Member("x");
    m.secondName = std::string(62, 's') + "한";
    list.Add(m);
    const std::vector<uint8_t> b = list.SaveBytes();
    BMemberList back;
    ASSERT_EQ(back.LoadBytes(b.data(), b.size()), 1);
    EXPECT_EQ(back.GetAt(0)->secondName, std::string(62, 's'));
}

// A mark other than 1 is stored as 0, so 5 and -1 both become 0.
TEST_F(MemberList, SaveWritesMarksAsZeroOrOne) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    BMemberList list;
    BMemberItem m = Member("x");
    m.hired = 5;
    m.extra = -1;
    list.Add(m);
    ASSERT_EQ(list.Save(".\\x.mdb"), 1);
    // Save corrects the members in the list itself, not just the bytes it writes.
    EXPECT_EQ(list.GetAt(0)->hired, 0);
    EXPECT_EQ(list.GetAt(0)->extra, 0);
    BMemberList back;
    ASSERT_EQ(back.Load(".\\x.mdb"), 1);
    EXPECT_EQ(back.GetAt(0)->hired, 0);
}

// Name and second name share one space: a new member may not take either from an existing one, and
// both find the member. Bad indexes and unknown names give 0 or a null pointer.
TEST_F(MemberList, NamesAndLookups) {
    BMemberList list;
    BMemberItem m = Member("케인");
    m.secondName = "Kain";
    ASSERT_EQ(list.Add(m), 1);
    EXPECT_EQ(list.Add(Member("Kain")), 0);  // another member's second name
    EXPECT_EQ(list.Add(Member("케인")), 0);
    EXPECT_EQ(list.Add(Member("")), 0);
    EXPECT_EQ(list.IndexOf("Kain"), 0);
    EXPECT_EQ(list.Find("없음"), nullptr);
    EXPECT_EQ(list.IsHired("없음"), 0);
    EXPECT_EQ(list.GetAt(1), nullptr);
    EXPECT_EQ(list.SetAt(3, m), 0);
    EXPECT_EQ(list.RemoveAt(-1), 0);

    // A name that extends a hero's, such as 레이반2, still isn't common, but a shortened one such as
    // 아네 is.
    for (auto [name, common] : {std::pair{"세르지오", 0}, {"로슈", 0}, {"로슈폴", 0}, {"레이반2", 0}, {"프랜크", 0},
                                {"로", 1}, {"케인", 1}, {"아네", 1}}) {
        EXPECT_EQ(Member(name).IsCommon(), common) << name;
    }
}

// Lives outside the test because the hook's lambda captures nothing; it is set to 0 before each
// case.
int g_skillUps = 0;

// The level is the total experience divided by LEVEL_UP, at most 20: 150 + 100 gives 250 and level
// 2, while 5000 would give 50 and stops at 20.
TEST_F(MemberList, AddExpRaisesLevels) {
    LEVEL_UP = 100;
    g_DataHooks.onSkillUp = [](BMemberItem&) { ++g_skillUps; };
    struct Case {
        int hired, expBefore, gain, levelAfter, skillUps;
    };
    // The hook runs only for a hired member whose level rises, and once per call: going from level
    // 0 to 20 still counts as one.
    const Case cases[] = {
        {1, 150, 100, 2, 1},
        {0, 150, 100, 2, 0},
        {1, 150, 20, 1, 0},
        {1, 0, 5000, 20, 1},
        {1, 2000, 100000, 20, 0},  // already at the top
    };
    for (const Case& c : cases) {
        BMemberItem m = Member("x");
        m.hired = c.hired;
        m.exp = c.expBefore;
        // Starts the member at the level its experience already implies, so that a rise comes from
        // the gain alone.
        m.level = c.expBefore / 100 > 20 ? 20 : c.expBefore / 100;
        g_skillUps = 0;
        m.AddExp(c.gain);
        EXPECT_EQ(m.level, c.levelAfter) << c.expBefore << "+" << c.gain;
        EXPECT_EQ(g_skillUps, c.skillUps) << c.expBefore << "+" << c.gain;
    }
    // Without a level length nothing divides by zero and the level stays.
    LEVEL_UP = 0;
    BMemberItem m = Member("x");
    m.level = 3;
    m.AddExp(1000);
    EXPECT_EQ(m.level, 3);
    EXPECT_EQ(m.exp, 1000);
}

// A bonus is the items' figure, plus level * LEVEL_UP_PARAMETER * stat / 100, plus the stat's
// distance from 60, all scaled by MEMBER_WEIGHT percent. For AP the level share is 2 * 10 * 80 /
// 100 = 16.
TEST_F(MemberList, LeaderBonuses) {
    LEVEL_UP_PARAMETER = 10;
    MEMBER_WEIGHT = 50;
    BItemObj sword;
    sword.Init("검", 1);
    sword.attack = 5;
    sword.defence = -20;
    sword.knowledge = 9;
    g_ItemDB.Add(sword);
    BMemberItem m = Member("x");
    m.ap = 80;
    m.dp = 60;
    m.dx = 40;
    m.level = 2;
    m.items[2] = 1;
    m.items[4] = 99;  // past the database: counts 0
    EXPECT_EQ(m.GetEffAP(), 20);  // (5 + 16 + 80 - 60) * 50 / 100
    EXPECT_EQ(m.GetEffDP(), -4);  // (-20 + 12 + 60 - 60) * 50 / 100, toward zero
    EXPECT_EQ(m.GetEffDX(), -6);  // (0 + 8 + 40 - 60) * 50 / 100
    // Knowledge is scaled by the weight too, with no share for level: 9 * 50 / 100 is 4.5, cut to
    // 4.
    EXPECT_EQ(m.GetItemKnowledge(), 4);
    // With no item, level 0 and a stat of exactly 60, each part of the sum is zero.
    m.items[2] = 0;
    m.level = 0;
    m.ap = 60;
    EXPECT_EQ(m.GetEffAP(), 0);
    // Values from a broken file do not overflow.
    m.ap = m.level = 2147483647;
    LEVEL_UP_PARAMETER = 2147483647;
    // Three factors near 2^31 multiply to about 2^93, more than 64 bits hold, so the result has to
    // stop at the largest int instead of wrapping.
    EXPECT_EQ(m.GetEffAP(), 2147483647);
}

// A member can lead a kind through its own flag or through a carried item, whichever slot holds
// it. Kinds outside the table, such as -1 and 99, answer 0 instead of reading past the flags.
TEST_F(MemberList, LeadingAndFlying) {
    BMemberItem m = Member("x");
    m.leadFlags[4] = 1;
    EXPECT_EQ(m.CanLead(4), 1);
    EXPECT_EQ(m.CanLead(7), 0);
    EXPECT_EQ(m.CanLead(-1), 0);
    EXPECT_EQ(m.CanLead(99), 0);
    m.items[5] = 33;
    m.items[0] = 36;
    // Items 33 and 36 together open kinds 7 and 9, though the flags for these are unset; kind 6
    // stays closed.
    EXPECT_EQ(m.CanLead(7), 1);
    EXPECT_EQ(m.CanLead(9), 1);
    EXPECT_EQ(m.CanLead(6), 0);
    EXPECT_EQ(m.HasFlyingItem(), 0);
    m.items[1] = 15;
    EXPECT_EQ(m.HasFlyingItem(), 1);
}

// The today hook copies this on each call, so assigning it moves the clock.
BDate g_today;

TEST_F(MemberList, TempleTraining) {
    REQ_INT_FOR_INC[1] = 10;
    g_today.Set(1999, 2, 5, 8);
    g_DataHooks.today = [](BDate& out) { out = g_today; };
    g_DataHooks.townIndex = [](const std::string& name) { return name == "아르곤" ? 4 : -1; };
    BMemberItem m = Member("x");
    m.intel = 98;
    m.StayAtTemple("아르곤");
    EXPECT_EQ(m.training, 1);
    EXPECT_EQ(m.townIndex, 4);
    EXPECT_EQ(m.trainingStart.Compare(g_today), 0);
    // Counted from the 5th at hour 8, this is 9 days and 16 hours, short of the 10 required. One
    // day later the stay is over.
    g_today.Set(1999, 2, 15, 0);
    EXPECT_EQ(m.IsStayOver(), 0);
    g_today.Set(1999, 2, 16, 0);
    EXPECT_EQ(m.IsStayOver(), 1);
    m.ReturnFromTemple();
    EXPECT_EQ(m.training, 0);
    EXPECT_EQ(m.intel, 100);
    // Without a world the date is the cleared one and no town is known.
    g_DataHooks = BDataHooks();
    m.StayAtTemple("아르곤");
    EXPECT_EQ(m.townIndex, -1);
    EXPECT_EQ(m.trainingStart.year, 0);
}

// A new game reloads the shipped file and then clears progress: levels, experience, training,
// items and formation places.
TEST_F(MemberList, ResetForNewGame) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    ASSERT_EQ(Generated().Save(".\\Data\\Member.mdb"), 1);
    g_MemberList.ResetForNewGame();
    ASSERT_EQ(g_MemberList.GetSize(), 8);
    // The file marks four members as hired, but only two of them are heroes. The four counted here
    // are the heroes alone, so the file's marks were replaced.
    EXPECT_EQ(g_MemberList.CountHired(), 4);
    for (const char* hero : {"레이반", "세르지오", "아네스", "프랭크"}) EXPECT_EQ(g_MemberList.IsHired(hero), 1);
    for (int i = 0; i < g_MemberList.GetSize(); ++i) {
        const BMemberItem* m = g_MemberList.GetAt(i);
        EXPECT_EQ(m->level, 0);
        EXPECT_EQ(m->exp, 0);
        EXPECT_EQ(m->training, 0);
        EXPECT_EQ(m->trainingStart.year, 0);
        for (int id : m->items) EXPECT_EQ(id, 0);
        for (int f : m->formation) EXPECT_EQ(f, -1);
    }
    EXPECT_EQ(g_MemberList.Find("적장")->valueB, 35);  // what is not progress stays

    // A data set without some heroes starts without them.
    BMemberList partial;
    partial.Add(Member("아네스"));
    ASSERT_EQ(partial.Save(".\\Data\\Member.mdb"), 1);
    g_MemberList.ResetForNewGame();
    // 아네스 plus the two fixed figures that the load adds, neither of them hired.
    EXPECT_EQ(g_MemberList.GetSize(), 3);
    EXPECT_EQ(g_MemberList.CountHired(), 1);
    // The roster is global and the fixture doesn't clear it, so it is emptied here for the tests
    // that follow.
    g_MemberList.RemoveAll();
}

// Binary mode keeps the \r\n line ends, which the comparison includes.
std::string ReadHostFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(MemberList, TextListing) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    // The listing prints local time, so the zone is fixed before the clock is set; otherwise the
    // expected hour would depend on the machine.
    setenv("TZ", "UTC", 1);
    tzset();
    plat::headless::SetWallSeconds(946782000);  // 2000/01/02 03:00 UTC
    BMemberList list;
    BMemberItem a = Member("케인");
    a.secondName = "Kain";
    a.remark = "No Data.";
    a.face = 9;
    BMemberItem b = Member("로이");
    b.job = 15;
    b.remark = "마법사";
    list.Add(a);
    list.Add(b);
    ASSERT_EQ(list.DumpText(".\\member.txt"), 1);
    // Both name columns are 30 bytes wide: 케인 takes 4 and 26 blanks follow, and an empty second
    // name leaves 30 blanks. The remark "No Data." gets no 비고 line, while a real remark does.
    const std::string want = std::string("파일 명: .\\member.txt\r\n") + "2000/01/02 - 03:00\r\n" +
                             "총 용병 수: 2\r\n\r\n" + "000 -케인" + std::string(26, ' ') + " Kain" +
                             std::string(26, ' ') + " 궁수(Archer) AP 80 DP 70 DX 60 INT 50 얼굴 9\r\n\r\n" +
                             "001 -로이" + std::string(26, ' ') + " " + std::string(30, ' ') +
                             " 마법사(Wizard) AP 80 DP 70 DX 60 INT 50 FAITH 40 ReqPay 1000 AppFame 0 ReqFame 0 얼굴 2\r\n" +
                             "비고- 마법사\r\n";
    EXPECT_EQ(ReadHostFile(plat::ResolvePath(".\\member.txt")), want);
}

}  // namespace
