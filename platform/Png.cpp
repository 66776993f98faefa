// A small PNG writer (stored deflate blocks), so that screenshots need no image library.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/Platform.h"

namespace plat {
namespace {

// The CRC-32 that PNG prescribes, bit-reflected, with the register inverted before and after. The
// table is built on the first call.
uint32_t Crc(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, the order PNG uses for its numbers and zlib for its checksum.
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x >> 24));
    v.push_back(static_cast<uint8_t>(x >> 16));
    v.push_back(static_cast<uint8_t>(x >> 8));
    v.push_back(static_cast<uint8_t>(x));
}

// The length counts the data alone, but the CRC covers type and data, so both are joined in body
// first. The type must have four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(body.data(), body.size()));
}

}  // namespace

// Without a palette the pixel value itself becomes a grey level. The fourth byte of a palette
// entry is ignored, and padding beyond width in each row is left out.
bool WritePng(const std::string& hostPath, const uint8_t* pixels, int width, int height, int pitch,
              const uint8_t* palette) {
    if (!pixels || width <= 0 || height <= 0) return false;
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(height) * width * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t i = pixels[y * pitch + x];
            rgb.push_back(palette ? palette[i * 4] : i);
            rgb.push_back(palette ? palette[i * 4 + 1] : i);
            rgb.push_back(palette ? palette[i * 4 + 2] : i);
        }
    }
    return WritePngRgb(hostPath, rgb.data(), width, height);
}

bool WritePngRgb(const std::string& hostPath, const uint8_t* rgb, int width, int height) {
    if (!rgb || width <= 0 || height <= 0) return false;
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (row + 1));
    for (int y = 0; y < height; ++y) {
        // PNG wants a filter byte before every row, so a row 640 pixels wide takes 1921 bytes.
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), rgb + y * row, rgb + (y + 1) * row);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // Adler-32 over the uncompressed bytes, filter bytes included; zlib expects it after the last
    // block.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes. A 640x480 picture has 922080, which makes 14 full
    // blocks and a last one of 4590 with the final flag set.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n >= raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, then its complement: 4590 is written as EE 11 11 EE.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
        if (last) break;
    }
    Put32(z, (b << 16) | a);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(width));
    Put32(ihdr, static_cast<uint32_t>(height));
    // Eight bits a channel, colour type 2 (RGB), then the standard compression and filter methods
    // and no interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    FILE* f = std::fopen(hostPath.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // The file is closed even after a short write, and a failure while closing counts as failure
    // too, since buffered bytes may only be written then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace plat
