// A sound effect: one wave file in one sound buffer, played by number from g_Sounds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Platform.h"

class BSoundDevice;

constexpr int DSBPLAY_LOOPING = 1;  // play flag
constexpr int kGeneralSoundCount = 29;

class BWaveSound {
public:
    BWaveSound() = default;
    ~BWaveSound();
    BWaveSound(const BWaveSound&) = delete;
    BWaveSound& operator=(const BWaveSound&) = delete;

    // Frees the old buffer, then loads the wave file into a new one on the device; 0 when the
    // file is missing or unplayable or the device is not open, which leaves the sound silent.
    // A sound has one buffer, which is all the game ever asks for.
    int Create(BSoundDevice* device, const std::string& fileName, int count = 1);
    // The same from the bytes of a wave file.
    int CreateFromMemory(BSoundDevice* device, const uint8_t* data, size_t size);
    // 1 when the sound started. A request while it still plays is ignored (0): it is neither
    // restarted nor doubled. pan: -10000 left .. 10000 right; flags: DSBPLAY_LOOPING.
    int Play(int pan = 0, int flags = 0);
    // Hundredths of a decibel: 0 full .. -10000 silent; values outside are ignored.
    void SetVolume(int volume);
    // Frees the buffer and forgets the device.
    void Release();

    BSoundDevice* device = nullptr;
    plat::SoundId buffer = 0;
};

// The general sounds: 0 button hover, 1 button click, 5 new game, 24 pop-up dialog opens,
// 25 pop-up question opens; the screens that own the others play them.
extern std::array<BWaveSound, kGeneralSoundCount> g_Sounds;
