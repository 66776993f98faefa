// The event manager's whole-game operations: the new game, the restart after a lost story
// battle, and saving and loading a game.
#include "story/BEventMng.h"

#include "app/Modes.h"
#include "battle/ZKGameMng.h"
#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "engine/BEffectMng.h"
#include "engine/BFileSet.h"
#include "engine/BMusic.h"
#include "engine/BScreen.h"
#include "engine/DataReport.h"
#include "platform/Platform.h"
#include "story/BTalkMng.h"
#include "world/SItemFile.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WFTownFile.h"
#include "world/WFTownMng.h"

namespace {

const char* const kStartTown = "소로스 평야";
constexpr int kNewGameMusic = 5;
constexpr int kDefeatMusic = 14;

}  // namespace

void BEventMng::ResetGame() {
    // The records first: the company's goods and the towns' stock point into them, and both
    // are made again below.
    CheckDataFile(g_ItemDB.Load(".\\Data\\Item.idb"), ".\\Data\\Item.idb");
    g_MemberList.ResetForNewGame();  // reads .\Data\Member.mdb and hires the heroes
    // Without its file the board starts empty, not with the last game's contracts.
    if (!CheckDataFile(g_JobDB.Load(".\\Data\\work.jdb"), ".\\Data\\work.jdb")) g_JobDB.Clear();

    // The clock and the company before the towns, whose restock reads today and the fame.
    g_WorldGame.SetStartDate();
    // Without the start town the company keeps its place, but its goods are still reset.
    if (!g_Player.StartNewGame(kStartTown, 0)) g_Player.ResetForNewGame();
    g_Player.unpaidMonths = 0;  // a new company owes nothing
    g_TeamMng.ResetForNewGame();
    ResetAllFlags();

    // Nothing of the last game is left to run or to show.
    g_TalkMng.CloseAll();
    actions.clear();
    g_EffectMng.Reset();

    g_WorldMap.ResetTownStocks();
}

void BEventMng::NewGame() {
    g_Music.PlayMusic(kNewGameMusic);
    ResetGame();
    if (AppModes* modes = Modes()) modes->EnterOpening();
}

void BEventMng::RestartAfterStoryDefeat() {
    g_Music.PlayMusic(kDefeatMusic);
    g_CurScreen->ClearRows(0, 1999);
    ResetGame();
    if (AppModes* modes = Modes()) modes->ReturnToTitle();
}

// ---------------------------------------------------------------- saved games

namespace {

constexpr int kInnCommand = 0x20040000;

// One file of the saved-game set: its extension, its owner's writer and reader, and a check
// of the bytes on a scratch object that leaves the game as it is.
struct SavePart {
    const char* extension;
    int (*save)(const std::string& path);
    int (*load)(const uint8_t* data, size_t size);
    int (*check)(const uint8_t* data, size_t size);
};

const SavePart kSaveParts[BEventMng::kSaveFiles] = {
    {"edb", [](const std::string& p) { return g_EventMng.SaveChecks(p); },
     [](const uint8_t* d, size_t n) { return g_EventMng.LoadChecksBytes(d, n); },
     [](const uint8_t* d, size_t n) { return BEventMng().LoadChecksBytes(d, n); }},
    {"mdb", [](const std::string& p) { return g_MemberList.Save(p); },
     [](const uint8_t* d, size_t n) { return g_MemberList.LoadBytes(d, n); },
     [](const uint8_t* d, size_t n) { return BMemberList().LoadBytes(d, n); }},
    {"jdb", [](const std::string& p) { return g_JobDB.Save(p); },
     [](const uint8_t* d, size_t n) { return g_JobDB.LoadBytes(d, n); },
     [](const uint8_t* d, size_t n) { return BJobDB().LoadBytes(d, n); }},
    {"ppi", [](const std::string& p) { return g_Player.Save(p); },
     [](const uint8_t* d, size_t n) { return g_Player.LoadBytes(d, n); },
     [](const uint8_t* d, size_t n) { return WFPlayer().LoadBytes(d, n); }},
    {"wgi", [](const std::string& p) { return g_WorldGame.Save(p); },
     [](const uint8_t* d, size_t n) { return g_WorldGame.LoadBytes(d, n); },
     [](const uint8_t* d, size_t n) { return WFGameMng().LoadBytes(d, n); }},
    {"tni", [](const std::string& p) { return g_WorldMap.SaveTowns(p); },
     [](const uint8_t* d, size_t n) { return g_WorldMap.LoadTownBytes(d, n); },
     [](const uint8_t* d, size_t n) {
         WFTownList towns;
         return ReadTownFile(d, n, towns);
     }},
    {"tem", [](const std::string& p) { return g_TeamMng.Save(p); },
     [](const uint8_t* d, size_t n) { return g_TeamMng.LoadBytes(d, n); },
     [](const uint8_t* d, size_t n) { return WFTeamMng().LoadBytes(d, n); }},
    {"bgi", [](const std::string& p) { return g_GameMng.SaveSettings(p); },
     [](const uint8_t* d, size_t n) { return g_GameMng.LoadSettingsBytes(d, n); },
     [](const uint8_t* d, size_t n) { return ZKGameMng().LoadSettingsBytes(d, n); }},
};

bool ValidSlot(int slot) { return slot >= 0 && slot < BEventMng::kSaveSlots; }

// The slot's set: its eight files, then its line in the slot list, behind one manifest.
BFileSet SlotSet(int slot) {
    std::vector<std::string> targets;
    for (int k = 0; k < BEventMng::kSaveFiles; ++k) targets.push_back(BEventMng::SaveFilePath(slot, k));
    targets.push_back(SlotHeaderPath(slot));
    return BFileSet(".\\Save\\" + std::to_string(slot) + ".set", std::move(targets));
}

bool StageHeader(int slot) {
    BDate today;
    g_WorldGame.GetDate(today);
    const std::string town = g_Player.GetTownName();
    const std::vector<uint8_t> bytes = SItemFile::HeaderBytes(today, town, SlotText(town, today));
    return plat::WriteFileAtomic(BFileSet::StagingPath(SlotHeaderPath(slot)), bytes.data(), bytes.size());
}

}  // namespace

