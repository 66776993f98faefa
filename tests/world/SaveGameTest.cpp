// The saved-game set: slot files written and read by their owners in one order, and a failed
// save or load that keeps both the current game and the slot's last save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "TestSupport.h"
#include "WorldFixture.h"
#include "battle/ZKGameMng.h"
#include "engine/ByteReader.h"
#include "platform/Platform.h"

namespace {

constexpr int kInn = 0x20040000;

void ResetSpeeds() {
    g_GameMng.edgeScrollSpeed = 20;
    g_GameMng.keyScrollSpeed = 30;
}

// The battle settings file as it would be written now.
std::vector<uint8_t> SettingsBytes() {
    BByteWriter w;
    w.I32(g_GameMng.edgeScrollSpeed);
    w.I32(g_GameMng.keyScrollSpeed);
    return std::move(w.data);
}

// The bytes each owner would write now, in the order of the set.
std::vector<std::vector<uint8_t>> GameBytes() {
    return {g_EventMng.SaveChecksBytes(), g_MemberList.SaveBytes(), g_JobDB.SaveBytes(),
            g_Player.SaveBytes(),         g_WorldGame.SaveBytes(),  g_WorldMap.SaveTownBytes(),
            g_TeamMng.SaveBytes(),        SettingsBytes()};
}

std::vector<uint8_t> Read(const std::string& gamePath) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(plat::ReadFile(gamePath, out)) << gamePath;
    return out;
}

class SaveGame : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        root = std::make_unique<ScopedDataRoot>(dir.path());
        ResetSpeeds();
        AddItem(1, "단검");
        AddItem(2, "방패");
        AddMember("레온").hired = 1;
        AddMember("카를");
        // As in every loaded roster, with the coachman and the escort the loader adds.
        const std::vector<uint8_t> roster = g_MemberList.SaveBytes();
        ASSERT_EQ(g_MemberList.LoadBytes(roster.data(), roster.size()), 1);
        Town("가람", 10, 10);
        WFTownItem* naru = Town("나루", 40, 10);
        naru->AddShopItem(2, 5);
        g_EventMng.AddFlag("시작", 80001, 1);
        g_EventMng.AddFlag("다리", 80002, 0);
        g_Player.Init("레온", "나루", 0);
        g_Player.gold = 1234;
        g_Player.fame = 77;
        g_Player.stress = 40;
        g_Player.AddItem(1);
        g_Player.AddSoldiers(4, 1, 9);
        g_WorldGame.date.Set(461, 6, 12, 15);
        g_TeamMng.ResetForNewGame();
        g_TeamMng.GetTeam(3)->shown = 1;
        auto contract = std::make_unique<BJobDBItem>();
        contract->accepted = 1;
        g_JobDB.Add(std::move(contract));
        g_GameMng.edgeScrollSpeed = 35;
        g_GameMng.keyScrollSpeed = 10;
    }
    void TearDown() override {
        root.reset();
        ResetSpeeds();
        WorldTest::TearDown();
    }

    // Changes every part of the game away from what was saved, and queues a story action.
    static void PlayOn() {
        g_EventMng.ResetAllFlags();
        g_EventMng.AddFlag("새것", 80003, 1);
        g_MemberList.GetAt(0)->level = 9;
        g_JobDB.Clear();
        g_Player.gold = 5;
        g_Player.townName = "가람";
        g_WorldGame.date.Set(470, 0, 0, 0);
        g_WorldMap.GetTown(1)->ClearList(WFTownItem::kShop);
        g_TeamMng.GetTeam(3)->shown = 0;
        g_GameMng.edgeScrollSpeed = 5;
        g_EventMng.AddMessageBox("!");
    }

    std::string Host(const std::string& gamePath) const { return plat::ResolvePath(gamePath); }

    TempDir dir;
    std::unique_ptr<ScopedDataRoot> root;
};

TEST_F(SaveGame, TheSetIsEightFilesOfTheSlotNumberInTheOrderOfTheirOwners) {
    const char* const order[] = {"edb", "mdb", "jdb", "ppi", "wgi", "tni", "tem", "bgi"};
    for (int k = 0; k < BEventMng::kSaveFiles; ++k)
        EXPECT_EQ(BEventMng::SaveFilePath(3, k), std::string(".\\Save\\3.") + order[k]);
    EXPECT_EQ(BEventMng::SaveFilePath(15, 0), ".\\Save\\15.edb");
    EXPECT_EQ(BEventMng::SaveFilePath(0, 8), "");
}

TEST_F(SaveGame, SlotThreeSavedAndLoadedBackIsTheGameAsSavedWithTheCompanyAtTheInn) {
    const auto saved = GameBytes();
    ASSERT_EQ(g_EventMng.SaveGame(3), 1);
    for (int k = 0; k < BEventMng::kSaveFiles; ++k) {
        EXPECT_EQ(Read(BEventMng::SaveFilePath(3, k)), saved[static_cast<size_t>(k)]) << k;
        EXPECT_FALSE(std::filesystem::exists(Host(BEventMng::SaveFilePath(3, k)) + ".new"));
    }
    EXPECT_FALSE(plat::FileExists(".\\Save\\2.edb"));

    PlayOn();
    ASSERT_EQ(g_EventMng.LoadGame(3), 1);
    EXPECT_EQ(GameBytes(), saved);
    EXPECT_EQ(g_EventMng.GetFlag(80001), 1);
    EXPECT_EQ(g_EventMng.IndexOfFlag(80003), -1);
    EXPECT_EQ(g_Player.gold, 1234);
    EXPECT_EQ(g_GameMng.edgeScrollSpeed, 35);
    EXPECT_EQ(g_WorldGame.date.year, 461);

    // The last game's message is gone; the company goes into the inn of the saved town.
    ASSERT_EQ(g_EventMng.GetActionCount(), 1);
    const BEventItem* enter = g_EventMng.GetAction(0);
    EXPECT_EQ(enter->type, BEventMng::kEnterBuilding);
    EXPECT_EQ(enter->town, "나루");
    EXPECT_EQ(enter->value, kInn);

    static std::vector<std::string> calls;
    calls.clear();
    g_StoryHooks.enterWorldMap = [] { calls.push_back("world"); };
    g_StoryHooks.initPlayer = [](const std::string& town, int state, const std::string&) {
        calls.push_back("place " + town + " " + std::to_string(state));
    };
    g_StoryHooks.setStateAndEnterTown = [](int state, const std::string& town) {
        calls.push_back("enter " + town + " " + std::to_string(state));
    };
    g_StoryHooks.onCommand = [](int command) { calls.push_back("command " + std::to_string(command)); };
    g_EventMng.RunHead();
    EXPECT_EQ(calls, (std::vector<std::string>{"world", "place 나루 2", "enter 나루 2",
                                               "command " + std::to_string(kInn)}));
}

