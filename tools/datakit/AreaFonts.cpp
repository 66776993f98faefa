// The bitmap fonts: every character a frame rendered from the Korean TrueType font, in the
// group order of the bitmap font (A-Z, a-z, 0-9, "/" "-", "," "." "=").
#include <algorithm>
#include <string>
#include <vector>

#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/Paint.h"

namespace {

// The position of a character in these strings is its frame number in the font file, so reordering
// them moves glyphs away from the ranges that CheckFontArea lists.
const std::string kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kLower = "abcdefghijklmnopqrstuvwxyz";
const std::string kDigits = "0123456789";
const std::string kCapitals = kUpper + kDigits + "/-";                       // flags 0xB0000000
// The small letters sit between capitals and digits, so "0" is frame 52 here but frame 26 in
// kCapitals; the lengths are 67 and 38.
const std::string kEveryGroup = kUpper + kLower + kDigits + "/-" + ",.=";  // flags 0xF8000000

struct FontFile {
    const char* path;
    const char* characters;
    int height;
    bool bold;
    uint8_t colour, ring;
};

// One frame per character, cut to its ink columns, the full cell high so the baselines agree.
std::vector<BPixmap> Render(const FontFile& f) {
    KitFont font(f.height, f.bold);
    std::vector<BPixmap> frames;
    for (const char* c = f.characters; *c; ++c) {
        const std::string s(1, *c);
        // Two spare pixels each way leave a one-pixel margin around text drawn at (1, 1), which
        // gives the ring room.
        const int w = font.Width(s) + 2, h = font.Height() + 2;
        BPixmap cell(std::max(w, 1), std::max(h, 1), col::Clear);
        font.DrawRinged(cell, 1, 1, s, f.colour, f.ring);
        // Starting from an empty span, left past the edge and right at -1, lets the first inked
        // pixel set both; right stays below left if nothing was drawn.
        int left = cell.width, right = -1;
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x)
                if (cell.at(x, y) != col::Clear) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        if (right < left) left = right = 0;  // no ink at all: keep one column
        // Ink in columns 3 to 9 gives a frame 7 wide, with column 3 moved to 0.
        BPixmap frame(right - left + 1, cell.height, col::Clear);
        for (int y = 0; y < cell.height; ++y)
            for (int x = left; x <= right; ++x) frame.at(x - left, y) = cell.at(x, y);
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::vector<FontFile> Fonts() {
    // These strings are static because the returned FontFile entries hold bare c_str() pointers
    // into them; ordinary locals would be destroyed on return and leave the pointers dangling.
    static const std::string capitals = kCapitals, every = kEveryGroup, digits = kDigits;
    return {
        {".\\Spr\\SFont.Qz7", capitals.c_str(), 11, false, col::White, col::Black},
        {".\\Spr\\MFont.Qz7", capitals.c_str(), 14, true, col::Gold(1), col::Black},
        {".\\Spr\\LFont.Qz7", capitals.c_str(), 20, true, col::White, col::Navy},
        {".\\Town\\MenuFont.Qz7", every.c_str(), 14, true, col::Gold(0), col::Black},
        {".\\Town\\ShopFont.Qz7", every.c_str(), 13, false, col::White, col::Brown(10)},
        {".\\Spr\\BPFont1.qz7", digits.c_str(), 13, true, col::Gold(1), col::Black},
        {".\\Spr\\BPFont2.qz7", digits.c_str(), 10, false, col::White, col::Black},
    };
}

}  // namespace

void WriteFontArea(Kit& kit) {
    for (const FontFile& f : Fonts()) kit.Sprites(f.path, Render(f));
}

// The ranges are inclusive and written out by hand, so a change to a character string needs the
// matching ranges and the counts 38, 67 or 10 changed here too.
void CheckFontArea(Checker& check) {
    const std::vector<FrameRange> capitals = {{0, 25, "A-Z"}, {26, 35, "0-9"}, {36, 37, "\"/\" and \"-\""}};
    const std::vector<FrameRange> every = {
        {0, 25, "A-Z"}, {26, 51, "a-z"}, {52, 61, "0-9"}, {62, 63, "\"/\" and \"-\""}, {64, 66, "\",\" \".\" \"=\""}};
    const std::vector<FrameRange> digits = {{0, 9, "0-9"}};
    const SpriteNeed needs[] = {
        {".\\Spr\\SFont.Qz7", 38, capitals},      {".\\Spr\\MFont.Qz7", 38, capitals},
        {".\\Spr\\LFont.Qz7", 38, capitals},      {".\\Town\\MenuFont.Qz7", 67, every},
        {".\\Town\\ShopFont.Qz7", 67, every},     {".\\Spr\\BPFont1.qz7", 10, digits},
        {".\\Spr\\BPFont2.qz7", 10, digits},
    };
    check.Sprites(needs);
}
