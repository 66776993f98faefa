// The story's memory and sequencer: the table of event flags with its file (.ecb, and .edb in
// a saved game), and the first-in, first-out queue of story actions, of which the world-map,
// party-building and battle frames run the head once a frame.
//
// Flag file, little-endian: int32 count, 128 reserved bytes, then per flag: int32 name length
// L, L name bytes (cp949, no terminator), int32 id, int32 value, 256 reserved bytes. The writer
// ends the file after the last value, so an empty table is 4 bytes long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BEventItem.h"
#include "engine/BDrawObj.h"
#include "story/BEventCheck.h"

class BJobDBItem;
class BMemberItem;
class WFMenuBox;
class WFTownItem;

class BEventMng : public BDrawObj {
public:
    enum ActionType {
        kNothing = 0, kTalk = 1, kCloseTalk = 2, kPlaceAtTown = 3, kEnterBuilding = 4,
        kCallback = 5, kMessageBox = 6, kEffect = 7, kEndBattle = 8, kStoryBattle = 9,
        kEnding = 10,  // the ending begins once everything queued before it has played
    };
    enum EffectKind { kDarken = 1, kBrighten = 2, kShowPicture = 3, kHidePicture = 4 };
    static constexpr size_t kHeaderSize = 132;
    static constexpr size_t kRecordReserved = 256;
    // Longer names mark a damaged file; the writer cuts names to this.
    static constexpr size_t kMaxNameBytes = 4096;

    void Draw() override {}

    // Flags. Lookups reach the first flag with an id; unknown ids read 0 and ignore writes.
    int GetFlag(int id) const;
    void SetFlag(int id, int on);
    int IndexOfFlag(int id) const;
    BEventCheck* GetCheck(int n) const;  // null outside the table
    int GetCheckCount() const { return static_cast<int>(checks.size()); }
    void AddCheck(std::unique_ptr<BEventCheck> flag);
    void AddFlag(const std::string& name, int id, int value) { AddCheck(std::make_unique<BEventCheck>(name, id, value)); }
    int RemoveCheck(int n);
    void ClearChecks() { checks.clear(); }
    void ResetAllFlags();
    // A file that does not open or does not parse (a truncated one included) keeps the table (0).
    int LoadChecks(const std::string& path);
    int SaveChecks(const std::string& path) const;
    int LoadChecksBytes(const uint8_t* data, size_t size);
    std::vector<uint8_t> SaveChecksBytes() const;

    // Enqueuers: each appends one action at the tail.
    void AddTalk(const std::string& speaker, const std::string& text, int style);
    void AddPlaceAtTown(const std::string& town);
    void AddEnterBuilding(const std::string& town, int command);
    void AddCallback(WFMenuBox* box, int message, int value);
    void AddMessageBox(const std::string& text);
    void AddDarken() { AddEffect(kDarken, {}); }
    void AddBrighten() { AddEffect(kBrighten, {}); }
    void AddShowPicture(const std::string& path) { AddEffect(kShowPicture, path); }
    void AddHidePicture() { AddEffect(kHidePicture, {}); }
    void AddStoryBattle(const std::string& map, int battleId, WFTeamItem* team, int partyBuilding, int requestOrigin);
    void AddEnding();
    void AddAction(std::unique_ptr<BEventItem> action);

    // Runs the head action once; an action that must wait stays at the head.
    void RunHead();
    // The first queued action that leaves the battle screen and so waits until the battle has
    // handed back (entering a building, placing at a town, a story battle, the ending); null
    // when there is none. The battle hands back once the talk before it has been read.
    const BEventItem* FirstActionAfterBattle() const;
    // Closes every talk window and drops every queued talk action (types 1 and 2).
    void CloseTalk();
    BEventItem* GetAction(int n) const;  // null outside the queue
    int GetActionCount() const { return static_cast<int>(actions.size()); }
    void DropAction(int n);
    void MemberLeftNotice(const BMemberItem& member);

    // A new game: databases reloaded, clock, company, rival companies, flags, queue and screen
    // effects reset, towns restocked; then the opening.
    void NewGame();
    // The same reset after a lost story battle, then back to the title.
    void RestartAfterStoryDefeat();

