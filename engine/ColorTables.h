// Start-up building of the game's colour tables from the loaded palette.
#pragma once

// Fills g_colorTables (blends and grey ramps from g_Palette, the soldier grade tables from
// .\Data\XX2.tbl and XX3.tbl) and loads g_overlapTables from .\Data\Ovrlp10.tbl to Ovrlp90.tbl.
// A missing file leaves its table as it was.
void BuildColorTables();
