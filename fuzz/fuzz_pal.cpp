// The palette file (sample.pal), then the colour tables built from it.
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/BColorLut.h"
#include "engine/BPalette.h"
#include "platform/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The palette loads from a file: the input is written into a folder of its own.
    static const std::string dir = [] {
        char pattern[] = "/tmp/varnhest-fuzz-pal-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    plat::SetDataRoot(dir);
    {
        std::ofstream f(dir + "/sample.pal", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static BPalette palette;
    if (!palette.Load(".\\sample.pal")) return 0;
    BColorLut t;
    t.MakeBlendWhite(palette, 40);
    t.MakeGreyRamp(palette, 64, 75, 0);
    return 0;
}
