/*
 * Reads a set of run-length frames from memory and passes each drawing call to the chosen frame.
 * Loading gathers the frames in a local list and swaps it in only when every record is good, so a
 * failure returns 0 and keeps the old set. The drawing calls return 0 when Frame finds none.
 */
#include "engine/BSprite.h"

#include <utility>

#include "engine/ByteReader.h"
#include "platform/Platform.h"

int BSprite::LoadFromMemory(const uint8_t* bytes, size_t size) {
    BByteReader r(bytes, size);
    int32_t count = 0;
    if (!ReadFrameTable(r, count)) return 0;
    std::vector<std::unique_ptr<BCanvas>> loaded;
    loaded.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        int16_t w = 0, h = 0;
        int32_t runSize = 0;
        if (!r.I16(w) || !r.I16(h) || !r.I32(runSize)) return 0;
        // As unsigned, a negative size becomes huge (-1 is 4294967295) and fails the check against
        // the bytes left.
        const auto s = static_cast<uint32_t>(runSize);
        if (w < 0 || h < 0 || s > r.left()) return 0;
        std::vector<uint8_t> runs(s);
        // Each row offset takes 4 bytes, so 10 rows need 40 left; checking first avoids allocating
        // a table the data cannot fill.
        if (!r.Bytes(runs.data(), s) || static_cast<size_t>(h) > r.left() / 4) return 0;
        std::vector<int32_t> rowTable(static_cast<size_t>(h));
        for (int32_t& o : rowTable) r.I32(o);
        auto frame = std::make_unique<BSpriteFrame>();
        if (!r.ok() || !frame->Set(BSize{w, h}, std::move(runs), std::move(rowTable))) return 0;
        loaded.push_back(std::move(frame));
    }
    // The list and its count change together, after the last way to fail.
    frames = std::move(loaded);
    frameCount = count;
    return 1;
}

int BSprite::Draw(int x, int y, int frame, int orient) {
    const BSpriteFrame* f = Frame(frame);
    return f ? f->Draw(x, y, orient) : 0;
}

int BSprite::DrawRemap(int x, int y, int frame, int orient, const uint8_t* table) {
    const BSpriteFrame* f = Frame(frame);
    return f ? f->DrawRemap(x, y, orient, table) : 0;
}

int BSprite::DrawShade(int x, int y, int frame, int orient, const uint8_t* table) {
    const BSpriteFrame* f = Frame(frame);
    return f ? f->DrawShade(x, y, orient, table) : 0;
}

int BSprite::DrawBlend(int x, int y, int frame, int orient, const uint8_t* const* blendRows) {
    const BSpriteFrame* f = Frame(frame);
    return f ? f->DrawBlend(x, y, orient, blendRows) : 0;
}

int BSprite::DrawShadow(int x, int y, int frame, int orient, const uint8_t* table) {
    const BSpriteFrame* f = Frame(frame);
    return f ? f->DrawShadow(x, y, orient, table) : 0;
}
