#include "world/WFCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameWindow.h"
#include "platform/Platform.h"
#include "world/WFObject.h"

namespace {

// Whole pixels of a step; a traveller far off the screen gives no negative root.
int Root(int64_t v) { return v > 0 ? static_cast<int>(std::sqrt(static_cast<double>(v))) : 0; }

// The step toward the middle: positive when the traveller stands before it.
int TowardMiddle(int s, int middle) { return s < middle ? Root(middle - s) : -Root(s - middle); }

}  // namespace

void WFCamera::SetSizes(BSize view, BSize world) {
    viewWidth = view.cx;
    viewHeight = view.cy;
    worldWidth = world.cx;
    worldHeight = world.cy;
}

void WFCamera::ClampToWorld() {
    // A world smaller than the view keeps the view at 0.
    x = std::max(0, std::min(x, worldWidth - viewWidth));
    y = std::max(0, std::min(y, worldHeight - viewHeight));
}

void WFCamera::ScrollBy(int dx, int dy) {
    x += dx;
    y += dy;
    ClampToWorld();
}

void WFCamera::Follow(const WFObject* traveller) {
    followed = traveller;
    hold = 0;
    edgeScroll = 0;
}

void WFCamera::Update() {
    if (!hold) {
        if (!followed) return;
        const BPoint w = followed->position;
        const int sx = w.x - x, sy = w.y - y;
        int dx = TowardMiddle(sx, 320);
        int dy = TowardMiddle(sy, 240);
        if (edgeScroll) {
            BPoint cursor;
            GetGameCursorPos(cursor);
            // Moving the traveller right on the screen lets the view run ahead to the left.
            if (cursor.x <= 0 || plat::KeyHeld(plat::VK_LEFT))
                dx = Root(640 - sx);
            else if (cursor.x >= 639 || plat::KeyHeld(plat::VK_RIGHT))
                dx = -Root(sx);
            if (cursor.y <= 0 || plat::KeyHeld(plat::VK_UP))
                dy = Root(480 - sy);
            else if (cursor.y >= 479 || plat::KeyHeld(plat::VK_DOWN))
                dy = -Root(sy);
            dx = std::clamp(dx, -32, 32);
            dy = std::clamp(dy, -24, 24);
        }
        x = w.x - std::clamp(sx + dx, 60, 580);
        y = w.y - std::clamp(sy + dy, 120, 370);
    }
    ClampToWorld();
}

BPoint WFCamera::TileToScreen(BPoint tile) const {
    return BPoint{tile.x * kPixelsPerTile - x, tile.y * kPixelsPerTile - y};
}

BPoint WFCamera::TileToWorld(BPoint tile) const { return BPoint{tile.x * kPixelsPerTile, tile.y * kPixelsPerTile}; }

BPoint WFCamera::WorldToScreen(BPoint world) const { return BPoint{world.x - x, world.y - y}; }

BPoint WFCamera::WorldToTile(BPoint world) const {
    return BPoint{world.x / kPixelsPerTile, world.y / kPixelsPerTile};
}

BPoint WFCamera::ScreenToTile(BPoint screen) const {
    return BPoint{(x + screen.x) / kPixelsPerTile, (y + screen.y) / kPixelsPerTile};
}
