// An overlap table: for a source colour laid over a destination colour, the colour shown;
// rowPtr[source][destination], so the object passes wherever blend rows are expected.
// Ovrlp file: exactly 65536 bytes, row s (256 bytes) for source colour s.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class BOverlapTbl {
public:
    // Until a file is loaded the source wins (rowPtr[s][d] = s), so an unloaded table draws
    // like a plain copy.
    BOverlapTbl();
    BOverlapTbl(const BOverlapTbl&) = delete;  // the row pointers point into the object
    BOverlapTbl& operator=(const BOverlapTbl&) = delete;

    // 1 when read; a missing file or one of another size keeps the table.
    int Load(const std::string& path);
    int LoadFromMemory(const uint8_t* data, size_t size);

    const uint8_t* rowPtr[256];
    uint8_t rowData[256][256];
};

// Ovrlp10 to Ovrlp90: element k is the table of 10 x (k + 1) percent; element 4 is the half
// translucent draw kind.
extern BOverlapTbl g_overlapTables[9];
