// Writers of the art files the game reads: sprite sets (.qz7), picture sets (.img), the
// palette (.pal), colour and overlap tables (.tbl) and PCX pictures. The game itself only
// reads these (the screenshot aside); the tests and the sample-data kit make them here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BOverlapTbl;
class BSprite;
struct PaletteEntry;

// An 8-bit picture in memory, row after row.
struct BPixmap {
    BPixmap() = default;
    BPixmap(int w, int h, uint8_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0), fill) {}
    uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Fills the inclusive rectangle, cut to the picture.
    void FillRect(int x0, int y0, int x1, int y1, uint8_t colour);

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The run data and row table of one sprite frame.
struct BRunFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> data;
    std::vector<int32_t> rowOffsets;
};

// Pixels equal to transparent (0-255) become gaps; -1 makes every pixel opaque.
BRunFrame EncodeRunFrame(const BPixmap& picture, int transparent);

// Whole files; empty when a frame is larger than the format holds (32767 x 32767).
std::vector<uint8_t> BuildQz7(const std::vector<BRunFrame>& frames);
std::vector<uint8_t> BuildQz7(const std::vector<BPixmap>& frames, int transparent);
std::vector<uint8_t> BuildImg(const std::vector<BPixmap>& pictures);
// 768 bytes: each 8-bit channel stored as 6 bits (channel / 4).
std::vector<uint8_t> BuildPal(const PaletteEntry* colours);

// The same written to a game path (".\Spr\Face.Qz7"); false when it cannot be written.
bool WriteQz7(const std::string& path, const std::vector<BPixmap>& frames, int transparent);
bool WriteImg(const std::string& path, const std::vector<BPixmap>& pictures);
bool WritePal(const std::string& path, const PaletteEntry* colours);
bool WriteTbl(const std::string& path, const uint8_t* table);  // 256 entries
bool WriteOverlap(const std::string& path, const BOverlapTbl& table);
bool WritePcxFile(const std::string& path, const BPixmap& picture, const PaletteEntry* colours);

// Fills a set straight from pictures, as if loaded from the .qz7 they make.
int MakeSprite(BSprite& set, const std::vector<BPixmap>& frames, int transparent);
