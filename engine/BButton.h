// A sprite button: an inclusive rectangle drawn with frames of a sprite set, reacting to hover
// and press with frames, colour tables and the hover and click sounds.
#pragma once

#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"

class BButtonList;
class BSpriteSet;

class BButton : public BDrawObj {
public:
    BButton() = default;
    BButton(int id, const BRect& rect, BSpriteSet* set, int normal, int pressed, int hover, int disabled);
    ~BButton() override = default;

    // A right or bottom of -1 is taken from the size of the normal frame. Frames of -1: the state
    // has no frame of its own.
    int Init(int id, const BRect& rect, BSpriteSet* set, int normal, int pressed, int hover, int disabled);
    void SetOwner(BButtonList* list) { owner = list; }
    int HitTest(BPoint p) const;
    void MoveTo(BPoint p);
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }

    // 1 when the press hit the button (the click sound plays).
    int Press(BPoint p);
    // 1 when a pressed button is released over itself; the pressed state ends either way.
    int Release(BPoint p);
    int RightPress(BPoint) { return 0; }
    int RightRelease(BPoint) { return 0; }

    // Once a frame: hover state (the hover sound on entry), then queued in its draw row.
    virtual void Update();
    void Draw() override;

    int id = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    BSpriteSet* sprite = nullptr;  // not owned
    int normalFrame = -1, pressedFrame = -1, hoverFrame = -1, disabledFrame = -1;
    int visible = 1;
    int hovered = 0;
    int pressed = 0;
    int disabled = 0;
    BButtonList* owner = nullptr;
    int drawRow = 162;

protected:
    // Frame f at (left + offset, top + offset), as stored, through the colour table when given.
    void DrawFrame(int frame, int offset, const uint8_t* table = nullptr) const;
};
