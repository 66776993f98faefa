// The contract board: every contract of the game, open, accepted and settled, in board order;
// the reward table by contract kind; the generation of new contracts and the quest giver's
// lines. Searches are linear and the first match wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BJobDBItem.h"
#include "data/BTokenizer.h"

class BJobDB {
public:
    static constexpr size_t kHeaderReserved = 128;
    static constexpr size_t kRecordReserved = 224;
    static constexpr size_t kLineReserved = 256;
    static constexpr int kTableSize = 20;
    static constexpr int kOpenPerKind = 5;
    static constexpr int kFirstId = 30000;
    static constexpr int kIdRange = 9000;

    // Reads the reward table from .\Data\Job.ini; without the file the tables stay zero.
    BJobDB();

    // A .jdb file replaces the whole board. A file that does not open or does not parse
    // leaves the board as it was (0).
    int Load(const std::string& path);
    int Save(const std::string& path) const;
    int LoadBytes(const uint8_t* data, size_t size);
    std::vector<uint8_t> SaveBytes() const;

    void Clear() { contracts.clear(); }
    // The board takes the contract; its address stays the same while it is on the board.
    BJobDBItem* Add(std::unique_ptr<BJobDBItem> contract);
    void RemoveById(int id);
    int HasId(int id) const { return FindById(id) ? 1 : 0; }
    int GetCount() const { return static_cast<int>(contracts.size()); }
    // Null outside the board.
    BJobDBItem* GetAt(int index) const;
    BJobDBItem* FindById(int id) const;
    int IsCompleted(int id) const;
    int IsAccepted(int id) const;
    // The company's current contract: the first accepted one.
    BJobDBItem* FindActive() const;
    // The current contract open again, as if never taken.
    void AbandonActive();

    // The reward table (Job.ini): FAME, PAY and DATE lines of eleven values by kind. A file
    // that does not open or does not scan leaves the tables as they were (0).
    int LoadIni(const std::string& path);
    int LoadIniText(std::string_view text);

    // Tops every kind up to five open contracts that a guild offers, drawn in random towns
    // with a guild (castle contracts never, and at most one new company hunt and one new
    // bounty hunt).
    void RefillBoard();
    // Fills every generated field of the contract for the kind, offered by the named town.
    void SetupJob(BJobDBItem& contract, int kind, const std::string& originTown);

    // The quest giver's lines; a kind outside 0 to 10 leaves the offer and the acceptance
    // unchanged.
    void GetOfferText(const BJobDBItem& contract, std::string& out) const;
    void GetAcceptText(const BJobDBItem& contract, std::string& out) const;
    void GetDeclineText(const BJobDBItem& contract, std::string& out) const;

    std::vector<std::unique_ptr<BJobDBItem>> contracts;
    BTokenizer scanner;
    int32_t fameTable[kTableSize] = {};
    int32_t payTable[kTableSize] = {};
    int32_t daysTable[kTableSize] = {};

private:
    int NewId() const;
    void SetRewards(BJobDBItem& contract) const;
    void SetDestination(BJobDBItem& contract, int kind) const;
    void RandomItems(BJobDBItem& contract) const;
    // "" when the world has no town that may be drawn.
    std::string RandomTown(const std::string* excluded) const;
    // A town with a guild, where the contract can be taken; any town when none has one.
    std::string RandomGuildTown() const;
    int RandomPlace(const std::string& town) const;
    std::string RandomRegion(const std::string& excluded) const;
    std::string RandomCastle(const std::string& excluded) const;
    int RandomTeam() const;
    void MakeTitle(BJobDBItem& contract) const;
};

extern BJobDB g_JobDB;
