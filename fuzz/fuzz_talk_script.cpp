// Talk script loader, and every line it holds played through the queue into the windows.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "story/BEventMng.h"
#include "story/BTalkMng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_TalkMng.sets.clear();
    g_TalkMng.Reset();
    g_EventMng.actions.clear();
    g_TalkMng.LoadScriptText(std::string_view(reinterpret_cast<const char*>(data), size));
    // The style comes from the input too, so that every window and portrait rule is reached.
    const int32_t style = size >= 4 ? static_cast<int32_t>(data[0] | (data[1] << 8) | (data[2] << 16) | (uint32_t{data[3]} << 24)) : 0;
    for (const auto& set : g_TalkMng.sets) {
        g_TalkMng.PlaySet(set->GetName(), style);
        g_TalkMng.PlayRandomAs("일행A", set->GetName(), style & ~0x1000000);
    }
    for (int frame = 0; frame < 400 && !g_EventMng.actions.empty(); ++frame) {
        g_TalkMng.busy = 0;
        g_TalkMng.Update();
        g_EventMng.RunHead();
        g_TalkMng.OnKeyDown(13);
        if (frame % 7 == 0) g_TalkMng.OnLButtonDown();
    }
    g_EventMng.actions.clear();
    return 0;
}
