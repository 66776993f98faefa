/*
 * Owns the buttons of a panel and passes frame updates and mouse events on to them in order of
 * insertion. A press makes the first button that accepts it current, and the release reports an id
 * only if that button is let go over itself. The buttons read the current id and the list's flags
 * through their owner pointer, which Add sets. The framed box is queued as a drawing object of its
 * own, sized by Layout.
 */
#include "engine/BButtonList.h"

#include <algorithm>

#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"

namespace {
// One less than the default draw row of a button, 162, to keep the box behind the buttons.
constexpr int kBoxRow = 161;
constexpr int kBoxTable = 8;  // the dark green blend
}  // namespace

int BButtonList::Init(int framedArg) {
    RemoveAll();
    framed = framedArg;
    // The box has no extent until Layout measures the buttons, so call Layout after adding them.
    if (framed == 1) contentWidth = contentHeight = 0;
    currentId = 0;
    noHover = 0;
    sticky = 0;
    return 1;
}

void BButtonList::RemoveAll() { buttons.clear(); }

int BButtonList::Add(BButton* button) {
    if (!button) return 0;
    button->SetOwner(this);
    buttons.emplace_back(button);
    return 1;
}

int BButtonList::AddButton(int id, const BRect& rect, BSpriteSet* set, int normal, int pressed, int hover, int disabled) {
    BRect r = rect;
    // A 40 by 20 frame gives right 39 and bottom 19. With any other left or top this case is
    // missed, and an edge of -1 asks for the frame size instead.
    if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) {
        r.right = (set ? set->FrameWidth(normal) : 0) - 1;
        r.bottom = (set ? set->FrameHeight(normal) : 0) - 1;
    }
    auto button = std::make_unique<BButton>(id, r, set, normal, pressed, hover, disabled);
    return Add(button.release());
}

BButton* BButtonList::Find(int id) const {
    for (const auto& b : buttons)
        if (b->id == id) return b.get();
    return nullptr;
}

void BButtonList::SetVisible(int id, int visibleArg) {
    if (BButton* b = Find(id)) {
        b->visible = visibleArg;
        // Dropping both states means a button hidden while held cannot report a click once it is
        // shown again.
        b->hovered = 0;
        b->pressed = 0;
    }
}

// Buttons of 100 by 20 and 80 by 30 laid out at (10, 10) go to y 10 and 30 and make the content
// 100 by 50. Hidden buttons keep their place in the column.
void BButtonList::Layout(BPoint& p) {
    p.x = std::clamp(p.x, 0, 500);
    p.y = std::clamp(p.y, 0, 300);
    x = p.x;
    y = p.y;
    contentWidth = contentHeight = 0;
    for (const auto& b : buttons) {
        b->MoveTo({x, y + contentHeight});
        contentWidth = std::max(contentWidth, b->Width());
        contentHeight += b->Height();
    }
}

void BButtonList::Update() {
    if (framed) g_CurScreen->Add(kBoxRow, this);
    for (const auto& b : buttons) b->Update();
}

void BButtonList::Draw() {
    // A margin of 16 on each side: content 100 wide at x 50 covers 50..149 and its box 34..165.
    const BRect box{x - 16, y - 16, x + contentWidth + 15, y + contentHeight + 15};
    g_CurScreen->RemapRect(box.left, box.top, box.right, box.bottom, g_colorTables[kBoxTable].table);
    DrawBoxBorder(box);
}

// A press that hits no button leaves the current id as it was, so a sticky list keeps its choice.
int BButtonList::OnLButtonDown(BPoint p) {
    for (const auto& b : buttons)
        if (b->Press(p)) return currentId = b->id;
    return 0;
}

int BButtonList::OnLButtonUp(BPoint p) {
    int id = 0;
    // Release must also reach buttons away from the cursor, because it ends the pressed state of
    // one that was dragged off.
    for (const auto& b : buttons)
        if (b->Release(p)) {
            id = b->id;
            break;
        }
    if (!sticky) currentId = 0;
    return id;
}

int BButtonList::OnRButtonDown(BPoint p) {
    for (const auto& b : buttons)
        if (b->RightPress(p)) return b->id;
    return 0;
}

int BButtonList::OnRButtonUp(BPoint p) {
    for (const auto& b : buttons)
        if (b->RightRelease(p)) return b->id;
    return 0;
}

void DrawBoxBorder(const BRect& box) {
    const int l = box.left, t = box.top, r = box.right, b = box.bottom;
    for (int ox = l; ox < r - 7; ox += 8) {
        g_sprWField.Draw(ox, t, 8, 1);
        g_sprWField.Draw(ox, b - 2, 11, 1);
    }
    for (int oy = t; oy < b - 7; oy += 8) {
        g_sprWField.Draw(l, oy, 9, 1);
        g_sprWField.Draw(r - 2, oy, 10, 1);
    }
    // Corners come last, to lie over the places where the edges meet.
    g_sprWField.Draw(l, t, 4, 1);
    g_sprWField.Draw(r - 6, t, 5, 1);
    g_sprWField.Draw(l, b - 6, 6, 1);
    g_sprWField.Draw(r - 6, b - 6, 7, 1);
}