    // Saved games: slot n (0 to 15) is the eight files ".\Save\n.edb", .mdb, .jdb, .ppi, .wgi,
    // .tni, .tem and .bgi, each in its owner's format, written and read in that order.
    static constexpr int kSaveSlots = 16;
    static constexpr int kSaveFiles = 8;
    static std::string SaveFilePath(int slot, int file);
    // The eight files and the slot's line (".\Save\DataNN.Sav") are one set behind a manifest
    // (".\Save\n.set", sizes and checksums): each is written beside its place first, the
    // manifest is renamed into place last, and only then are the files. A save that fails or is
    // killed at any point leaves the slot's last complete save or the new one whole (0 when it
    // failed).
    int SaveGame(int slot);
    // Finishes or rolls back every slot's interrupted save and removes the copies a killed save
    // left behind; at start-up.
    static void RecoverSaves();
    // Reads all eight files and checks them against the manifest and each owner's ranges before
    // anything of the current game changes: a slot with a missing, changed or damaged file, or
    // without a manifest, keeps the current game (0). Otherwise the game is
    // replaced, the queue and talk of the last game are dropped, and the company enters the
    // inn of its town on the next frame (1).
    int LoadGame(int slot);
    // 1 when LoadGame would load the slot; nothing changes.
    int CanLoadGame(int slot) const;

    // Scenario hooks of the calendar and the world map.
    void OnDayChanged();
    void OnMonthChanged();
    void PaySalaries();
    void OnEnterTown(const std::string& name);
    void OnTownEvents();
    void OnLeaveTown();
    void OnReturnToWorld();
    // The company stands at or passes the place; company is the rival company waiting there.
    void OnArriveAtPlace(WFTownItem& place, WFTeamItem* company);
    // Of the building and battle hooks, those of party building, travel and the battle's start.
    void FirstPartyBuildingTalk();
    void FirstTravelTalk();
    void OnPartyBuildingOpen() {}
    void OnPartyBuildingClosed() {}
    void OnBattleBegun();
    // The company rested at an inn.
    void OnInnRest() {}
    // Scenario hooks of the buildings: the player opens one (box is its building screen, not
    // read), a list opens (the keeper's greeting reads only whether the box has rows), a hired
    // member's skill rises, the battle's command menu opens for the first time.
    void OnPubEntered(WFMenuBox& box);
    void OnInnEntered(WFMenuBox& box);
    void OnGuildEntered(WFMenuBox& box);
    void OnItemShopEntered(WFMenuBox& box);
    void OnTempleEntered(WFMenuBox& box);
    void OnCastleEntered(WFMenuBox& box);
    void OnShopGreeting(WFMenuBox& box);
    void OnHireMercenaryGreeting(WFMenuBox& box);
    void OnHireSoldierGreeting(WFMenuBox& box);
    void OnSkillUp(BMemberItem& member);
    void FirstCommandMenuTalk();
    // Scenario hooks of a battle: its first state, the end of every round, the result (once,
    // when the victory rules decide or the battle is ended), and back on the world map.
    void OnBattleStart();
    void OnRoundEnd();
    void OnBattleDecided() {}
    void OnBattleWon();
    void OnBattleLost();
    void OnBattleFinished();
    // The last story battle is won: the ending, queued behind the victory's talk.
    void GameEnding();
    // Contracts. Accepted at a guild (box is the guild screen); the give-up question asked when
    // the guild's contract list opens, answered through the box's event 0x900001; given up.
    void OnQuestAccepted(WFMenuBox* box, BJobDBItem& contract);
    void OnQuestGiveUpAsk(WFMenuBox* box);
    void OnQuestGivenUp(WFMenuBox* box, BJobDBItem& contract);
    // Settlement of the active contract at a building or town (place kind 0 to 6).
    void CheckQuest(int placeKind);
    void QuestSucceeded(BJobDBItem& contract);
    // A late delivery (1) still earns half its pay.
    void QuestFailed(BJobDBItem& contract, int lateDelivery);

    std::vector<std::unique_ptr<BEventItem>> actions;  // index 0 the head
    std::vector<std::unique_ptr<BEventCheck>> checks;  // in file order

private:
    void ResetGame();
    // The eight files of a slot, each read and checked, after its interrupted save is finished
    // or rolled back; false at the first that fails.
    static bool ReadSaveSet(int slot, std::vector<uint8_t> (&files)[kSaveFiles]);
    void AddEffect(int kind, const std::string& path);
    // 1 when the head ran and may be dropped.
    int RunTalk(BEventItem& action);
    int RunEffect(BEventItem& action);
    void RunStoryBattle(const BEventItem& action);
    void BeginEnding();
    // VARNHEST_TRACE: a line for an action that ran.
    static void TraceAction(const BEventItem& action);
};

extern BEventMng g_EventMng;
