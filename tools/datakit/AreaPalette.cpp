// The palette and the nine overlap tables (the soldier grade tables belong to the figures).
#include <string>
#include <vector>

#include "engine/BOverlapTbl.h"
#include "engine/BPalette.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Colours.h"
#include "tools/datakit/Kit.h"

namespace {

std::string OverlapPath(int percent) { return ".\\Data\\Ovrlp" + std::to_string(percent) + ".tbl"; }

}  // namespace

// The palette and the overlap tables come from the same SamplePalette colours, so an index stored
// in a table means the same colour as in the palette file. Each table holds 256 × 256 one-byte
// palette indices.
void WritePaletteArea(Kit& kit) {
    kit.Bytes(".\\Data\\sample.pal", BuildPal(SamplePalette()));
    const PaletteEntry* pal = SamplePalette();
    for (int n = 10; n <= 90; n += 10) {
        // Row s, entry d: source s laid over destination d at n percent.
        std::vector<uint8_t> table(65536);
        for (int s = 0; s < 256; ++s)
            for (int d = 0; d < 256; ++d) {
                const PaletteEntry& a = pal[s];
                const PaletteEntry& b = pal[d];
                // The weights add up to 100, so a blended channel stays between its two inputs,
                // and integer division drops the fraction. At n = 30, reds of 200 over 100 give
                // (6000 + 7000) / 100 = 130. Source 2 over destination 5 lands at 2 × 256 + 5 =
                // 517.
                table[static_cast<size_t>(s) * 256 + d] =
                    NearestIndex((n * a.red + (100 - n) * b.red) / 100, (n * a.green + (100 - n) * b.green) / 100,
                                 (n * a.blue + (100 - n) * b.blue) / 100);
            }
        kit.Bytes(OverlapPath(n), table);
    }
}

void CheckPaletteArea(Checker& check) {
    const std::string pal = ".\\Data\\sample.pal";
    BPalette palette;
    if (check.Expect(palette.Load(pal) == 1, pal, "the palette does not load")) {
        std::vector<uint8_t> raw;
        check.Read(pal, raw);
        check.Expect(raw.size() >= 768, pal, "needs 768 bytes");
        bool sixBit = true;
        // Looks at 768 bytes at most; the size bound also keeps a short file from being read past
        // its end.
        for (size_t i = 0; i < raw.size() && i < 768; ++i) sixBit = sixBit && raw[i] <= 63;
        check.Expect(sixBit, pal, "every channel must be 0 to 63");
        const PaletteEntry& black = palette.loaded[0];
        check.Expect(black.red == 0 && black.green == 0 && black.blue == 0, pal, "index 0 must be black");
        bool ramp = true;
        for (int i = 64; i <= 75; ++i) {
            const PaletteEntry& e = palette.loaded[i];
            ramp = ramp && e.red == e.green && e.green == e.blue;
            // Entry 64 starts the ramp and has no predecessor to compare with; from 65 on, two
            // equal neighbours already fail.
            if (i > 64) ramp = ramp && e.red < palette.loaded[i - 1].red;
        }
        check.Expect(ramp, pal, "indices 64 to 75 must be a grey ramp from light to dark");
    }
    for (int n = 10; n <= 90; n += 10) {
        BOverlapTbl table;
        check.Expect(table.Load(OverlapPath(n)) == 1, OverlapPath(n), "overlap table of 65,536 bytes");
    }
}
