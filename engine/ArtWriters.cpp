/*
 * Turns pictures, palettes and tables in memory into the byte layouts of the art files and writes
 * them out. A builder returns the whole file as bytes, and an empty result stands for failure; the
 * shared Write helper refuses empty bytes, so a failed build leaves the disk alone. Sprite frames
 * first pass through a run encoder that drops their transparent pixels. MakeSprite takes the same
 * bytes but loads them into a set instead of a file.
 */
#include "engine/ArtWriters.h"

#include <algorithm>

#include "engine/BOverlapTbl.h"
#include "engine/BPalette.h"
#include "engine/BPcxImage.h"
#include "engine/BSprite.h"
#include "engine/BSpriteSet.h"
#include "engine/ByteReader.h"
#include "platform/Platform.h"

namespace {

// The largest signed 16-bit value, since widths and heights are stored in such fields.
constexpr int kMaxSide = 32767;

bool Fits(int w, int h) { return w >= 0 && h >= 0 && w <= kMaxSide && h <= kMaxSide; }

// The header is written even for a count of 0, so an empty list still makes a file that Write
// accepts.
void SetHeader(BByteWriter& out, size_t count) {
    out.Zeros(68);
    out.I32(static_cast<int32_t>(kSetHeaderSize));
    out.I32(static_cast<int32_t>(count));
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && plat::WriteFileAtomic(path, bytes.data(), bytes.size());
}

}  // namespace

// The cut comes first, so a rectangle outside the picture leaves the loops nothing to do: on a
// width of 10, columns 12..15 become 12..9.
void BPixmap::FillRect(int x0, int y0, int x1, int y1, uint8_t colour) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width - 1);
    y1 = std::min(y1, height - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) at(x, y) = colour;
}

// Each row becomes pairs of 16-bit counts, pixels to skip and pixels to copy, with the copied
// pixels after each pair. With 0 transparent, the row 0 0 5 6 0 7 gives 2, 2, 5 6, then 1, 1, 7,
// then -1.
BRunFrame EncodeRunFrame(const BPixmap& picture, int transparent) {
    BRunFrame f;
    f.width = picture.width;
    f.height = picture.height;
    BByteWriter out;
    for (int y = 0; y < picture.height; ++y) {
        // Offsets count from the start of the run data. A fully transparent row has one too,
        // pointing at its end mark.
        f.rowOffsets.push_back(static_cast<int32_t>(out.size()));
        int x = 0;
        while (x < picture.width) {
            const int gapStart = x;
            while (x < picture.width && picture.at(x, y) == transparent) ++x;
            if (x == picture.width) break;  // a trailing gap needs no run
            const int runStart = x;
            while (x < picture.width && picture.at(x, y) != transparent) ++x;
            // A gap of 0 is written as well, so each run has both counts. Counts above 32767 do
            // not fit the cast; BuildQz7 turns such wide frames down.
            out.I16(static_cast<int16_t>(runStart - gapStart));
            out.I16(static_cast<int16_t>(x - runStart));
            out.Bytes(picture.pixels.data() + static_cast<size_t>(y) * picture.width + runStart, static_cast<size_t>(x - runStart));
        }
        out.I16(-1);  // 0xFFFF ends the row
    }
    f.data = std::move(out.data);
    return f;
}

std::vector<uint8_t> BuildQz7(const std::vector<BRunFrame>& frames) {
    BByteWriter out;
    SetHeader(out, frames.size());
    for (const BRunFrame& f : frames) {
        // The row table is stored without a length of its own, so it must hold one offset for each
        // row. One bad frame drops the whole file.
        if (!Fits(f.width, f.height) || f.rowOffsets.size() != static_cast<size_t>(f.height)) return {};
        out.I16(static_cast<int16_t>(f.width));
        out.I16(static_cast<int16_t>(f.height));
        // This size covers the run data only, not the row table after it.
        out.I32(static_cast<int32_t>(f.data.size()));
        out.Bytes(f.data.data(), f.data.size());
        for (const int32_t o : f.rowOffsets) out.I32(o);
    }
    // The data is a member of a local, which would be copied without the move.
    return std::move(out.data);
}

std::vector<uint8_t> BuildQz7(const std::vector<BPixmap>& frames, int transparent) {
    std::vector<BRunFrame> encoded;
    encoded.reserve(frames.size());
    for (const BPixmap& p : frames) encoded.push_back(EncodeRunFrame(p, transparent));
    return BuildQz7(encoded);
}

// Shares the sprite set header, but the pixels are stored raw, so there is no row table.
std::vector<uint8_t> BuildImg(const std::vector<BPixmap>& pictures) {
    BByteWriter out;
    SetHeader(out, pictures.size());
    for (const BPixmap& p : pictures) {
        if (!Fits(p.width, p.height)) return {};
        out.I16(static_cast<int16_t>(p.width));
        out.I16(static_cast<int16_t>(p.height));
        out.I32(static_cast<int32_t>(p.pixels.size()));
        out.Bytes(p.pixels.data(), p.pixels.size());
    }
    return std::move(out.data);
}

// Needs 256 entries. The two low bits of a channel are lost: 130 is stored as 32, which stands for
// 128.
std::vector<uint8_t> BuildPal(const PaletteEntry* colours) {
    std::vector<uint8_t> out;
    out.reserve(768);
    for (int i = 0; i < 256; ++i) {
        out.push_back(static_cast<uint8_t>(colours[i].red >> 2));
        out.push_back(static_cast<uint8_t>(colours[i].green >> 2));
        out.push_back(static_cast<uint8_t>(colours[i].blue >> 2));
    }
    return out;
}

bool WriteQz7(const std::string& path, const std::vector<BPixmap>& frames, int transparent) {
    return Write(path, BuildQz7(frames, transparent));
}

bool WriteImg(const std::string& path, const std::vector<BPixmap>& pictures) { return Write(path, BuildImg(pictures)); }

bool WritePal(const std::string& path, const PaletteEntry* colours) { return Write(path, BuildPal(colours)); }

bool WriteTbl(const std::string& path, const uint8_t* table) { return Write(path, std::vector<uint8_t>(table, table + 256)); }

bool WriteOverlap(const std::string& path, const BOverlapTbl& table) {
    std::vector<uint8_t> bytes;
    bytes.reserve(65536);
    // Going through rowPtr puts the rows in order of the source index, wherever they lie in
    // memory.
    for (int s = 0; s < 256; ++s) bytes.insert(bytes.end(), table.rowPtr[s], table.rowPtr[s] + 256);
    return Write(path, bytes);
}

bool WritePcxFile(const std::string& path, const BPixmap& picture, const PaletteEntry* colours) {
    // PCX stores the last column and row in 16 bits, not the size, so 65536 still fits as 65535.
    if (picture.width <= 0 || picture.height <= 0 || picture.width > 65536 || picture.height > 65536) return false;
    // Four bytes an entry, the fourth left 0. Null colours skip the loop and give an all-black
    // palette.
    uint8_t entries[256 * 4] = {};
    for (int i = 0; colours && i < 256; ++i) {
        entries[i * 4] = colours[i].red;
        entries[i * 4 + 1] = colours[i].green;
        entries[i * 4 + 2] = colours[i].blue;
    }
    return Write(path, EncodePcx(picture.width, picture.height, picture.width, picture.pixels.data(), entries));
}

int MakeSprite(BSprite& set, const std::vector<BPixmap>& frames, int transparent) {
    const std::vector<uint8_t> file = BuildQz7(frames, transparent);
    // When the frames cannot be built the load is not reached, and the set keeps what it had.
    return !file.empty() && set.LoadFromMemory(file.data(), file.size());
}

