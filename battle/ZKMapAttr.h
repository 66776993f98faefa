// The attributes of a battle-map tile set, read from its text file (.MAS):
//
//   TILENUM = n
//   TILEk = p            ; k below n; p 0 blocks the tile
//   TILEk = p, f, v      ; f not 0 sets the flag; v 0..127
//
// One word per tile number: passability in bits 0-7, the value in bits 8-14, the flag in bit 23.
// The renderer draws frame v under a flagged tile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/BTokenizer.h"

class ZKMapAttr {
public:
    static constexpr int kKeywordTileNum = 49;
    // Tile numbers are 16 bits wide in the map's cells.
    static constexpr int kMaxTiles = 65536;
    static constexpr uint32_t kFlagBit = 1u << 23;

    // 0 only when the file does not open. A malformed file shows a message with the line of
    // the scanner's last error and keeps the tiles read before it.
    int Load(const std::string& path);
    int LoadText(std::string_view text);
    int Allocate(int n);
    void Clear();
    int IsLoaded() const { return count > 0 && !words.empty() ? 1 : 0; }
    // A tile number outside the table reads as a zero word: blocked, no flag, value 0.
    int IsBlocked(int tile) const { return (Word(tile) & 0xFF) == 0 ? 1 : 0; }
    int GetFlag(int tile) const { return (Word(tile) & kFlagBit) ? 1 : 0; }
    int GetValue(int tile) const { return static_cast<int>((Word(tile) >> 8) & 0x7FFF); }
    uint32_t Word(int tile) const {
        return tile >= 0 && tile < count ? words[static_cast<size_t>(tile)] : 0;
    }

    std::vector<uint32_t> words;
    int32_t count = 0;
    BTokenizer scanner;

private:
    // 0 when parsing stopped on an error.
    int Parse();
    // The next token that is not a comment: 1, 0 at the end of the text, -1 on a scanner error.
    int Next(BToken& token);
};
