/*
 * Keeps the arguments of one sprite draw until the queue calls Draw.
 */
#include "engine/BDummySpr.h"

int BDummySpr::Set(BSpriteSet* set, int px, int py, int f, int o, int k) {
    sprite = set;
    x = px;
    y = py;
    frame = f;
    orient = o;
    kind = k;
    return 1;
}

void BDummySpr::Draw() {
    if (sprite) sprite->DrawKind(x, y, frame, orient, kind);
}
