// The one current render target that every drawing operation writes into.
#pragma once

#include <cstddef>
#include <cstdint>

class BImage;

struct RenderTarget {
    BImage* target = nullptr;
    uint8_t* base = nullptr;  // pixel (0, 0)
    int pitch = 0;
    int height = 0;
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;  // inclusive
    const uint8_t* colorTable = nullptr;       // remap, shade and shadow operations
    const uint8_t* const* blendRows = nullptr;  // blend operations: blendRows[source][destination]
};

extern RenderTarget g_Target;

int BeginDraw(BImage* image);
void EndDraw();
void SetTargetBase(uint8_t* base);
void SetTargetSize(int pitch, int height);
void SetTargetClip(int left, int top, int right, int bottom);
void SetColorTable(const uint8_t* table);
void SetBlendTable(const uint8_t* const* rows);

// Unclipped row copies into the target; width and rows at least 1. The mirrored one writes each
// row leftwards from column x (its rightmost pixel).
void CopyRows(int x, int y, int width, int rows, int srcSkip, const uint8_t* src);
void CopyRowsMirrored(int x, int y, int width, int rows, int srcSkip, const uint8_t* src);

void CopyBlock(uint8_t* dst, const uint8_t* src, size_t n);
void FillBlock(uint8_t* dst, int value, size_t n);
