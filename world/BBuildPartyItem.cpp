/*
 * Draws one row of the party list: the face, his figures, a miniature of the formation and two
 * strips of icons for the classes he can lead and the scrolls within his knowledge. Update only
 * queues the row; Draw then reads the member, cells, sprites and font afresh, so a change to them
 * shows without a further call. A row whose member is null draws nothing, and missing sprites or a
 * missing font leave out just their own parts.
 */
#include "world/BBuildPartyItem.h"

#include <algorithm>
#include <string>

#include "data/BItemDB.h"
#include "data/BItemObj.h"
#include "data/BMemberItem.h"
#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"

namespace {

constexpr int kGreyFaceTable = 3;  // grey ramp over 227 to 238
constexpr int kMiniatureColour = 154;

// The lead icon of each soldier class; ten further on when he cannot lead it.
constexpr int kLeadIcons[10] = {31, 35, 32, 34, 33, 36, 40, 39, 38, 37};
// The scrolls in the order their icons stand; seven further on when his knowledge falls short.
constexpr struct {
    int itemId, icon;
} kScrolls[] = {{20, 52}, {23, 53}, {21, 56}, {22, 54}, {25, 55}, {19, 51}, {24, 57}};

// An item without a record is asked through a temporary object that carries nothing but the id, so
// a scroll missing from the database still gets an answer.
int RequiredInt(int itemId) {
    const BItemObj* item = g_ItemDB.FindById(itemId);
    if (item) return item->GetRequiredInt();
    BItemObj probe;
    probe.id = itemId;
    return probe.GetRequiredInt();
}

}  // namespace

int BBuildPartyItem::Init(BMemberItem* memberArg) {
    member = memberArg;
    takingPart = 0;
    cells.fill(kEmpty);
    return 1;
}

void BBuildPartyItem::Update() { g_CurScreen->Add(161, this); }

int BBuildPartyItem::IsEmpty() const {
    return std::all_of(cells.begin(), cells.end(), [](int32_t v) { return v == kEmpty; }) ? 1 : 0;
}

void BBuildPartyItem::Draw() {
    if (!member) return;
    BScreen& s = *g_CurScreen;
    const int y = kLineHeight * position;
    if (takingPart)
        g_sprSFace.Draw(48, y + 38, member->face, 1);
    else
        g_sprSFace.DrawRemap(48, y + 38, member->face, 1, g_colorTables[kGreyFaceTable].table);
    if (sprites) {
        sprites->Draw(104, y + 57, 0, 1);
        sprites->Draw(192, y + 57, 1, 1);
    }
    s.TextOut(104, y + 40, member->name);
    // Worked out ahead of the font test because the scroll icons below need it even when no font
    // is lent.
    const int knowledge = member->GetINT() + member->SumItemKnowledge();
    if (font) {
        font->DrawText(121, y + 60, std::to_string(member->GetAP() + member->SumItemAttack()), 0);
        font->DrawText(121, y + 68, std::to_string(member->GetDP() + member->SumItemDefence()), 0);
        font->DrawText(121, y + 76, std::to_string(member->GetDX() + member->SumItemAgility()), 0);
        font->DrawText(165, y + 68, std::to_string(member->GetLevel()), 0);
        font->DrawText(165, y + 76, std::to_string(knowledge), 0);
    }
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 3; ++c)
            if (cells[Index(l, c)] != kEmpty)
                s.FillRect(195 + 8 * c, y + 60 + 8 * l, 200 + 8 * c, y + 65 + 8 * l, kMiniatureColour);
    for (int i = 0; i < 10; ++i)
        g_sprJobCard.Draw(224 + 17 * i, y + 45, kLeadIcons[i] + (member->CanLead(i) ? 0 : 10), 1);
    int k = 0;
    for (const auto& scroll : kScrolls) {
        // Knowledge equal to the requirement suffices; item 20 then shows frame 52, otherwise 59.
        const bool short_ = knowledge < RequiredInt(scroll.itemId);
        g_sprJobCard.Draw(224 + 17 * k, y + 65, scroll.icon + (short_ ? 7 : 0), 1);
        ++k;
    }
}
