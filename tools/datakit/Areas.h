// The areas of the data set. Each area is one source file that writes its files and lists
// what the checker must find in them; an issue that brings a new file format adds its files to
// its area (or a new area to the table in Areas.cpp).
#pragma once

#include <span>

class Checker;
class Kit;

struct KitArea {
    const char* name;
    void (*write)(Kit&);
    void (*check)(Checker&);
};

// In writing order; later areas may read what earlier ones wrote.
std::span<const KitArea> KitAreas();

// One pair per area file.
void WritePaletteArea(Kit&);
void CheckPaletteArea(Checker&);
void WriteFontArea(Kit&);
void CheckFontArea(Checker&);
void WriteInterfaceArea(Kit&);
void CheckInterfaceArea(Checker&);
void WriteFaceArea(Kit&);
void CheckFaceArea(Checker&);
void WriteFigureArea(Kit&);
void CheckFigureArea(Checker&);
void WriteWorldArtArea(Kit&);
void CheckWorldArtArea(Checker&);
void WriteTownArtArea(Kit&);
void CheckTownArtArea(Checker&);
void WriteBattleArtArea(Kit&);
void CheckBattleArtArea(Checker&);
void WriteBattleMapArea(Kit&);
void CheckBattleMapArea(Checker&);
void WriteSoundArea(Kit&);
void CheckSoundArea(Checker&);
void WriteRulesArea(Kit&);
void CheckRulesArea(Checker&);
void WriteDatabaseArea(Kit&);
void CheckDatabaseArea(Checker&);
void WriteTownFileArea(Kit&);
void CheckTownFileArea(Checker&);
void WriteStoryFlagArea(Kit&);
void CheckStoryFlagArea(Checker&);
void WriteStoryTalkArea(Kit&);
void CheckStoryTalkArea(Checker&);
void WriteRumourArea(Kit&);
void CheckRumourArea(Checker&);
void WriteContractArea(Kit&);
void CheckContractArea(Checker&);
void WriteRivalArea(Kit&);
void CheckRivalArea(Checker&);
void WriteMeleeEffectArea(Kit&);
void CheckMeleeEffectArea(Checker&);
void WriteTeamArea(Kit&);
void CheckTeamArea(Checker&);
void WriteBattleFileArea(Kit&);
void CheckBattleFileArea(Checker&);
void WriteStoryBattleArea(Kit&);
void CheckStoryBattleArea(Checker&);
