// The battle's sides, in the order they were added. It reads and writes team files (.def),
// places squads without a cell on the map's start points, fits the enemy to the company's
// fame, and gives the player's surviving soldiers back to the company.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/ZKSide.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"

class BMemberItem;
struct WFBattleSetup;

// A squad the party-building screen sends into battle: its leader and its 3x3 formation by cell
// (line * 3 + column), each cell a soldier's class + 11 * grade, or below 0 for none.
struct SquadOrder {
    BMemberItem* leader = nullptr;
    std::array<int32_t, 9> cells{};
    bool placed = false;  // set by SetPlayerSquads: the player's side took the squad
};

class ZKObjectMng : public BDrawObj {
public:
    static constexpr size_t kHeaderSize = 128;
    static constexpr size_t kSideReserved = 20;
    static constexpr size_t kSquadReserved = 32;
    static constexpr size_t kSoldierReserved = 16;
    static constexpr size_t kMaxName = 999;
    static constexpr int32_t kVersion = 2;

    static const char* const kPlayerSide;  // "플레이어1"

    int ResetWithPlayerSide();
    // The player's side, made when missing, with its squads replaced by the orders' squads,
    // named after their leaders; an order whose name is taken is left out (placed stays false).
    // 0 when the side cannot be had.
    int SetPlayerSquads(std::vector<SquadOrder>& orders);
    // 0 when the name is taken. A name beginning with "플레이어" always gets value 0.
    int AddSide(const std::string& sideName, int sideValue);
    int RemoveSide(const std::string& sideName);
    int HasSide(const std::string& sideName) const { return IndexOfSide(sideName) >= 0 ? 1 : 0; }
    ZKSide* FindSide(const std::string& sideName) const { return GetSide(IndexOfSide(sideName)); }
    int IndexOfSide(const std::string& sideName) const;
    ZKSide* GetSide(int index) const;
    int GetSideCount() const { return static_cast<int>(sides.size()); }
    void RemoveAllSides() { sides.clear(); }
    // 0 when a side or any squad has this name.
    int IsNameFree(const std::string& text) const;
    int HasPartyAnywhere(const std::string& squadName) const;
    // The first active squad on the cell, sides and squads in order; null when none.
    ZKParty* PartyAt(BPoint cell) const;

    // A team file. One that does not open, is cut short or holds impossible counts or names
    // changes nothing (0). At the first repeated side or squad name the load stops with 0 and
    // keeps what it has read.
    int LoadDef(const std::string& path);
    int SaveDef(const std::string& path) const;
    int LoadDefBytes(const uint8_t* data, size_t size);
    std::vector<uint8_t> SaveDefBytes() const;

    // Squads still on cell (0, 0) go next to a start point: with mode 1 the player and the
    // allies take the second set, with any other mode the first.
    void PlaceSides(int mode);
    // Enemy and neutral soldiers above the company's fame are lowered in grade or class.
    void DowngradeEnemyUnits();
    // Adds or removes enemy squads to match the company's fame, for the battle requested.
    void BalanceEnemyParties();
    void BalanceEnemyParties(const std::string& battleName, bool contractBattle);
    void ReturnSoldiersToCompany() const;
    // The carts and the castle the world asks for before a battle.
    void SetUpBattle(const WFBattleSetup& setup);

    void QueueForDrawing();
    void Draw() override;
    // The first side hostile to the player's side, in side order.
    ZKSide* FirstHostileToPlayer() const;

    std::vector<std::unique_ptr<ZKSide>> sides;
    BPoint ringCell;  // the cell the last ring search found

private:
    bool RingSearch(BPoint centre, int radius);
    bool FreeForPlacement(int x, int y) const;
};

extern ZKObjectMng g_ObjectMng;

// Points the world's battle hooks (enemy team files, balancing, the carts and castle, the
// placement) and the story's questions about the battle's sides at the sides manager.
void ConnectBattleToWorld();
