// Battle map file (.qvm) loader; what loads is saved again, every cell is asked about, and the
// map is painted diagonal by diagonal from three camera positions with the range, the path and
// traps shown.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzTarget.h"
#include "battle/BQTCamera.h"
#include "battle/BQTVPrn.h"
#include "battle/ZkrinMapMng.h"
#include "engine/ArtWriters.h"
#include "platform/Headless.h"

namespace {

// Fills the global map, sprites and overlay hooks that loading and painting read. The sprites get
// frames of growing size, 8 by 4 up to 27 by 23, so drawing does not meet one fixed size.
bool Prepare() {
    std::vector<BPixmap> frames;
    for (int i = 0; i < 20; ++i) frames.emplace_back(8 + i, 4 + i, static_cast<uint8_t>(i + 1));
    MakeSprite(g_BattleMap.tiles, frames, 0);
    MakeSprite(g_BattleMap.borders, frames, 0);
    MakeSprite(g_sprWood, frames, 0);
    MakeSprite(g_sprInfo, frames, 0);
    std::vector<BPixmap> items(93, BPixmap(9, 9, 3));
    MakeSprite(g_sprItem, items, 0);
    g_BattleMap.attributes.LoadText("TILENUM = 6\r\nTILE0 = 1\r\nTILE1 = 0\r\nTILE2 = 1, 1, 19\r\nTILE3 = 1, 1, 127\r\nTILE4 = 1\r\nTILE5 = 0, 1, 3\r\n");
    g_MapOverlay.rangeShown = [] { return 1; };
    g_MapOverlay.pathShown = [] { return 1; };
    // A checkerboard of reachable cells and a diagonal path, so painting meets cells with either
    // mark, both or neither.
    g_MapOverlay.reachable = [](BPoint c) { return (c.x + c.y) % 2; };
    g_MapOverlay.onPath = [](BPoint c) { return c.x == c.y ? 1 : 0; };
    g_MapOverlay.actingCell = [](BPoint& c) {
        c = {1, 1};
        return 1;
    };
    g_MapOverlay.stateFrames = [] { return 0; };
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static local, so the set-up runs once per process and later inputs share it.
    static const bool prepared = Prepare();
    (void)prepared;
    plat::headless::ClearLog();
    ZkrinMapMng& m = g_BattleMap;
    if (!m.LoadBytes(data, size)) return 0;
    const ZKMapInfo& g = m.grid;
    // Worked out in size_t so that large dimensions do not overflow an int. A 10 by 10 map must
    // save as 136 + 400 + 88 = 624 bytes.
    const size_t expected = 136 + 4 * static_cast<size_t>(g.width) * static_cast<size_t>(g.height) + 88;
    if (g.SaveBytes().size() != expected) std::abort();
    // Both loops start at -1 and include the height or width, so a ring of cells just outside the
    // map is asked about and written to as well.
    for (int y = -1; y <= g.height; ++y)
        for (int x = -1; x <= g.width; ++x) {
            const BPoint c{x, y};
            m.GetCellKind(c);
            m.AllNeighboursBlocked(c);
            m.SetCellValue(c, (x * 7 + y) % 3 == 0 ? 101 : 102);
            m.GetCellValue(c);
        }
    m.AttachCamera(&g_QTCamera);
    FuzzTarget();
    const BPoint scrolls[] = {{0, 0}, {g_QTCamera.worldWidth / 2, g_QTCamera.worldHeight / 2}, {1 << 20, 1 << 20}};
    for (BPoint s : scrolls) {
        // Scroll takes a distance, so the current position is subtracted from the wanted one. The
        // last point lies far out to try the camera's limits.
        g_QTCamera.Scroll(s.x - g_QTCamera.scrollX, s.y - g_QTCamera.scrollY);
        // In a 4 by 3 map x + y runs from 0 to 5; this goes on to 7, past the last diagonal.
        for (int row = 0; row <= g.width + g.height; ++row) g_QTVPrn.DrawRow(row);
        g_QTCamera.ScreenToCell({s.x % 640, s.y % 480});
    }
    g_QTCamera.CenterOn({g.width - 1, g.height - 1});
    for (int i = 0; i < 20; ++i) g_QTCamera.Update();
    return 0;
}
