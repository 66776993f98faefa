// The view onto the world picture. It eases the followed traveller toward the middle of the
// screen and, with edge scrolling on, lets the view run ahead toward a screen edge or a held
// arrow key. Coordinates: tiles (towns, roads), world pixels (3 a tile) and screen pixels.
#pragma once

#include <cstdint>

#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"

class WFObject;

class WFCamera : public BDrawObj {
public:
    static constexpr int kPixelsPerTile = 3;

    void SetSizes(BSize view, BSize world);
    void ScrollBy(int dx, int dy);
    void Follow(const WFObject* traveller);
    void SetEdgeScroll(int flag) { edgeScroll = flag; }
    void Update();

    BPoint TileToScreen(BPoint tile) const;
    BPoint TileToWorld(BPoint tile) const;
    BPoint WorldToScreen(BPoint world) const;
    BPoint WorldToTile(BPoint world) const;
    BPoint ScreenToTile(BPoint screen) const;

    void Draw() override {}

    int32_t viewWidth = 0, viewHeight = 0;
    int32_t worldWidth = 0, worldHeight = 0;
    int32_t x = 0, y = 0;
    const WFObject* followed = nullptr;
    int32_t hold = 0;
    int32_t edgeScroll = 0;

private:
    void ClampToWorld();
};

extern WFCamera g_WorldCamera;
