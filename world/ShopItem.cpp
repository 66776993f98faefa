/*
 * Lists items to buy or sell and carries out the deal on OK. The marks live in the goods entries,
 * the town's stock when buying and the company's inventory when selling, and the rows point at
 * them. Button releases refresh the total, and OnOK computes it once more before gold and pieces
 * move.
 */
#include "world/ShopItem.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "data/BItemObj.h"
#include "engine/BScreen.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "world/BGoods.h"
#include "world/MoneyPanel.h"
#include "world/SItemItem.h"
#include "world/WFPlayer.h"
#include "world/WFTownItem.h"
#include "world/WFTownMng.h"

namespace {
constexpr int kPictureRow = 160, kRowsRow = 162;
}  // namespace

ShopItem::~ShopItem() { WFMenuBox::Clear(); }

int ShopItem::Open(int buyingArg) {
    Clear();
    Setup(buyingArg ? kBuying : kSelling, 4, 2);
    if (buyingArg) {
        if (WFTownItem* town = g_TownMng.town)
            for (int j = 0; j < town->GetListCount(WFTownItem::kShop); ++j) {
                BGoods* entry = town->GetListItem(WFTownItem::kShop, j);
                // Old marks are cleared even on sold-out entries, which then get no row.
                entry->chosen = 0;
                if (entry->amount > 0) rows.push_back(std::make_unique<SItemItem>(entry, 1));
            }
    } else {
        for (const auto& entry : g_Player.inventory) {
            entry->chosen = 0;
            rows.push_back(std::make_unique<SItemItem>(entry.get(), 0));
        }
    }
    UpdatePageCount();
    total = 0;
    buying = buyingArg ? 1 : 0;
    return 1;
}

int ShopItem::ComputeTotal() {
    int64_t sum = 0;
    for (const auto& row : rows) {
        const auto& r = static_cast<const SItemItem&>(*row);
        // Rounding is per piece: three pieces priced 99 sell for 3 * 59 = 177, not the 178 that 60
        // percent of 297 gives. The 64-bit sum is capped only at the end.
        if (r.goods && r.goods->chosen > 0) sum += static_cast<int64_t>(r.goods->chosen) * r.UnitPrice();
    }
    total = static_cast<int>(std::min<int64_t>(sum, INT32_MAX));
    return total;
}

void ShopItem::Draw() {
    if (!open) return;
    if (g_CurScreen->currentRow == kPictureRow) {
        g_TownMng.Draw();
        DrawMoneyPanel(g_Player.gold, total, buying ? g_Player.gold - total : g_Player.gold + total);
        return;
    }
    WFMenuBox::Draw();
}

void ShopItem::Update() {
    if (!open) return;
    g_CurScreen->Add(kPictureRow, this);
    buttons.Update();
    g_CurScreen->Add(kRowsRow, this);
}

void ShopItem::OnKeyDown(int) {}

void ShopItem::OnLButtonUp(BPoint p) {
    WFMenuBox::OnLButtonUp(p);
    // The base handler runs first and may leave the box closed, in which case there is nothing to
    // total.
    if (open) ComputeTotal();
}

void ShopItem::OnRButtonUp(BPoint p) {
    WFMenuBox::OnRButtonUp(p);
    if (open) ComputeTotal();
}

void ShopItem::OnOK() {
    ComputeTotal();
    if (buying) {
        // The box stays open with its marks, so the player can take pieces off.
        if (total > g_Player.gold) return;
        for (const auto& row : rows) {
            auto& r = static_cast<SItemItem&>(*row);
            if (!r.goods || !r.item) continue;
            for (int n = 0; n < r.goods->chosen; ++n) g_Player.AddItem(r.item->id);
            // The stock falls by the count just delivered, so the mark may be reset only
            // afterwards.
            r.goods->amount -= r.goods->chosen;
            r.goods->chosen = 0;
        }
        g_Player.gold -= total;
    } else {
        // Paid before the loop, because the loop drops the rows' entries and the total could not
        // be computed again.
        g_Player.gold += total;
        for (const auto& row : rows) {
            auto& r = static_cast<SItemItem&>(*row);
            if (!r.goods || !r.item) continue;
            // The entry goes with its last piece: read the count and the id first.
            const int n = r.goods->chosen, id = r.item->id;
            // The row lets go of the entry before RemoveItem can free it, so no dangling pointer
            // is left for the base OnOK.
            r.goods = nullptr;
            for (int k = 0; k < n; ++k) g_Player.RemoveItem(id);
        }
    }
    WFMenuBox::OnOK();
    resultFlag = 1;
    resultCode = kDone;
}

void ShopItem::OnCancel() {
    // The entries outlive this list, so their marks are cleared on leaving.
    for (const auto& row : rows)
        if (row->goods) row->goods->chosen = 0;
    WFMenuBox::OnCancel();
    resultFlag = 1;
    resultCode = kDone;
}
