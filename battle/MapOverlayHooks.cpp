// What the map renderer overlays comes from the battle manager's display switches, the map
// range grid and the battle state's frame count.
#include "battle/BQTVPrn.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKRange.h"

void ConnectMapOverlay() {
    BMapOverlay& o = g_MapOverlay;
    o.rangeShown = [] { return g_GameMng.showMoveRange; };
    o.pathShown = [] { return g_GameMng.pathPreviewMode; };
    o.reachable = [](BPoint c) { return g_Range.IsReachable(c.x, c.y); };
    o.onPath = [](BPoint c) { return g_Range.IsOnPath(c.x, c.y); };
    o.stateFrames = [] { return g_GameMng.stateFrames; };
}
