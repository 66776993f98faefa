/*
 * Steps the two scroll speeds and keeps them in a file. The file methods only move bytes, and
 * SaveBytes and LoadBytes alone know the layout.
 */
#include "battle/ZKBattleSettings.h"

#include "engine/ByteReader.h"
#include "platform/Platform.h"

// Adds in 64 bits so the sum cannot overflow: 48 + 5 gives 50, 5 - 5 gives 0, and 0 - 5 gives 5.
int32_t ZKBattleSettings::Step(int32_t speed, int n) {
    const int64_t sum = int64_t{speed} + n;
    if (sum < 0) return 5;
    if (sum > kMaxSpeed) return kMaxSpeed;
    return static_cast<int32_t>(sum);
}

std::vector<uint8_t> ZKBattleSettings::SaveBytes() const {
    BByteWriter w;
    w.I32(edgeScrollSpeed);
    w.I32(keyScrollSpeed);
    return std::move(w.data);
}

int ZKBattleSettings::LoadBytes(const uint8_t* data, size_t size) {
    BByteReader r(data, size);
    // Both values must pass before either speed changes.
    int edge, key;
    if (!r.I32(edge, 0, kMaxSpeed) || !r.I32(key, 0, kMaxSpeed)) return 0;
    edgeScrollSpeed = edge;
    keyScrollSpeed = key;
    return 1;
}

int ZKBattleSettings::SaveSettings(const std::string& path) const {
    const std::vector<uint8_t> bytes = SaveBytes();
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}

int ZKBattleSettings::LoadSettings(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadBytes(bytes.data(), bytes.size());
}
