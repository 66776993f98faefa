// The item shop: buying from the town's item stock or selling from the company's inventory,
// with a money panel of the company's gold, the total marked and the gold after the deal.
#pragma once

#include "world/WFMenuBox.h"

class ShopItem : public WFMenuBox {
public:
    static constexpr int kBuying = 0x50010000, kSelling = 0x50020000;
    static constexpr int kDone = 0x40010000;

    ~ShopItem() override;

    // Buying 1 lists the stock with pieces on offer, 0 the whole inventory; 1.
    int Open(int buyingArg);
    int ComputeTotal();

    void Draw() override;
    void Update() override;
    void OnKeyDown(int key) override;
    void OnLButtonUp(BPoint p) override;
    void OnRButtonUp(BPoint p) override;
    // Buying refuses silently when the gold does not reach the total.
    void OnOK() override;
    void OnCancel() override;

    int buying = 1;
    int total = 0;
};
