// The battle information record: the battle file (.bif, in ".\ZKMap\") with the battle's name,
// its map, victory kind and turn limit and the battle-properties editor's settings. Loading it
// is the first step of every battle: the map and its sets, the range grid, the team file of the
// same name and the camera follow.
//
// .bif, little-endian; a string is an int32 length and its bytes: 128 reserved bytes, name, a
// reserved text (skipped; written empty), the map file name, int32 victoryKind, turnLimitOn,
// turnCount, castleName, int32 wagonId, leaderId.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the battle file asks of the sides manager and the range grid, which set these at
// start-up. Until they do, no team file is read or written and the range grid keeps its size.
struct ZKBattleInfoHooks {
    int (*loadTeamFile)(const std::string& path) = nullptr;
    int (*saveTeamFile)(const std::string& path) = nullptr;
    void (*sizeRangeGrid)(int width, int height) = nullptr;
};
extern ZKBattleInfoHooks g_BattleInfoHooks;

struct ZKBattleInfo {
    static constexpr size_t kReserved = 128;
    static constexpr const char* kFolder = ".\\ZKMap\\";

    // 0 when the file does not open or does not hold a whole record (the record is then kept);
    // a map or team file that does not load leaves the map or the sides as they were.
    int Load(const std::string& path);
    // Also writes the team file beside it (its failure is reported in a message); 0 when the
    // battle file cannot be written.
    int Save(const std::string& path);
    // The record's fields only.
    int LoadBytes(const uint8_t* data, size_t size);
    std::vector<uint8_t> SaveBytes() const;
    void GetScriptPath(std::string& out) const;
    int HasScript() const;

    std::string name;
    int32_t victoryKind = 0;
    int32_t turnLimitOn = 0;
    int32_t turnCount = 0;
    std::string castleName;
    int32_t wagonId = 0;
    int32_t leaderId = 0;
    std::string path;
    std::string mapFile;
    int32_t loaded = 0;
};

extern ZKBattleInfo g_BattleInfo;

// Points the world map's battle loading at the battle file.
void ConnectBattleMapToWorld();
