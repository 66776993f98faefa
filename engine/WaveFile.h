// Reading the wave files of the sound effects. The RIFF chunks are walked to the format and
// data chunks; a file whose chunks cannot be walked is read at the fixed offsets of the plain
// 44-byte header, which the game's files were always written with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Platform.h"

struct BWaveInfo {
    plat::PcmFormat format;  // 1 or 2 channels (more than 1 in the file means 2), 8 or 16 bits
    int blockAlign = 0;      // bytes per sample frame
    int avgBytesPerSec = 0;  // block alignment x sample rate
    size_t dataOffset = 0;
    size_t dataSize = 0;     // whole sample frames, never past the end of the file
};

// 1 when the bytes hold a playable PCM sound; out is changed only then.
int ReadWaveInfo(const uint8_t* data, size_t size, BWaveInfo& out);
