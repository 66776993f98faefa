/*
 * Drives a sound device against the headless platform and reads the outcome from the log, the
 * audio state and the quit flag. A failed Create returns 0 in two ways: with no device at all the
 * program goes on silently, while a device that refuses to open gives one message box and a quit
 * request. The fixture resets the platform around each test, because the forced open result and
 * the log live outside the device object.
 */
#include <gtest/gtest.h>

#include "engine/BSoundDevice.h"
#include "platform/Headless.h"

namespace {

class SoundDeviceTest : public testing::Test {
protected:
    void SetUp() override { plat::headless::Reset(); }
    void TearDown() override { plat::headless::Reset(); }
};

int MessageBoxes() {
    int n = 0;
    // rfind from position 0 can only match at the very start, so this is a prefix test that adds 1
    // or 0.
    for (const std::string& l : plat::headless::Log()) n += l.rfind("msgbox", 0) == 0;
    return n;
}

}  // namespace

TEST_F(SoundDeviceTest, ErrorNames) {
    EXPECT_STREQ(SoundErrorName(static_cast<int>(0x88780078u)), "DSERR_NODRIVER");
    EXPECT_STREQ(SoundErrorName(static_cast<int>(0x80070057u)), "DSERR_INVALIDPARAM");
    EXPECT_STREQ(SoundErrorName(0), "Unknown Error");
    // One above the DSERR_NODRIVER code: a neighbouring value gets the fallback name, so codes
    // must match exactly.
    EXPECT_STREQ(SoundErrorName(static_cast<int>(0x88780079u)), "Unknown Error");
}

TEST_F(SoundDeviceTest, ReportShowsTheNameAndEndsTheProgram) {
    ReportSoundError(DSERR_NODRIVER, "Quorvantide");
    ASSERT_FALSE(plat::headless::Log().empty());
    EXPECT_EQ(plat::headless::Log().back(), "msgbox 0 DirectSound Error DSERR_NODRIVER");
    EXPECT_TRUE(plat::QuitRequested());
}

TEST_F(SoundDeviceTest, OpensAndReleases) {
    BSoundDevice d;
    EXPECT_EQ(d.Create("Quorvantide"), 1);
    EXPECT_TRUE(plat::AudioIsOpen());
    d.Release();
    EXPECT_FALSE(d.IsOpen());
    EXPECT_FALSE(plat::AudioIsOpen());
}

TEST_F(SoundDeviceTest, WithoutAnyDeviceTheGameGoesOnSilently) {
    plat::headless::SetAudioOpenResult(plat::AudioOpenResult::NoDevice);
    BSoundDevice d;
    EXPECT_EQ(d.Create("Quorvantide"), 0);
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(MessageBoxes(), 0);
    EXPECT_FALSE(plat::QuitRequested());
}

TEST_F(SoundDeviceTest, ADeviceThatRefusesToOpenIsReported) {
    plat::headless::SetAudioOpenResult(plat::AudioOpenResult::Failed);
    BSoundDevice d;
    EXPECT_EQ(d.Create("Quorvantide"), 0);
    EXPECT_EQ(MessageBoxes(), 1);
    EXPECT_EQ(plat::headless::Log().back(), "msgbox 0 DirectSound Error DSERR_ALLOCATED");
    EXPECT_TRUE(plat::QuitRequested());
}
