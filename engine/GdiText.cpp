/*
 * Draws text into 8-bit pixels that the caller owns. A CDC needs Attach and a selected font before
 * it draws; colours are turned into palette indices at each call, and the platform does the glyph
 * work.
 */
#include "engine/GdiText.h"

#include <algorithm>

#include "engine/BPalette.h"
#include "platform/Platform.h"

CFont::~CFont() {
    if (handle) plat::FontFree(handle);
}

// Calling it again frees the earlier font first, so a failed second call leaves no usable font.
int CFont::Create(const std::string& face, int, int h, int weight, int) {
    if (handle) plat::FontFree(handle);
    // A negative height names the character height; either way the magnitude sets the size.
    height = h < 0 ? -h : (h == 0 ? 16 : h);
    handle = plat::FontCreate(face, height, weight);
    return handle != 0 ? 1 : 0;
}

uint8_t NearestPaletteIndex(COLORREF c) {
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    int best = 0;
    long bestDist = -1;
    // The game never sends entry 255 to the display, which keeps it white.
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry e = i < 255 ? g_Palette.loaded[i] : PaletteEntry{255, 255, 255, 0};
        const long dr = e.red - r, dg = e.green - g, db = e.blue - b;
        const long d = dr * dr + dg * dg + db * db;
        // The strict comparison lets the lowest index win a tie, and the negative start value
        // makes entry 0 the first candidate.
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

void CDC::Attach(uint8_t* p, int pp, int w, int h) {
    pixels = p;
    pitch = pp;
    width = w;
    height = h;
}

// Clearing the font as well means it has to be selected again after the next Attach; colours and
// background mode stay.
void CDC::Detach() {
    pixels = nullptr;
    font = nullptr;
}

CFont* CDC::SelectFont(CFont* f) {
    CFont* old = font;
    font = f;
    return old;
}

void CDC::TextOut(int x, int y, std::string_view text) { TextOutClipped(x, y, BRect{0, 0, width - 1, height - 1}, text); }

void CDC::TextOutClipped(int x, int y, const BRect& r, std::string_view text) {
    if (!pixels || !font || text.empty()) return;
    // The clip rectangle is inclusive: a 640-pixel surface ends at column 639, hence the + 1 in
    // the fill loops below.
    const plat::TextClip clip{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width - 1), std::min(r.bottom, height - 1)};
    if (clip.right < clip.left || clip.bottom < clip.top) return;
    // The background box is filled before the glyphs, or it would cover them.
    if (bkMode == OPAQUE) {
        int w = 0, h = 0;
        plat::TextExtent(font->Handle(), text.data(), text.size(), w, h);
        const uint8_t bk = NearestPaletteIndex(bkColor);
        for (int py = std::max(y, clip.top); py < std::min(y + h, clip.bottom + 1); ++py)
            for (int px = std::max(x, clip.left); px < std::min(x + w, clip.right + 1); ++px) pixels[py * pitch + px] = bk;
    }
    plat::TextDraw(font->Handle(), pixels, pitch, clip, x, y, text.data(), text.size(), NearestPaletteIndex(textColor));
}

// Without a font the size comes back as BSize's default, and a length beyond the text is cut to
// the text.
BSize CDC::GetTextExtent(std::string_view text, size_t length) const {
    BSize s;
    if (!font) return s;
    length = std::min(length, text.size());
    plat::TextExtent(font->Handle(), text.data(), length, s.cx, s.cy);
    return s;
}
