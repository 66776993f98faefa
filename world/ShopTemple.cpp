/*
 * Sells temple goods or takes offerings for training, with one set of rows whose type depends on
 * menuCode. Each row points to a BGoods entry whose chosen field records what the player picked;
 * clicks change it, ComputeTotal prices it, and OnOK turns it into items or temple stays and takes
 * the gold. Goods entries belong to the town and outlast the box, so their choices are zeroed on
 * opening, buying and cancelling.
 */
#include "world/ShopTemple.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "data/BItemObj.h"
#include "data/BMemberItem.h"
#include "data/BMemberList.h"
#include "data/RuleTables.h"
#include "engine/BScreen.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/BGoods.h"
#include "world/SItemItem.h"
#include "world/GuildRows.h"
#include "world/MoneyPanel.h"
#include "world/WFPlayer.h"
#include "world/WFTownItem.h"
#include "world/WFTownMng.h"

namespace {
constexpr int kPictureRow = 160, kRowsRow = 172;
}  // namespace

ShopTemple::~ShopTemple() { WFMenuBox::Clear(); }

int ShopTemple::Open(int mode) {
    Clear();
    menuCode = mode;
    total = 0;
    unused = -1;
    if (mode == kGoods) {
        Setup(kGoods, 4, 2);
        if (WFTownItem* town = g_TownMng.town)
            for (int j = 0; j < town->GetListCount(WFTownItem::kTemple); ++j) {
                BGoods* entry = town->GetListItem(WFTownItem::kTemple, j);
                entry->chosen = 0;
                if (entry->amount > 0) rows.push_back(std::make_unique<SItemItem>(entry, 1));
            }
    } else {
        Setup(kTraining, 1, 2);
        for (int i = 0; i < g_MemberList.GetSize(); ++i) {
            const BMemberItem* m = g_MemberList.GetAt(i);
            // A mercenary already in training is left out, so he cannot be sent and paid for
            // twice.
            if (m->hired != 1 || m->training || !m->IsCommon()) continue;
            // This entry carries the name by which OnOK finds the member again; no pointer to the
            // member is kept.
            auto entry = std::make_unique<BGoods>();
            entry->name = m->name;
            rows.push_back(std::make_unique<SItemMember>(std::move(entry)));
        }
        g_EventMng.AddTalk("사제",
                           "1명의 지식을 4포인트 상승시키려면 " + std::to_string(REQ_INT_FOR_INC[0]) + "골드의 성금과 " +
                               std::to_string(REQ_INT_FOR_INC[1]) + "일간의 수행이 필요합니다.",
                           TalkStyle::kOrdinary);
    }
    UpdatePageCount();
    return 1;
}

int ShopTemple::ComputeTotal() {
    // Summed in 64 bits because pieces times price may pass the int range; the result is clamped
    // before it is stored.
    int64_t sum = 0;
    for (const auto& row : rows) {
        if (!row->goods) continue;
        // The cast holds because goods mode fills the rows with SItemItem objects alone. Training
        // rows are another type and cost a flat offering: two chosen cost twice
        // REQ_INT_FOR_INC[0].
        if (menuCode == kGoods)
            sum += static_cast<int64_t>(row->goods->chosen) * static_cast<SItemItem&>(*row).UnitPrice();
        else if (row->goods->chosen)
            sum += REQ_INT_FOR_INC[0];
    }
    total = static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    return total;
}

void ShopTemple::Draw() {
    if (!open) return;
    if (g_CurScreen->currentRow == kPictureRow) {
        g_TownMng.Draw();
        DrawMoneyPanel(g_Player.gold, total, g_Player.gold - total);
        return;
    }
    // Above the buttons: the rows, then the page number (the base draws it only in the
    // button's own row).
    WFMenuBox::Draw();
    if (g_CurScreen->currentRow == kRowsRow) DrawPageNumber();
}

void ShopTemple::Update() {
    if (!open) return;
    g_CurScreen->Add(kPictureRow, this);
    buttons.Update();
    g_CurScreen->Add(kRowsRow, this);
}

void ShopTemple::OnKeyDown(int) {}

void ShopTemple::OnLButtonDown(BPoint p) {
    WFMenuBox::OnLButtonDown(p);
    // The click may have closed the box, and then the total is left as it was.
    if (open) ComputeTotal();
}

void ShopTemple::OnRButtonDown(BPoint p) {
    WFMenuBox::OnRButtonDown(p);
    if (open) ComputeTotal();
}

void ShopTemple::OnOK() {
    // Priced afresh and checked before anything changes, so a refusal leaves goods, members and
    // gold untouched.
    ComputeTotal();
    if (total > g_Player.gold) return;
    if (menuCode == kGoods) {
        for (const auto& row : rows) {
            auto& r = static_cast<SItemItem&>(*row);
            if (!r.goods || !r.item) continue;
            for (int n = 0; n < r.goods->chosen; ++n) g_Player.AddItem(r.item->id);
            // With 5 on offer and 3 chosen, AddItem has run three times and 2 stay in the town's
            // stock.
            r.goods->amount -= r.goods->chosen;
            r.goods->chosen = 0;
        }
    } else {
        const std::string here = g_Player.GetTownName();
        for (const auto& row : rows)
            if (row->goods && row->goods->chosen)
                if (BMemberItem* m = g_MemberList.Find(row->goods->name)) m->StayAtTemple(here);
    }
    // Uses the total from the top of the method: the loop has zeroed the choices by now, so
    // pricing the goods again here would give 0.
    g_Player.gold -= total;
    WFMenuBox::OnOK();
    resultFlag = 1;
    resultCode = kDone;
}

void ShopTemple::OnCancel() {
    if (menuCode == kGoods)
        for (const auto& row : rows)
            if (row->goods) row->goods->chosen = 0;
    WFMenuBox::OnCancel();
    resultFlag = 1;
    resultCode = kDone;
}
