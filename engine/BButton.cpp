/*
 * Keeps the state of one sprite button and chooses its look from it. Update tests the cursor once
 * a frame, sets the hover state and queues the button for drawing, while Press and Release carry
 * the pressed state from one mouse event to the next. Draw combines these flags with the current
 * id and sticky mode of the owning list. A state without a frame of its own borrows another one,
 * shifted by 2 pixels or recoloured through a table.
 */
#include "engine/BButton.h"

#include "engine/BButtonList.h"
#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/BSpriteSet.h"
#include "engine/BWaveSound.h"
#include "engine/GameWindow.h"

namespace {
constexpr int kHoverSound = 0;
constexpr int kClickSound = 1;
constexpr int kGreyTable = 3;
constexpr int kHighlightTable = 4;
}  // namespace

BButton::BButton(int idArg, const BRect& rect, BSpriteSet* set, int normal, int pressedArg, int hover, int disabledArg) {
    Init(idArg, rect, set, normal, pressedArg, hover, disabledArg);
}

// Clears the owner along with the states, so a button initialised again must be given its list
// again.
int BButton::Init(int idArg, const BRect& rect, BSpriteSet* set, int normal, int pressedArg, int hover, int disabledArg) {
    id = idArg;
    sprite = set;
    normalFrame = normal;
    pressedFrame = pressedArg;
    hoverFrame = hover;
    disabledFrame = disabledArg;
    left = rect.left;
    top = rect.top;
    const int w = set ? set->FrameWidth(normal) : 0;
    const int h = set ? set->FrameHeight(normal) : 0;
    // Edges are inclusive: left 10 and a frame 32 wide give right 41. Without a set the size is 0
    // and right falls before left, so no point can hit.
    right = rect.right == -1 ? left + w - 1 : rect.right;
    bottom = rect.bottom == -1 ? top + h - 1 : rect.bottom;
    visible = 1;
    hovered = 0;
    pressed = 0;
    disabled = 0;
    owner = nullptr;
    drawRow = 162;
    return 1;
}

// Hover, press and release all ask here, so a hidden or disabled button takes part in none of
// them.
int BButton::HitTest(BPoint p) const {
    return visible && !disabled && p.x >= left && p.x <= right && p.y >= top && p.y <= bottom ? 1 : 0;
}

void BButton::MoveTo(BPoint p) {
    // The far edges move while left and top still hold the old position; in the other order the
    // distance would be 0.
    right += p.x - left;
    bottom += p.y - top;
    left = p.x;
    top = p.y;
}

int BButton::Press(BPoint p) {
    if (!HitTest(p)) return 0;
    pressed = 1;
    // Lets Draw show the pressed look before the next Update, and keeps that Update from adding
    // the hover sound to the click.
    hovered = 1;
    g_Sounds[kClickSound].Play(0, 0);
    return 1;
}

int BButton::Release(BPoint p) {
    // Read before the flag is cleared. A release over a button that was not pressed gives 0.
    const int hit = pressed && HitTest(p);
    pressed = 0;
    return hit;
}

void BButton::Update() {
    if (!visible) return;
    BPoint p;
    GetGameCursorPos(p);
    if (!HitTest(p) || (owner && owner->noHover)) {
        hovered = 0;
    } else {
        // Only on entry: the sound is asked for once, not every frame the cursor stays.
        if (!hovered && hoverFrame != -1) g_Sounds[kHoverSound].Play(0, 0);
        hovered = 1;
    }
    g_CurScreen->Add(drawRow, this);
}

void BButton::DrawFrame(int frame, int offset, const uint8_t* table) const {
    if (!sprite) return;
    if (table)
        sprite->DrawRemap(left + offset, top + offset, frame, 1, table);
    else
        sprite->Draw(left + offset, top + offset, frame, 1);
}

void BButton::Draw() {
    const int current = owner ? owner->currentId : 0;
    // In a sticky list the current id alone decides the look; the disabled, pressed and hover
    // states are not consulted.
    if (owner && owner->sticky) {
        if (current != id)
            DrawFrame(normalFrame, 0);
        else if (pressedFrame != -1)
            DrawFrame(pressedFrame, 0);
        else
            DrawFrame(normalFrame, 2);
        return;
    }
    if (disabled) {
        if (disabledFrame != -1)
            DrawFrame(disabledFrame, 0);
        else
            DrawFrame(normalFrame, 0, g_colorTables[kGreyTable].table);
        return;
    }
    if (pressed) {
        if (!hovered)  // dragged off the button
            DrawFrame(normalFrame, 0);
        else if (pressedFrame != -1)
            DrawFrame(pressedFrame, 0);
        else if (hoverFrame != -1)
            DrawFrame(hoverFrame, 2);
        else
            DrawFrame(normalFrame, 2);
        return;
    }
    // While another button of the list is held its id is current, so this one does not light up
    // under the cursor.
    if (hovered && (current == id || current == 0)) {
        if (hoverFrame != -1)
            DrawFrame(hoverFrame, 0);
        else
            DrawFrame(normalFrame, 0, g_colorTables[kHighlightTable].table);
        return;
    }
    DrawFrame(normalFrame, 0);
}
