// Picture-set files (.img).
#include "FuzzTarget.h"
#include "engine/BImgSet.h"
#include "engine/BOverlapTbl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the blend table is constructed once and its row pointers serve every later input.
    static BOverlapTbl blend;
    BImgSet set;
    if (set.LoadFromMemory(data, size)) DrawAll(set, FuzzTable(), blend.rowPtr);
    return 0;
}
