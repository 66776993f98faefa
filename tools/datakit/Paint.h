// Drawing by code into 8-bit pictures: shapes, panels, and text rendered from the Korean
// TrueType font through the platform layer. Everything clips to the picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ArtWriters.h"
#include "platform/Platform.h"
#include "tools/datakit/Colours.h"

struct KitPoint {
    double x, y;
};

namespace paint {

void Dot(BPixmap& p, int x, int y, uint8_t c);
void Rect(BPixmap& p, int x0, int y0, int x1, int y1, uint8_t c);  // outline, inclusive
void Line(BPixmap& p, double x0, double y0, double x1, double y1, uint8_t c, double width = 1.0);
void Disc(BPixmap& p, double cx, double cy, double r, uint8_t c);
void Ellipse(BPixmap& p, double cx, double cy, double rx, double ry, uint8_t c);
void Polygon(BPixmap& p, const std::vector<KitPoint>& points, uint8_t c);
// An ellipse shaded along a ramp, lit from the upper left.
void ShadedEllipse(BPixmap& p, double cx, double cy, double rx, double ry, Ramp ramp);
// A raised panel: face filled with ramp level `face`, light top-left and dark bottom-right edges.
void Bevel(BPixmap& p, int x0, int y0, int x1, int y1, Ramp ramp, int face, bool sunken = false);
// Vertical blend along a ramp from level a at the top to level b at the bottom.
void Gradient(BPixmap& p, int x0, int y0, int x1, int y1, Ramp ramp, int a, int b);
// Copies every pixel of src that is not col::Clear.
void Stamp(BPixmap& dst, const BPixmap& src, int x, int y);
BPixmap Mirror(const BPixmap& src);
// Rings every opaque shape with a one-pixel border of colour c (on col::Clear pixels only).
void Outline(BPixmap& p, uint8_t c);
// Recolours every opaque pixel through a function of its index.
template <class F>
void Recolour(BPixmap& p, F f) {
    for (uint8_t& px : p.pixels)
        if (px != col::Clear) px = f(px);
}

}  // namespace paint

// A size of the game's "굴림" text, drawn solid into pixels.
class KitFont {
public:
    KitFont(int height, bool bold);
    ~KitFont();
    KitFont(const KitFont&) = delete;
    KitFont& operator=(const KitFont&) = delete;

    bool ok() const { return id != 0; }
    int Width(std::string_view text) const;
    int Height() const;
    void Draw(BPixmap& p, int x, int y, std::string_view text, uint8_t c) const;
    // With a black copy one pixel right and down, as the game's shadowed text.
    void DrawShadowed(BPixmap& p, int x, int y, std::string_view text, uint8_t c) const;
    // With a one-pixel ring of colour ring around every stroke.
    void DrawRinged(BPixmap& p, int x, int y, std::string_view text, uint8_t c, uint8_t ring) const;
    void DrawCentred(BPixmap& p, int cx, int cy, std::string_view text, uint8_t c, int ring = -1) const;

private:
    plat::FontId id = 0;
};

// The text fonts the art uses, made once (after plat::Init).
const KitFont& Font12();
const KitFont& Font15();
const KitFont& Font19();
const KitFont& Font24();
const KitFont& Font40();
