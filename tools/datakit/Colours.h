// The sample palette: fixed colours and ramps at the indices the game's colour tables and
// drawing code name. Every ramp runs from its lightest entry (first) to its darkest.
#pragma once

#include <cstdint>

#include "engine/BPalette.h"

struct Ramp {
    uint8_t first;
    uint8_t count;
    // Level 0 is the lightest; levels outside the ramp stick to its ends.
    uint8_t operator()(int level) const {
        if (level < 0) level = 0;
        if (level >= count) level = count - 1;
        return static_cast<uint8_t>(first + level);
    }
    uint8_t Mid() const { return static_cast<uint8_t>(first + count / 2); }
    uint8_t Dark() const { return static_cast<uint8_t>(first + count - 1); }
};

namespace col {

constexpr uint8_t Black = 0;
// Never sent to the display and a copy of black, so no nearest-colour search picks it: the
// kit uses it as the transparent key of sprite frames.
constexpr uint8_t Clear = 255;

constexpr uint8_t DarkRed = 1, DarkGreen = 2, Olive = 3, Navy = 4, Purple = 5, DarkCyan = 6, LightGrey = 7,
                  MidGrey = 8, Red = 9, Green = 10, Yellow = 11, Blue = 12, Magenta = 13, Cyan = 14, White = 15;

constexpr Ramp Skin{16, 12};
constexpr Ramp Brown{28, 12};
constexpr Ramp Gold{40, 12};
constexpr Ramp Orange{52, 12};  // 52: the options page's volume bars
constexpr Ramp Grey{64, 12};    // the world map greyed out behind a town
constexpr Ramp Grass{76, 12};
constexpr Ramp Sand{88, 8};
constexpr Ramp Lime{96, 8};     // 98: selection outlines; 101: battle move bars
constexpr Ramp Forest{104, 10};
constexpr Ramp Teal{114, 10};   // dialog boxes and poisoned soldiers; 123: header bands
constexpr Ramp Crimson{124, 12};
constexpr Ramp Violet{136, 9};
constexpr Ramp Rust{145, 10};   // 154: formation squares
constexpr Ramp Water{155, 14};
constexpr Ramp Rose{169, 9};
constexpr Ramp Steel{178, 9};
constexpr Ramp Rock{187, 12};
constexpr Ramp Snow{199, 12};
constexpr Ramp Fire{211, 8};
constexpr Ramp Magic{219, 8};
constexpr Ramp Ash{227, 12};    // greyed faces and buttons
constexpr Ramp Cloth[4] = {{239, 4}, {243, 4}, {247, 4}, {251, 4}};  // blue, red, green, yellow

}  // namespace col

// The 256 colours of .\Data\sample.pal, as 8-bit channels that are multiples of 4.
const PaletteEntry* SamplePalette();
// The palette index nearest to an 8-bit colour (cached; never index 255).
uint8_t NearestIndex(int red, int green, int blue);
