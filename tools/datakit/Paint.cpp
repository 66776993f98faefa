/*
 * Rasterises shapes, shaded panels and text into 8-bit pictures. Shape pixels mostly end in Dot,
 * which drops those outside the picture, so the code above it can compute coordinates freely;
 * thick lines get there through Disc and Ellipse. Mirror and Outline write pixels directly and
 * keep their own bounds. KitFont owns one platform font handle, and its shadowed, ringed and
 * centred variants are layered calls of Draw, back to front. The shared fonts are created on first
 * use and live until the program ends.
 */
#include "tools/datakit/Paint.h"

#include <algorithm>
#include <cmath>

namespace paint {

void Dot(BPixmap& p, int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.at(x, y) = c;
}

void Rect(BPixmap& p, int x0, int y0, int x1, int y1, uint8_t c) {
    for (int x = x0; x <= x1; ++x) {
        Dot(p, x, y0, c);
        Dot(p, x, y1, c);
    }
    for (int y = y0; y <= y1; ++y) {
        Dot(p, x0, y, c);
        Dot(p, x1, y, c);
    }
}

// Walks the line in steps of at most half a pixel along its longer axis, so rounding leaves no
// gaps: from (0, 0) to (10, 4) len is 10, steps is 20 and x moves by 0.5. Widths above 1 put a
// disc at each sample, which also rounds the ends.
void Line(BPixmap& p, double x0, double y0, double x1, double y1, uint8_t c, double width) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = std::max(std::abs(dx), std::abs(dy));
    // At least one step, so a line of no length still draws its point and t never divides by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(len * 2)));
    const double r = width / 2.0;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double x = x0 + dx * t, y = y0 + dy * t;
        if (width <= 1.0)
            Dot(p, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), c);
        else
            Disc(p, x, y, r, c);
    }
}

void Disc(BPixmap& p, double cx, double cy, double r, uint8_t c) { Ellipse(p, cx, cy, r, r, c); }

void Ellipse(BPixmap& p, double cx, double cy, double rx, double ry, uint8_t c) {
    if (rx <= 0 || ry <= 0) return;
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y) {
        // Rows are tested at their pixel centres. With cx = cy = 5 and rx = ry = 3, row 2 gives fy
        // = -0.83 and half = 1.66, which fills columns 3 to 6. Row 8 gives 1.17 and is skipped,
        // which keeps the square root's argument from going negative.
        const double fy = (y + 0.5 - cy) / ry;
        if (fy * fy > 1.0) continue;
        const double half = rx * std::sqrt(1.0 - fy * fy);
        const int xa = static_cast<int>(std::lround(cx - half)), xb = static_cast<int>(std::lround(cx + half)) - 1;
        for (int x = xa; x <= xb; ++x) Dot(p, x, y, c);
    }
}

void Polygon(BPixmap& p, const std::vector<KitPoint>& pts, uint8_t c) {
    if (pts.size() < 3) return;
    double top = pts[0].y, bottom = pts[0].y;
    for (const KitPoint& q : pts) {
        top = std::min(top, q.y);
        bottom = std::max(bottom, q.y);
    }
    std::vector<double> xs;
    for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
        const double sy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const KitPoint& a = pts[i];
            const KitPoint& b = pts[(i + 1) % pts.size()];
            // One end is tested with <= and the other with >, so a corner exactly on the scan line
            // counts once where the outline passes through it, and crossings come in pairs. Level
            // edges never match, so b.y - a.y is not zero here.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        // Fills between the first and second crossing, the third and fourth, and so on. The right
        // end is left out, so two shapes meeting at the same crossing do not both paint that
        // column.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::lround(xs[i])); x < static_cast<int>(std::lround(xs[i + 1])); ++x) Dot(p, x, y, c);
    }
}

void ShadedEllipse(BPixmap& p, double cx, double cy, double rx, double ry, Ramp ramp) {
    if (rx <= 0 || ry <= 0) return;
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double fx = (x + 0.5 - cx) / rx, fy = (y + 0.5 - cy) / ry;
            const double d = fx * fx + fy * fy;
            if (d > 1.0) continue;
            // Light from the upper left: distance from a highlight point, scaled to the ramp.
            const double hx = fx + 0.45, hy = fy + 0.45;
            // The highlight is at (-0.45, -0.45) in the unit circle and the farthest rim point is
            // about 1.64 away, so 1.7 keeps shade below 1. The centre gets 0.37, which picks level
            // 3 of a 9-level ramp.
            const double shade = std::min(1.0, std::sqrt(hx * hx + hy * hy) / 1.7);
            Dot(p, x, y, ramp(static_cast<int>(shade * (ramp.count - 1) + 0.5)));
        }
}

