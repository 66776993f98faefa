/*
 * Loads uncompressed pictures into the frame list inherited from BSpriteSet and draws them by
 * blitting. Each record is checked and copied into its own BImage, and the list is exchanged only
 * after the last one.
 */
#include "engine/BImgSet.h"

#include <utility>

#include "engine/ByteReader.h"
#include "platform/Platform.h"

int BImgSet::LoadFromMemory(const uint8_t* bytes, size_t size) {
    BByteReader r(bytes, size);
    int32_t count = 0;
    if (!ReadFrameTable(r, count)) return 0;
    std::vector<std::unique_ptr<BCanvas>> loaded;
    loaded.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        int16_t w = 0, h = 0;
        int32_t pixelSize = 0;
        if (!r.I16(w) || !r.I16(h) || !r.I32(pixelSize)) return 0;
        if (w < 0 || h < 0 || static_cast<int64_t>(pixelSize) != static_cast<int64_t>(w) * h) return 0;
        const auto s = static_cast<size_t>(pixelSize);
        // Checked before Create, so a header cannot cause an allocation larger than the remaining
        // data.
        if (s > r.left()) return 0;
        auto picture = std::make_unique<BImage>();
        picture->Create(BSize{w, h}, 0);
        r.Bytes(picture->pixels.data(), s);
        loaded.push_back(std::move(picture));
    }
    frames = std::move(loaded);
    frameCount = count;
    return 1;
}

int BImgSet::Draw(int x, int y, int frame, int orient) {
    if (!FrameAt(frame)) return 0;
    // The cast holds because LoadFromMemory puts only BImage objects into frames.
    return static_cast<BImage*>(frames[static_cast<size_t>(frame)].get())->Blit(x, y, orient);
}
