// The battle file: its layout, the map and team file it brings in, the script path, and files
// that do not hold a record.
#include "BattleMapFixture.h"

#include "battle/ZKBattleInfo.h"
#include "engine/ByteReader.h"
#include "world/WorldHooks.h"

namespace {

// Runs on the global battle record and its hooks, which are made new before and after each test.
// File paths start at the test's folder, so ".\\ZKMap\\x" and dir's "ZKMap/x" name the same file.
class BattleInfo : public BattleMapTest {
protected:
    void SetUp() override {
        BattleMapTest::SetUp();
        g_BattleInfo = ZKBattleInfo();
        g_BattleInfoHooks = ZKBattleInfoHooks();
        // These lists are static and outlive a test, so they are emptied here, or one test would
        // count the calls of another.
        teamPaths.clear();
        rangeSizes.clear();
        saveTeamResult = 1;
    }
    void TearDown() override {
        g_BattleInfo = ZKBattleInfo();
        g_BattleInfoHooks = ZKBattleInfoHooks();
        BattleMapTest::TearDown();
    }
    // Replaces the team file and range grid work with recorders. Tests that check those calls, or
    // set their result, must call this first. The lambdas capture nothing and so can reach only
    // static members.
    static void HookSides() {
        g_BattleInfoHooks.loadTeamFile = [](const std::string& p) {
            teamPaths.push_back("load " + p);
            return 1;
        };
        g_BattleInfoHooks.saveTeamFile = [](const std::string& p) {
            teamPaths.push_back("save " + p);
            // Read when the hook is called, so a test can change the answer after HookSides.
            return saveTeamResult;
        };
        g_BattleInfoHooks.sizeRangeGrid = [](int w, int h) { rangeSizes.push_back({w, h}); };
    }
    // The numbers all differ, so two fields swapped in the file would show, and the negative
    // leaderId checks that the sign survives. path and loaded keep their defaults because they are
    // not part of the file.
    static ZKBattleInfo Record(const std::string& map) {
        ZKBattleInfo b;
        b.name = "소로스 전투";
        b.mapFile = map;
        b.victoryKind = 4;
        b.turnLimitOn = 1;
        b.turnCount = 12;
        b.castleName = "성1";
        b.wagonId = 7;
        b.leaderId = -3;
        return b;
    }
    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& b) {
        plat::WriteFileAtomic(path, b.data(), b.size());
    }

    static inline std::vector<std::string> teamPaths;
    static inline std::vector<BPoint> rangeSizes;
    static inline int saveTeamResult = 1;
};

TEST_F(BattleInfo, EmptyNamesMakeA164ByteFilePlusTheMapName) {
    ZKBattleInfo b;
    b.mapFile = "s01.qvm";
    // 164 is the 128 bytes of header plus nine 4-byte values: the lengths of four texts and five
    // numbers. The seven letters of the map name follow their length without a closing zero.
    EXPECT_EQ(b.SaveBytes().size(), 164u + 7);
}

TEST_F(BattleInfo, FileLayout) {
    const std::vector<uint8_t> bytes = Record("s01.qvm").SaveBytes();
    BByteReader r(bytes);
    std::string s;
    int32_t v = 0;
    for (size_t i = 0; i < 128; ++i) ASSERT_EQ(bytes[i], 0);
    r.Seek(128);
    r.String(s);
    EXPECT_EQ(s, "소로스 전투");
    // An empty text is only its 4-byte length, so it can be read as a number here.
    r.I32(v);
    EXPECT_EQ(v, 0);  // the reserved text, empty
    r.String(s);
    EXPECT_EQ(s, "s01.qvm");
    // In file order: victoryKind, turnLimitOn, turnCount.
    const int32_t ints[] = {4, 1, 12};
    for (int32_t want : ints) {
        r.I32(v);
        EXPECT_EQ(v, want);
    }
    r.String(s);
    EXPECT_EQ(s, "성1");
    r.I32(v);
    EXPECT_EQ(v, 7);
    r.I32(v);
    EXPECT_EQ(v, -3);
    EXPECT_TRUE(r.ok());
    // Nothing may follow leaderId. Together with ok() this shows that the fields fill the file
    // exactly.
    EXPECT_TRUE(r.atEnd());
}

