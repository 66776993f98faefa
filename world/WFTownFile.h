// The town file (.twn; .tni in a saved game), little-endian: the town count, 48 reserved
// bytes, the town records with their four exits, the version 2 and one stock block per town.
// A string is an int32 length and its bytes without a terminator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class WFTownItem;

using WFTownList = std::vector<std::unique_ptr<WFTownItem>>;

struct WFTownFile {
    static constexpr int kMaxTowns = 500;
    // Town positions, exits and road points, in tiles either way from the map's corner: far
    // beyond any world picture, and small enough that the pixels they become stay ints.
    static constexpr int kMaxTile = 100000;
    static constexpr int kVersion = 2;
    static constexpr size_t kHeaderReserved = 48;
    static constexpr size_t kAliasField = 48;
    static constexpr size_t kTownReserved = 144;
    static constexpr size_t kExitReserved = 48;
    static constexpr size_t kEntryReserved = 128;
};

// Parses a whole town file into out (replacing it), with each town's buildings set from its
// index. The stock entries go through the towns' adding rules, so they depend on the game's
// state (items, roster, contracts, date, fame). 0 on a malformed file, out then unchanged.
int ReadTownFile(const uint8_t* data, size_t size, WFTownList& out);
std::vector<uint8_t> WriteTownFile(const WFTownList& towns);
