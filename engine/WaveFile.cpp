/*
 * Finds the format and sample data in a wave file held in memory. ReadWaveInfo first walks the
 * chunks, falls back to a fixed 44-byte header if that fails, and then checks the values. It
 * copies no samples: the result gives an offset into the caller's data.
 */
#include "engine/WaveFile.h"

#include <algorithm>
#include <cstring>

#include "engine/ByteReader.h"

namespace {

struct RawWave {
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    size_t dataOffset = 0;
    size_t dataSize = 0;
};

bool U32(BByteReader& r, uint32_t& v) {
    int32_t x = 0;
    if (!r.I32(x)) return false;
    v = static_cast<uint32_t>(x);
    return true;
}

// Reads the 16 bytes of a basic format chunk, passing over the format tag; the byte rate is read
// only to move on.
bool ReadFormat(BByteReader& r, RawWave& w) {
    uint32_t byteRate = 0;
    return r.Skip(2) && r.U16(w.channels) && U32(r, w.samplesPerSec) && U32(r, byteRate) && r.U16(w.blockAlign) &&
           r.U16(w.bitsPerSample);
}

// True when a RIFF WAVE file has both a format chunk and a data chunk.
bool WalkChunks(const uint8_t* data, size_t size, RawWave& w) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
    BByteReader r(data, size);
    r.Seek(12);
    bool haveFormat = false, haveData = false;
    while (!(haveFormat && haveData) && r.left() >= 8) {
        char id[4];
        uint32_t length = 0;
        r.Bytes(id, 4);
        U32(r, length);
        const size_t body = r.pos();
        const size_t left = r.left();
        if (std::memcmp(id, "fmt ", 4) == 0 && length >= 16 && left >= 16) {
            // A separate reader leaves r at the chunk's body, so the step to the next chunk does
            // not depend on what was read.
            BByteReader f(data + body, 16);
            haveFormat = ReadFormat(f, w);
        } else if (std::memcmp(id, "data", 4) == 0 && !haveData) {
            w.dataOffset = body;
            // A length larger than the file is cut to the bytes present, so a truncated file still
            // yields its samples.
            w.dataSize = std::min<size_t>(length, left);
            haveData = true;
        }
        if (length > left) break;  // a chunk running past the end of the file is the last one
        r.Seek(body + length);
        if ((length & 1) && r.left() > 0) r.Skip(1);  // chunks are padded to even sizes
    }
    return haveFormat && haveData;
}

bool FixedHeader(const uint8_t* data, size_t size, RawWave& w) {
    BByteReader r(data, size);
    uint32_t dataSize = 0;
    // The format starts at 20 and takes 16 bytes; skipping 4 more reaches the data size at 40,
    // with samples from 44.
    if (size < 44 || !r.Seek(20) || !ReadFormat(r, w) || !r.Skip(4) || !U32(r, dataSize)) return false;
    w.dataOffset = 44;
    w.dataSize = std::min<size_t>(dataSize, size - 44);
    return true;
}

}  // namespace

int ReadWaveInfo(const uint8_t* data, size_t size, BWaveInfo& out) {
    if (!data) return 0;
    RawWave w;
    if (!WalkChunks(data, size, w)) {
        // The failed walk may have filled some fields, so they are cleared first.
        w = RawWave{};
        if (!FixedHeader(data, size, w)) return 0;
    }
    const int channels = w.channels > 1 ? 2 : 1;
    const int bits = w.bitsPerSample;
    // What a PCM sound buffer takes: 8 or 16 bits, frames of whole samples, 100 Hz to 200 kHz.
    if (bits != 8 && bits != 16) return 0;
    // More than two channels count as two above, so a 16-bit six-channel file with 12-byte frames
    // fails here against 4.
    if (w.blockAlign != channels * bits / 8) return 0;
    if (w.samplesPerSec < 100 || w.samplesPerSec > 200000) return 0;
    // Drops an incomplete last frame: 1003 bytes with 4-byte frames become 1000. The check above
    // rules out a zero blockAlign.
    const size_t bytes = w.dataSize - w.dataSize % w.blockAlign;
    if (bytes == 0) return 0;
    out.format = {channels, bits, static_cast<int>(w.samplesPerSec)};
    out.blockAlign = w.blockAlign;
    out.avgBytesPerSec = w.blockAlign * static_cast<int>(w.samplesPerSec);
    out.dataOffset = w.dataOffset;
    out.dataSize = bytes;
    return 1;
}
