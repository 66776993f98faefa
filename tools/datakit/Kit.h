// What every area of the data kit writes with: game paths under the output folder, the
// program's own file writers, and a generator of its own so that each area's output depends
// only on its seed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ArtWriters.h"

class KitRandom {
public:
    explicit KitRandom(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // Seeded by a name, so an area keeps its numbers when another area changes.
    explicit KitRandom(std::string_view name);

    uint32_t Next();
    int Below(int n);                 // 0 .. n - 1 (0 when n <= 0)
    int Range(int lo, int hi);        // lo .. hi inclusive
    double Unit();                    // [0, 1)
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint64_t state;
};

class Kit {
public:
    // Each writer takes a game path (".\Spr\Face.Qz7"); a file that cannot be written is
    // recorded in failures and the kit goes on.
    void Bytes(const std::string& path, const std::vector<uint8_t>& bytes);
    // Sprite frames whose pixels equal col::Clear are transparent.
    void Sprites(const std::string& path, const std::vector<BPixmap>& frames);
    void Picture(const std::string& path, const BPixmap& picture);  // PCX
    void Pictures(const std::string& path, const std::vector<BPixmap>& pictures);  // .img
    // cp949 lines, each ended with CR LF.
    void Text(const std::string& path, const std::vector<std::string>& lines);

    int files = 0;
    size_t bytes = 0;
    std::vector<std::string> failures;
};
