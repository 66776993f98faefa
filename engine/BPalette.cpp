/*
 * Loads the palette and derives the working colours from it. The loaded copy is never changed by
 * fading, so Reset can restore it exactly.
 */
#include "engine/BPalette.h"

#include <algorithm>
#include <vector>

#include "platform/Platform.h"

int BPalette::Load(const std::string& path) {
    std::vector<uint8_t> data;
    // Bytes after the first 768 are ignored; a shorter file changes nothing.
    if (!plat::ReadFile(path, data) || data.size() < 768) return 0;
    for (int i = 0; i < 256; ++i) {
        // Channels are 6-bit; the top bits of an out-of-range byte are dropped.
        loaded[i].red = static_cast<uint8_t>((data[i * 3] & 0x3F) << 2);
        loaded[i].green = static_cast<uint8_t>((data[i * 3 + 1] & 0x3F) << 2);
        loaded[i].blue = static_cast<uint8_t>((data[i * 3 + 2] & 0x3F) << 2);
        loaded[i].flags = 0;
    }
    Reset();
    return 1;
}

void BPalette::SetBrightness(int n) {
    const int p = std::clamp(n, 0, 100);
    for (int i = 0; i < 256; ++i) {
        // Scaled from loaded, not from working, so repeated calls do not add up: 50 percent of 252
        // is 126 each time.
        working[i].red = static_cast<uint8_t>(p * loaded[i].red / 100);
        working[i].green = static_cast<uint8_t>(p * loaded[i].green / 100);
        working[i].blue = static_cast<uint8_t>(p * loaded[i].blue / 100);
    }
}

void BPalette::Darken(int n) { SetBrightness(100 - std::clamp(n, 0, 100)); }

void BPalette::Reset() {
    for (int i = 0; i < 256; ++i) working[i] = loaded[i];
}

void BPalette::GetEntry(int index, PaletteEntry& out) const {
    // An index outside the table leaves out unchanged.
    if (index >= 0 && index < 256) out = working[index];
}
