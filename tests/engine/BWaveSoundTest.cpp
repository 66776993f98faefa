#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "engine/BSoundDevice.h"
#include "engine/BWaveSound.h"
#include "engine/WaveWriter.h"
#include "platform/Headless.h"

namespace {

// A mono 16-bit 22050 Hz wave file of ms milliseconds (a multiple of 100).
std::vector<uint8_t> WaveOfMs(int ms) { return WriteWave({1, 16, 22050}, std::vector<uint8_t>(22050 * ms / 1000 * 2)); }

using plat::headless::GetSound;

bool LogHas(const std::string& prefix) {
    const auto& log = plat::headless::Log();
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

class WaveSoundTest : public testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        ASSERT_EQ(device.Create("Quorvantide"), 1);
        dir.Write("Wav/0.wav", WaveOfMs(500));
    }
    TempDir dir;
    ScopedDataRoot root{dir.path()};
    BSoundDevice device;
};

}  // namespace

TEST_F(WaveSoundTest, HoverRequestedEveryFrameIsHeardOnceToItsEnd) {
    BWaveSound hover;
    ASSERT_EQ(hover.Create(&device, ".\\Wav\\0.wav", 1), 1);
    ASSERT_EQ(GetSound(hover.buffer).durationMs, 500u);
    int started = 0;
    for (int frame = 0; frame * 41 < 500; ++frame) {
        started += hover.Play(0, 0);
        EXPECT_TRUE(GetSound(hover.buffer).playing) << "frame " << frame;
        plat::headless::AdvanceMs(41);
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(GetSound(hover.buffer).plays, 1);
    // Past its end the next request plays it again, from the start.
    EXPECT_EQ(hover.Play(0, 0), 1);
    EXPECT_EQ(GetSound(hover.buffer).plays, 2);
    EXPECT_EQ(GetSound(hover.buffer).startedAt, plat::headless::ElapsedMs());
}

TEST_F(WaveSoundTest, MissingFileGivesAnEmptySoundAndNoReport) {
    BWaveSound s;
    EXPECT_EQ(s.Create(&device, ".\\Wav\\99.wav", 1), 0);
    EXPECT_EQ(s.buffer, 0);
    EXPECT_EQ(s.Play(0, 0), 0);
    EXPECT_FALSE(LogHas("msgbox"));
    EXPECT_FALSE(plat::QuitRequested());
}

TEST_F(WaveSoundTest, RecreatingFreesTheOldBufferFirst) {
    BWaveSound s;
    ASSERT_EQ(s.Create(&device, ".\\Wav\\0.wav"), 1);
    const plat::SoundId old = s.buffer;
    ASSERT_EQ(s.Create(&device, ".\\Wav\\0.wav"), 1);
    EXPECT_FALSE(GetSound(old).exists);
    EXPECT_NE(s.buffer, old);
    // A failed load after a good one leaves the sound empty, not playing the old data.
    const plat::SoundId second = s.buffer;
    EXPECT_EQ(s.Create(&device, ".\\Wav\\missing.wav"), 0);
    EXPECT_FALSE(GetSound(second).exists);
}

TEST_F(WaveSoundTest, NothingPlaysWithoutAnOpenDevice) {
    BSoundDevice closed;
    BWaveSound s;
    EXPECT_EQ(s.Create(&closed, ".\\Wav\\0.wav"), 0);
    EXPECT_EQ(s.Create(nullptr, ".\\Wav\\0.wav"), 0);
    // A sound outlives its device's buffers: once the device is released it stays silent.
    ASSERT_EQ(s.Create(&device, ".\\Wav\\0.wav"), 1);
    device.Release();
    EXPECT_EQ(s.Play(0, 0), 0);
}

TEST_F(WaveSoundTest, VolumeAndPanInTheirUnits) {
    BWaveSound s;
    ASSERT_EQ(s.Create(&device, ".\\Wav\\0.wav"), 1);
    s.SetVolume(-2500);
    EXPECT_EQ(GetSound(s.buffer).volume, -2500);
    s.SetVolume(100);     // louder than full: refused
    s.SetVolume(-10001);  // below silent: refused
    EXPECT_EQ(GetSound(s.buffer).volume, -2500);
    EXPECT_EQ(s.Play(10001, 0), 0);
    EXPECT_EQ(s.Play(-3000, DSBPLAY_LOOPING), 1);
    EXPECT_EQ(GetSound(s.buffer).pan, -3000);
    EXPECT_TRUE(GetSound(s.buffer).loop);
}
