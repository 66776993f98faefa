// 8-bit pictures: one byte a pixel, each a palette index.
#pragma once

#include <cstdint>
#include <vector>

struct BSize {
    int cx = 0;
    int cy = 0;
};

struct BPoint {
    int x = 0;
    int y = 0;
};

struct BRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A copy of a rectangle from a picture into the render target.
struct BBlitDesc {
    int srcX = 0, srcY = 0;
    int dstX = 0, dstY = 0;
    int width = 0, height = 0;
    const uint8_t* colorTable = nullptr;       // CopyRectRemap
    const uint8_t* const* blendRows = nullptr;  // CopyRectBlend: result = blendRows[source][destination]
};

class BCanvas {
public:
    virtual ~BCanvas() = default;
    int Init(int notTarget, BSize size);

    int notTarget = 1;  // 1: may not become the render target
    int width = 0;      // also the row pitch of the picture's own pixels
    int height = 0;
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;  // inclusive
};

class BImage : public BCanvas {
public:
    // A picture that goes away while it is the render target takes the target with it.
    ~BImage() override;
    virtual uint8_t* GetBits() { return pixels.empty() ? nullptr : pixels.data(); }
    virtual void Unlock() {}

    int Create(BSize size, int fill);
    int Free();

    // Draws the whole picture at (x, y) into the render target, clipped; orient 1 as stored,
    // anything else mirrored. 0 when nothing is visible.
    int Blit(int x, int y, int orient);

    // Rectangle operations on the render target, clipped to this picture's clip and addressed
    // with its width as the pitch: call them on the picture that is the current target.
    void DrawRect(int x0, int y0, int x1, int y1, int colour);
    void FillRect(int x0, int y0, int x1, int y1, int colour);
    void RemapRect(int x0, int y0, int x1, int y1, const uint8_t* table);

    // Copies of a rectangle of this picture into the target; the caller keeps them inside both.
    void CopyRect(const BBlitDesc& desc);
    void CopyRectRemap(const BBlitDesc& desc);
    void CopyRectBlend(const BBlitDesc& desc);

    std::vector<uint8_t> pixels;

private:
    bool ClampToClip(int& x0, int& y0, int& x1, int& y1) const;
};
