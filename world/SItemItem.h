// A row of an item list (the item shop, the temple's goods): the item's picture, name, price and
// the pieces marked of those on offer. Clicks mark and unmark pieces.
#pragma once

#include "world/WFMenuBox.h"

class BItemObj;

class SItemItem : public SItem {
public:
    // The item is looked up by the entry's name. fullPrice 1 shows the buying price, 0 the
    // selling price.
    SItemItem(BGoods* entry, int fullPriceArg);

    void Draw(int cx, int cy) override;
    void OnLeftClick() override;   // one piece more, up to the amount
    void OnRightClick() override;  // one piece fewer, down to 0
    // The price of one piece as the row shows it; 0 without an item.
    int UnitPrice() const;

    BItemObj* item = nullptr;  // not owned
    int animation = 0;
    int fullPrice = 1;
};

// One piece sold brings 60 percent of the price, rounded down.
int SellingPrice(int price);
