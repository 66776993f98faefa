/*
 * Fills a 256 by 256 colour table, either with the source index or from a file.
 */
#include "engine/BOverlapTbl.h"

#include <cstring>
#include <vector>

#include "platform/Platform.h"

BOverlapTbl::BOverlapTbl() {
    for (int s = 0; s < 256; ++s) {
        std::memset(rowData[s], s, sizeof rowData[s]);
        rowPtr[s] = rowData[s];
    }
}

int BOverlapTbl::Load(const std::string& path) {
    std::vector<uint8_t> file;
    if (!plat::ReadFile(path, file)) return 0;
    return LoadFromMemory(file.data(), file.size());
}

int BOverlapTbl::LoadFromMemory(const uint8_t* data, size_t size) {
    if (size != sizeof rowData) return 0;
    // Copied in place, so the row pointers set by the constructor stay valid.
    std::memcpy(rowData, data, sizeof rowData);
    return 1;
}
