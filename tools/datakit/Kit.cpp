/*
 * Gives the kit's areas repeatable random numbers and one way out to disk. The format writers
 * build their bytes in memory and hand them to Kit::Bytes, which alone writes files and counts
 * them. A failure is noted by path and does not stop the run, so callers check `failures` at the
 * end.
 */
#include "tools/datakit/Kit.h"

#include "engine/ArtWriters.h"
#include "engine/BPcxImage.h"
#include "platform/Platform.h"
#include "tools/datakit/Colours.h"

KitRandom::KitRandom(std::string_view name) : KitRandom(uint64_t{0}) {
    uint64_t h = 1469598103934665603ull;
    for (const char c : name) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    // A state of zero would stay zero for ever under shifts and xors; the set bit rules that out.
    state = h | 1;
}

uint32_t KitRandom::Next() {
    // xorshift64*: small, fast and the same on every platform.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<uint32_t>((state * 2685821657736338717ull) >> 32);
}

// For n <= 0 no number is drawn, so the sequence does not advance.
int KitRandom::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }

int KitRandom::Range(int lo, int hi) { return hi <= lo ? lo : lo + Below(hi - lo + 1); }

double KitRandom::Unit() { return Next() / 4294967296.0; }

void Kit::Bytes(const std::string& path, const std::vector<uint8_t>& data) {
    // Empty data counts as a failure and leaves no file.
    if (data.empty() || !plat::WriteFileAtomic(path, data.data(), data.size())) {
        failures.push_back(path);
        return;
    }
    ++files;
    bytes += data.size();
}

void Kit::Sprites(const std::string& path, const std::vector<BPixmap>& frames) {
    Bytes(path, BuildQz7(frames, col::Clear));
}

void Kit::Picture(const std::string& path, const BPixmap& picture) {
    if (picture.width <= 0 || picture.height <= 0 || (picture.width & 1)) {
        failures.push_back(path);  // PCX rows must be an even number of bytes
        return;
    }
    uint8_t entries[256 * 4];
    const PaletteEntry* pal = SamplePalette();
    for (int i = 0; i < 256; ++i) {
        entries[i * 4] = pal[i].red;
        entries[i * 4 + 1] = pal[i].green;
        entries[i * 4 + 2] = pal[i].blue;
        entries[i * 4 + 3] = 0;
    }
    Bytes(path, EncodePcx(picture.width, picture.height, picture.width, picture.pixels.data(), entries));
}

void Kit::Pictures(const std::string& path, const std::vector<BPixmap>& pictures) { Bytes(path, BuildImg(pictures)); }

// An empty list therefore fails, while one empty line writes two bytes.
void Kit::Text(const std::string& path, const std::vector<std::string>& lines) {
    std::vector<uint8_t> data;
    for (const std::string& line : lines) {
        data.insert(data.end(), line.begin(), line.end());
        data.push_back('\r');
        data.push_back('\n');
    }
    Bytes(path, data);
}
