/*
 * Binds each area of the data set to the functions that write and check it, in one constant table
 * that callers walk through a span. Row order is writing order, so an area that reads another's
 * files has to stand below it. A new area needs its two functions declared in the header and a row
 * here.
 */
#include "tools/datakit/Areas.h"

namespace {

// Still to come, each with the loader of its format: the rival companies' armies (battles).
constexpr KitArea kAreas[] = {
    {"palette and colour tables", WritePaletteArea, CheckPaletteArea},
    {"bitmap fonts", WriteFontArea, CheckFontArea},
    {"interface, title and party screen", WriteInterfaceArea, CheckInterfaceArea},
    {"faces", WriteFaceArea, CheckFaceArea},
    {"soldier figures", WriteFigureArea, CheckFigureArea},
    {"world map art", WriteWorldArtArea, CheckWorldArtArea},
    {"town and building art", WriteTownArtArea, CheckTownArtArea},
    {"battle art", WriteBattleArtArea, CheckBattleArtArea},
    {"battle maps", WriteBattleMapArea, CheckBattleMapArea},
    {"close-combat effects, sequences and the opening movie", WriteMeleeEffectArea, CheckMeleeEffectArea},
    {"sounds and music", WriteSoundArea, CheckSoundArea},
    {"rules and step tables", WriteRulesArea, CheckRulesArea},
    {"item and mercenary databases", WriteDatabaseArea, CheckDatabaseArea},
    {"town file", WriteTownFileArea, CheckTownFileArea},
    {"story flags", WriteStoryFlagArea, CheckStoryFlagArea},
    {"talk script", WriteStoryTalkArea, CheckStoryTalkArea},
    {"rumour tables", WriteRumourArea, CheckRumourArea},
    {"contract board", WriteContractArea, CheckContractArea},
    {"rival companies", WriteRivalArea, CheckRivalArea},
    {"team files", WriteTeamArea, CheckTeamArea},
    {"battle panel and the first battles' company", WriteBattleFileArea, CheckBattleFileArea},
    {"story battles' and first contracts' sides", WriteStoryBattleArea, CheckStoryBattleArea},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run and its length follows the
// number of rows.
std::span<const KitArea> KitAreas() { return kAreas; }
