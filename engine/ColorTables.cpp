/*
 * Fills the colour tables 0 to 54 and the nine overlap tables in one pass. Blends and grey ramps
 * are computed from g_Palette, which must therefore be loaded first; the soldier and overlap
 * tables are read from files, with each Load result passed to CheckDataFile.
 */
#include "engine/ColorTables.h"

#include <string>

#include "engine/BColorLut.h"
#include "engine/BOverlapTbl.h"
#include "engine/BPalette.h"
#include "engine/DataReport.h"

void BuildColorTables() {
    const BPalette& pal = g_Palette;
    // Tables 10 + k (white) and 45 + k (black) keep 94 - 6k percent of each colour.
    for (int k = 0; k < 10; ++k) {
        // k = 0 keeps 94 percent and k = 9 keeps 40, so the effect grows with the table number.
        g_colorTables[10 + k].MakeBlendWhite(pal, 94 - 6 * k);
        g_colorTables[45 + k].MakeBlendBlack(pal, 94 - 6 * k);
    }
    g_colorTables[0].MakeGreyRamp(pal, 145, 154, 0);
    g_colorTables[1].MakeGreyRamp(pal, 178, 186, 0);
    g_colorTables[2].MakeGreyRamp(pal, 115, 122, 0);
    g_colorTables[3].MakeGreyRamp(pal, 227, 238, 0);
    g_colorTables[4].MakeBlend(pal, BRgb{247, 91, 0}, 60);
    g_colorTables[5].MakeGreyRamp(pal, 64, 75, 0);
    g_colorTables[6].MakeBlend(pal, BRgb{111, 255, 0}, 40);
    g_colorTables[7].MakeGreyRamp(pal, 114, 123, 0);
    g_colorTables[8].MakeBlend(pal, BRgb{21, 62, 0}, 35);
    g_colorTables[9].MakeBlend(pal, BRgb{0, 59, 107}, 65);
    g_colorTables[20].MakeIdentity();
    g_colorTables[21].MakeGreyRamp(pal, 64, 68, 0);
    g_colorTables[22].MakeGreyRamp(pal, 64, 70, 0);
    g_colorTables[23].MakeGreyRamp(pal, 64, 72, 0);
    g_colorTables[24].MakeGreyRamp(pal, 64, 75, 0);
    // Grade 2 and grade 3 colours of the soldier classes 0 to 9.
    static const char* const kSoldierCodes[10] = {"FI", "KN", "SP", "MI", "AR", "CA", "GR", "DR", "CY", "GO"};
    for (int c = 0; c < 10; ++c)
        for (int grade = 2; grade <= 3; ++grade) {
            const std::string path = std::string(".\\Data\\") + kSoldierCodes[c] + std::to_string(grade) + ".tbl";
            // Each class takes two neighbouring tables: FI2 goes to 25, MI3 (c = 3) to 25 + 6 + 1
            // = 32 and GO3 to 44, just below the black blends.
            CheckDataFile(g_colorTables[25 + 2 * c + grade - 2].Load(path), path);
        }
    for (int k = 0; k < 9; ++k) {
        // The file number is the slot plus one, times ten: slot 4, which DrawKind uses for kind 3,
        // comes from Ovrlp50.
        const std::string path = ".\\Data\\Ovrlp" + std::to_string(10 * (k + 1)) + ".tbl";
        CheckDataFile(g_overlapTables[k].Load(path), path);
    }
}
