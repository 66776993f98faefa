// A row showing a mercenary (the guild's lists, the temple's training list): his board, face,
// name, hire cost, figures and the classes he can lead. A click toggles his mark.
#pragma once

#include "world/WFMenuBox.h"

class BMemberItem;

class SItemMember : public SItem {
public:
    // The mercenary is looked up in the roster by the entry's name.
    explicit SItemMember(BGoods* entry);

    void Draw(int cx, int cy) override;
    void OnLeftClick() override;
    void OnRightClick() override;

    BMemberItem* member = nullptr;  // not owned
};
