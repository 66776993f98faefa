/*
 * Checks which track a game situation starts, how the track table is built from the files present,
 * and what volumes reach the platform. g_Music turns a situation into a track number and g_CDAudio
 * turns that into a file to play; the tests read the outcome from the headless platform's log.
 * Both objects are global, so the fixture fills them from a temporary data folder before each test
 * and puts fresh ones back afterwards. The table has to be read again before a change in the
 * folder counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TestSupport.h"
#include "engine/BCDAudio.h"
#include "engine/BMusic.h"
#include "engine/BSoundDevice.h"
#include "engine/BWaveSound.h"
#include "engine/GameRandom.h"
#include "engine/WaveWriter.h"
#include "platform/Headless.h"

namespace {

// Lists the files started since the log was last cleared, in order. The prefix "music.play " is 11
// characters long, hence substr(11).
std::vector<std::string> MusicPlays() {
    std::vector<std::string> plays;
    for (const std::string& l : plat::headless::Log())
        if (l.rfind("music.play ", 0) == 0) plays.push_back(l.substr(11));
    return plays;
}

class MusicTest : public testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        for (int t : {2, 5, 6, 8, 11, 12}) Track(t);
        Reload();
    }
    void TearDown() override {
        // Closed first, since the assignment below overwrites the state that Close works on.
        g_CDAudio.Close();
        g_CDAudio = BCDAudio{};
        g_Music = BMusic{};
    }
    void Track(int t) {
        char name[32];
        std::snprintf(name, sizeof name, "Music/Track%02d.ogg", t);
        dir.Write(name, "music");
    }
    void Reload() {
        g_CDAudio.ReadTrackTable();
        g_CDAudio.Open();
    }
    // Declared before root, which is built from its path and is destroyed before it.
    TempDir dir;
    ScopedDataRoot root{dir.path()};
};

}  // namespace

TEST_F(MusicTest, TrackTableComesFromTheFilesPresent) {
    dir.Write("Music/TRACK07.Mp3", "x");
    dir.Write("Music/track7.wav", "x");  // the same track in a format ranked lower
    dir.Write("Music/Track05.flac", "x");
    dir.Write("Music/Track09.txt", "x");
    dir.Write("Music/Track00.ogg", "x");
    dir.Write("Music/Theme.ogg", "x");
    // The result is the highest track number, not the number of files: seven tracks are present
    // here, and the answer is 12.
    EXPECT_EQ(g_CDAudio.ReadTrackTable(), 12);
    // Where a track has several files, ogg wins over flac and mp3 over wav; the case of the name
    // and a missing leading zero do not matter.
    EXPECT_EQ(g_CDAudio.trackFiles[5], ".\\Music\\Track05.ogg");
    EXPECT_EQ(g_CDAudio.trackFiles[7], ".\\Music\\TRACK07.Mp3");
    // An unknown extension, as in Track09.txt, leaves its entry empty, and so does track number 0.
    EXPECT_TRUE(g_CDAudio.trackFiles[9].empty());
    EXPECT_TRUE(g_CDAudio.trackFiles[0].empty());
}

TEST_F(MusicTest, TrackCountStopsAtOneHundred) {
    dir.Write("Music/Track100.ogg", "x");
    dir.Write("Music/Track120.ogg", "x");
    EXPECT_EQ(g_CDAudio.ReadTrackTable(), 100);
    std::filesystem::remove_all(dir.path() + "/Music");
    EXPECT_EQ(g_CDAudio.ReadTrackTable(), 0);
}

TEST_F(MusicTest, WorldMapAskedTwiceStartsItsTrackOnceAndReplaysItWhenItEnds) {
    g_Music.PlayMusic(7);
    // Situation 7 is already current, so the second call starts nothing.
    g_Music.PlayMusic(7);
    EXPECT_EQ(MusicPlays(), std::vector<std::string>{".\\Music\\Track05.ogg"});
    EXPECT_EQ(g_CDAudio.IsPlaying(), 1);
    plat::headless::EndMusic();
    EXPECT_EQ(g_CDAudio.IsPlaying(), 0);
    g_Music.Replay();
    EXPECT_EQ(MusicPlays().size(), 2u);
    EXPECT_EQ(MusicPlays().back(), ".\\Music\\Track05.ogg");
    EXPECT_EQ(g_Music.current, 7);
}

TEST_F(MusicTest, SituationsWithoutATrackLeaveTheCurrentOne) {
    g_Music.PlayMusic(4);
    for (int s : {5, 0, 12, 13, 14, -1}) g_Music.PlayMusic(s);
    EXPECT_EQ(g_Music.current, 4);
    EXPECT_EQ(MusicPlays(), std::vector<std::string>{".\\Music\\Track06.ogg"});
}

TEST_F(MusicTest, TownsDrawTrackEightOnOddAndTwelveOnEven) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        GameSrand(seed);
        // Looks at the number the seed gives next, then seeds again so that PlayMusic draws that
        // same number.
        const int next = GameRand();
        GameSrand(seed);
        // Without this the town would still be current after the first round, and PlayMusic(1)
        // would start nothing.
        g_Music.current = 0;
        plat::headless::ClearLog();
        g_Music.PlayMusic(1);
        ASSERT_EQ(MusicPlays().size(), 1u);
        EXPECT_EQ(MusicPlays()[0], next % 2 ? ".\\Music\\Track08.ogg" : ".\\Music\\Track12.ogg") << seed;
    }
}

TEST_F(MusicTest, ATrackThatFailsIsNotTriedAgainUntilTheTableIsRead) {
    // Removed after the table was read, so the table still names the file and the failure comes
    // only when it is played.
    std::filesystem::remove(dir.path() + "/Music/Track05.ogg");
    g_Music.PlayMusic(7);
    EXPECT_EQ(g_Music.current, 7);
    EXPECT_TRUE(g_CDAudio.unplayable[5]);
    Track(5);
    // The file is back, but the mark in unplayable still blocks it until Reload.
    g_Music.Replay();
    EXPECT_TRUE(MusicPlays().empty());
    Reload();
    g_Music.Replay();
    EXPECT_EQ(MusicPlays(), std::vector<std::string>{".\\Music\\Track05.ogg"});
}

TEST_F(MusicTest, AClosedPlayerPlaysNothing) {
    g_Music.PlayMusic(7);
    g_CDAudio.Close();
    EXPECT_EQ(g_CDAudio.IsPlaying(), 0);
    g_Music.Replay();
    EXPECT_EQ(MusicPlays().size(), 1u);
}

TEST_F(MusicTest, CDVolumeSentPerChannel) {
    EXPECT_EQ(g_Music.SendCDVolume(), 65535);
    EXPECT_EQ(plat::headless::Log().back(), "music.volume 128");
    g_Music.cdVolume = 5000;
    // Half of 65535, rounded down; 5000 is half of the full setting.
    EXPECT_EQ(g_Music.SendCDVolume(), 32767);
    g_Music.cdVolume = 0;
    EXPECT_EQ(g_Music.SendCDVolume(), 0);
    EXPECT_EQ(plat::headless::Log().back(), "music.volume 0");
}

TEST_F(MusicTest, EffectVolumeReachesEveryGeneralSound) {
    BSoundDevice device;
    ASSERT_EQ(device.Create("Quorvantide"), 1);
    const auto wave = WriteWave({1, 8, 11025}, std::vector<uint8_t>(100));
    for (int n : {0, 28}) ASSERT_EQ(g_Sounds[n].CreateFromMemory(&device, wave.data(), wave.size()), 1);
    g_Music.effectVolume = -1250;
    g_Music.ApplyEffectVolume();
    for (int n : {0, 28}) EXPECT_EQ(plat::headless::GetSound(g_Sounds[n].buffer).volume, -1250);
    // g_Sounds outlives the local device, so the sounds are released while it still exists.
    for (BWaveSound& s : g_Sounds) s.Release();
}
