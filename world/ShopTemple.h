// The temple: its goods, bought like the item shop's, and the training of mercenaries, who
// stay away for a number of days for an offering and come back wiser.
#pragma once

#include "world/WFMenuBox.h"

class ShopTemple : public WFMenuBox {
public:
    static constexpr int kDone = 0x40040000;
    enum Mode { kGoods = 0, kTraining = 1 };

    ~ShopTemple() override;

    // Mode 0 the goods with pieces on offer, 1 the company's mercenaries who may train, each row
    // owning an entry of his name; 1.
    int Open(int mode);
    int ComputeTotal();

    void Draw() override;
    void Update() override;
    void OnKeyDown(int key) override;
    void OnLButtonDown(BPoint p) override;
    void OnRButtonDown(BPoint p) override;
    // Refused silently when the gold does not reach the total.
    void OnOK() override;
    void OnCancel() override;

    int total = 0;
    int unused = -1;
};
