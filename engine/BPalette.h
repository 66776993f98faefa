// The 256 colours of the game: as loaded, and the working copy that fades and is shown.
#pragma once

#include <cstdint>
#include <string>

struct PaletteEntry {
    uint8_t red = 0, green = 0, blue = 0, flags = 0;
};

class BPalette {
public:
    // sample.pal: 256 triples of 6-bit channels; each is multiplied by 4.
    int Load(const std::string& path);
    void Darken(int n);         // 100 - n percent of the loaded colours
    void SetBrightness(int n);  // n percent of the loaded colours
    void Reset();
    void GetEntry(int index, PaletteEntry& out) const;

    PaletteEntry loaded[256];
    PaletteEntry working[256];
};

extern BPalette g_Palette;
