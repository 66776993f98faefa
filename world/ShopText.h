// A building's option menu: a column of picture buttons on the building screen frame. Every
// closing is reported: the leave button with the neutral result, any other option with its id.
#pragma once

#include "world/WFMenuBox.h"

class BSpriteSet;

class ShopText : public WFMenuBox {
public:
    ~ShopText() override;

    // Opened without OK, Cancel or next page; 1.
    int Open(int code);
    void AddButton(int id, const BRect& rect, BSpriteSet* set, int normal, int pressed, int hover, int disabled);

    void Clear() override;  // the buttons only
    void OnKeyDown(int key) override;
    void OnLButtonUp(BPoint p) override;
    void OnRButtonDown(BPoint p) override;
    void OnRButtonUp(BPoint p) override;
};
