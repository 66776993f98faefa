/*
 * Runs the command panel as a four-state machine that takes one step per Draw call, so it moves
 * only while it is being painted. SetClick merely stores the cursor position; later Draw calls
 * compare it with the rectangle of the button or scroll the cursor is on. The outcome is left in
 * command or magicChoice, and closedDone is raised when the panel has slid shut. The caller has to
 * read it before the next Draw, because the closed state clears closedDone and magicChoice again.
 */
#include "melee/WCommandMenu.h"

#include "data/BMemberItem.h"
#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/GameWindow.h"
#include "melee/EffectResources.h"

UsableScrolls g_usableScrolls;
BMemberItem* g_scrollLeader = nullptr;

int UsableScrolls::Add(int id, int slot) {
    if (count >= kMaxUsableScrolls) return 0;
    ids[count] = id;
    slots[count] = slot;
    ++count;
    return 1;
}

namespace {

constexpr int kFirstScroll = 19;
constexpr int kDisabledMagicFrame = 10;

struct MenuButton {
    int top, litFrame, command;
};
// attack, magic, computer, back
constexpr MenuButton kButtons[4] = {{35, 5, WCommandMenu::kAttack},
                                    {58, 6, WCommandMenu::kNone},
                                    {81, 7, WCommandMenu::kComputer},
                                    {104, 8, WCommandMenu::kBack}};

bool Inside(int px, int py, int x0, int y0, int x1, int y1) { return px >= x0 && px <= x1 && py >= y0 && py <= y1; }

BPoint Cursor() {
    BPoint c{0, 0};
    GetGameCursorPos(c);
    return c;
}

}  // namespace

void WCommandMenu::Open() {
    if (state != kClosed) return;
    state = kOpening;
    step = 0;
}

void WCommandMenu::SetClick() {
    const BPoint c = Cursor();
    clickX = c.x;
    clickY = c.y;
}

void WCommandMenu::Draw(int px, int py) {
    x = px;
    y = py;
    BSprite* set = EffectSprite(kSetMenu9x9);
    if (set) set->Draw(x, y, step, 1);
    switch (state) {
        case kClosed:
            magicChoice = step = closedDone = chosen = magicListOpen = 0;
            clickX = clickY = 0;
            break;
        case kOpening:
            // Four calls bring the panel to its open picture. The command is cleared on each of
            // them, so a choice left from the last time cannot close the panel at once.
            ++step;
            if (step == 1) PlayEffectSound(kSoundMenu);
            if (step > 3) {
                step = 4;
                state = kOpen;
            }
            command = kNone;
            break;
        case kOpen:
            // The buttons come first so that a click found in this call starts the closing at
            // once. Magic is absent from the test below: it carries kNone and only opens the list,
            // and the panel then waits for chosen.
            DrawButtons();
            if (command == kAttack || command == kComputer || command == kBack) state = kClosing;
            if (magicListOpen) DrawMagicList(x + 110, y + 38);
            if (chosen) state = kClosing;
            break;
        case kClosing:
            if (step > 4) step = 4;
            if (step == 3) PlayEffectSound(kSoundMenu);
            if (--step < 0) {
                step = 0;
                state = kClosed;
                closedDone = 1;
            }
            break;
        default:
            break;
    }
}

void WCommandMenu::DrawButtons() {
    BSprite* set = EffectSprite(kSetMenu9x9);
    const bool hasScroll = g_usableScrolls.count > 0;
    const int bx = x + 20;
    if (!hasScroll && set) set->Draw(bx, y + 58, kDisabledMagicFrame, 1);
    const BPoint c = Cursor();
    bool onButton = false;
    for (const MenuButton& b : kButtons) {
        const bool isMagic = b.litFrame == 6;
        if (isMagic && !hasScroll) continue;
        const BCanvas* lit = set ? set->FrameAt(b.litFrame) : nullptr;
        const int w = lit ? lit->width : 0, h = lit ? lit->height : 0;
        const int top = y + b.top;
        if (!Inside(c.x, c.y, bx, top, bx + w, top + h)) continue;
        set->Draw(bx, top, b.litFrame, 1);
        onButton = true;
        if (isMagic) {
            magicListOpen = 1;
        } else {
            // Another button shuts the list, but a cursor on no button leaves it open; otherwise
            // it would vanish on the way from the magic button to its entries.
            magicListOpen = 0;
            if (Inside(clickX, clickY, bx, top, bx + w, top + h)) command = b.command;
        }
        break;
    }
    if (!onButton && magicListOpen && set) set->Draw(bx, y + 58, 6, 1);
}

void WCommandMenu::DrawMagicList(int lx, int ly) {
    const int n = g_usableScrolls.count;
    if (n <= 0 || !g_CurScreen) return;
    // Row i spans ly + 16 + 30 * i to ly + 44 + 30 * i. With three scrolls the last row ends at ly
    // + 104 and the box at ly + 116, which leaves 12 pixels below it.
    const int x0 = lx + 6, y0 = ly, x1 = lx + 210, y1 = ly + 56 + 30 * (n - 1);
    g_CurScreen->RemapRect(x0, y0, x1, y1, g_colorTables[8].table);
    // The border: corners 4..7, edges of 8 pixels 8 top, 9 left, 10 right, 11 bottom.
    for (int ex = x0 + 8; ex < x1 - 8; ex += 8) {
        g_sprWField.Draw(ex, y0, 8, 1);
        g_sprWField.Draw(ex, y1 - 8, 11, 1);
    }
    for (int ey = y0 + 8; ey < y1 - 8; ey += 8) {
        g_sprWField.Draw(x0, ey, 9, 1);
        g_sprWField.Draw(x1 - 8, ey, 10, 1);
    }
    g_sprWField.Draw(x0, y0, 4, 1);
    g_sprWField.Draw(x1 - 8, y0, 5, 1);
    g_sprWField.Draw(x0, y1 - 8, 6, 1);
    g_sprWField.Draw(x1 - 8, y1 - 8, 7, 1);

    const BPoint c = Cursor();
    BSprite* icons = EffectSprite(kSetItem9x9);
    bool tested = false;
    for (int i = 0; i < n; ++i) {
        const int rx0 = lx + 19, rx1 = lx + 197, ry0 = ly + 16 + 30 * i, ry1 = ly + 44 + 30 * i;
        if (!tested && Inside(c.x, c.y, rx0, ry0, rx1, ry1)) {
            tested = true;
            g_CurScreen->FillRect(rx0, ry0, rx1, ry1, 1);
            if (Inside(clickX, clickY, rx0, ry0, rx1, ry1) && !chosen) {
                // Item 19 becomes magic 1, while its icon below is frame 0.
                magicChoice = g_usableScrolls.ids[i] - 18;
                chosen = 1;
                const int slot = g_usableScrolls.slots[i];
                // The scroll is used up at the choice, not at the cast. The slot indexes the
                // leader's items directly, hence the range test.
                if (g_scrollLeader && slot >= 0 && slot < BMemberItem::kItemSlots) g_scrollLeader->items[slot] = 0;
            }
        }
        if (icons) icons->Draw(lx + 22, ly + 16 + 30 * i, g_usableScrolls.ids[i] - kFirstScroll, 1);
    }
}
