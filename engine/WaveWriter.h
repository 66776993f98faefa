// Writing plain PCM wave files: the RIFF header, a 16-byte format chunk, any extra chunks, then
// the data chunk. Without extra chunks this is the 44-byte header the game's sounds use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct BWaveChunk {
    std::string id;  // four characters
    std::vector<uint8_t> body;
};

std::vector<uint8_t> WriteWave(const plat::PcmFormat& format, const std::vector<uint8_t>& samples,
                               const std::vector<BWaveChunk>& extra = {});
