// The battle manager's scroll speeds, their settings file and the scroll step of a frame.
#include <algorithm>

#include "battle/ZKGameMng.h"
#include "engine/ByteReader.h"
#include "platform/Platform.h"

int32_t ZKGameMng::StepSpeed(int32_t speed, int n) {
    const int64_t sum = int64_t{speed} + n;
    if (sum < 0) return 5;
    if (sum > kScrollSpeedMax) return kScrollSpeedMax;
    return static_cast<int32_t>(sum);
}

int ZKGameMng::SaveSettings(const std::string& path) const {
    BByteWriter out;
    out.I32(edgeScrollSpeed);
    out.I32(keyScrollSpeed);
    return plat::WriteFileAtomic(path, out.data.data(), out.data.size()) ? 1 : 0;
}

int ZKGameMng::LoadSettings(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadSettingsBytes(bytes.data(), bytes.size());
}

int ZKGameMng::LoadSettingsBytes(const uint8_t* data, size_t size) {
    BByteReader in(data, size);
    int32_t edge = 0, key = 0;
    if (!in.I32(edge) || !in.I32(key)) return 0;
    // The options page never leaves 0..50; a damaged file is kept to the same range.
    edgeScrollSpeed = std::clamp(edge, 0, kScrollSpeedMax);
    keyScrollSpeed = std::clamp(key, 0, kScrollSpeedMax);
    return 1;
}

BPoint ZKGameMng::ScrollStep(bool left, bool right, bool up, bool down, BPoint cursor) const {
    BPoint step{0, 0};
    // Right wins over left and down over up; the screen edges override the keys.
    if (left) step.x = -keyScrollSpeed;
    if (right) step.x = keyScrollSpeed;
    if (up) step.y = -(keyScrollSpeed / 2);
    if (down) step.y = keyScrollSpeed / 2;
    if (cursor.x <= 0) step.x = -edgeScrollSpeed;
    if (cursor.x >= 639) step.x = edgeScrollSpeed;
    if (cursor.y <= 0) step.y = -(edgeScrollSpeed / 2);
    if (cursor.y >= 479) step.y = edgeScrollSpeed / 2;
    return step;
}
