/*
 * Holds the parts of a frame set that do not depend on the file format: reading the file, checking
 * its header, choosing a draw call by kind and keeping the slots. Load hands the bytes to the
 * subclass's LoadFromMemory.
 */
#include "engine/BSpriteSet.h"

#include "engine/BColorLut.h"
#include "engine/BOverlapTbl.h"
#include "engine/ByteReader.h"
#include "platform/Platform.h"

int BSpriteSet::Load(const std::string& path) {
    std::vector<uint8_t> file;
    if (!plat::ReadFile(path, file)) return 0;
    return LoadFromMemory(file.data(), file.size());
}

bool BSpriteSet::ReadFrameTable(BByteReader& r, int32_t& count) {
    int32_t offset = 0;
    if (!r.Seek(68) || !r.I32(offset) || !r.I32(count)) return false;
    if (offset < 0 || count < 0 || !r.Seek(static_cast<size_t>(offset))) return false;
    // Dividing avoids the overflow that count * 8 could bring: 100 bytes left admit at most 12
    // records.
    return static_cast<size_t>(count) <= r.left() / 8;
}

int BSpriteSet::DrawKind(int x, int y, int frame, int orient, int kind) {
    switch (kind) {
        case 0: return Draw(x, y, frame, orient);
        case 1: return DrawRemap(x, y, frame, orient, g_colorTables[13].table);
        case 2: return DrawShade(x, y, frame, orient, g_colorTables[48].table);
        case 3: return DrawBlend(x, y, frame, orient, g_overlapTables[4].rowPtr);
        default:
            if (kind < 4 || kind > 58) return 0;
            return DrawShade(x, y, frame, orient, g_colorTables[kind - 4].table);
    }
}

// The old frames go at once, so a loader that must keep them on a bad file has to check it first.
// New slots are null, and FrameWidth gives 0 for them.
int BSpriteSet::Allocate(int count) {
    Clear();
    if (count < 0) count = 0;
    frames.resize(static_cast<size_t>(count));
    frameCount = count;
    return 1;
}

void BSpriteSet::Clear() {
    frames.clear();
    frameCount = 0;
}

int BSpriteSet::FrameWidth(int i) const {
    const BCanvas* f = FrameAt(i);
    return f ? f->width : 0;
}

int BSpriteSet::FrameHeight(int i) const {
    const BCanvas* f = FrameAt(i);
    return f ? f->height : 0;
}