TEST_F(BattleInfo, LoadBringsInTheMapFromTheBattleFolderTheTeamFileAndTheCamera) {
    HookSides();
    ZKMapInfo m = MapOf(7, 5);
    // This one cell is what makes HasCastle answer 1 after the load, proof that the cells came in
    // and not just the size.
    m.SetCell(3, 3, 1);
    // Saved with an upper-case ending and loaded with a lower-case one, so the lookup must ignore
    // case.
    ASSERT_EQ(m.Save(".\\ZKMap\\s01.QVM"), 1);
    // The record names a folder from another machine. Load keeps only the file name and puts the
    // battle file's folder before it: "D:\\work\\maps\\s01.qvm" becomes ".\\ZKMap\\s01.qvm".
    WriteBytes(".\\ZKMap\\s01-01.bif", Record("D:\\work\\maps\\s01.qvm").SaveBytes());
    ASSERT_EQ(g_BattleInfo.Load(".\\ZKMap\\s01-01.bif"), 1);
    EXPECT_EQ(g_BattleInfo.loaded, 1);
    EXPECT_EQ(g_BattleInfo.path, ".\\ZKMap\\s01-01.bif");
    EXPECT_EQ(g_BattleInfo.mapFile, ".\\ZKMap\\s01.qvm");
    EXPECT_EQ(g_BattleInfo.name, "소로스 전투");
    EXPECT_EQ(g_BattleInfo.victoryKind, 4);
    EXPECT_EQ(g_BattleInfo.turnCount, 12);
    EXPECT_EQ(g_BattleInfo.castleName, "성1");
    EXPECT_EQ(g_BattleMap.grid.width, 7);
    EXPECT_EQ(g_BattleMap.HasCastle(), 1);
    ASSERT_EQ(rangeSizes.size(), 1u);
    EXPECT_EQ(rangeSizes[0].x, 7);
    EXPECT_EQ(rangeSizes[0].y, 5);
    ASSERT_EQ(teamPaths.size(), 1u);
    // The team file's path is the battle file's with the ending changed, not the map's: s01-01,
    // not s01.
    EXPECT_EQ(teamPaths[0], "load .\\ZKMap\\s01-01.def");
    EXPECT_EQ(g_BattleMap.camera, &g_QTCamera);
    // Seven columns of 136 plus 480 make 1432.
    EXPECT_EQ(g_QTCamera.worldWidth, 7 * 136 + 480);
}

TEST_F(BattleInfo, MissingMapKeepsTheOldMapAndStillLoads) {
    HookSides();
    ASSERT_EQ(g_BattleMap.Create(BSize{20, 20}, 0, 0), 1);
    WriteBytes(".\\ZKMap\\b.bif", Record("gone.qvm").SaveBytes());
    EXPECT_EQ(g_BattleInfo.Load(".\\ZKMap\\b.bif"), 1);
    EXPECT_EQ(g_BattleMap.grid.width, 20);
    // The range grid is sized only when a map came in, so it goes on fitting the old one. The team
    // file and the camera do not depend on the map and are still set.
    EXPECT_TRUE(rangeSizes.empty());
    EXPECT_EQ(teamPaths.size(), 1u);
    EXPECT_EQ(g_BattleMap.camera, &g_QTCamera);
}

TEST_F(BattleInfo, BadFilesKeepTheRecord) {
    // A record that is already loaded. Each failed Load must leave it whole, so the new data may
    // replace it only once everything has been read.
    ZKBattleInfo first = Record("s01.qvm");
    first.path = ".\\ZKMap\\first.bif";
    first.loaded = 1;
    g_BattleInfo = first;
    EXPECT_EQ(g_BattleInfo.Load(".\\ZKMap\\none.bif"), 0);
    const std::vector<uint8_t> good = Record("s02.qvm").SaveBytes();
    // An empty file, the header alone, and a record that lacks the last byte of leaderId.
    std::vector<std::vector<uint8_t>> bad = {
        {},
        std::vector<uint8_t>(good.begin(), good.begin() + 128),
        std::vector<uint8_t>(good.begin(), good.end() - 1),
    };
    std::vector<uint8_t> huge = good;
    // The name's length is stored low byte first at 128 to 131, so these bytes make 0x7FFFFFFF.
    // The check against the remaining bytes must not overflow, and nothing of that size may be
    // allocated.
    huge[128] = 0xFF;
    huge[129] = 0xFF;
    huge[130] = 0xFF;
    huge[131] = 0x7F;  // a name longer than the file
    bad.push_back(huge);
    std::vector<uint8_t> negative = good;
    // Sets the top bit of the length, which makes it negative as a signed number.
    negative[131] = 0x80;
    bad.push_back(negative);
    for (size_t i = 0; i < bad.size(); ++i) {
        WriteBytes(".\\ZKMap\\bad.bif", bad[i]);
        EXPECT_EQ(g_BattleInfo.Load(".\\ZKMap\\bad.bif"), 0) << i;
        EXPECT_EQ(g_BattleInfo.mapFile, "s01.qvm") << i;
        EXPECT_EQ(g_BattleInfo.path, ".\\ZKMap\\first.bif") << i;
        EXPECT_EQ(g_BattleInfo.name, first.name) << i;
    }
}

