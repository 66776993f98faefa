// The battle settings file (.bgi) loader.
#include <cstddef>
#include <cstdint>

#include "battle/ZKBattleSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZKBattleSettings settings;
    if (!settings.LoadBytes(data, size)) return 0;
    settings.AddEdgeScrollSpeed(5);
    settings.AddKeyScrollSpeed(-5);
    settings.SaveBytes();
    return 0;
}
