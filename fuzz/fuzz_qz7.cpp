// Sprite-set files (.qz7).
#include "FuzzTarget.h"
#include "engine/BOverlapTbl.h"
#include "engine/BSprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Constructed on the first input and kept; only the sprite set is new each time.
    static BOverlapTbl blend;
    BSprite set;
    if (set.LoadFromMemory(data, size)) DrawAll(set, FuzzTable(), blend.rowPtr);
    return 0;
}
