// Battle file (.bif) loader: what loads saves to bytes that load to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "battle/ZKBattleInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZKBattleInfo info;
    if (!info.LoadBytes(data, size)) return 0;
    const std::vector<uint8_t> saved = info.SaveBytes();
    ZKBattleInfo back;
    if (!back.LoadBytes(saved.data(), saved.size()) || back.SaveBytes() != saved) std::abort();
    info.path = info.mapFile;
    std::string script;
    info.GetScriptPath(script);
    return 0;
}
