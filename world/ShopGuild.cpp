/*
 * Runs the guild's lists on the shared menu box: Open fills the rows of one list, clicks change
 * marks and the total, and OnOK hands the entries to the guild functions. The contract list works
 * differently: a click starts a talk, whose callback returns through OnEvent and leads to the next
 * talk, a reset or closing. selectedRow carries the choice from one callback to the next. OnOK and
 * OnCancel both report through Close.
 */
#include "world/ShopGuild.h"

#include <algorithm>
#include <climits>

#include "data/BJobDB.h"
#include "data/BMemberItem.h"
#include "engine/BPopupDlg.h"
#include "engine/BScreen.h"
#include "engine/GameRandom.h"
#include "platform/Platform.h"
#include "story/BEventMng.h"
#include "world/GuildDeals.h"
#include "world/GuildRows.h"
#include "world/MoneyPanel.h"
#include "world/WFPlayer.h"
#include "world/WFTownItem.h"
#include "world/WFTownMng.h"

namespace {

constexpr int kPictureRow = 160;
constexpr int kRowsRow = 172;
constexpr int32_t kStyle = 0x10000100;
constexpr int32_t kTalkStyle = 0x10000006;
constexpr int32_t kLastTalkStyle = 0x10000000;

// Holds a 64-bit amount at the int32 limits: 3,000,000,000 becomes 2,147,483,647 instead of
// wrapping to a negative number.
int32_t ClampTotal(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

bool Ask(const std::string& question) {
    BPopupDlg dialog;
    return dialog.ShowMessage(question, 4) == plat::ID_YES;
}

}  // namespace

int ShopGuild::Open(int listArg, int hireArg) {
    Clear();
    list = listArg;
    hire = hireArg;
    total = 0;
    selectedRow = -1;
    // The town is read once here. Without one, the hiring and contract lists stay empty, while the
    // dismissal lists do not need it.
    town = g_TownMng.town;
    if (list == kMembers) {
        Setup(hire ? kHireMembers : kDismissMembers, 1, 2);
        if (hire) {
            if (town)
                for (BGoods* g : guild::MembersForHire(*town)) rows.push_back(std::make_unique<SItemMember>(g));
        } else {
            for (auto& g : guild::MembersToDismiss()) rows.push_back(std::make_unique<SItemMember>(std::move(g)));
        }
    } else if (list == kSoldiers) {
        Setup(hire ? kHireSoldiers : kDismissSoldiers, 2, 2);
        if (hire) {
            if (town)
                for (BGoods* g : guild::SoldiersForHire(*town)) rows.push_back(std::make_unique<SItemSoldier>(g));
        } else {
            for (auto& g : guild::SoldiersToDismiss()) rows.push_back(std::make_unique<SItemSoldier>(std::move(g)));
        }
    } else {
        Setup(kCommissionList, 1, 2);
        if (town)
            for (BGoods* g : guild::CommissionsOffered(*town)) rows.push_back(std::make_unique<SItemJob>(g));
    }
    UpdatePageCount();
    return 1;
}

std::vector<BGoods*> ShopGuild::Entries() const {
    std::vector<BGoods*> out;
    // Rows without an entry are left out, so an index into the result need not match a row number.
    for (const auto& row : rows)
        if (row->goods) out.push_back(row->goods);
    return out;
}

int ShopGuild::ComputeTotal() {
    if (!hire || list == kCommissions)
        total = 0;
    else if (list == kMembers)
        total = ClampTotal(guild::MembersTotal(Entries()));
    else
        total = ClampTotal(guild::SoldiersTotal(Entries()));
    return total;
}

void ShopGuild::ResetMarks() {
    for (BGoods* g : Entries()) g->chosen = 0;
    pressedRow = -1;
    // With no selected row, SelectedContract returns null until another contract is pressed.
    selectedRow = -1;
}

void ShopGuild::ShowJobTalk(BJobDBItem& contract, int k) {
    g_EventMng.CloseTalk();
    const std::vector<BEventItem>& lines = contract.talk[std::clamp(k, 0, 2)];
    // Each line but the last gets kTalkStyle and the last gets kLastTalkStyle, so a single line
    // takes the latter at once.
    for (size_t i = 0; i < lines.size(); ++i)
        g_EventMng.AddTalk(lines[i].speaker, lines[i].text, i + 1 < lines.size() ? kTalkStyle : kLastTalkStyle);
    // A contract with no lines for this stage gets one text from the job database instead, so the
    // callback below still follows some talk.
    if (lines.empty()) {
        std::string text;
        if (k == 0)
            g_JobDB.GetOfferText(contract, text);
        else if (k == 1)
            g_JobDB.GetAcceptText(contract, text);
        else
            g_JobDB.GetDeclineText(contract, text);
        g_EventMng.AddTalk("길드장", text, kStyle);
    }
    static const int kCallbacks[3] = {kAfterOffer, kAfterAcceptance, kAfterRefusal};
    g_EventMng.AddCallback(this, kCallbacks[std::clamp(k, 0, 2)], kEventReady);
}

// ---------------------------------------------------------------- frame

void ShopGuild::Update() {
    if (!open) return;
    // The screen is registered for two rows, and Draw tells the two passes apart by the screen's
    // current row.
    g_CurScreen->Add(kPictureRow, this);
    buttons.Update();
    g_CurScreen->Add(kRowsRow, this);
}

void ShopGuild::Draw() {
    if (!open) return;
    const int row = g_CurScreen->currentRow;
    if (row == kPictureRow) {
        g_TownMng.Draw();
        const int64_t gold = g_Player.gold;
        // The gold after the deal is worked out in 64 bits and only then clamped. It may be
        // negative: 100 gold with 250 marked shows -150.
        DrawMoneyPanel(g_Player.gold, total, ClampTotal(hire ? gold - total : gold + total));
    } else if (row == kRowsRow) {
        WFMenuBox::Draw();
        DrawPageNumber();
    }
}

void ShopGuild::OnKeyDown(int) {}

// A mercenary marked on the hiring list who asks more fame than the company has says no.
void ShopGuild::CheckSignature() {
    if (list != kMembers || !hire || pressedRow < 0 || pressedRow >= RowCount()) return;
    selectedRow = pressedRow;
    SItem* row = GetRow(selectedRow);
    if (!row->goods || !guild::RefusesToSign(*row->goods)) return;
    g_EventMng.AddTalk(row->goods->name, guild::RefusalLine(GameRand() % 5), kStyle);
    row->goods->chosen = 0;
    // The click handlers have already counted the new mark, so the total is computed again once
    // the mark is taken off.
    ComputeTotal();
}

void ShopGuild::OnLButtonDown(BPoint p) {
    if (!open) return;
    WFMenuBox::OnLButtonDown(p);
    ComputeTotal();
    CheckSignature();
    // pressedRow is read after the base class has handled the press. Only the left button opens a
    // contract's offer.
    if (list == kCommissions && pressedRow >= 0 && pressedRow < RowCount()) {
        selectedRow = pressedRow;
        if (BJobDBItem* c = SelectedContract()) ShowJobTalk(*c, 0);
    }
}

void ShopGuild::OnRButtonDown(BPoint p) {
    if (!open) return;
    WFMenuBox::OnRButtonDown(p);
    ComputeTotal();
    CheckSignature();
}

void ShopGuild::Close() {
    resultFlag = 1;
    resultCode = kResult;
}

void ShopGuild::OnOK() {
    if (!open) return;
    // A hiring that fails returns early and leaves the list open. For contracts no branch applies,
    // so OK merely closes the list.
    const std::vector<BGoods*> entries = Entries();
    if (list == kSoldiers && hire) {
        ComputeTotal();
        if (!guild::HireSoldiers(entries, town)) return;
    } else if (list == kSoldiers) {
        guild::DismissSoldiers(entries);
    } else if (list == kMembers && hire) {
        ComputeTotal();
        if (!guild::HireMembers(entries)) return;
    } else if (list == kMembers) {
        guild::DismissMembers(entries);
    }
    WFMenuBox::OnOK();
    total = 0;
    Close();
}

void ShopGuild::OnCancel() {
    if (!open) return;
    // Marks are stored in the entries, not in the rows, so they are cleared before the box closes.
    for (BGoods* g : Entries()) g->chosen = 0;
    WFMenuBox::OnCancel();
    total = 0;
    Close();
}

BJobDBItem* ShopGuild::SelectedContract() const {
    // Checked anew on each call, because the callbacks come after the click: a closed box, another
    // list or a reset selection gives null.
    if (!open || list != kCommissions || selectedRow < 0 || selectedRow >= RowCount()) return nullptr;
    const SItem* row = GetRow(selectedRow);
    return row->goods ? row->goods->contract : nullptr;
}

void ShopGuild::OnEvent(int message, int value) {
    if (value != kEventReady) return;
    switch (message) {
        case kAfterOffer:
            // The list may have closed while the offer was read: then there is nothing to answer.
            if (BJobDBItem* c = SelectedContract()) ShowJobTalk(*c, Ask("의뢰를 수락할까요?") ? 1 : 2);
            break;
        case kAfterAcceptance:
            if (BJobDBItem* c = SelectedContract()) {
                // The contract is accepted before the story hears of it, and the list closes last,
                // since SelectedContract needs it open.
                c->Accept();
                g_EventMng.OnQuestAccepted(this, *c);
                OnOK();
            }
            break;
        // The list stays open after a refusal, with no marks, for another choice.
        case kAfterRefusal: ResetMarks(); break;
        case kGiveUpQuestion:
            // This question concerns the active contract, not the selected row, so it works
            // without an open list; OnOK then returns at once.
            if (BJobDBItem* c = g_JobDB.FindActive()) {
                if (Ask(c->GetTitle() + "를 포기할까요?")) {
                    g_EventMng.OnQuestGivenUp(this, *c);
                } else {
                    g_EventMng.AddTalk("길드장", "맡은 일이나 끝내고 나서 얘기하도록 하자고.", kStyle);
                    OnOK();
                }
            }
            break;
        default: break;
    }
}
