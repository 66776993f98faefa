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

constexpr int kMaxSide = 32767;

bool Fits(int w, int h) { return w >= 0 && h >= 0 && w <= kMaxSide && h <= kMaxSide; }

void SetHeader(BByteWriter& out, size_t count) {
    out.Zeros(68);
    out.I32(static_cast<int32_t>(kSetHeaderSize));
    out.I32(static_cast<int32_t>(count));
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && plat::WriteFileAtomic(path, bytes.data(), bytes.size());
}

}  // namespace

void BPixmap::FillRect(int x0, int y0, int x1, int y1, uint8_t colour) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width - 1);
    y1 = std::min(y1, height - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) at(x, y) = colour;
}

BRunFrame EncodeRunFrame(const BPixmap& picture, int transparent) {
    BRunFrame f;
    f.width = picture.width;
    f.height = picture.height;
    BByteWriter out;
    for (int y = 0; y < picture.height; ++y) {
        f.rowOffsets.push_back(static_cast<int32_t>(out.size()));
        int x = 0;
        while (x < picture.width) {
            const int gapStart = x;
            while (x < picture.width && picture.at(x, y) == transparent) ++x;
            if (x == picture.width) break;  // a trailing gap needs no run
            const int runStart = x;
            while (x < picture.width && picture.at(x, y) != transparent) ++x;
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
        if (!Fits(f.width, f.height) || f.rowOffsets.size() != static_cast<size_t>(f.height)) return {};
        out.I16(static_cast<int16_t>(f.width));
        out.I16(static_cast<int16_t>(f.height));
        out.I32(static_cast<int32_t>(f.data.size()));
        out.Bytes(f.data.data(), f.data.size());
        for (const int32_t o : f.rowOffsets) out.I32(o);
    }
    return std::move(out.data);
}

std::vector<uint8_t> BuildQz7(const std::vector<BPixmap>& frames, int transparent) {
    std::vector<BRunFrame> encoded;
    encoded.reserve(frames.size());
    for (const BPixmap& p : frames) encoded.push_back(EncodeRunFrame(p, transparent));
    return BuildQz7(encoded);
}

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
    for (int s = 0; s < 256; ++s) bytes.insert(bytes.end(), table.rowPtr[s], table.rowPtr[s] + 256);
    return Write(path, bytes);
}

bool WritePcxFile(const std::string& path, const BPixmap& picture, const PaletteEntry* colours) {
    if (picture.width <= 0 || picture.height <= 0 || picture.width > 65536 || picture.height > 65536) return false;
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
    return !file.empty() && set.LoadFromMemory(file.data(), file.size());
}

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutId(std::vector<uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

// A chunk: id, size, the body, a pad byte to an even length.
void PutChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body) {
    PutId(out, id);
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) out.push_back(0);
}
std::vector<uint8_t> List(const char* type, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> l;
    PutId(l, type);
    l.insert(l.end(), body.begin(), body.end());
    return l;
}

}  // namespace

std::vector<uint8_t> BuildAvi(const std::vector<BPixmap>& frames, const PaletteEntry* colours, uint32_t usPerFrame) {
    if (frames.empty()) return {};
    const int w = frames[0].width, h = frames[0].height;
    const uint32_t stride = static_cast<uint32_t>((w + 3) / 4 * 4);
    std::vector<uint8_t> avih;
    for (uint32_t v : {usPerFrame, 0u, 0u, 0x10u, static_cast<uint32_t>(frames.size()), 0u, 1u, stride * h,
                       static_cast<uint32_t>(w), static_cast<uint32_t>(h), 0u, 0u, 0u, 0u})
        Put32(avih, v);
    std::vector<uint8_t> strh;
    PutId(strh, "vids");
    Put32(strh, 0);  // handler
    for (uint32_t v : {0u, 0u, 0u, usPerFrame, 1000000u, 0u, static_cast<uint32_t>(frames.size()), stride * h, 0xFFFFFFFFu, 0u}) Put32(strh, v);
    Put16(strh, 0), Put16(strh, 0), Put16(strh, static_cast<uint16_t>(w)), Put16(strh, static_cast<uint16_t>(h));
    std::vector<uint8_t> strf;
    for (uint32_t v : {40u, static_cast<uint32_t>(w), static_cast<uint32_t>(h)}) Put32(strf, v);
    Put16(strf, 1), Put16(strf, 8);
    for (uint32_t v : {0u, stride * h, 0u, 0u, 256u, 0u}) Put32(strf, v);
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry c = colours ? colours[i] : PaletteEntry{};
        strf.insert(strf.end(), {c.blue, c.green, c.red, 0});
    }
    std::vector<uint8_t> strl;
    PutChunk(strl, "strh", strh);
    PutChunk(strl, "strf", strf);
    std::vector<uint8_t> hdrl;
    PutChunk(hdrl, "avih", avih);
    PutChunk(hdrl, "LIST", List("strl", strl));
    std::vector<uint8_t> movi;
    for (const BPixmap& f : frames) {
        // Bottom row first, each row padded to four bytes.
        std::vector<uint8_t> rows(static_cast<size_t>(stride) * h, 0);
        for (int y = 0; y < h && y < f.height; ++y)
            for (int x = 0; x < w && x < f.width; ++x) rows[static_cast<size_t>(h - 1 - y) * stride + x] = f.at(x, y);
        PutChunk(movi, "00db", rows);
    }
    std::vector<uint8_t> body;
    PutId(body, "AVI ");
    PutChunk(body, "LIST", List("hdrl", hdrl));
    PutChunk(body, "LIST", List("movi", movi));
    std::vector<uint8_t> file;
    PutChunk(file, "RIFF", body);
    return file;
}