TEST_F(SaveGame, FlagsANewGameWouldClearComeBackAsSaved) {
    g_EventMng.AddFlag("끝", 80999, 7);
    ASSERT_EQ(g_EventMng.SaveGame(3), 1);
    g_EventMng.ResetAllFlags();
    ASSERT_EQ(g_EventMng.LoadGame(3), 1);
    EXPECT_EQ(g_EventMng.GetFlag(80001), 1);
    EXPECT_EQ(g_EventMng.GetFlag(80999), 7);
    EXPECT_EQ(g_EventMng.GetCheckCount(), 3);
}

// A slot that lacks one file, or has one cut short, is not loaded at all: the game in play stays.
TEST_F(SaveGame, AMissingOrTruncatedFileKeepsTheCurrentGame) {
    ASSERT_EQ(g_EventMng.SaveGame(3), 1);
    const std::vector<std::function<void(const std::string&)>> damage = {
        [](const std::string& host) { std::filesystem::remove(host); },
        [](const std::string& host) { std::filesystem::resize_file(host, std::filesystem::file_size(host) / 2); },
        [](const std::string& host) { std::filesystem::resize_file(host, 3); },
    };
    PlayOn();
    const auto current = GameBytes();
    for (int k = 0; k < BEventMng::kSaveFiles; ++k)
        for (size_t d = 0; d < damage.size(); ++d) {
            ASSERT_EQ(g_EventMng.SaveGame(4), 1);
            // An empty table of flags is four bytes; it has nothing to cut to three.
            const std::string host = Host(BEventMng::SaveFilePath(4, k));
            damage[d](host);
            EXPECT_EQ(g_EventMng.LoadGame(4), 0) << "file " << k << " damage " << d;
            EXPECT_EQ(GameBytes(), current) << "file " << k << " damage " << d;
            ASSERT_EQ(g_EventMng.GetActionCount(), 1);
            EXPECT_EQ(g_EventMng.GetAction(0)->type, BEventMng::kMessageBox);
        }
    // Slot 3 itself is still whole.
    EXPECT_EQ(g_EventMng.LoadGame(3), 1);
    EXPECT_EQ(g_Player.gold, 1234);
}

TEST_F(SaveGame, SlotsOutsideTheSixteenAreNeitherWrittenNorRead) {
    EXPECT_EQ(g_EventMng.SaveGame(-1), 0);
    EXPECT_EQ(g_EventMng.SaveGame(16), 0);
    EXPECT_EQ(g_EventMng.LoadGame(16), 0);
    EXPECT_FALSE(plat::FileExists(".\\Save\\16.edb"));
}

TEST_F(SaveGame, AnEmptySlotLoadsNothing) {
    const auto current = GameBytes();
    EXPECT_EQ(g_EventMng.LoadGame(7), 0);
    EXPECT_EQ(GameBytes(), current);
}

// When one file of the set cannot be written, the slot keeps the last game saved in it whole.
TEST_F(SaveGame, ASaveThatFailsPartWayKeepsTheSlotsLastSave) {
    ASSERT_EQ(g_EventMng.SaveGame(3), 1);
    const auto first = GameBytes();
    PlayOn();
    for (int k = 0; k < BEventMng::kSaveFiles; ++k) {
        // A folder where the file's new copy would go makes that one write fail.
        const std::string blocker = Host(BEventMng::SaveFilePath(3, k)) + ".new";
        std::filesystem::create_directory(blocker);
        EXPECT_EQ(g_EventMng.SaveGame(3), 0) << k;
        std::filesystem::remove(blocker);
        for (int j = 0; j < BEventMng::kSaveFiles; ++j) {
            EXPECT_EQ(Read(BEventMng::SaveFilePath(3, j)), first[static_cast<size_t>(j)]) << k << " " << j;
            EXPECT_FALSE(std::filesystem::exists(Host(BEventMng::SaveFilePath(3, j)) + ".new")) << k << " " << j;
        }
    }
    EXPECT_EQ(g_Player.gold, 5);
}

}  // namespace

namespace {

TEST_F(SaveGame, TheTownScreenIsPointedAtTheLoadedTown) {
    ASSERT_EQ(g_EventMng.SaveGame(3), 1);
    g_TownMng.townName = "나루";
    g_TownMng.town = g_WorldMap.GetTown(1);
    ASSERT_EQ(g_EventMng.LoadGame(3), 1);
    ASSERT_NE(g_TownMng.town, nullptr);
    EXPECT_EQ(g_TownMng.town, g_WorldMap.GetTown(1));
    EXPECT_EQ(g_TownMng.town->name, "나루");
    g_TownMng.town = nullptr;
}

}  // namespace
