// How the party-building screen paints itself: the background, the selected mercenary's panel
// with his formation and equipment, the company's inventory, the free soldier counts and the
// cursor. The rows paint themselves.
#include <string>

#include "data/BItemDB.h"
#include "data/BItemObj.h"
#include "data/BMemberItem.h"
#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/GameWindow.h"
#include "world/BBuildParty.h"
#include "world/WFPlayer.h"

namespace {

// Despite its name, this table also greys the pictures of items.
constexpr int kGreyFaceTable = 3;  // grey ramp over 227 to 238
constexpr int kFrameColour = 98;

// Draws nothing for an id the item table does not know. A false plain draws the picture through
// the grey table, which marks an item the selected mercenary cannot equip.
void DrawItemPicture(int x, int y, int itemId, bool plain) {
    const BItemObj* item = g_ItemDB.FindById(itemId);
    if (!item) return;
    if (plain)
        g_sprItem.Draw(x, y, item->littlePicture, 1);
    else
        g_sprItem.DrawRemap(x, y, item->littlePicture, 1, g_colorTables[kGreyFaceTable].table);
}

}  // namespace

// Runs once for each number Update queued the screen under, and currentRow tells which pass this
// is.
void BBuildParty::Draw() {
    switch (g_CurScreen->currentRow) {
        case 1: background.Blit(0, 0, 1); break;
        case 161: DrawPanel(); break;
        case 179: {
            BPoint p;
            GetGameCursorPos(p);
            g_sprIntface.Draw(p.x, p.y, 0, 1);
            break;
        }
        default: break;
    }
}

void BBuildParty::DrawPanel() {
    BScreen& s = *g_CurScreen;
    const BBuildPartyItem* row = SelectedRow();
    // With no rows there is no selected mercenary. His panel is then left out and every listed
    // item is grey, but the inventory and soldier counts still appear.
    const BMemberItem* m = row ? row->member : nullptr;
    if (m) {
        // A grey face marks a mercenary who is not taking part.
        if (row->takingPart)
            g_sprFace.Draw(416, 68, m->face, 1);
        else
            g_sprFace.DrawRemap(416, 68, m->face, 1, g_colorTables[kGreyFaceTable].table);
        s.TextOut(418, 45, m->name + "의 부대");
        // The figures include what his carried items add, except the level, which stands alone.
        const int figures[5] = {m->GetAP() + m->SumItemAttack(), m->GetDP() + m->SumItemDefence(),
                                m->GetDX() + m->SumItemAgility(), m->GetLevel(), m->GetINT() + m->SumItemKnowledge()};
        for (int i = 0; i < 5; ++i) font1.DrawText(591, 106 + 16 * i, std::to_string(figures[i]), 0);
        for (int l = 0; l < 3; ++l)
            for (int c = 0; c < 3; ++c) {
                const int v = row->cells[static_cast<size_t>(l * 3 + c)];
                if (v == BBuildPartyItem::kEmpty) continue;
                // A cell value of 26 is class 4 and grade 2, so it draws frame 4 + 13 = 17 with
                // the grade mark 2 + 25 = 27 over its lower right part.
                g_sprJobCard.Draw(422 + 29 * c, 214 + 29 * l, v % 11 + 13, 1);
                g_sprJobCard.Draw(439 + 29 * c, 229 + 29 * l, v / 11 + 25, 1);
            }
        // These places match the slot areas the mouse handlers divide up: slot 3 is drawn at (574,
        // 234).
        for (int k = 0; k < BMemberItem::kItemSlots; ++k)
            if (m->items[k] != 0) DrawItemPicture(519 + 55 * (k % 2), 195 + 39 * (k / 2), m->items[k], true);
    }

    for (int k = 0; k < kItemsShown; ++k) {
        const int i = firstItem + k, y = 286 + 30 * k;
        if (i < 0 || i >= g_Player.GetItemCount()) continue;
        std::string name;
        int count = 0;
        g_Player.GetItem(i, name, count);
        const int id = g_Player.GetItemId(i);
        DrawItemPicture(50, y, id, m && CanEquip(*m, id));
        s.TextOut(100, y + 5, name + " - " + std::to_string(count) + " 개");
        if (i == selectedItem) s.DrawRect(55, y - 1, 398, y + 29, kFrameColour);
    }

    const int shown = selectedRow - firstRow;
    // The frame is drawn only while the selected row is among the four shown.
    if (row && shown >= 0 && shown < kRowsShown) s.DrawRect(47, 37 + 51 * shown, 397, 87 + 51 * shown, kFrameColour);

    // Each count stands 7 pixels right of and 29 below the corner of its class button in Init, so
    // the two tables must move together.
    const struct {
        int soldierClass, x, y;
    } counts[] = {{0, 427, 386}, {2, 467, 386}, {4, 507, 386}, {3, 547, 386}, {1, 587, 386},
                  {5, 427, 429}, {9, 467, 429}, {8, 507, 429}, {7, 547, 429}, {6, 587, 429}};
    const int g = GetGrade();
    // These are the free soldiers of the chosen grade; placing one in a formation lowers the count
    // at once.
    if (g >= 0 && g < kGrades)
        for (const auto& c : counts) font1.DrawText(c.x, c.y, std::to_string(stock[c.soldierClass][g]), 0);
}
