// A colour table: entry i is the palette index that replaces index i.
// .tbl file: exactly 256 bytes, byte i is entry i.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class BPalette;

struct BRgb {
    int red = 0, green = 0, blue = 0;
};

class BColorLut {
public:
    // 1 when read; a missing file or one that is not 256 bytes keeps the table.
    int Load(const std::string& path);
    int LoadFromMemory(const uint8_t* data, size_t size);

    void MakeIdentity();
    // Each entry: the nearest colour to its palette colour mixed with rgb, n percent kept.
    void MakeBlend(const BPalette& palette, BRgb rgb, int n);
    void MakeBlendWhite(const BPalette& palette, int n) { MakeBlend(palette, BRgb{255, 255, 255}, n); }
    void MakeBlendBlack(const BPalette& palette, int n) { MakeBlend(palette, BRgb{0, 0, 0}, n); }
    // Brightness onto the indices lo..hi: dir 1 bright toward hi, otherwise bright toward lo.
    void MakeGreyRamp(const BPalette& palette, int lo, int hi, int dir);

    // The first working palette entry closest to rgb; stops at the first distance below 2.
    static int NearestColor(const BPalette& palette, BRgb rgb);

    uint8_t table[256] = {};
};

// The game's 55 colour tables, built at start-up (BuildColorTables).
extern BColorLut g_colorTables[55];
