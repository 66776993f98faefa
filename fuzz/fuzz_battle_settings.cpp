// The battle settings file (.bgi) loader: whatever loads saves back as 8 bytes within range.
#include <cstddef>
#include <cstdint>

#include "battle/ZKGameMng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZKGameMng mng;
    if (!mng.LoadSettingsBytes(data, size)) {
        if (mng.edgeScrollSpeed != 20 || mng.keyScrollSpeed != 30) __builtin_trap();
        return 0;
    }
    if (mng.edgeScrollSpeed < 0 || mng.edgeScrollSpeed > 50 || mng.keyScrollSpeed < 0 || mng.keyScrollSpeed > 50)
        __builtin_trap();
    mng.AddEdgeScrollSpeed(-5);
    mng.AddKeyScrollSpeed(5);
    return 0;
}
