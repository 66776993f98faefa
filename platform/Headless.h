// Controls of the headless backend: the clock, scripted input and what the program showed
// and played. Tests and the VARNHEST_INPUT script drive the program through these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace plat::headless {

// One line of a script: at game time ms, do something.
struct ScriptLine {
    uint32_t ms = 0;
    std::string verb;  // key keyup move ldown lup rdown rup answer shot quit
    int a = 0, b = 0;
    std::string name;  // shot
};

// Parses "MS VERB ARGS" lines; returns false and names the line in error when one is bad.
bool ParseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error);
void SetScript(std::vector<ScriptLine> lines);
bool LoadScriptFile(const std::string& hostPath, std::string& error);

// Everything back to the state after Init: clock 0, no input, nothing recorded.
void Reset();

void SetTimeMs(uint32_t ms);
void AdvanceMs(uint32_t ms);
void SetWallSeconds(int64_t seconds);
// Runs of the message loop stop when the clock passes this (VARNHEST_RUN_MS); 0: no limit.
void SetRunLimitMs(uint64_t ms);
uint64_t ElapsedMs();  // game milliseconds since Reset, not wrapping

// Direct input, as if the player did it now.
void PushEvent(const Event& e);
void Key(int vk);      // press and queue a key-down
void KeyUp(int vk);
void SetKeyHeld(int vk, bool held);
void SetCursor(int x, int y);
void SetClientSize(int width, int height);
void QueueAnswer(int answer);  // the next message box or scripted question returns it
bool TakeAnswer(int& answer);

// Presented frames.
int PresentCount();
const std::vector<uint8_t>& LastFrame();  // 640x480 pixels, empty before the first present
const std::vector<uint8_t>& LastPalette();  // 256 x 4 bytes at the last present
// While a movie shows, the last present is its true-colour picture (0xFFRRGGBB), which
// SaveLastFrame and LastFrameHash then take in place of the 8-bit frame.
bool LastFrameIsTrueColour();
const std::vector<uint32_t>& LastTrueColourFrame();
uint64_t LastFrameHash();
void SetShotDir(const std::string& hostDir);  // VARNHEST_SHOTS
bool SaveLastFrame(const std::string& hostPath);  // PNG

// A log of what the program asked of the outside world, one line per request:
// "msgbox TYPE TEXT", "sound.play ID", "music.play PATH", "movie PATH",
// "movie.end PICTURES SOUND_MS", ...
const std::vector<std::string>& Log();
void ClearLog();

// Sounds and music.
struct SoundState {
    bool exists = false;
    bool playing = false;
    bool loop = false;
    int volume = 0;
    int pan = 0;
    int plays = 0;  // accepted play requests
    uint32_t durationMs = 0;
    uint64_t startedAt = 0;
};
SoundState GetSound(SoundId id);  // exists is false once the sound is freed
void SetAudioOpenResult(AudioOpenResult result);  // what AudioOpen answers; Opened after Reset
std::string MusicPath();  // the playing file, empty when none
void SetMusicDurationMs(uint32_t ms);  // how long every headless track plays; 0: for ever
void EndMusic();

}  // namespace plat::headless
