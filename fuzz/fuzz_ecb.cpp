// Event-flag file (.ecb, .edb) reader; whatever loads must save and load back the same.
#include <cstddef>
#include <cstdint>

#include "story/BEventMng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BEventMng flags;
    if (!flags.LoadChecksBytes(data, size)) return 0;
    const std::vector<uint8_t> saved = flags.SaveChecksBytes();
    BEventMng again;
    if (!again.LoadChecksBytes(saved.data(), saved.size()) || again.SaveChecksBytes() != saved) __builtin_trap();
    return 0;
}
