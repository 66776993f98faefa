/*
 * Loads or computes tables that map each palette index to another, so a picture is recoloured with
 * one lookup a pixel. A blend mixes colours and searches the palette for the nearest entry, while
 * a grey ramp only turns brightness into a position in an index range. Both read the palette's
 * working colours and have to be made again when those change.
 */
#include "engine/BColorLut.h"

#include <cstring>
#include <vector>

#include "engine/BPalette.h"
#include "platform/Platform.h"

int BColorLut::Load(const std::string& path) {
    std::vector<uint8_t> file;
    if (!plat::ReadFile(path, file)) return 0;
    return LoadFromMemory(file.data(), file.size());
}

int BColorLut::LoadFromMemory(const uint8_t* data, size_t size) {
    // Any other size is refused, and the table keeps its old contents.
    if (size != sizeof table) return 0;
    std::memcpy(table, data, sizeof table);
    return 1;
}

void BColorLut::MakeIdentity() {
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
}

// n is the percentage kept of the palette colour: with n 25, red 200 mixed with red 0 gives 50.
void BColorLut::MakeBlend(const BPalette& palette, BRgb rgb, int n) {
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = palette.working[i];
        const BRgb mix{(n * e.red + (100 - n) * rgb.red) / 100, (n * e.green + (100 - n) * rgb.green) / 100,
                       (n * e.blue + (100 - n) * rgb.blue) / 100};
        table[i] = static_cast<uint8_t>(NearestColor(palette, mix));
    }
}

// Dividing by 256 stops one short of the far end: for 16..31, white gives step 255 * 15 / 256 =
// 14, so 30, or 17 counted down from hi.
void BColorLut::MakeGreyRamp(const BPalette& palette, int lo, int hi, int dir) {
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = palette.working[i];
        const int lum = (30 * e.red + 59 * e.green + 11 * e.blue) / 100;
        const auto step = static_cast<uint8_t>((lum * (hi - lo)) / 256);
        table[i] = static_cast<uint8_t>(dir == 1 ? lo + step : hi - step);
    }
}

int BColorLut::NearestColor(const BPalette& palette, BRgb rgb) {
    int best = 0;
    long long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = palette.working[i];
        const long long dr = e.red - rgb.red, dg = e.green - rgb.green, db = e.blue - rgb.blue;
        const long long distance = dr * dr + dg * dg + db * db;
        // Only a strictly smaller distance replaces the best, so the lowest index wins a tie.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            // Below 2 at most one channel is off, by 1, and the search settles for that even if an
            // exact match comes later.
            if (distance < 2) break;
        }
    }
    return best;
}
