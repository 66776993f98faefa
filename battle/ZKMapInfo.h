// One battle map: its cells, two sets of five start points, and the terrain and border kinds
// that choose its tile and border sprite sets.
//
// Map file (.qvm), little-endian: 128 reserved bytes, int32 width W, int32 height H, the W x H
// cell words row by row, five start-point pairs (enemy x, y, ally x, y), int32 terrain, int32
// border. A cell word holds the tile number in bits 0-15 and two terrain flags in bits 31 and 30;
// bits 16-29 are carried unread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/BCanvas.h"

class ZKMapInfo {
public:
    static constexpr size_t kReserved = 128;
    static constexpr int kStarts = 5;
    // The largest side a map file may give; far beyond any map the game draws.
    static constexpr int kMaxSide = 1024;
    static constexpr uint32_t kFlag80 = 0x80000000u;
    static constexpr uint32_t kFlag40 = 0x40000000u;
    static constexpr uint32_t kTileMask = 0xFFFFu;

    ZKMapInfo() = default;
    ~ZKMapInfo() { Free(); }
    ZKMapInfo(const ZKMapInfo&) = default;
    ZKMapInfo& operator=(const ZKMapInfo&) = default;
    ZKMapInfo(ZKMapInfo&&) = default;
    ZKMapInfo& operator=(ZKMapInfo&&) = default;

    // Frees the old cells, then height rows of width zero words; 0 for sizes out of range.
    int Create(int w, int h);
    void Free();
    // 1 when read. A file that does not open or does not hold a whole map keeps the grid.
    int Load(const std::string& path);
    int Save(const std::string& path) const;
    int LoadBytes(const uint8_t* data, size_t size);
    std::vector<uint8_t> SaveBytes() const;

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The cell word; 0 outside the map.
    uint32_t Cell(int x, int y) const { return Contains(x, y) ? rows[y][x] : 0; }
    void SetCell(int x, int y, uint32_t word) {
        if (Contains(x, y)) rows[y][x] = word;
    }
    int TileAt(int x, int y) const { return static_cast<int>(Cell(x, y) & kTileMask); }
    int HasFlag80(int x, int y) const { return (Cell(x, y) & kFlag80) ? 1 : 0; }
    int HasFlag40(int x, int y) const { return (Cell(x, y) & kFlag40) ? 1 : 0; }

    std::vector<std::vector<uint32_t>> rows;  // rows[y][x]
    int32_t width = 0;
    int32_t height = 0;
    BPoint enemyStarts[kStarts];
    BPoint allyStarts[kStarts];
    int32_t terrain = 0;
    int32_t border = 0;
};
