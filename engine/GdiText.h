// Text on 8-bit surfaces: a font made from (face, height, weight), and the drawing context a
// screen hands its drawables during a paint.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/BCanvas.h"

using COLORREF = uint32_t;  // 0x00BBGGRR
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

class CFont {
public:
    CFont() = default;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    ~CFont();
    // antialiased is accepted for the record; glyphs are always drawn solid.
    int Create(const std::string& face, int width, int height, int weight, int pitchAndFamily);
    int Handle() const { return handle; }
    int Height() const { return height; }

private:
    int handle = 0;
    int height = 0;
};

// The palette index nearest to a colour, from the game palette as loaded.
uint8_t NearestPaletteIndex(COLORREF colour);

class CDC {
public:
    void Attach(uint8_t* pixels, int pitch, int width, int height);
    void Detach();
    bool Attached() const { return pixels != nullptr; }

    CFont* SelectFont(CFont* font);
    void SetBkMode(int mode) { bkMode = mode; }
    void SetBkColor(COLORREF c) { bkColor = c; }
    void SetTextColor(COLORREF c) { textColor = c; }
    COLORREF GetTextColor() const { return textColor; }
    void TextOut(int x, int y, std::string_view text);
    // The same, cut to an inclusive rectangle as well as to the surface.
    void TextOutClipped(int x, int y, const BRect& clip, std::string_view text);
    BSize GetTextExtent(std::string_view text, size_t length) const;

private:
    uint8_t* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
    CFont* font = nullptr;
    int bkMode = TRANSPARENT;
    COLORREF bkColor = 0;
    COLORREF textColor = 0xFFFFFF;
};
