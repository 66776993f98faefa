// A queued request to draw one frame of a set in one draw kind: the mouse cursor, the editor's
// tile brush, the turn marker.
#pragma once

#include "engine/BDrawObj.h"
#include "engine/BSpriteSet.h"

class BDummySpr : public BDrawObj {
public:
    int Set(BSpriteSet* set, int x, int y, int frame, int orient, int kind);
    void Draw() override;  // nothing without a set

    BSpriteSet* sprite = nullptr;  // not owned
    int x = 0, y = 0, frame = 0, orient = 1, kind = 0;
};

extern BDummySpr g_TileBrush;
extern BDummySpr g_Cursor;
