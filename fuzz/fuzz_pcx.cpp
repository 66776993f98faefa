// PCX pictures.
#include "FuzzTarget.h"
#include "engine/BPcxImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BPcxImage picture;
    if (!picture.LoadFromMemory(data, size)) return 0;
    FuzzTarget();
    const int w = picture.width, h = picture.height;
    // Hangs half over one edge, sits at 0, then hangs over the opposite edge: a width of 100 gives
    // -50, 0 and 590.
    for (int x : {-w / 2, 0, 640 - w / 2})
        for (int y : {-h / 2, 0, 480 - h / 2})
            for (int orient : {1, 0}) picture.Blit(x, y, orient);
    return 0;
}
