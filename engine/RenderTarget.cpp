/*
 * Keeps the target that drawing operations write to. BeginDraw loads base, size and clip from an
 * image, the setters can then replace single values, and EndDraw unlocks the image. The copy
 * routines use base and pitch but never look at the clip, so callers have to cut their rectangles
 * first.
 */
#include "engine/RenderTarget.h"

#include <cstring>

#include "engine/BCanvas.h"

RenderTarget g_Target;

int BeginDraw(BImage* image) {
    // A refused image leaves the previous target in place, so the result has to be checked before
    // drawing.
    if (!image || image->notTarget) return 0;
    g_Target.target = image;
    g_Target.clipLeft = image->clipLeft;
    g_Target.clipTop = image->clipTop;
    g_Target.clipRight = image->clipRight;
    g_Target.clipBottom = image->clipBottom;
    g_Target.base = image->GetBits();
    g_Target.pitch = image->width;
    g_Target.height = image->height;
    return 1;
}

void EndDraw() {
    if (g_Target.target) g_Target.target->Unlock();
}

void SetTargetBase(uint8_t* base) { g_Target.base = base; }

void SetTargetSize(int pitch, int height) {
    g_Target.pitch = pitch;
    g_Target.height = height;
}

void SetTargetClip(int left, int top, int right, int bottom) {
    g_Target.clipLeft = left;
    g_Target.clipTop = top;
    g_Target.clipRight = right;
    g_Target.clipBottom = bottom;
}

// Only the pointer is stored, and BeginDraw does not reset it, so a table must stay alive while
// operations use it.
void SetColorTable(const uint8_t* table) { g_Target.colorTable = table; }
void SetBlendTable(const uint8_t* const* rows) { g_Target.blendRows = rows; }

void CopyRows(int x, int y, int width, int rows, int srcSkip, const uint8_t* src) {
    uint8_t* dst = g_Target.base + y * g_Target.pitch + x;
    for (int r = 0; r < rows; ++r) {
        std::memcpy(dst, src, static_cast<size_t>(width));
        dst += g_Target.pitch;
        // srcSkip is what remains of a source row after width: 30 columns from a 100-byte row need
        // 70.
        src += width + srcSkip;
    }
}

void CopyRowsMirrored(int x, int y, int width, int rows, int srcSkip, const uint8_t* src) {
    uint8_t* dst = g_Target.base + y * g_Target.pitch + x;
    for (int r = 0; r < rows; ++r) {
        // With x = 50 and width = 3 the source bytes land in columns 50, 49 and 48.
        for (int i = 0; i < width; ++i) dst[-i] = src[i];
        dst += g_Target.pitch;
        src += width + srcSkip;
    }
}

void CopyBlock(uint8_t* dst, const uint8_t* src, size_t n) { std::memcpy(dst, src, n); }

void FillBlock(uint8_t* dst, int value, size_t n) { std::memset(dst, value & 0xFF, n); }
