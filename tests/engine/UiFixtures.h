// Fixtures shared by the button, pop-up dialog and screen effect tests: general sounds on the
// headless device, colour tables kept aside, and solid sprite frames.
#pragma once

#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/ArtWriters.h"
#include "engine/BColorLut.h"
#include "engine/BSoundDevice.h"
#include "engine/BWaveSound.h"
#include "engine/WaveWriter.h"

// A silent mono 16-bit 22050 Hz wave of ms milliseconds.
inline std::vector<uint8_t> WaveOfMs(int ms) {
    return WriteWave({1, 16, 22050}, std::vector<uint8_t>(static_cast<size_t>(22050 * ms / 1000 * 2)));
}

// The listed general sounds, each ms long, for the life of the object.
class GeneralSounds {
public:
    GeneralSounds(std::initializer_list<int> numbers, int ms) {
        device.Create("test");
        const std::vector<uint8_t> wave = WaveOfMs(ms);
        for (int n : numbers) g_Sounds[static_cast<size_t>(n)].CreateFromMemory(&device, wave.data(), wave.size());
    }
    ~GeneralSounds() {
        for (BWaveSound& s : g_Sounds) s.Release();
        device.Release();
    }
    plat::SoundId Id(int n) const { return g_Sounds[static_cast<size_t>(n)].buffer; }

private:
    BSoundDevice device;
};

// g_colorTables as they were, put back at the end.
class SavedColorTables {
public:
    SavedColorTables() { std::memcpy(saved, g_colorTables, sizeof saved); }
    ~SavedColorTables() { std::memcpy(g_colorTables, saved, sizeof saved); }

private:
    BColorLut saved[55];
};

// Table k: every entry becomes value.
inline void FillTable(int k, uint8_t value) { std::memset(g_colorTables[k].table, value, 256); }

inline void IdentityTable(int k) { g_colorTables[k].MakeIdentity(); }

// Frames count solid frames, all w x h of colour 1 unless set afterwards.
inline std::vector<BPixmap> SolidFrames(int count, int w, int h) { return std::vector<BPixmap>(static_cast<size_t>(count), BPixmap(w, h, 1)); }
