// The saved-game set: slot files written and read by their owners in one order, and a failed
// save or load that keeps both the current game and the slot's last save.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "TestSupport.h"
#include "WorldFixture.h"
#include "battle/ZKGameMng.h"
#include "engine/BFileSet.h"
#include "engine/ByteReader.h"
#include "platform/Platform.h"
#include "world/SItemFile.h"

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
        // Same size, other bytes: what the owners' own checks cannot tell from a save.
        [](const std::string& host) {
            const auto size = std::filesystem::file_size(host);
            std::ofstream(host, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
        },
        [](const std::string& host) {
            std::fstream f(host, std::ios::binary | std::ios::in | std::ios::out);
            f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(host) - 1));
            f.put('\x7f');
        },
    };
    PlayOn();
    const auto current = GameBytes();
    for (int k = 0; k < BEventMng::kSaveFiles; ++k)
        for (size_t d = 0; d < damage.size(); ++d) {
            ASSERT_EQ(g_EventMng.SaveGame(4), 1);
            // An empty table of flags is four bytes; it has nothing to cut to three.
            const std::string host = Host(BEventMng::SaveFilePath(4, k));
            const std::vector<uint8_t> before = Read(BEventMng::SaveFilePath(4, k));
            damage[d](host);
            std::vector<uint8_t> after;
            // An empty board of contracts is all zeros already.
            if (plat::ReadFile(BEventMng::SaveFilePath(4, k), after) && after == before) continue;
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

// The set of slot s: the eight files, then the slot's line.
std::vector<std::string> SlotPaths(int s) {
    std::vector<std::string> paths;
    for (int k = 0; k < BEventMng::kSaveFiles; ++k) paths.push_back(BEventMng::SaveFilePath(s, k));
    paths.push_back(SlotHeaderPath(s));
    return paths;
}

// The files of slot s as they are; an empty list when not one of them exists.
std::vector<std::vector<uint8_t>> SlotFiles(int s) {
    std::vector<std::vector<uint8_t>> files;
    bool any = false;
    for (const std::string& path : SlotPaths(s)) {
        std::vector<uint8_t> bytes;
        any = plat::ReadFile(path, bytes) || any;
        files.push_back(std::move(bytes));
    }
    return any ? files : std::vector<std::vector<uint8_t>>{};
}

long MonotonicMicros() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// A game that differs from the one before it in every file of the set.
void PlayState(int g) {
    g_EventMng.GetCheck(g_EventMng.IndexOfFlag(80002))->value = g;
    g_MemberList.GetAt(0)->level = 1 + g;
    g_JobDB.GetAt(0)->pay = 100 + g;
    g_Player.gold = 1000 + g;
    g_WorldGame.date.Set(461 + g, g % 12, g % 28, g % 24);
    g_WorldMap.GetTown(1)->ClearList(WFTownItem::kShop);
    g_WorldMap.GetTown(1)->AddShopItem(2, 1 + g);
    g_TeamMng.GetTeam(3)->shown = g % 2;
    g_GameMng.edgeScrollSpeed = 10 + g;
}

// The slot's line and its manifest are part of the save: one changed or gone, the slot is not
// loaded.
TEST_F(SaveGame, AChangedSlotLineOrAManifestGoneKeepsTheCurrentGame) {
    BDate other;
    other.Set(500, 1, 1, 1);
    const std::vector<uint8_t> line = SItemFile::HeaderBytes(other, "가람", "가람에서 500 년 2 월 2 일에 저장.");
    const std::vector<std::function<void()>> damage = {
        [&] { ASSERT_TRUE(plat::WriteFileAtomic(SlotHeaderPath(4), line.data(), line.size())); },
        [] { ASSERT_TRUE(plat::RemoveFile(SlotHeaderPath(4))); },
        [] { ASSERT_TRUE(plat::RemoveFile(".\\Save\\4.set")); },
        [] { ASSERT_TRUE(plat::WriteFileAtomic(".\\Save\\4.set", "VHSET", 5)); },
    };
    PlayOn();
    const auto current = GameBytes();
    for (size_t d = 0; d < damage.size(); ++d) {
        ASSERT_EQ(g_EventMng.SaveGame(4), 1);
        ASSERT_EQ(g_EventMng.CanLoadGame(4), 1);
        damage[d]();
        EXPECT_EQ(g_EventMng.CanLoadGame(4), 0) << d;
        EXPECT_EQ(g_EventMng.LoadGame(4), 0) << d;
        EXPECT_EQ(GameBytes(), current) << d;
    }
}

// A child process saves three slots round and round and is killed at a random moment, a few
// hundred times; after each kill, and the recovery a start-up runs, every slot holds exactly the
// last save the child finished in it or the one it was writing, its line included, and loads.
TEST_F(SaveGame, AKillAtAnyMomentLeavesEverySlotItsLastSaveOrTheNextWhole) {
    // A folder in memory where there is one: the kills are what is tested, not the disk.
    std::string folder = "/dev/shm/varnhest-kill-XXXXXX";
    if (!::mkdtemp(folder.data())) folder = dir.path() + "/kill";
    std::filesystem::create_directories(folder);
    ScopedDataRoot killRoot(folder);

    constexpr int kSlots = 3, kStates = 7, kKills = 300;
    std::vector<std::vector<std::vector<uint8_t>>> reference(kStates);
    const long started = MonotonicMicros();
    for (int g = 0; g < kStates; ++g) {
        PlayState(g);
        ASSERT_EQ(g_EventMng.SaveGame(15), 1);
        reference[static_cast<size_t>(g)] = SlotFiles(15);
    }
    const long saveMicros = std::max<long>(50, (MonotonicMicros() - started) / kStates);
    for (int g = 1; g < kStates; ++g) ASSERT_NE(reference[0][4], reference[static_cast<size_t>(g)][4]);

    std::mt19937 random(16);
    std::vector<int> held(kSlots, -1);  // the state each slot holds, -1 nothing
    int next = 0, mixed = 0, unloadable = 0, leftovers = 0, interrupted = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            for (int i = next;; ++i) {
                PlayState(i % kStates);
                if (g_EventMng.SaveGame(i % kSlots) != 1) ::_exit(3);
                if (::write(pipeEnds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(pipeEnds[1]);
        std::uniform_int_distribution<long> delay(0, 3 * saveMicros);
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
        int done = 0, last = next - 1;
        while (::read(pipeEnds[0], &done, sizeof done) == sizeof done) {
            last = done;
            held[static_cast<size_t>(done % kSlots)] = done % kStates;
        }
        ::close(pipeEnds[0]);
        const int writing = last + 1;  // may have reached its commit or not
        next = writing + 1;

        BEventMng::RecoverSaves();
        for (const std::string& name : plat::ListFolder(".\\Save")) {
            const bool copy = name.find(".new") != std::string::npos || name.find(".tmp") != std::string::npos;
            leftovers += copy;
            EXPECT_FALSE(copy) << name << " after kill " << kill;
        }
        for (int s = 0; s < kSlots; ++s) {
            const std::vector<std::vector<uint8_t>> files = SlotFiles(s);
            std::vector<int> allowed{held[static_cast<size_t>(s)]};
            if (writing % kSlots == s) allowed.push_back(writing % kStates);
            int found = -2;
            for (int g : allowed)
                if (g < 0 ? files.empty() : files == reference[static_cast<size_t>(g)]) found = g;
            if (found == -2) {
                ++mixed;
                ADD_FAILURE() << "slot " << s << " after kill " << kill << " is neither save";
                continue;
            }
            if (found != held[static_cast<size_t>(s)]) ++interrupted;
            held[static_cast<size_t>(s)] = found;
            if (found >= 0 && !g_EventMng.CanLoadGame(s)) {
                ++unloadable;
                ADD_FAILURE() << "slot " << s << " after kill " << kill << " does not load";
            }
        }
        if (HasFailure()) break;
    }
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(unloadable, 0);
    EXPECT_EQ(leftovers, 0);
    // Some kills fell after a commit point and before the child could tell of it.
    RecordProperty("finished_by_recovery", interrupted);
    std::error_code ec;
    if (folder.rfind("/dev/shm/", 0) == 0) std::filesystem::remove_all(folder, ec);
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
