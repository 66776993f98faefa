/*
 * Checks that sound can be started, closed and started again on the headless device, and that the
 * frame step keeps the music going. The fixture writes numbered wave files whose lengths tell them
 * apart, and one music track; each test calls InitSound itself. The window is a plain member on
 * which Create is not called, so a test sets its fields directly. The music and the sounds are
 * globals, which is why TearDown closes and resets them.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "engine/BCDAudio.h"
#include "engine/BMusic.h"
#include "engine/BSoundDevice.h"
#include "engine/BWaveSound.h"
#include "engine/WaveWriter.h"
#include "platform/Headless.h"

namespace {

using plat::headless::GetSound;

// rfind from position 0 can match only at the start, which makes it a prefix test; the bool adds 0
// or 1.
int MusicPlays() {
    int n = 0;
    for (const std::string& l : plat::headless::Log()) n += l.rfind("music.play ", 0) == 0;
    return n;
}

class SoundStartTest : public testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        // Sound n plays for (n + 1) x 100 ms, so each entry shows which file it came from.
        for (int n = 0; n < kGeneralSoundCount; ++n)
            if (n != 13)
                dir.Write("Wav/" + std::to_string(n) + ".wav",
                          WriteWave({1, 16, 22050}, std::vector<uint8_t>(static_cast<size_t>(2205 * (n + 1) * 2))));
        dir.Write("Music/Track05.ogg", "music");
    }
    void TearDown() override {
        wnd.CloseSound();
        g_Music = BMusic{};
    }
    TempDir dir;
    ScopedDataRoot root{dir.path()};
    ZKMainWnd wnd;
};

}  // namespace

TEST_F(SoundStartTest, InitSoundMakesTheGeneralSoundsInTheOrderOfTheirNumbers) {
    EXPECT_EQ(wnd.InitSound(), 1);
    ASSERT_NE(g_SoundDevice, nullptr);
    EXPECT_TRUE(g_SoundDevice->IsOpen());
    for (int n = 0; n < kGeneralSoundCount; ++n) {
        // Number 13 has no file. The sounds after it must keep their own numbers and not move up
        // into the gap.
        if (n == 13) {
            EXPECT_EQ(g_Sounds[n].buffer, 0) << "a missing file leaves its sound empty";
            continue;
        }
        // Sound n holds 2205 x (n + 1) samples of two bytes at 22050 a second: n = 2 gives 6615
        // samples, 300 ms.
        EXPECT_EQ(GetSound(g_Sounds[n].buffer).durationMs, static_cast<uint32_t>((n + 1) * 100)) << n;
    }
    // Track05 is the only track there, so the count follows the highest number, not the number of
    // files.
    EXPECT_EQ(g_CDAudio.trackCount, 5);
    EXPECT_EQ(g_CDAudio.open, 1);
}

TEST_F(SoundStartTest, CloseSoundReleasesTheDeviceWithItsSounds) {
    wnd.InitSound();
    // Music is started first, so that the IsPlaying check below shows that closing stopped it.
    g_Music.PlayMusic(7);
    wnd.CloseSound();
    EXPECT_EQ(g_SoundDevice, nullptr);
    EXPECT_FALSE(plat::AudioIsOpen());
    EXPECT_EQ(g_CDAudio.IsPlaying(), 0);
    for (const BWaveSound& s : g_Sounds) EXPECT_EQ(s.buffer, 0);
    // Sound comes back whole, as after the opening movie.
    wnd.InitSound();
    EXPECT_EQ(g_Sounds[0].Play(), 1);
}

TEST_F(SoundStartTest, FrameStepReplaysTheMusicOnceItHasEnded) {
    wnd.InitSound();
    wnd.active = 1;
    wnd.mode = 99;  // runs no handler
    g_Music.PlayMusic(7);
    plat::headless::AdvanceMs(100);
    ASSERT_EQ(wnd.Step(), 1);
    // Still one play: a step while the track runs must not start it again.
    EXPECT_EQ(MusicPlays(), 1);
    plat::headless::EndMusic();
    plat::headless::AdvanceMs(100);
    ASSERT_EQ(wnd.Step(), 1);
    EXPECT_EQ(MusicPlays(), 2);
    EXPECT_EQ(g_CDAudio.IsPlaying(), 1);
}
