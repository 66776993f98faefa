// Battle map file (.qvm) loader; what loads is saved again and every cell is asked about.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "battle/ZKMapInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ZKMapInfo map;
    if (!map.LoadBytes(data, size)) return 0;
    const size_t expected = 136 + 4 * static_cast<size_t>(map.width) * static_cast<size_t>(map.height) + 88;
    if (map.SaveBytes().size() != expected) std::abort();
    long sum = 0;
    for (int y = -1; y <= map.height; ++y)
        for (int x = -1; x <= map.width; ++x) sum += map.TileAt(x, y) + map.HasFlag40(x, y) + map.HasFlag80(x, y);
    return sum == -1 ? 1 : 0;
}
