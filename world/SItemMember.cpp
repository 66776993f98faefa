/*
 * Shows a mercenary from the roster as a list row and toggles the mark on its entry. The roster is
 * searched once, in the constructor; drawing reads the entry only for the mark and takes the rest
 * from the member. Both mouse buttons end in the same toggle.
 */
#include "world/SItemMember.h"

#include <string>

#include "app/ZKMainWnd.h"
#include "data/BMemberItem.h"
#include "data/BMemberList.h"
#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"
#include "world/BGoods.h"

namespace {
constexpr int kClickSound = 11;
constexpr int kGreyFaceTable = 3;  // grey ramp over 227 to 238
constexpr int kDarkTable = 53;     // toward black, 46 percent kept
}  // namespace

SItemMember::SItemMember(BGoods* entry) {
    goods = entry;
    member = entry ? g_MemberList.Find(entry->name) : nullptr;
}

// The centre passed in is ignored: everything is placed from the row's top left corner.
void SItemMember::Draw(int, int) {
    g_sprBoard.Draw(left, top, 0, 1);
    // An entry whose name is not in the roster still shows its board, but nothing that needs a
    // member.
    if (!member) return;
    const bool chosen = goods && goods->chosen;
    if (chosen)
        g_sprFace.Draw(left + 2, top + 4, member->face, 1);
    else
        g_sprFace.DrawRemap(left + 2, top + 4, member->face, 1, g_colorTables[kGreyFaceTable].table);

    CFont* previous = g_CurScreen->SelectFont(g_fontGdi21);
    const std::string cost = std::to_string(member->hireCost);
    // Name and cost are right-aligned by subtracting their text widths, ending at left + 270 and
    // left + 245.
    g_CurScreen->ShadowTextOut(left + 270 - g_CurScreen->GetTextExtent(member->name, member->name.size()).cx, top + 10, member->name);
    g_CurScreen->ShadowTextOut(left + 245 - g_CurScreen->GetTextExtent(cost, cost.size()).cx, top + 37, cost);
    g_CurScreen->SelectFont(previous);

    g_fontShop.DrawText(left + 318, top + 21, std::to_string(member->GetAP()), 0);
    g_fontShop.DrawText(left + 318, top + 44, std::to_string(member->GetDX()), 0);
    g_fontShop.DrawText(left + 318, top + 67, std::to_string(member->GetDP()), 0);
    g_fontShop.DrawText(left + 318, top + 90, std::to_string(member->GetINT()), 0);
    for (int i = 0; i < 10; ++i) {
        // Ten cards in two rows of five: class 7 lands in column 2, row 1, at left + 192, top +
        // 92.
        const int x = left + 140 + (i % 5) * 26, y = top + 70 + (i / 5) * 22;
        if (member->CanLead(i))
            g_sprJobCard.Draw(x, y, i + 13, 1);
        else
            g_sprJobCard.DrawRemap(x, y, i + 13, 1, g_colorTables[kDarkTable].table);
    }
}

void SItemMember::OnLeftClick() {
    if (goods) goods->chosen = goods->chosen ? 0 : 1;
    g_Sounds[kClickSound].Play(0, 0);
}

void SItemMember::OnRightClick() { OnLeftClick(); }
