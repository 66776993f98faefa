/*
 * Converts a battle map between its grid in memory and the bytes of a map file. LoadBytes fills a
 * second map and moves it over this one only when everything has been read, so a failed load
 * changes nothing. SaveBytes writes the same fields in the same order, so the two must be changed
 * together. Load and Save add only the file access.
 */
#include "battle/ZKMapInfo.h"

#include "engine/ByteReader.h"
#include "platform/Platform.h"

int ZKMapInfo::Create(int w, int h) {
    // Tested before Free, so a refused size keeps the old map. A side of 0 is accepted and gives
    // an empty grid.
    if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide) return 0;
    Free();
    rows.assign(static_cast<size_t>(h), std::vector<uint32_t>(static_cast<size_t>(w), 0));
    width = w;
    height = h;
    return 1;
}

void ZKMapInfo::Free() {
    rows.clear();
    width = height = 0;
}

int ZKMapInfo::LoadBytes(const uint8_t* data, size_t size) {
    BByteReader r(data, size);
    int32_t w = 0, h = 0;
    if (!r.Seek(kReserved) || !r.I32(w) || !r.I32(h)) return 0;
    if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide) return 0;
    // The cells, the start points and the two kinds must all be there before anything changes.
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    // A map of 40 x 30 needs 4800 + 80 + 8 = 4888 bytes after its sizes. Extra bytes at the end
    // are accepted.
    if (r.left() < cells * 4 + kStarts * 16 + 8) return 0;

    ZKMapInfo next;
    next.Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int32_t word = 0;
            r.I32(word);
            next.rows[y][x] = static_cast<uint32_t>(word);
        }
    for (int i = 0; i < kStarts; ++i) {
        int32_t v[4] = {};
        for (int32_t& k : v) r.I32(k);
        next.enemyStarts[i] = {v[0], v[1]};
        next.allyStarts[i] = {v[2], v[3]};
    }
    r.I32(next.terrain);
    r.I32(next.border);
    if (!r.ok()) return 0;
    *this = std::move(next);
    return 1;
}

std::vector<uint8_t> ZKMapInfo::SaveBytes() const {
    BByteWriter w;
    // The reserved bytes are written as zeros, whatever a loaded file held there.
    w.Zeros(kReserved);
    w.I32(width);
    w.I32(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) w.I32(static_cast<int32_t>(rows[y][x]));
    for (int i = 0; i < kStarts; ++i) {
        w.I32(enemyStarts[i].x);
        w.I32(enemyStarts[i].y);
        w.I32(allyStarts[i].x);
        w.I32(allyStarts[i].y);
    }
    w.I32(terrain);
    w.I32(border);
    return std::move(w.data);
}

int ZKMapInfo::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadBytes(bytes.data(), bytes.size());
}

int ZKMapInfo::Save(const std::string& path) const {
    const std::vector<uint8_t> bytes = SaveBytes();
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}
