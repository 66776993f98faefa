// Run-length encoded sprite frames and their blitters.
//
// Run data of a w x h frame: rows from the top, each a sequence of runs (little-endian u16
// skip of transparent pixels, u16 count of at least 1, count palette indices) ended by the
// u16 0xFFFF; skips and counts of a row add up to at most w. rowOffsets[r] is the byte offset
// of row r. A frame only takes data that passed CheckRuns, so the blitters trust it and do no
// per-pixel tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/BCanvas.h"

// A frame: never a render target.
class BSpriteImage : public BCanvas {
public:
    int Init(BSize size) { return BCanvas::Init(1, size); }

    const uint8_t* data = nullptr;  // the run data, owned by the subclass
};

class BSpriteFrame : public BSpriteImage {
public:
    // True when data (size bytes) and rowOffsets (h entries) describe a w x h frame exactly:
    // row r starts at rowOffsets[r] right after row r - 1, every run has a count of at least 1,
    // stays inside the width and inside the data, and every row has its terminator.
    static bool CheckRuns(int w, int h, const uint8_t* data, size_t size, const int32_t* rowOffsets);

    // Takes the run data and row table of a w x h frame; 0, with the frame unchanged, when
    // they fail CheckRuns.
    int Set(BSize size, std::vector<uint8_t> runData, std::vector<int32_t> rowTable);
    void Free();

    // (x, y) is the frame's top-left corner (for DrawShadow its foot row); orient 1 draws as
    // stored, anything else mirrored. 1 when something was drawn, 0 when the frame lies wholly
    // outside the target clip (or a table is missing). A missing blend table counts as
    // "source wins".
    int Draw(int x, int y, int orient) const;
    int DrawRemap(int x, int y, int orient, const uint8_t* table) const;     // table[s]
    int DrawShade(int x, int y, int orient, const uint8_t* table) const;     // table[d] under the shape
    int DrawBlend(int x, int y, int orient, const uint8_t* const* blendRows) const;  // blendRows[s][d]
    int DrawShadow(int x, int y, int orient, const uint8_t* table) const;    // table[d], laid back

    std::vector<int32_t> rowOffsets;

private:
    template <class Op, class SetTable>
    int Run(int x, int y, int orient, const Op& op, SetTable setTable) const;

    std::vector<uint8_t> runData;
};
