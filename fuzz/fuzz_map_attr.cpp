// Tile attribute file (.MAS) loader; every tile of the table is asked about.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/ZKMapAttr.h"
#include "platform/Headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ZKMapAttr attr;
    plat::headless::ClearLog();
    attr.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));
    long sum = 0;
    for (int t = -1; t <= attr.count; ++t) sum += attr.IsBlocked(t) + attr.GetFlag(t) + attr.GetValue(t);
    return sum == -1 ? 1 : 0;
}
