// A numbered list of frames loaded from one file and drawn by frame number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/BCanvas.h"

class BSpriteSet {
public:
    virtual ~BSpriteSet() = default;

    // Each returns 1 when something was drawn. A frame number outside the set draws nothing.
    virtual int Draw(int x, int y, int frame, int orient) = 0;
    virtual int DrawRemap(int x, int y, int frame, int orient, const uint8_t* table) = 0;
    virtual int DrawShade(int x, int y, int frame, int orient, const uint8_t* table) = 0;
    virtual int DrawBlend(int x, int y, int frame, int orient, const uint8_t* const* blendRows) = 0;
    virtual int DrawShadow(int x, int y, int frame, int orient, const uint8_t* table) = 0;

    // Draws in one of the draw kinds shared with the bitmap fonts: 0 plain, 1 lightened
    // (colour table 13), 2 darkened background (table 48), 3 half translucent (Ovrlp50),
    // 4 to 58 the background through colour table kind - 4. Other kinds draw nothing.
    int DrawKind(int x, int y, int frame, int orient, int kind);

    // 1 when the file was read. A missing or malformed file loads nothing and keeps the frames
    // the set had.
    int Load(const std::string& path);
    virtual int LoadFromMemory(const uint8_t* data, size_t size) = 0;

    int Allocate(int count);  // count empty frame slots
    void Clear();
    int FrameWidth(int i) const;   // 0 outside the set
    int FrameHeight(int i) const;
    const BCanvas* FrameAt(int i) const {
        return i >= 0 && i < frameCount ? frames[static_cast<size_t>(i)].get() : nullptr;
    }

    std::vector<std::unique_ptr<BCanvas>> frames;  // in file order
    int frameCount = 0;

protected:
    // Reads the frame-table offset and count of the shared header and moves to the table;
    // false when the header is short or the count cannot fit what is left (8 bytes a record).
    static bool ReadFrameTable(class BByteReader& r, int32_t& count);
};

// The header shared by .qz7 and .img files: the frame-table offset at 68, the count at 72.
constexpr size_t kSetHeaderSize = 76;
