/*
 * Converts between map cells, world points and screen points, and moves the view over the world
 * area. SetUp must come first, as the conversions read the origin it sets. CenterOn only records a
 * glide; repeated Update calls carry it out and Scroll cancels it. Scroll and each glide step end
 * in Clamp.
 */
#include "battle/BQTCamera.h"

#include <algorithm>
#include <cmath>

#include "battle/ZKMapInfo.h"
#include "engine/BScreen.h"
#include "world/WFGameMng.h"

BQTCameraUnits g_CameraUnits;

namespace {

// Rounds toward minus infinity, so points above and left of the map pick cells outside it.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

int32_t ISqrt(int64_t v) { return v <= 0 ? 0 : static_cast<int32_t>(std::sqrt(static_cast<double>(v))); }

}  // namespace

int BQTCamera::SetUp(BSize view, const ZKMapInfo* mapArg) {
    map = mapArg;
    const int w = map ? map->width : 0, h = map ? map->height : 0;
    // The longer side sets the width, with 240 pixels of margin left and right: a 20 by 30 map
    // gives 4080 + 480 = 4560.
    const int across = std::max(kTileWidth * h, kTileWidth * w);
    worldWidth = across + 480;
    originX = across / 2 + 240;
    worldHeight = 34 * (w + h) + 240;
    originY = 120;
    scrollX = scrollY = 0;
    viewWidth = view.cx;
    viewHeight = view.cy;
    return 1;
}

void BQTCamera::Clamp() {
    // A world narrower than the view keeps it at 0.
    scrollX = std::max(0, std::min(scrollX, worldWidth - viewWidth));
    scrollY = std::max(0, std::min(scrollY, worldHeight - viewHeight));
}

void BQTCamera::Scroll(int dx, int dy) {
    scrollX += dx;
    scrollY += dy;
    Clamp();
    gliding = 0;
}

void BQTCamera::CenterOn(BPoint cell) {
    const BPoint s = CellToScreen(cell);
    const int sx = s.x + 68, sy = s.y + 34;
    // Offset from the cell's centre to the view's centre, scaled down to zero as glideLeft falls.
    // A centre at screen (620, 640) gives -300, -400 and a distance of 500.
    glideDx = 320 - sx;
    glideDy = 240 - sy;
    glideTotal = glideLeft = ISqrt(int64_t{glideDx} * glideDx + int64_t{glideDy} * glideDy);
    gliding = 1;
    glideTargetX = scrollX + sx;
    glideTargetY = scrollY + sy;
}

void BQTCamera::Update() {
    if (g_CurScreen) g_CurScreen->Add(172, this);
    if (!gliding || glideTotal <= 0) return;
    const int r = glideLeft;
    // From 500 the distance left runs 372, 244, 116, 52, 35, 30. The root of a short distance is
    // at least 1, so the glide reaches 0.
    const int step = r >= 128 ? 128 : r >= 96 ? 64 : r >= 36 ? r / 3 : ISqrt(r);
    glideLeft = r - step;
    scrollX = static_cast<int32_t>(glideTargetX + int64_t{glideDx} * glideLeft / glideTotal - 320);
    scrollY = static_cast<int32_t>(glideTargetY + int64_t{glideDy} * glideLeft / glideTotal - 240);
    Clamp();
}

BPoint BQTCamera::ScreenToCell(BPoint p) const {
    const BPoint w = ScreenToWorld(p);
    const int wx = w.x, wy = w.y;
    const int i = wx >= originX ? (wx - originX) / 68 : (wx - originX) / 68 - 1;
    const int j = FloorDiv(wy - originY, 34);
    const int ex = originX + 68 * i;
    int ey = originY + 34 * j;
    int a = 0, b = 0;
    // i + j and j - i share parity, so one coordinate is already certain and the other depends on
    // the diamond edge crossing this 68 by 34 box. For a point 10 right of and 65 below the
    // origin, i = 0 and j = 1; the edge lies at 63, so a = 2, b = 1 and the cell is (1, 0).
    if ((i + j) % 2 == 0) {
        a = i + j;
    } else {
        ey += 34;
        a = (ex - wx) / 2 + ey > wy ? i + j : i + j + 1;
    }
    if ((j - i) % 2 != 0) {
        b = j - i;
    } else {
        b = (wx - ex) / 2 + ey > wy ? j - i - 1 : j - i;
    }
    return {FloorDiv(a, 2), FloorDiv(b, 2)};
}

bool BQTCamera::IsHeroName(const std::string& name) {
    static const char* const kFirst[] = {"레이반", "Layban"};
    for (const char* f : kFirst)
        if (name.size() >= 6 && name.compare(0, 6, f) == 0) return true;
    static const char* const kHeroes[] = {"아네스", "로슈", "프랭크", "세르지오", "Anness", "Rossue", "Frank", "Sergio"};
    for (const char* h : kHeroes)
        if (name == h) return true;
    return false;
}

void BQTCamera::CenterOnUnit(const std::string& name) {
    if (g_WorldGame.state != WFGameMng::kInBattle) return;
    const BQTCameraUnits& u = g_CameraUnits;
    BPoint cell;
    if (u.squadLedBy && u.squadLedBy(name, cell)) {
        CenterOn(cell);
    } else if (IsHeroName(name)) {
        // A hero with no player squad to show leaves the view alone; the hostile lookup is not
        // tried.
        if (u.firstSquadOfSide && u.firstSquadOfSide("플레이어1", cell)) CenterOn(cell);
    } else if (u.firstSquadHostileTo && u.firstSquadHostileTo("플레이어1", cell)) {
        CenterOn(cell);
    }
}
