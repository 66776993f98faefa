// State shared by the parts of the platform layer; not for the game's code.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace plat::detail {

struct State {
    Backend backend = Backend::Headless;
    bool initialised = false;
    bool quit = false;
    std::deque<Event> events;
    std::array<bool, 256> held{};
    std::array<bool, 256> latch{};
    int cursorX = 320, cursorY = 240;
    int clientW = kScreenW, clientH = kScreenH;
    struct Modal {
        bool ended = false;
        int result = 0;
    };
    std::vector<Modal> modals;
    std::array<uint8_t, 256 * 4> palette{};
    std::deque<int> answers;
    std::vector<std::string> log;
    bool tracing = false;  // VARNHEST_TRACE=1 in a headless run
};

State& S();

// Input arriving from a backend: updates the held and latch tables, then queues the event.
void Deliver(const Event& e);
void Log(std::string line);

// Backend hooks.
bool SdlInit();
void SdlShutdown();
void SdlPump();                 // moves SDL's events into the queue
void SdlWait(uint32_t ms);      // waits for an event or ms
uint32_t SdlTimeMs();
bool SdlDisplayOpen(const std::string& caption, bool fullscreen);
void SdlDisplayClose();
bool SdlDisplayIsOpen();
void SdlDisplayPresent(const uint8_t* pixels, int pitch);
void SdlDisplayPresentRgb(const uint32_t* pixels);
bool SdlDisplayIsFullscreen();
void SdlToggleFullscreen();
void SdlSetCaption(const std::string& caption);
void SdlCursorPos(int& x, int& y);
int SdlMessageBox(const std::string& text, const std::string& caption, int type);

void HeadlessInit();
void HeadlessPump();            // runs the script lines that are due
void HeadlessWait(uint32_t ms); // moves the clock to the next due time or script line
uint32_t HeadlessTimeMs();
int64_t HeadlessWallSeconds();
void HeadlessPresent(const uint8_t* pixels, int pitch);
void HeadlessPresentRgb(const uint32_t* pixels);
bool HeadlessRunLimitReached();

AudioOpenResult HeadlessAudioOpen();
void HeadlessAudioClose();
bool HeadlessAudioIsOpen();
SoundId HeadlessSoundCreate(const PcmFormat& format, size_t size);
void HeadlessSoundFree(SoundId id);
bool HeadlessSoundIsPlaying(SoundId id);
bool HeadlessSoundPlay(SoundId id, bool loop);
void HeadlessSoundStop(SoundId id);
void HeadlessSoundSetVolume(SoundId id, int volume);
void HeadlessSoundSetPan(SoundId id, int pan);
void HeadlessMusicPlay(const std::string& path);
void HeadlessMusicStop();
bool HeadlessMusicIsPlaying();

// Shows a true-colour 640x480 picture (0xFFRRGGBB) in place of the game's (the movie's).
void DisplayPresentRgb(const uint32_t* pixels);

// A stream of 16-bit samples in the sound device's format, played in place of the music while
// a movie plays. Start opens the device when it is closed (Stop closes it again) and starts
// paused; false when there is no device.
bool AudioStreamStart(int& rate, int& channels);
void AudioStreamPush(const int16_t* samples, size_t frames);
void AudioStreamPause(bool paused);
void AudioStreamStop();

bool TextInit();
void TextShutdown();
void AudioShutdown();

}  // namespace plat::detail