TEST_F(BattleInfo, ReservedTextIsSkippedAndSavedEmpty) {
    // Written by hand because SaveBytes leaves the reserved text empty and cannot make such a
    // file.
    BByteWriter w;
    w.Zeros(128);
    w.String("이름");
    w.String("old editor notes");
    w.String("m.qvm");
    w.I32(2);
    w.I32(0);
    w.I32(0);
    w.String("");
    w.I32(0);
    w.I32(0);
    WriteBytes(".\\ZKMap\\r.bif", w.data);
    ASSERT_EQ(g_BattleInfo.Load(".\\ZKMap\\r.bif"), 1);
    EXPECT_EQ(g_BattleInfo.name, "이름");
    EXPECT_EQ(g_BattleInfo.victoryKind, 2);
    ASSERT_EQ(g_BattleInfo.Save(".\\ZKMap\\r2.bif"), 1);
    std::vector<uint8_t> back;
    ASSERT_TRUE(plat::ReadFile(".\\ZKMap\\r2.bif", back));
    // Without the 16 bytes of notes, with the battle folder before the map name.
    EXPECT_EQ(back.size(), w.data.size() - 16 + 8);
    BByteReader r(back);
    // Passes the header, the name's length and its four bytes, to land on the length of the
    // reserved text.
    r.Seek(128 + 4 + 4);
    int32_t len = -1;
    r.I32(len);
    EXPECT_EQ(len, 0);
}

TEST_F(BattleInfo, SaveRoundTripAndTheTeamFileBesideIt) {
    HookSides();
    g_BattleInfo = Record(".\\ZKMap\\s01.qvm");
    ASSERT_EQ(g_BattleInfo.Save(".\\ZKMap\\s09-02.bif"), 1);
    EXPECT_EQ(g_BattleInfo.path, ".\\ZKMap\\s09-02.bif");
    ASSERT_EQ(teamPaths.size(), 1u);
    EXPECT_EQ(teamPaths[0], "save .\\ZKMap\\s09-02.def");
    // A message box is logged when the team file fails to save, so the last entry, if there is
    // one, must not be one.
    EXPECT_TRUE(plat::headless::Log().empty() || plat::headless::Log().back().rfind("msgbox", 0) != 0);
    ZKBattleInfo back;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFile(".\\ZKMap\\s09-02.bif", bytes));
    // LoadBytes only fills the record. It is used on a fresh one so that equal bytes prove every
    // stored field was read back.
    ASSERT_EQ(back.LoadBytes(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(back.SaveBytes(), g_BattleInfo.SaveBytes());
    EXPECT_EQ(back.wagonId, 7);
    EXPECT_EQ(back.leaderId, -3);
    EXPECT_EQ(back.turnLimitOn, 1);
}

TEST_F(BattleInfo, FailedTeamFileSaveIsReported) {
    HookSides();
    saveTeamResult = 0;
    plat::headless::ClearLog();
    g_BattleInfo = Record("s01.qvm");
    // The battle file itself was written, so Save still answers 1. The failed team file shows only
    // in the message, which is why the log is cleared first.
    EXPECT_EQ(g_BattleInfo.Save(".\\ZKMap\\t.bif"), 1);
    ASSERT_FALSE(plat::headless::Log().empty());
    EXPECT_NE(plat::headless::Log().back().find(".DEF"), std::string::npos) << plat::headless::Log().back();
}

TEST_F(BattleInfo, SaveThatCannotWriteAnswersZero) {
    // A file inside x.bif makes x.bif a folder, so it cannot be written as a file.
    dir.Write("ZKMap/x.bif/inside", std::string("x"));
    g_BattleInfo = Record("s01.qvm");
    EXPECT_EQ(g_BattleInfo.Save(".\\ZKMap\\x.bif"), 0);
    // The path changes only after a successful write.
    EXPECT_EQ(g_BattleInfo.path, "");
}

TEST_F(BattleInfo, ScriptBesideTheBattleFile) {
    // A file named by the ending alone exists, yet without a battle path it must not count as a
    // script.
    dir.Write(".scr", std::string("x"));
    EXPECT_EQ(g_BattleInfo.HasScript(), 0);  // nothing loaded or saved yet
    g_BattleInfo.path = ".\\ZKMap\\s01-01.bif";
    std::string script;
    // GetScriptPath only changes the ending and answers whether or not the file is there.
    // HasScript also looks for it on disk, so its answer changes once the file is written.
    g_BattleInfo.GetScriptPath(script);
    EXPECT_EQ(script, ".\\ZKMap\\s01-01.scr");
    EXPECT_EQ(g_BattleInfo.HasScript(), 0);
    dir.Write("ZKMap/s01-01.scr", std::string("x"));
    EXPECT_EQ(g_BattleInfo.HasScript(), 1);
}

TEST_F(BattleInfo, TheWorldLoadsBattlesThroughIt) {
    // This fixture does not reset the world's hooks, so the test keeps a copy and puts it back at
    // the end, or later tests would load battles through this connection.
    const WFWorldHooks saved = g_WorldHooks;
    ConnectBattleMapToWorld();
    ASSERT_EQ(MapOf(4, 4).Save(".\\ZKMap\\w.qvm"), 1);
    WriteBytes(".\\ZKMap\\w.bif", Record("w.qvm").SaveBytes());
    EXPECT_EQ(WorldLoadBattle(".\\ZKMap\\w.bif"), 1);
    EXPECT_EQ(g_BattleMap.grid.width, 4);
    EXPECT_EQ(WorldLoadBattle(".\\ZKMap\\none.bif"), 0);
    g_WorldHooks = saved;
}

}  // namespace