std::string BEventMng::SaveFilePath(int slot, int file) {
    if (file < 0 || file >= kSaveFiles) return {};
    return ".\\Save\\" + std::to_string(slot) + "." + kSaveParts[file].extension;
}

void BEventMng::RecoverSaves() {
    for (int slot = 0; slot < kSaveSlots; ++slot) SlotSet(slot).Recover();
    RemoveLeftoverCopies(".\\Save");
}

int BEventMng::SaveGame(int slot) {
    if (!ValidSlot(slot)) return 0;
    const BFileSet set = SlotSet(slot);
    set.Recover();
    bool written = true;
    for (int k = 0; k < kSaveFiles && written; ++k)
        written = kSaveParts[k].save(BFileSet::StagingPath(SaveFilePath(slot, k))) == 1;
    if (!written || !StageHeader(slot)) {
        set.RemoveStaged();
        return 0;
    }
    return set.Commit() ? 1 : 0;
}

bool BEventMng::ReadSaveSet(int slot, std::vector<uint8_t> (&files)[kSaveFiles]) {
    if (!ValidSlot(slot)) return false;
    const BFileSet set = SlotSet(slot);
    std::vector<std::vector<uint8_t>> read;
    if (set.Recover() != BFileSet::kWhole || !set.Read(read)) return false;
    BDate date;
    std::string place, text;
    const std::vector<uint8_t>& header = read[kSaveFiles];
    if (!SItemFile::ParseHeader(header.data(), header.size(), date, place, text)) return false;
    for (int k = 0; k < kSaveFiles; ++k) {
        if (!kSaveParts[k].check(read[k].data(), read[k].size())) return false;
        files[k] = std::move(read[k]);
    }
    return true;
}

int BEventMng::CanLoadGame(int slot) const {
    std::vector<uint8_t> files[kSaveFiles];
    return ReadSaveSet(slot, files) ? 1 : 0;
}

int BEventMng::LoadGame(int slot) {
    std::vector<uint8_t> files[kSaveFiles];
    if (!ReadSaveSet(slot, files)) return 0;

    g_WorldMap.ResetTownStocks();
    g_MemberList.ResetForNewGame();
    g_Player.ResetForNewGame();
    g_WorldGame.SetStartDate();
    for (int k = 0; k < kSaveFiles; ++k) kSaveParts[k].load(files[k].data(), files[k].size());
    // The town screen still points at one of the towns just replaced.
    g_TownMng.town = g_WorldMap.FindTown(g_TownMng.townName);

    // Nothing queued or shown by the game that was left carries over into the loaded one.
    g_TalkMng.CloseAll();
    actions.clear();
    g_EffectMng.Reset();

    AddEnterBuilding(g_Player.GetTownName(), kInnCommand);
    return 1;
}
