// Uncompressed movies: RIFF AVI files whose one video stream holds 8-bit palette frames
// (BI_RGB), the kind the platform's movie player shows. Other files are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct AviMovie {
    int width = 0;
    int height = 0;
    uint32_t usPerFrame = 0;
    uint8_t palette[256 * 4] = {};  // red, green, blue, 0
    std::vector<std::vector<uint8_t>> frames;  // width x height, top row first
};

// False, with out untouched, when the bytes are not such a movie or hold no whole frame.
bool ParseAvi(const uint8_t* data, size_t size, AviMovie& out);

}  // namespace plat
