// The battle's two scroll speeds, in pixels a frame: the view runs edgeScrollSpeed with the
// mouse at a screen edge and keyScrollSpeed with an arrow key held (half that downward and
// upward). The options page changes them; they last from battle to battle and are kept with a
// saved game.
//
// Settings file (.bgi), little-endian, no header: int32 edge scroll speed, int32 key scroll speed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ZKBattleSettings {
    static constexpr size_t kFileSize = 8;
    static constexpr int32_t kMaxSpeed = 50;

    // Adds n; a sum below 0 becomes 5 and one above 50 becomes 50, so steps of 5 from 5 reach
    // 0 (no scrolling) and then 5 again.
    void AddEdgeScrollSpeed(int n) { edgeScrollSpeed = Step(edgeScrollSpeed, n); }
    void AddKeyScrollSpeed(int n) { keyScrollSpeed = Step(keyScrollSpeed, n); }

    // 1 on success. A file that does not open, is short or holds a speed outside 0 to 50 (which
    // the steps above never make) keeps both speeds (0).
    int SaveSettings(const std::string& path) const;
    int LoadSettings(const std::string& path);
    std::vector<uint8_t> SaveBytes() const;
    int LoadBytes(const uint8_t* data, size_t size);

    int32_t edgeScrollSpeed = 20;
    int32_t keyScrollSpeed = 30;

private:
    static int32_t Step(int32_t speed, int n);
};

extern ZKBattleSettings g_BattleSettings;
