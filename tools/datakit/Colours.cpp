/*
 * Builds the 256-entry sample palette once, on first use, and answers nearest-colour queries
 * against it. The constructor fills the basic colours, then blends each ramp between its two end
 * colours. Queries share a lookup table that fills as colours are asked for, so a palette entry
 * changed after a query would leave stale answers.
 */
#include "tools/datakit/Colours.h"

#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

struct RampColours {
    Ramp ramp;
    Rgb light, dark;
};

constexpr Rgb kBasic[16] = {
    {0, 0, 0},       {128, 0, 0},     {0, 112, 0},     {128, 112, 0},   {0, 0, 128},     {104, 0, 128},
    {0, 112, 112},   {192, 192, 192}, {128, 128, 128}, {240, 32, 32},   {32, 224, 32},   {252, 240, 40},
    {40, 72, 248},   {240, 40, 240},  {40, 232, 240},  {252, 252, 252},
};

// Together with the sixteen basic colours and Clear, these ramps cover every index; a ramp missing
// here would leave its indices without their colours.
const RampColours kRamps[] = {
    {col::Skin, {252, 224, 196}, {120, 64, 36}},   {col::Brown, {216, 176, 120}, {56, 32, 12}},
    {col::Gold, {252, 244, 160}, {120, 84, 8}},    {col::Orange, {252, 184, 64}, {136, 44, 0}},
    {col::Grey, {236, 236, 236}, {24, 24, 24}},    {col::Grass, {176, 216, 112}, {48, 96, 24}},
    {col::Sand, {244, 228, 172}, {168, 136, 72}},  {col::Lime, {216, 252, 112}, {40, 160, 16}},
    {col::Forest, {96, 156, 64}, {8, 40, 12}},     {col::Teal, {132, 196, 184}, {8, 44, 48}},
    {col::Crimson, {252, 152, 136}, {72, 0, 8}},   {col::Violet, {216, 168, 240}, {48, 16, 80}},
    {col::Rust, {228, 164, 128}, {92, 24, 16}},    {col::Water, {152, 208, 244}, {12, 36, 96}},
    {col::Rose, {252, 200, 224}, {140, 36, 88}},   {col::Steel, {216, 228, 240}, {52, 64, 92}},
    {col::Rock, {208, 196, 176}, {64, 56, 48}},    {col::Snow, {252, 252, 252}, {144, 172, 208}},
    {col::Fire, {252, 252, 180}, {200, 24, 0}},    {col::Magic, {224, 176, 252}, {72, 16, 160}},
    {col::Ash, {244, 244, 244}, {16, 16, 16}},     {col::Cloth[0], {120, 160, 252}, {16, 32, 120}},
    {col::Cloth[1], {252, 112, 104}, {120, 8, 16}}, {col::Cloth[2], {136, 224, 120}, {16, 88, 24}},
    {col::Cloth[3], {252, 232, 104}, {144, 104, 0}},
};

// Clamps to 0..255 and drops the two lowest bits: 300 gives 252 and 67 gives 64.
uint8_t Six(int c) {
    c = c < 0 ? 0 : c > 255 ? 255 : c;
    return static_cast<uint8_t>((c >> 2) << 2);
}

struct Palette {
    PaletteEntry entries[256];
    std::vector<uint8_t> nearest;  // 64^3 cells, 0 = not yet computed, else index + 1

    Palette() : nearest(64 * 64 * 64, 0) {
        for (int i = 0; i < 16; ++i) Set(i, kBasic[i]);
        for (const RampColours& rc : kRamps) {
            const int n = rc.ramp.count;
            for (int k = 0; k < n; ++k) {
                const int den = n > 1 ? n - 1 : 1;
                // Multiplying before dividing keeps the integer blend exact at both ends. Skin has
                // 12 entries, so its red at k = 5 is 252 - 132 * 5 / 11 = 192.
                Set(rc.ramp.first + k, {rc.light.r + (rc.dark.r - rc.light.r) * k / den,
                                        rc.light.g + (rc.dark.g - rc.light.g) * k / den,
                                        rc.light.b + (rc.dark.b - rc.light.b) * k / den});
            }
        }
        Set(col::Clear, {0, 0, 0});
    }

    void Set(int i, Rgb c) { entries[i] = PaletteEntry{Six(c.r), Six(c.g), Six(c.b), 0}; }
};

Palette& P() {
    static Palette p;
    return p;
}

}  // namespace

const PaletteEntry* SamplePalette() { return P().entries; }

uint8_t NearestIndex(int red, int green, int blue) {
    const int r = Six(red) >> 2, g = Six(green) >> 2, b = Six(blue) >> 2;
    // Each channel is 0..63 here, so (255, 130, 7) becomes (63, 32, 1) and cell 260097 of 262144.
    uint8_t& cell = P().nearest[static_cast<size_t>((r * 64 + g) * 64 + b)];
    if (!cell) {
        int best = 0;
        long best2 = -1;
        // Stopping at 254 leaves out Clear and keeps index + 1 within a byte, where 256 would wrap
        // to the "not computed" mark.
        for (int i = 0; i < 255; ++i) {
            const PaletteEntry& e = P().entries[i];
            const long dr = e.red - r * 4, dg = e.green - g * 4, db = e.blue - b * 4;
            const long d2 = dr * dr + dg * dg + db * db;
            // Strictly less, so the lowest index wins a tie: pure white matches 15 and 199 equally
            // and gives 15.
            if (best2 < 0 || d2 < best2) {
                best = i;
                best2 = d2;
            }
        }
        cell = static_cast<uint8_t>(best + 1);
    }
    return static_cast<uint8_t>(cell - 1);
}
