// A set of plain pictures (no transparency), loaded from an .img file: the close-combat
// backgrounds.
//
// .img: the header of a .qz7 file; each record is int16 width, int16 height, uint32 size S
// (= width x height) and S pixels, row after row.
#pragma once

#include <string>

#include "engine/BSpriteSet.h"

class BImgSet : public BSpriteSet {
public:
    int LoadFromMemory(const uint8_t* data, size_t size) override;

    // Blit of the picture; the table operations draw nothing for pictures.
    int Draw(int x, int y, int frame, int orient) override;
    int DrawRemap(int, int, int, int, const uint8_t*) override { return 0; }
    int DrawShade(int, int, int, int, const uint8_t*) override { return 0; }
    int DrawBlend(int, int, int, int, const uint8_t* const*) override { return 0; }
    int DrawShadow(int, int, int, int, const uint8_t*) override { return 0; }
};
