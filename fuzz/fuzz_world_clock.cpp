// The world clock's file (.wgi) loader.
#include <cstddef>
#include <cstdint>

#include "FuzzTarget.h"
#include "world/WFGameMng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WFGameMng clock;
    if (!clock.LoadBytes(data, size)) return 0;
    clock.SaveBytes();
    // Month ends pay wages with a message each; answer far more than the ticks can open.
    ScriptedAnswers answers({plat::ID_OK}, 256);
    clock.ItemStepsSinceStart();
    for (int i = 0; i < 50; ++i) clock.Tick(WFGameMng::kRoadPeriod);
    clock.AddHours(100);
    clock.AddDays(1000);
    clock.ItemStepsSinceStart();
    return 0;
}
