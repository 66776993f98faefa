/*
 * Runs a menu of picture buttons that closes on the first one released and leaves the choice in
 * resultCode.
 */
#include "world/ShopText.h"

ShopText::~ShopText() { ShopText::Clear(); }

int ShopText::Open(int code) {
    Setup(code, 1, 6);
    buttons.RemoveAll();
    // Set already at opening; the code follows in OnLButtonUp, when a button is picked.
    resultFlag = 1;
    return 1;
}

void ShopText::AddButton(int id, const BRect& rect, BSpriteSet* set, int normal, int pressed, int hover, int disabled) {
    buttons.AddButton(id, rect, set, normal, pressed, hover, disabled);
}

void ShopText::Clear() { buttons.RemoveAll(); }

void ShopText::OnKeyDown(int) {}

void ShopText::OnLButtonUp(BPoint p) {
    if (!open) return;
    const int id = buttons.OnLButtonUp(p);
    if (id == 0) return;
    open = 0;
    Clear();
    resultCode = id == kLeave ? kNeutralResult : id;
}

void ShopText::OnRButtonDown(BPoint) {}

void ShopText::OnRButtonUp(BPoint) {}
