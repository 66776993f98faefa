/*
 * Builds wave files in memory and checks that ReadWaveInfo finds their format and the place and
 * size of their samples. Cases() starts mostly from files made by WriteWave, then moves, cuts or
 * overwrites bytes at fixed offsets, and pairs each file with the expected result. One test runs
 * that table through the reader, and the other two check the derived rates and the writer's own
 * header. The patching offsets hold only while WriteWave puts the samples of a plain file at byte
 * 44.
 */
#include <gtest/gtest.h>

#include "engine/ByteReader.h"
#include "engine/WaveFile.h"
#include "engine/WaveWriter.h"

namespace {

std::vector<uint8_t> Samples(size_t bytes) {
    std::vector<uint8_t> s(bytes);
    // 37 is odd, so the pattern runs through all 256 byte values before it repeats.
    for (size_t i = 0; i < bytes; ++i) s[i] = static_cast<uint8_t>(i * 37);
    return s;
}

// Overwrites four bytes, lowest first; at + 3 must lie inside the file.
void PutU32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutU16(std::vector<uint8_t>& f, size_t at, uint16_t v) {
    f[at] = static_cast<uint8_t>(v);
    f[at + 1] = static_cast<uint8_t>(v >> 8);
}

const plat::PcmFormat kStereo16{2, 16, 22050};
const plat::PcmFormat kMono8{1, 8, 11025};

std::vector<uint8_t> Plain(const plat::PcmFormat& f, size_t bytes) { return WriteWave(f, Samples(bytes)); }

// A format chunk of 18 bytes (with the extension size field), as many editors write it.
std::vector<uint8_t> LongFormatChunk() {
    BByteWriter w;
    w.Bytes("RIFF", 4);
    // The RIFF size stays 0, so the file loads only if the reader does not depend on it. The
    // samples start at 12 + 8 + 18 + 8 = 46 instead of 44.
    w.I32(0);
    w.Bytes("WAVEfmt ", 8);
    w.I32(18);
    w.I16(1);
    w.I16(1);
    w.I32(8000);
    w.I32(16000);
    w.I16(2);
    w.I16(16);
    w.I16(0);
    w.Bytes("data", 4);
    w.I32(6);
    w.Bytes(Samples(6).data(), 6);
    return w.data;
}

std::vector<uint8_t> DataBeforeFormat() {
    std::vector<uint8_t> plain = Plain(kMono8, 10);
    // Move the data chunk (from byte 36) in front of the format chunk (bytes 12 to 35).
    std::vector<uint8_t> f(plain.begin(), plain.begin() + 12);
    // The data chunk takes 8 + 10 bytes, an even size that needs no padding, so its samples now
    // start at 12 + 8 = 20.
    f.insert(f.end(), plain.begin() + 36, plain.end());
    f.insert(f.end(), plain.begin() + 12, plain.begin() + 36);
    return f;
}

struct Case {
    const char* name;
    std::vector<uint8_t> file;
    bool ok;
    // Left at 0 for the files that must be refused, where they are not compared.
    int channels = 0, bits = 0, rate = 0;
    size_t dataOffset = 0, dataSize = 0;
};

std::vector<Case> Cases() {
    std::vector<Case> c;
    c.push_back({"stereo16", Plain(kStereo16, 400), true, 2, 16, 22050, 44, 400});
    c.push_back({"mono8", Plain(kMono8, 101), true, 1, 8, 11025, 44, 101});
    // A metadata chunk of odd length (padded) between the format and the data.
    c.push_back({"list_chunk", WriteWave(kMono8, Samples(8), {{"LIST", Samples(3)}}), true, 1, 8, 11025, 56, 8});
    c.push_back({"long_format", LongFormatChunk(), true, 1, 16, 8000, 46, 6});
    c.push_back({"data_first", DataBeforeFormat(), true, 1, 8, 11025, 20, 10});
    {
        // Chunk names the walk does not know: read at the fixed offsets.
        auto f = Plain(kStereo16, 40);
        std::copy_n("XXXX", 4, f.begin());
        std::copy_n("YYYY", 4, f.begin() + 36);
        c.push_back({"fixed_header", f, true, 2, 16, 22050, 44, 40});
    }
    {
        auto f = Plain(kStereo16, 40);
        PutU32(f, 40, 1000000);  // more data than the file holds
        c.push_back({"data_past_end", f, true, 2, 16, 22050, 44, 40});
    }
    {
        auto f = Plain(kStereo16, 40);
        f.resize(44 + 39);  // the last sample frame is cut
        // 39 bytes hold nine whole 4-byte frames, so 36 are reported.
        PutU32(f, 40, 39);
        c.push_back({"partial_frame", f, true, 2, 16, 22050, 44, 36});
    }
    {
        auto f = Plain(kMono8, 10);
        PutU16(f, 22, 0);  // "more than 1 means stereo": 0 is mono
        c.push_back({"zero_channels", f, true, 1, 8, 11025, 44, 10});
    }
    {
        auto f = Plain(kMono8, 12);
        PutU16(f, 22, 6);  // six channels of one byte: not a stereo frame
        PutU16(f, 32, 6);
        c.push_back({"six_channels", f, false});
    }
    {
        auto f = Plain(kMono8, 12);
        // The block alignment is made to agree with 24-bit mono, so the refusal does not come from
        // these two fields contradicting each other.
        PutU16(f, 32, 3);
        PutU16(f, 34, 24);
        c.push_back({"24_bits", f, false});
    }
    {
        auto f = Plain(kMono8, 12);
        PutU32(f, 24, 0);
        c.push_back({"zero_rate", f, false});
    }
    c.push_back({"no_samples", Plain(kStereo16, 0), false});
    {
        auto f = Plain(kMono8, 4);
        f.resize(43);  // the data chunk's header is cut
        c.push_back({"short", f, false});
    }
    c.push_back({"empty", {}, false});
    return c;
}

}  // namespace

