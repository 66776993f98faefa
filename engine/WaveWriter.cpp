/*
 * Builds a wave file in memory. The format fields gather in a writer of their own, because a
 * chunk's length goes before its body, and the RIFF length is patched in once everything has been
 * appended.
 */
#include "engine/WaveWriter.h"

#include "engine/ByteReader.h"

namespace {

void Chunk(BByteWriter& w, const std::string& id, const std::vector<uint8_t>& body) {
    std::string name = id;
    name.resize(4, ' ');
    w.Bytes(name.data(), 4);
    w.I32(static_cast<int32_t>(body.size()));
    w.Bytes(body.data(), body.size());
    // Chunks start on even offsets. The pad byte is not counted in the length above: a 5-byte body
    // says 5 and takes 6.
    if (body.size() & 1) w.U8(0);
}

}  // namespace

std::vector<uint8_t> WriteWave(const plat::PcmFormat& format, const std::vector<uint8_t>& samples,
                               const std::vector<BWaveChunk>& extra) {
    const int blockAlign = format.channels * format.bitsPerSample / 8;
    BByteWriter fmt;
    fmt.I16(1);  // PCM
    fmt.I16(static_cast<int16_t>(format.channels));
    fmt.I32(format.samplesPerSec);
    fmt.I32(format.samplesPerSec * blockAlign);
    fmt.I16(static_cast<int16_t>(blockAlign));
    fmt.I16(static_cast<int16_t>(format.bitsPerSample));

    BByteWriter w;
    w.Bytes("RIFF", 4);
    w.I32(0);  // filled in below
    w.Bytes("WAVE", 4);
    Chunk(w, "fmt ", fmt.data);
    for (const BWaveChunk& c : extra) Chunk(w, c.id, c.body);
    Chunk(w, "data", samples);
    // Leaves out the first 8 bytes: 100 sample bytes behind a 44-byte header give 136.
    const auto riffSize = static_cast<uint32_t>(w.size() - 8);
    for (int i = 0; i < 4; ++i) w.data[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
    return std::move(w.data);
}
