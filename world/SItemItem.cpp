/*
 * Draws one row of an item list and keeps the count of its marked pieces. The constructor resolves
 * the entry's name to an item once; drawing and pricing then work from that pointer and fall back
 * to picture 0 and price 0 when it is null. Clicks change only the entry's chosen count, so no
 * gold or stock moves here.
 */
#include "world/SItemItem.h"

#include <algorithm>
#include <string>

#include "data/BItemDB.h"
#include "data/BItemObj.h"
#include "engine/BScreen.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"
#include "engine/GameWindow.h"
#include "world/BGoods.h"

namespace {

constexpr int kClickSound = 11;
constexpr COLORREF kYellow = 0x00FFFF, kWhite = 0xFFFFFF;

std::string TwoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? std::string(2 - s.size(), ' ') + s : s;
}

}  // namespace

// Multiplying before dividing keeps the integer rounding to one step: 99 gives 5940 / 100 = 59.
int SellingPrice(int price) { return price * 60 / 100; }

SItemItem::SItemItem(BGoods* entry, int fullPriceArg) : fullPrice(fullPriceArg) {
    goods = entry;
    item = entry ? g_ItemDB.FindByName(entry->name) : nullptr;
}

int SItemItem::UnitPrice() const {
    if (!item) return 0;
    return fullPrice ? item->price : SellingPrice(item->price);
}

void SItemItem::Draw(int cx, int cy) {
    int frame = item ? item->bigPicture : 0;
    // Pictures below 90 cycle through five frames, one per draw: picture 10 shows frames 10 to 14.
    if (frame < 90) frame += animation % 5;
    const int w = g_sprItem.FrameWidth(frame), h = g_sprItem.FrameHeight(frame);
    const int pictureTop = cy - (h / 2 + 30);
    g_sprItem.Draw(cx - w / 2, pictureTop, frame, 1);
    int y = pictureTop + h + 5;

    CFont* previous = g_CurScreen->SelectFont(g_fontGdi15);
    BPoint cursor;
    GetGameCursorPos(cursor);
    if (cursor.x >= left && cursor.x <= right && cursor.y >= top && cursor.y <= bottom) g_CurScreen->textColor = kYellow;
    auto centred = [&](const std::string& text, int gap) {
        const BSize size = g_CurScreen->GetTextExtent(text, text.size());
        g_CurScreen->ShadowTextOut(cx - size.cx / 2, y, text);
        y += size.cy + gap;
    };
    centred(item ? item->name : (goods ? goods->name : std::string()), 5);
    centred(std::to_string(UnitPrice()) + "G.", 2);
    // The text colour belongs to the shared screen, so it goes back to white or later text could
    // stay yellow.
    g_CurScreen->textColor = kWhite;
    g_CurScreen->SelectFont(previous);

    if (goods) {
        const std::string counts = TwoDigits(goods->chosen) + "/" + TwoDigits(goods->amount);
        const int x = cx - g_fontShop.GetTextWidth(counts) / 2;
        g_fontShop.DrawText(x, y, counts, 0);
        // The marked count is drawn again over the start of the same text. Padding keeps both
        // aligned: 3 of 12 reads " 3/12".
        g_fontShop.DrawText(x, y, TwoDigits(goods->chosen), 8);
    }
    ++animation;
}

void SItemItem::OnLeftClick() {
    if (goods) goods->chosen = std::min(goods->chosen + 1, goods->amount);
    g_Sounds[kClickSound].Play(0, 0);
}

void SItemItem::OnRightClick() {
    if (goods) goods->chosen = std::max(goods->chosen - 1, 0);
    g_Sounds[kClickSound].Play(0, 0);
}
