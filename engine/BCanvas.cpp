/*
 * Draws 8-bit pictures into the shared render target and changes rectangles in it. Blit clips a
 * whole picture to the target's clip and leaves the copying to row routines, one for each
 * orientation. The rectangle operations share one clamp against the picture's own clip before they
 * touch the target. The CopyRect functions do no clipping and differ only in what happens to each
 * pixel: a plain copy, a table lookup or a blend with what the target holds.
 */
#include "engine/BCanvas.h"

#include <algorithm>

#include "engine/RenderTarget.h"

// Resets the clip to the whole picture: 640 wide gives 0..639, and a width of 0 gives an empty
// range ending at -1.
int BCanvas::Init(int notTargetFlag, BSize size) {
    notTarget = notTargetFlag;
    width = size.cx;
    height = size.cy;
    clipLeft = 0;
    clipTop = 0;
    clipRight = width - 1;
    clipBottom = height - 1;
    return 1;
}

BImage::~BImage() {
    // Otherwise the target would go on pointing at a destroyed picture.
    if (g_Target.target == this) g_Target = RenderTarget{};
}

int BImage::Create(BSize size, int fill) {
    // A negative side counts as 0, which leaves no pixels; GetBits then gives null and Blit draws
    // nothing.
    pixels.assign(static_cast<size_t>(std::max(0, size.cx)) * static_cast<size_t>(std::max(0, size.cy)),
                  static_cast<uint8_t>(fill));
    Init(0, size);
    return 1;
}

int BImage::Free() {
    pixels.clear();
    // Clearing alone would keep the memory reserved.
    pixels.shrink_to_fit();
    width = height = 0;
    clipLeft = clipTop = clipRight = clipBottom = 0;
    return 0;
}

int BImage::Blit(int x, int y, int orient) {
    const RenderTarget& t = g_Target;
    const int w = width, h = height;
    const uint8_t* src = GetBits();
    if (!src || w <= 0 || h <= 0) return 0;
    // All edges are inclusive, so the last column is x + w - 1; a picture that only touches the
    // clip edge is still drawn.
    if (x > t.clipRight || x + w - 1 < t.clipLeft || y > t.clipBottom || y + h - 1 < t.clipTop) return 0;
    if (x >= t.clipLeft && x + w - 1 <= t.clipRight && y >= t.clipTop && y + h - 1 <= t.clipBottom) {
        if (orient == 1)
            CopyRows(x, y, w, h, 0, src);
        else
            CopyRowsMirrored(x + w - 1, y, w, h, 0, src);
        return 1;
    }
    const int skipTop = y < t.clipTop ? t.clipTop - y : 0;
    // A picture 50 high at y -10 with a clip of 0..30 skips 10 rows and draws 30 + 10 - 10 + 1 =
    // 31.
    const int rows = y + h - 1 > t.clipBottom ? t.clipBottom - y - skipTop + 1 : h - skipTop;
    if (orient == 1) {
        const int skipLeft = x < t.clipLeft ? t.clipLeft - x : 0;
        const int cols = x + w - 1 > t.clipRight ? t.clipRight - x - skipLeft + 1 : w - skipLeft;
        // w - cols is the part of a source row to pass over before the next one: 8 for a picture
        // 20 wide with 12 columns visible.
        CopyRows(x + skipLeft, y + skipTop, cols, rows, w - cols, src + skipTop * w + skipLeft);
    } else {
        // Mirrored, the first stored column lands at the right, so a cut on the right skips the
        // start of each source row. A picture 20 wide at x 90 with a clip of 0..99 skips 10 and
        // begins at column 99.
        const int skip = x + w - 1 > t.clipRight ? (x + w - 1) - t.clipRight : 0;
        const int cols = x < t.clipLeft ? x + w - skip - t.clipLeft : w - skip;
        CopyRowsMirrored(x + w - 1 - skip, y + skipTop, cols, rows, w - cols, src + skipTop * w + skip);
    }
    return 1;
}

