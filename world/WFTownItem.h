// One place of the world map: its name, position, four roads, buildings and the five stock
// lists its buildings offer. The world map owns the towns, in town-file order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/BDate.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"
#include "world/BGoods.h"

class BJobDBItem;
struct TownStockEntry;

// A road leaving a town. Of two neighbours, one stores the road's points (running from it
// toward the other); the other's exit toward it has no points.
struct WFTownExit {
    static constexpr int kMaxRoute = 500;

    std::string neighbourName;  // empty: the exit leads nowhere
    BPoint exitPoint{-1, -1};   // in tiles
    std::vector<BPoint> routePoints;

    int RouteLength() const { return static_cast<int>(routePoints.size()); }
};

class WFTownItem : public BDrawObj {
public:
    static constexpr int kLists = 5;
    static constexpr int kExits = 4;
    static constexpr int kClasses = 16;
    static constexpr int kGrades = 3;
    static constexpr int kBuildings = 6;
    static constexpr int kAliasMax = 47;  // bytes, in a 48-byte field
    enum List { kShop = 0, kMembers = 1, kCommissions = 2, kSoldiers = 3, kTemple = 4 };
    enum Building { kGuild = 0, kPub = 1, kTempleBuilding = 2, kItemShop = 3, kCastle = 4, kInn = 5 };

    // name, alias "", label frame, position, reserved 0; exits cleared, soldier stock zeroed.
    int Init(const std::string& townName, BPoint tile);
    std::string GetName() const { return name; }
    std::string GetBattleFile() const { return battleFile; }
    // The town answers to its name and its alias; an empty text names no town.
    bool IsNamed(const std::string& text) const;

    void SetExit(int i, const std::string& neighbour, BPoint point);
    // The road of exit i; longer roads are cut at kMaxRoute points.
    void SetRoute(int i, std::vector<BPoint> points);
    void ClearExit(int i);
    int HasExit(int i) const;
    std::string GetExitName(int i) const;
    // The first exit whose neighbour name equals name; 0 when none does.
    int FindExit(const std::string& neighbour) const;
    // Point k of the road of exit i; (-1, -1) outside the road.
    BPoint GetRoutePoint(int i, int k) const;
    // Exit i, null outside 0..3.
    const WFTownExit* ExitAt(int i) const { return i >= 0 && i < kExits ? &exits[i] : nullptr; }

    int HasBuilding(int k) const;
    int GetListCount(int k) const;
    BGoods* GetListItem(int k, int j) const;
    int OffersMember(const BMemberItem& member) const;
    void TakeSoldiers(int soldierClass, int grade, int n);

    void AddShopItem(int id, int pieces);
    void AddMember(int rosterPosition);
    // Added when the contract comes from here, the company is famous enough and it is open.
    void AddCommission(BJobDBItem& contract);
    void AddSoldierOffer(int soldierClass, int grade, int count);
    void AddTempleGood(int id, int pieces);

    // Restock dates cleared, then Restock.
    void ResetStock();
    void ResetStock(int townIndex);
    // Buildings and the refills, with the tables of the town's index in the world map.
    void Restock();
    void Restock(int townIndex);
    void SetBuildings(int townIndex);
    // Buildings 0 and the five lists emptied.
    void ClearAll();
    void ClearList(int k);

    // The name label while the company is on the map.
    void QueueDraw();
    void Draw() override;

    BGoodsList lists[kLists];
    BDate restockDates[kLists];
    int32_t soldierFlags[kClasses][kGrades] = {};
    int32_t soldierStock[kClasses][kGrades] = {};
    int32_t buildings[kBuildings] = {};
    std::string name;
    std::string alias;
    std::string battleFile;
    BPoint position{-1, -1};  // in tiles
    int32_t battlePlace = 0;
    int32_t reserved = 0;
    int32_t labelFrame = -1;
    WFTownExit exits[kExits];

private:
    void AddItemEntry(int k, int id, int pieces);
    void RefillItems(int k, int periodDays, std::span<const TownStockEntry> row, const BDate& today);
};
