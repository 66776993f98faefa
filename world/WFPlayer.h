// The player's mercenary company: the traveller led by the hero, with its gold, inventory,
// soldiers, fame and stress. It walks a little slower the more stressed it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/BJobDBItem.h"
#include "world/BGoods.h"
#include "world/WFObject.h"

class BMemberItem;

class WFPlayer : public WFObject {
public:
    static constexpr int kClasses = 16;
    static constexpr int kGrades = 3;
    static constexpr int kMaxFameLevel = 19;
    static constexpr int kQuestItems = BJobDBItem::kItemCounts;

    int StartNewGame(const std::string& town, int state);
    void ResetForNewGame();

    // Inventory, kept sorted by item id; ids the item database does not know are not added.
    void AddItem(int id);
    void RemoveItem(int id);
    int GetItemCount() const { return static_cast<int>(inventory.size()); }
    int GetItem(int i, std::string& itemName, int& count) const;
    int GetItemId(int i) const;

    void AddSoldiers(int soldierClass, int grade, int n);
    void RemoveSoldiers(int soldierClass, int grade, int n);
    int GetSoldiers(int soldierClass, int grade) const;

    void AddStress(int n);
    void AddStressRound();
    void AddStressDay();
    void AddStressDefeat();
    void ReduceStressVictory();
    void AddFame(int n);
    void SubFame(int n);
    int GetFameLevel() const;

    int PayMonthly();
    void ApplyUnpaidMonth();

    void HireMember(const std::string& memberName);
    void DismissMember(const std::string& memberName);
    int CountHired() const;
    BMemberItem* GetHired(int n) const;
    int GetHiredName(int n, std::string& out) const;

    // An item request: counts by item database position, all of a contract's counts used.
    int HasQuestItems(std::span<const int32_t> itemCounts) const;
    void TakeQuestItems(std::span<const int32_t> itemCounts);
    int HasQuestItems(const BJobDBItem& contract) const { return HasQuestItems(contract.itemCounts); }
    void TakeQuestItems(const BJobDBItem& contract) { TakeQuestItems(contract.itemCounts); }

    // One world-map frame: walk, report stops and departures, queue the figure.
    void Step();
    void GoToCell(BPoint screenPoint);
    void TurnBack();
    void Draw() override;

    // The .ppi file. A file that does not open or does not parse changes nothing (0).
    int Save(const std::string& path) const;
    int Load(const std::string& path);
    std::vector<uint8_t> SaveBytes() const;
    int LoadBytes(const uint8_t* data, size_t size);

    BGoodsList inventory;
    int32_t gold = 0;
    // Months with gold below zero less those without; a saved count beyond the bound is refused.
    static constexpr int kMaxUnpaidMonths = 1000000;
    int32_t unpaidMonths = 0;
    int32_t soldiers[kClasses][kGrades] = {};
    int32_t totalSoldiers = 0;
    int32_t stress = 0;
    int32_t fame = 0;
    double walkAccumulator = 0;  // in 25ths of a step; not stored

private:
    void AddPieces(int id, int64_t pieces);
    BGoods* FindEntry(int id) const;
};

extern WFPlayer g_Player;
