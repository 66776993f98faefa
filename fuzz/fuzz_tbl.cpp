// Colour-table files (.tbl), drawn with.
#include "FuzzTarget.h"
#include "engine/ArtWriters.h"
#include "engine/BColorLut.h"
#include "engine/BSprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static BSprite set;
    // The sprite is made once, on the first input. Its 16 by 16 pixels hold the values 0 to 255 in
    // order, so one draw can look up every entry of the table.
    static const bool made = [] {
        BPixmap p(16, 16, 0);  // every colour once
        for (int i = 0; i < 256; ++i) p.pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        return MakeSprite(set, {p}, -1) != 0;
    }();
    (void)made;
    BColorLut table;
    if (!table.LoadFromMemory(data, size)) return 0;
    FuzzTarget();
    set.DrawRemap(10, 10, 0, 1, table.table);
    set.DrawShade(10, 10, 0, 0, table.table);
    return 0;
}
