/*
 * Turns the battle file into a record and back, and on a load brings up what hangs on it.
 * LoadBytes and SaveBytes go through the same fields in the same order, so a change to one needs
 * the same change in the other. Load then works outward from the record: map, range grid, team
 * file, camera. The path kept by Load or Save is what the team and script file names are made
 * from.
 */
#include "battle/ZKBattleInfo.h"

#include "battle/BQTCamera.h"
#include "battle/ZkrinMapMng.h"
#include "engine/ByteReader.h"
#include "engine/DataReport.h"
#include "engine/GameWindow.h"
#include "engine/Utility.h"
#include "platform/Platform.h"
#include "world/WorldHooks.h"

ZKBattleInfoHooks g_BattleInfoHooks;

// Reads into a copy, so a record that breaks off halfway changes nothing. The copy also carries
// over path and loaded, which the file does not hold.
int ZKBattleInfo::LoadBytes(const uint8_t* data, size_t size) {
    BByteReader r(data, size);
    ZKBattleInfo next = *this;
    std::string reserved;
    r.Seek(kReserved);
    r.String(next.name);
    r.String(reserved);
    r.String(next.mapFile);
    r.I32(next.victoryKind);
    r.I32(next.turnLimitOn);
    r.I32(next.turnCount);
    r.String(next.castleName);
    r.I32(next.wagonId);
    r.I32(next.leaderId);
    if (!r.ok()) return 0;
    *this = std::move(next);
    return 1;
}

std::vector<uint8_t> ZKBattleInfo::SaveBytes() const {
    BByteWriter w;
    w.Zeros(kReserved);
    w.String(name);
    w.String("");
    w.String(mapFile);
    w.I32(victoryKind);
    w.I32(turnLimitOn);
    w.I32(turnCount);
    w.String(castleName);
    w.I32(wagonId);
    w.I32(leaderId);
    // The move is needed because a member of a local is otherwise copied on return.
    return std::move(w.data);
}

int ZKBattleInfo::Load(const std::string& pathArg) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(pathArg, bytes) || !LoadBytes(bytes.data(), bytes.size())) return CheckDataFile(0, pathArg);
    path = pathArg;
    loaded = 1;
    std::string stored;
    // Whatever folder the file gives, the map is taken from kFolder. A save after a load writes
    // the folder too, and the next load strips it again.
    FileNamePart(stored, mapFile);
    mapFile = kFolder + stored;

    // The grid takes its size from the map, so this must follow a map load that worked.
    if (CheckDataFile(g_BattleMap.Load(mapFile), mapFile) && g_BattleInfoHooks.sizeRangeGrid)
        g_BattleInfoHooks.sizeRangeGrid(g_BattleMap.grid.width, g_BattleMap.grid.height);
    if (g_BattleInfoHooks.loadTeamFile) {
        std::string team;
        FileNamePart(team, path);
        ReplaceExtension(team, "def");
        CheckDataFile(g_BattleInfoHooks.loadTeamFile(kFolder + team), kFolder + team);
    }
    g_BattleMap.AttachCamera(&g_QTCamera);
    return 1;
}

int ZKBattleInfo::Save(const std::string& pathArg) {
    const std::vector<uint8_t> bytes = SaveBytes();
    if (!plat::WriteFileAtomic(pathArg, bytes.data(), bytes.size())) return 0;
    // Set only after the write, so a failed save keeps the old path.
    path = pathArg;
    if (g_BattleInfoHooks.saveTeamFile) {
        std::string team = path;
        ReplaceExtension(team, "def");
        if (!g_BattleInfoHooks.saveTeamFile(team))
            plat::MessageBox("*.DEF 파일을 저장하는데 실패했습니다.", kAppTitle, plat::MB_OK);
    }
    return 1;
}

void ZKBattleInfo::GetScriptPath(std::string& out) const {
    out = path;
    ReplaceExtension(out, "scr");
}

int ZKBattleInfo::HasScript() const {
    if (path.empty()) return 0;  // no battle file yet, so no script beside it
    std::string script;
    GetScriptPath(script);
    return plat::FileExists(script) ? 1 : 0;
}

void ConnectBattleMapToWorld() {
    g_WorldHooks.loadBattle = [](const std::string& p) { return g_BattleInfo.Load(p); };
}
