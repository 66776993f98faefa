// 8-bit PCX pictures: loading into a memory picture, and the F12 screenshot.
//
// Header (128 bytes): xmin, ymin, xmax, ymax at 4-10 are read; pixels from 128, run-length
// encoded row after row (a byte >= 192 repeats the next byte (b & 63) times; any other byte is
// one pixel); then 12 and a 768-byte palette, which is not used: pixels are game palette indices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/BCanvas.h"

class BScreen;

class BPcxImage : public BImage {
public:
    // 1 when the file was read. A missing file, or one whose pixel data ends before the
    // picture is full, loads nothing and keeps the old picture.
    int Load(const std::string& path);
    int LoadFromMemory(const uint8_t* data, size_t size);
};

// A whole PCX file of a width x height picture (pitch bytes a row); palette is 256 entries of
// red, green, blue, flags (null: all black).
std::vector<uint8_t> EncodePcx(int width, int height, int pitch, const uint8_t* pixels, const uint8_t* palette);

// Writes the screen with its display palette; 0 when the file cannot be written.
int WritePcx(const std::string& path, BScreen& screen);
