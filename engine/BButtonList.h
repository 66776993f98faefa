// The buttons of one menu or panel: owns them, paints an optional translucent framed box behind
// them, lays them out in a column and turns mouse presses and releases into button ids.
#pragma once

#include <memory>
#include <vector>

#include "engine/BButton.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"

class BSpriteSet;

class BButtonList : public BDrawObj {
public:
    BButtonList() = default;
    ~BButtonList() override = default;
    BButtonList(const BButtonList&) = delete;
    BButtonList& operator=(const BButtonList&) = delete;

    // Deletes every button and starts afresh; framed 1 paints the box.
    int Init(int framedArg);
    void RemoveAll();
    // Takes ownership of a button made with new; 0 for null.
    int Add(BButton* button);
    // A rectangle of all zeros takes the size of the normal frame at (0, 0).
    int AddButton(int id, const BRect& rect, BSpriteSet* set, int normal, int pressed, int hover, int disabled);
    BButton* Find(int id) const;  // the first with that id
    void SetVisible(int id, int visibleArg);
    // A left-aligned column without gaps from the point, which is first kept to 0..500, 0..300
    // (the caller's point too).
    void Layout(BPoint& p);

    // Once a frame: the box in row 161 when framed, then every button's own Update.
    void Update();
    void Draw() override;  // the framed box

    int OnLButtonDown(BPoint p);
    int OnLButtonUp(BPoint p);
    int OnRButtonDown(BPoint p);
    int OnRButtonUp(BPoint p);

    std::vector<std::unique_ptr<BButton>> buttons;  // in order of insertion
    int framed = 0;
    int x = 0, y = 0;  // top-left of the content
    int contentWidth = 0, contentHeight = 0;
    int currentId = 0;  // pressed last; 0 none
    int noHover = 0;
    int sticky = 0;  // the current id stays after release and its button is drawn pressed
};

// The border of a box in frames of g_sprWField: edges 8 (top), 11 (bottom), 9 (left), 10 (right)
// in steps of 8, corners 4 to 7. The framed list, the pop-up dialog and its pages share it.
void DrawBoxBorder(const BRect& box);
