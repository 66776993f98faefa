// Bitmap fonts: each character a frame of a sprite set, in groups given by flag bits, in this
// order: 0x80000000 A-Z, 0x40000000 a-z, 0x20000000 0-9, 0x10000000 "/" "-",
// 0x08000000 "," "." "=". Korean text is drawn with the screen's text operations instead.
#pragma once

#include <cstdint>
#include <string_view>

class BSprite;

class BSprFont {
public:
    static constexpr uint32_t kUpper = 0x80000000u, kLower = 0x40000000u, kDigits = 0x20000000u,
                              kSlash = 0x10000000u, kComma = 0x08000000u;

    // The set must be loaded first: the space is half the width of frame 0.
    int Init(BSprite* set, uint32_t groups);
    // Draws the text (up to a zero byte) from (x, y) in a draw kind (see BSpriteSet::DrawKind);
    // characters without a frame are skipped.
    void DrawText(int x, int y, std::string_view text, int kind) const;
    // The advance DrawText makes: each character's width + 1, a space spaceWidth.
    int GetTextWidth(std::string_view text) const;
    // The frame of a character, -1 when the font has none.
    int FrameOf(unsigned char c) const;

    BSprite* sprite = nullptr;  // not owned
    uint32_t flags = 0;
    int spaceWidth = 0;
    int upperStart = -1, lowerStart = -1, digitStart = -1, slashStart = -1, commaStart = -1;
};

extern BSprFont g_fontS, g_fontM, g_fontL, g_fontMenu, g_fontShop;