TEST(WaveFile, ReadsTheFormatAndDataOfEachKindOfFile) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        BWaveInfo w;
        // A marker value that shows whether a refused file has written to the caller's info.
        w.dataSize = 12345;
        ASSERT_EQ(ReadWaveInfo(c.file.data(), c.file.size(), w), c.ok ? 1 : 0);
        if (!c.ok) {
            EXPECT_EQ(w.dataSize, 12345u);  // untouched
            continue;
        }
        EXPECT_EQ(w.format.channels, c.channels);
        EXPECT_EQ(w.format.bitsPerSample, c.bits);
        EXPECT_EQ(w.format.samplesPerSec, c.rate);
        EXPECT_EQ(w.dataOffset, c.dataOffset);
        EXPECT_EQ(w.dataSize, c.dataSize);
        // Holds also for data_past_end, whose size field claims 1000000 bytes.
        EXPECT_LE(w.dataOffset + w.dataSize, c.file.size());
    }
}

TEST(WaveFile, ByteRateIsBlockAlignmentTimesRate) {
    const auto f = Plain(kStereo16, 400);
    BWaveInfo w;
    ASSERT_EQ(ReadWaveInfo(f.data(), f.size(), w), 1);
    // Two channels of 2 bytes make 4, and 4 x 22050 = 88200.
    EXPECT_EQ(w.blockAlign, 4);
    EXPECT_EQ(w.avgBytesPerSec, 88200);
}

TEST(WaveFile, WriterMakesThePlainHeader) {
    const auto f = Plain(kStereo16, 8);
    ASSERT_EQ(f.size(), 52u);
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF");
    BByteReader r(f);
    int32_t riff = 0, byteRate = 0, dataSize = 0;
    r.Seek(4);
    r.I32(riff);
    r.Seek(28);
    r.I32(byteRate);
    r.Seek(40);
    r.I32(dataSize);
    // The RIFF size leaves out its own 8-byte head: 52 - 8 = 44.
    EXPECT_EQ(riff, 44);
    EXPECT_EQ(byteRate, 88200);
    EXPECT_EQ(dataSize, 8);
}
