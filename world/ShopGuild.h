// The mercenary guild: hiring and dismissing mercenaries, hiring and dismissing soldiers, and
// the town's contracts, each a list on the building screen frame. A contract is talked over
// with the guild master through talk lines and story callbacks: the offer, the question, then
// the acceptance or the refusal. The same screen asks whether to give up the current contract.
#pragma once

#include <cstdint>
#include <vector>

#include "world/WFMenuBox.h"

class BJobDBItem;
class WFTownItem;

class ShopGuild : public WFMenuBox {
public:
    enum List { kMembers = 0, kSoldiers = 1, kCommissions = 2 };
    static constexpr int kResult = 0x40020000;
    // Menu codes of the lists (the guild's option ids).
    static constexpr int kHireMembers = 0x50030000, kDismissMembers = 0x50040000;
    static constexpr int kHireSoldiers = 0x50050000, kDismissSoldiers = 0x50060000;
    static constexpr int kCommissionList = 0x50070000;
    // Story callbacks: after the offer, the acceptance and the refusal; the give-up question.
    enum Event { kAfterOffer = 4, kAfterAcceptance = 6, kAfterRefusal = 7, kGiveUpQuestion = 0x900001 };
    static constexpr int kEventReady = 2;

    // The list of the town the town screen shows; 1.
    int Open(int listArg, int hireArg);
    // The price of everything marked; 0 unless hiring.
    int ComputeTotal();
    void ResetMarks();
    // The contract's talk of set k (0 offer, 1 acceptance, 2 refusal), then its callback.
    void ShowJobTalk(BJobDBItem& contract, int k);

    void Draw() override;
    void Update() override;
    void OnKeyDown(int key) override;
    void OnLButtonDown(BPoint p) override;
    void OnRButtonDown(BPoint p) override;
    void OnOK() override;
    void OnCancel() override;
    void OnEvent(int message, int value) override;

    int32_t list = kMembers;
    int32_t hire = 1;
    int32_t total = 0;
    int32_t selectedRow = -1;
    WFTownItem* town = nullptr;  // not owned; the town screen's at Open

private:
    std::vector<BGoods*> Entries() const;
    // The contract of the selected row of the contract list, or null.
    BJobDBItem* SelectedContract() const;
    void CheckSignature();
    void Close();
};