void Bevel(BPixmap& p, int x0, int y0, int x1, int y1, Ramp ramp, int face, bool sunken) {
    p.FillRect(x0, y0, x1, y1, ramp(face));
    const uint8_t light = ramp(face - 3), dark = ramp(face + 3);
    const uint8_t tl = sunken ? dark : light, br = sunken ? light : dark;
    // Draws two nested rings; the black Rect at the end covers the outer one, so the visible lit
    // edge is the inner ring.
    for (int k = 0; k < 2; ++k) {
        for (int x = x0 + k; x <= x1 - k; ++x) {
            Dot(p, x, y0 + k, tl);
            Dot(p, x, y1 - k, br);
        }
        for (int y = y0 + k; y <= y1 - k; ++y) {
            Dot(p, x0 + k, y, tl);
            Dot(p, x1 - k, y, br);
        }
    }
    Rect(p, x0, y0, x1, y1, col::Black);
}

void Gradient(BPixmap& p, int x0, int y0, int x1, int y1, Ramp ramp, int a, int b) {
    // A single row would otherwise divide by zero; it gets level a. With rows 0 to 10 and levels 2
    // to 7, row 5 gives 2 + 25 / 10 = 4.
    const int h = std::max(1, y1 - y0);
    for (int y = y0; y <= y1; ++y) {
        const int level = a + (b - a) * (y - y0) / h;
        for (int x = x0; x <= x1; ++x) Dot(p, x, y, ramp(level));
    }
}

void Stamp(BPixmap& dst, const BPixmap& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) {
            const uint8_t c = src.at(sx, sy);
            if (c != col::Clear) Dot(dst, x + sx, y + sy, c);
        }
}

BPixmap Mirror(const BPixmap& src) {
    BPixmap out(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) out.at(src.width - 1 - x, y) = src.at(x, y);
    return out;
}

void Outline(BPixmap& p, uint8_t c) {
    // Only the box around the opaque pixels can change.
    int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) != col::Clear) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // x1 is still -1 when no pixel is opaque.
    if (x1 < 0) return;
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(p.width - 1, x1 + 1);
    y1 = std::min(p.height - 1, y1 + 1);
    // Neighbours are read from this copy. Reading p instead would let border pixels just drawn
    // count as opaque and spread the ring along the scan.
    const BPixmap before = p;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (before.at(x, y) != col::Clear) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < p.width && ny < p.height && before.at(nx, ny) != col::Clear;
                }
            if (near) p.at(x, y) = c;
        }
}

}  // namespace paint

KitFont::KitFont(int height, bool bold) : id(plat::FontCreate("굴림", height, bold ? 700 : 400)) {}

KitFont::~KitFont() {
    if (id) plat::FontFree(id);
}

int KitFont::Width(std::string_view text) const {
    int w = 0, h = 0;
    plat::TextExtent(id, text.data(), text.size(), w, h);
    return w;
}

int KitFont::Height() const {
    int w = 0, h = 0;
    plat::TextExtent(id, "", 0, w, h);
    return h;
}

void KitFont::Draw(BPixmap& p, int x, int y, std::string_view text, uint8_t c) const {
    if (p.pixels.empty()) return;
    plat::TextDraw(id, p.pixels.data(), p.width, plat::TextClip{0, 0, p.width - 1, p.height - 1}, x, y, text.data(),
                   text.size(), c);
}

void KitFont::DrawShadowed(BPixmap& p, int x, int y, std::string_view text, uint8_t c) const {
    Draw(p, x + 1, y + 1, text, col::Black);
    Draw(p, x, y, text, c);
}

void KitFont::DrawRinged(BPixmap& p, int x, int y, std::string_view text, uint8_t c, uint8_t ring) const {
    // The eight shifted copies must come before the word itself, or they would cover its strokes.
    // They reach one pixel beyond the text on each side, so the caller has to leave that margin.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) Draw(p, x + dx, y + dy, text, ring);
    Draw(p, x, y, text, c);
}

void KitFont::DrawCentred(BPixmap& p, int cx, int cy, std::string_view text, uint8_t c, int ring) const {
    const int x = cx - Width(text) / 2, y = cy - Height() / 2;
    // A negative ring means no ring, which leaves every palette index from 0 up usable as a ring
    // colour.
    if (ring >= 0)
        DrawRinged(p, x, y, text, c, static_cast<uint8_t>(ring));
    else
        Draw(p, x, y, text, c);
}

const KitFont& Font12() {
    static KitFont f(12, false);
    return f;
}
const KitFont& Font15() {
    static KitFont f(15, false);
    return f;
}
const KitFont& Font19() {
    static KitFont f(19, true);
    return f;
}
const KitFont& Font24() {
    static KitFont f(24, true);
    return f;
}
const KitFont& Font40() {
    static KitFont f(40, true);
    return f;
}