// Changes the caller's corners in place. False also for corners given in the wrong order, which
// the last test catches.
bool BImage::ClampToClip(int& x0, int& y0, int& x1, int& y1) const {
    if (!(clipRight >= x0 && x1 >= clipLeft && clipBottom >= y0 && y1 >= clipTop)) return false;
    x0 = std::max(x0, clipLeft);
    y0 = std::max(y0, clipTop);
    x1 = std::min(x1, clipRight);
    y1 = std::min(y1, clipBottom);
    return x0 <= x1 && y0 <= y1;
}

// The outline follows the clamped corners, so a rectangle reaching past the clip gets a line along
// the clip edge, not an open side.
void BImage::DrawRect(int x0, int y0, int x1, int y1, int colour) {
    if (!ClampToClip(x0, y0, x1, y1) || !g_Target.base) return;
    uint8_t* base = g_Target.base;
    const auto c = static_cast<uint8_t>(colour);
    FillBlock(base + y0 * width + x0, c, static_cast<size_t>(x1 - x0 + 1));
    FillBlock(base + y1 * width + x0, c, static_cast<size_t>(x1 - x0 + 1));
    for (int y = y0; y <= y1; ++y) {
        base[y * width + x0] = c;
        base[y * width + x1] = c;
    }
}

void BImage::FillRect(int x0, int y0, int x1, int y1, int colour) {
    if (!ClampToClip(x0, y0, x1, y1) || !g_Target.base) return;
    for (int y = y0; y <= y1; ++y) FillBlock(g_Target.base + y * width + x0, colour, static_cast<size_t>(x1 - x0 + 1));
}

void BImage::RemapRect(int x0, int y0, int x1, int y1, const uint8_t* table) {
    if (!ClampToClip(x0, y0, x1, y1) || !g_Target.base) return;
    SetColorTable(table);
    if (!table) return;
    for (int y = y0; y <= y1; ++y) {
        uint8_t* p = g_Target.base + y * width;
        for (int x = x0; x <= x1; ++x) p[x] = table[p[x]];
    }
}

void BImage::CopyRect(const BBlitDesc& d) {
    const uint8_t* bits = GetBits();
    if (bits && g_Target.base) {
        const uint8_t* src = bits + d.srcY * width + d.srcX;
        // The target has its own pitch, which may differ from this picture's width, so the two
        // sides step separately.
        uint8_t* dst = g_Target.base + d.dstY * g_Target.pitch + d.dstX;
        for (int r = 0; r < d.height; ++r)
            CopyBlock(dst + r * g_Target.pitch, src + r * width, static_cast<size_t>(d.width));
    }
    // Called even when nothing was copied, to pair with the GetBits call above.
    Unlock();
}

void BImage::CopyRectRemap(const BBlitDesc& d) {
    SetColorTable(d.colorTable);
    const uint8_t* bits = GetBits();
    if (bits && g_Target.base && d.colorTable) {
        const uint8_t* table = d.colorTable;
        for (int r = 0; r < d.height; ++r) {
            const uint8_t* src = bits + (d.srcY + r) * width + d.srcX;
            uint8_t* dst = g_Target.base + (d.dstY + r) * g_Target.pitch + d.dstX;
            for (int i = 0; i < d.width; ++i) dst[i] = table[src[i]];
        }
    }
    Unlock();
}

void BImage::CopyRectBlend(const BBlitDesc& d) {
    SetBlendTable(d.blendRows);
    const uint8_t* bits = GetBits();
    if (bits && g_Target.base && d.blendRows) {
        const uint8_t* const* rowsOf = d.blendRows;
        for (int r = 0; r < d.height; ++r) {
            const uint8_t* src = bits + (d.srcY + r) * width + d.srcX;
            uint8_t* dst = g_Target.base + (d.dstY + r) * g_Target.pitch + d.dstX;
            // The source pixel picks the row and the pixel already in the target the column, so
            // the background must be drawn first.
            for (int i = 0; i < d.width; ++i) dst[i] = rowsOf[src[i]][dst[i]];
        }
    }
    Unlock();
}
