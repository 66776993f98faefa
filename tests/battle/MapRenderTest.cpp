// What the map renderer paints: each diagonal in its own row, the near border in row 0, dimmed
// cells and markers of the shown range, blinking traps, wood on the flagged cells, the clip
// above the battle panel.
#include "BattleMapFixture.h"

#include <cstring>

#include "battle/ZKGameMng.h"
#include "battle/ZKRange.h"
#include "engine/BColorLut.h"
#include "engine/BOverlapTbl.h"
#include "engine/BScreen.h"
#include "engine/DD.h"

namespace {

// Paints into a real 640 by 480 surface and reads single pixels back. Sprite frames are plain
// colours, so a pixel's value tells which frame was drawn last at that place.
class MapRender : public BattleMapTest {
protected:
    void SetUp() override {
        BattleMapTest::SetUp();
        // Tests overwrite colour table 50, which is global; the copy lets TearDown put it back for
        // the tests that follow.
        std::memcpy(savedTables, g_colorTables, sizeof savedTables);
        dd.Create();
        ASSERT_EQ(screen.Create(BSize{640, 480}, 180, 100, &dd), 1);
        saved = g_CurScreen;
        g_CurScreen = &screen;
    }
    void TearDown() override {
        // Rows hold pointers to queued objects, so they are emptied while those objects still
        // exist and before the sprites are cleared.
        screen.ClearRows(0, 179);
        g_CurScreen = saved;
        g_sprInfo.Clear();
        g_sprItem.Clear();
        std::memcpy(g_colorTables, savedTables, sizeof savedTables);
        BattleMapTest::TearDown();
    }
    // A w by h map of tile `tile` everywhere, with the camera attached.
    void Map(int w, int h, int tile = 0) {
        ASSERT_EQ(g_BattleMap.Create(BSize{w, h}, 0, 0), 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) g_BattleMap.grid.SetCell(x, y, static_cast<uint32_t>(tile));
        // Attached after the map has its size. The tests' pixel positions all come from this
        // camera, so a test that scrolls does so after calling Map.
        g_BattleMap.AttachCamera(&g_QTCamera);
    }
    // One byte a pixel and 640 bytes a line; At uses the same layout.
    void Blank() { std::memset(screen.surface->Lock(), 0, 640 * 480); }
    // Queueing only enters the map in the screen's rows; the pixels appear in DrawRows. Blanking
    // first keeps an earlier paint from passing for a new one.
    void PaintAll() {
        Blank();
        g_BattleMap.QueueForDrawing();
        screen.DrawRows(0, 179);
    }
    uint8_t At(int x, int y) { return screen.surface->Lock()[y * 640 + x]; }
    // Where a 2-pixel-high frame of the cell lands.
    BPoint Foot(BPoint cell) {
        const BPoint s = g_QTCamera.CellToScreen(cell);
        return {s.x, s.y + 69};
    }
    // dx moves right along the frame's top line, which tells frames of different widths apart when
    // they are stacked.
    uint8_t AtCell(BPoint cell, int dx = 0) {
        const BPoint p = Foot(cell);
        return At(p.x + dx, p.y);
    }

    // Declared before screen because the screen is created on it: members are destroyed in reverse
    // order, so the screen goes first.
    CDirectDraw dd;
    BScreen screen;
    BScreen* saved = nullptr;
    BColorLut savedTables[55];
};

TEST_F(MapRender, EachDiagonalInItsRowAndTheBorderInRowZero) {
    Map(3, 2);
    // Gives the six cells the tiles 1 to 6, so each has its own colour: (2, 1) has tile 6 and
    // paints 106.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) g_BattleMap.grid.SetCell(x, y, static_cast<uint32_t>(1 + x + 3 * y));
    Blank();
    g_BattleMap.QueueForDrawing();
    // The row is x + y + 1, so cells on one diagonal share a row: (0, 1) and (1, 0) are both in
    // row 2.
    const struct {
        int row;
        std::vector<BPoint> cells;
    } rows[] = {{1, {{0, 0}}}, {2, {{0, 1}, {1, 0}}}, {3, {{1, 1}, {2, 0}}}, {4, {{2, 1}}}};
    // Row 0: the picture, then the border frames around the near edges.
    screen.DrawRows(0, 0);
    EXPECT_EQ(At(5, 5), 7);
    // These cells lie just outside the 3 by 2 map, at x = 3 or y = 2. The two ends and the shared
    // corner have frames of their own; the cells between them use 1 or 2.
    const struct {
        BPoint cell;
        int frame;
    } border[] = {{{0, 2}, 3}, {{3, 0}, 4}, {{1, 2}, 1}, {{2, 2}, 1}, {{3, 1}, 2}, {{3, 2}, 5}};
    for (const auto& b : border) EXPECT_EQ(AtCell(b.cell), 60 + b.frame) << b.cell.x << "," << b.cell.y;
    for (const auto& r : rows)
        for (const auto& later : r.cells) EXPECT_EQ(AtCell(later), 7) << "before row " << r.row;
    for (const auto& r : rows) {
        // Drawn one row at a time: the row's own cells must change now, and those of later rows
        // must still show the picture's 7.
        screen.DrawRows(r.row, r.row);
        for (BPoint c : r.cells) EXPECT_EQ(AtCell(c), 100 + 1 + c.x + 3 * c.y) << r.row << ": " << c.x << "," << c.y;
        for (const auto& other : rows)
            if (other.row > r.row) {
                for (BPoint c : other.cells) EXPECT_EQ(AtCell(c), 7) << "row " << r.row << " painted " << c.x << "," << c.y;
            }
    }
}

TEST_F(MapRender, LaterDiagonalsPaintOverEarlierOnes) {
    Map(2, 2);
    // Tall frames: the cell in front covers the one behind where they overlap.
    std::vector<BPixmap> frames = ColouredFrames(12, 136, 140, 100);
    // Replaces the fixture's low tile frames with ones tall enough to overlap the cell behind.
    MakeSprite(g_BattleMap.tiles, frames, -1);
    g_BattleMap.grid.SetCell(0, 0, 1);
    g_BattleMap.grid.SetCell(1, 1, 4);
    PaintAll();
    const BPoint back = g_QTCamera.CellToScreen({0, 0});
    const BPoint front = g_QTCamera.CellToScreen({1, 1});
    // The frames stand 69 pixels above their tile boxes; the front one starts a row higher
    // than the back box's top.
    EXPECT_EQ(At(back.x + 68, back.y - 50), 101);
    EXPECT_EQ(At(front.x + 68, front.y), 104);  // inside both frames
    EXPECT_EQ(At(back.x + 68, back.y), 104);
}

TEST_F(MapRender, FlaggedTileDrawsItsBaseFrameFirst) {
    Map(2, 1);
    std::vector<BPixmap> frames = ColouredFrames(12, 2, 2, 100);
    // Four pixels wide under a tile of two: at dx 0 the tile hides it, at dx 3 only the base can
    // be seen. If the base came second, dx 0 would show 102.
    frames[2] = BPixmap(4, 2, 102);  // the base of tile 5, wider than the tile
    MakeSprite(g_BattleMap.tiles, frames, -1);
    g_BattleMap.grid.SetCell(0, 0, 5);
    g_BattleMap.grid.SetCell(1, 0, 4);
    PaintAll();
    EXPECT_EQ(AtCell({0, 0}), 105);
    EXPECT_EQ(AtCell({0, 0}, 3), 102);
    EXPECT_EQ(AtCell({1, 0}, 3), 7);  // no base under an unflagged tile: the picture shows
}

// Feeds the renderer's overlay queries from static variables. The lambdas read them when called,
// so a test can change a variable between two paints without installing again.
class Overlay {
public:
    static inline int range = 0, path = 0, frames = 0;
    static inline BPoint reachable{-1, -1}, onPath{-1, -1}, acting{-1, -1};
    static void Install() {
        g_MapOverlay.rangeShown = [] { return range; };
        g_MapOverlay.pathShown = [] { return path; };
        g_MapOverlay.reachable = [](BPoint c) { return c.x == reachable.x && c.y == reachable.y ? 1 : 0; };
        g_MapOverlay.onPath = [](BPoint c) { return c.x == onPath.x && c.y == onPath.y ? 1 : 0; };
        // Hands the cell back through the reference; the return value 0 says that no unit is
        // acting.
        g_MapOverlay.actingCell = [](BPoint& c) {
            c = acting;
            return acting.x >= 0 ? 1 : 0;
        };
        g_MapOverlay.stateFrames = [] { return frames; };
        range = path = frames = 0;
        // (-1, -1) equals no map cell, so nothing is reachable, on the path or acting until a test
        // says so.
        reachable = onPath = acting = {-1, -1};
    }
};

TEST_F(MapRender, RangeDisplayDimsAndMarks) {
    Map(3, 1, 10);
    g_BattleMap.grid.SetCell(2, 0, 9);  // blocked
    MakeSprite(g_sprInfo, ColouredFrames(26, 1, 1, 150), -1);
    // Maps every colour to 200, so a dimmed pixel reads 200 whatever tile it came from.
    std::memset(g_colorTables[50].table, 200, 256);
    Overlay::Install();
    // Markers are one pixel in size here and land 10 pixels above the tile box, clear of the tile
    // frame, so both can be checked for one cell.
    auto marker = [&](BPoint c) {
        const BPoint s = g_QTCamera.CellToScreen(c);
        return At(s.x, s.y - 10);
    };

    PaintAll();  // range off: nothing dimmed, no marker
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(AtCell({x, 0}), x == 2 ? 109 : 110) << x;
        EXPECT_EQ(marker({x, 0}), 7) << x;
    }

    Overlay::range = 1;
    Overlay::reachable = {1, 0};
    PaintAll();
    EXPECT_EQ(AtCell({0, 0}), 200);
    EXPECT_EQ(marker({0, 0}), 7);
    EXPECT_EQ(AtCell({1, 0}), 110);
    EXPECT_EQ(marker({1, 0}), 150 + 18);
    // Moving the reachable cell to the blocked tile swaps marker frame 18 for 24, and (1, 0), no
    // longer reachable, is now dimmed.
    Overlay::reachable = {2, 0};
    PaintAll();
    EXPECT_EQ(marker({2, 0}), 150 + 24);  // the blocked marker
    EXPECT_EQ(AtCell({1, 0}), 200);

    // The path display dims what is off the path.
    Overlay::range = 0;
    Overlay::path = 1;
    Overlay::onPath = {0, 0};
    PaintAll();
    EXPECT_EQ(AtCell({0, 0}), 110);
    EXPECT_EQ(marker({0, 0}), 150 + 18);
    EXPECT_EQ(AtCell({1, 0}), 200);
}

TEST_F(MapRender, TrapsBlinkOverSixFrames) {
    Map(3, 3);
    g_BattleMap.SetCellValue({1, 1}, 101);
    g_BattleMap.SetCellValue({2, 0}, 102);
    std::vector<BPixmap> items = ColouredFrames(93, 1, 1, 100);
    MakeSprite(g_sprItem, items, -1);
    Overlay::Install();
    auto trap = [&](BPoint c) {
        const BPoint s = g_QTCamera.CellToScreen(c);
        return At(s.x + 68, s.y + 34);
    };
    auto shown = [&](int frame) { return g_overlapTables[4].rowPtr[100 + frame][100]; };  // over tile 0
    for (int f = 0; f < 12; ++f) {
        Overlay::frames = f;
        PaintAll();
        // Shown for three frames and hidden for three: 0 to 2 and 6 to 8 are on, 3 to 5 and 9 to
        // 11 are off.
        if (f % 6 < 3) {
            // Value 101 is animated, one picture for two frames: f = 2 gives 81, f = 7 gives 83, f
            // = 8 gives 84. Value 102 blinks in step with it but keeps picture 92.
            EXPECT_EQ(trap({1, 1}), shown(80 + (f / 2) % 5)) << f;
            EXPECT_EQ(trap({2, 0}), shown(92)) << f;
        } else {
            EXPECT_EQ(trap({1, 1}), 7) << f;
            EXPECT_EQ(trap({2, 0}), 7) << f;
        }
    }
}

TEST_F(MapRender, WoodOnTheFlaggedCells) {
    Map(6, 6);
    std::vector<BPixmap> wood = ColouredFrames(16, 2, 2, 30);
    // Frames 4 to 7 get widths 4 to 1 and colours 34 to 37. Drawn in that order they leave a step
    // each, 37, 36, 35, 34 from the left, which proves that all four were drawn and in which
    // order.
    for (int i = 0; i < 4; ++i) wood[static_cast<size_t>(4 + i)] = BPixmap(4 - i, 2, static_cast<uint8_t>(34 + i));
    MakeSprite(g_sprWood, wood, -1);
    g_BattleMap.grid.SetCell(2, 5, ZKMapInfo::kFlag40);
    g_BattleMap.grid.SetCell(5, 2, ZKMapInfo::kFlag80);  // s = 10: k = 1, frames 4 to 7
    g_BattleMap.grid.SetCell(0, 0, ZKMapInfo::kFlag80);  // s = 0: frames 0 to 3
    std::memset(g_colorTables[50].table, 200, 256);
    Overlay::Install();
    g_QTCamera.Scroll(300, 1000);  // the near cells above the panel line, all on screen
    PaintAll();
    EXPECT_EQ(AtCell({2, 5}), 30 + 14);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(AtCell({5, 2}, i), 37 - i) << i;
    // Frames 0 to 3 are equally wide, so only the last one, colour 33, remains visible.
    EXPECT_EQ(AtCell({0, 0}), 33);
    // Dimmed with the unreachable cell, not by the path display.
    Overlay::range = 1;
    PaintAll();
    EXPECT_EQ(AtCell({2, 5}), 200);
    Overlay::range = 0;
    Overlay::path = 1;
    PaintAll();
    EXPECT_EQ(AtCell({2, 5}), 44);
}

TEST_F(MapRender, NothingBelowThePanelLine) {
    Map(12, 12);
    g_QTCamera.Scroll(700, 0);
    PaintAll();
    int painted = 0, below = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const BPoint p = Foot({x, y});
            // Skips cells that are off the screen; 638 is the last x where a frame 2 pixels wide
            // still fits.
            if (p.x < 0 || p.x > 638 || p.y < 0 || p.y > 479) continue;
            if (p.y <= 381) {
                painted += At(p.x, p.y) == 100;
            } else {
                ++below;
                EXPECT_EQ(At(p.x, p.y), 7) << x << "," << y;
            }
        }
    // Both counts must be above zero, or the loop could pass without having looked at a cell on
    // each side of the line.
    EXPECT_GT(painted, 0);
    EXPECT_GT(below, 0);
}

TEST_F(MapRender, RowOfCell) {
    // x + y + 1: row 0 is kept for the picture and the border, so the first cell starts at 1, and
    // (2, 5) gives 8.
    EXPECT_EQ(BQTVPrn::RowOfCell({0, 0}), 1);
    EXPECT_EQ(BQTVPrn::RowOfCell({2, 5}), 8);
}

}  // namespace

namespace {

TEST_F(MapRender, StartPointsInRow162) {
    Map(10, 10);
    std::vector<BPixmap> effect = ColouredFrames(22, 4, 4, 200);
    MakeSprite(g_sprEffect, effect, -1);
    for (int i = 0; i < ZKMapInfo::kStarts; ++i) {
        // Enemies stand just right of the diagonal and allies just below it, so no two points
        // share a cell and banners cannot be mixed up.
        g_BattleMap.grid.enemyStarts[i] = {i + 1, i};
        g_BattleMap.grid.allyStarts[i] = {i, i + 1};
    }
    g_QTCamera.Scroll(400, 0);  // every point on the screen
    Blank();
    g_BattleMap.QueueStartPoints();
    // One entry draws all the points; they do not take a slot each.
    EXPECT_EQ(screen.rows[162].used, 1);
    screen.DrawRows(162, 162);
    for (int i = 0; i < ZKMapInfo::kStarts; ++i) {
        const BPoint e = g_QTCamera.CellToScreen(g_BattleMap.grid.enemyStarts[i]);
        EXPECT_EQ(At(e.x + 68, e.y + 31), 200 + 21) << i;  // the marker
        // Twelve pixels below the marker's sample point, past its 4-pixel frame, so the banner is
        // read on its own. Frame 14 is the enemy's, frame 0 the company's.
        EXPECT_EQ(At(e.x + 68, e.y + 43), 200 + 14) << i;  // the enemy's banner under it
        const BPoint a = g_QTCamera.CellToScreen(g_BattleMap.grid.allyStarts[i]);
        EXPECT_EQ(At(a.x + 68, a.y + 31), 200 + 21) << i;
        EXPECT_EQ(At(a.x + 68, a.y + 43), 200) << i;  // the company's
    }
    g_sprEffect.Clear();
}

TEST_F(MapRender, TheCameraQueuesItselfInRow172AndDrawsNothing) {
    Map(4, 4);
    g_QTCamera.Update();
    ASSERT_EQ(screen.rows[172].used, 1);
    EXPECT_EQ(screen.rows[172].slots[0], &g_QTCamera);
    Blank();
    screen.DrawRows(172, 172);
    // The surface was blanked, so a zero at the centre shows that drawing the queued camera left
    // that pixel untouched.
    EXPECT_EQ(At(320, 240), 0);
}

}  // namespace

namespace {

TEST_F(MapRender, TheOverlayFollowsTheBattleManagerAndTheRangeGrid) {
    Map(3, 1, 10);
    std::memset(g_colorTables[50].table, 200, 256);
    // Now the overlay's answers come from g_GameMng and g_Range rather than from the test's own
    // variables.
    ConnectMapOverlay();
    // One range cell for each map cell; in a map one row high the index is simply x.
    g_Range.Resize(3, 1);
    g_Range.cells[1].flags = ZKRange::kReachable;
    g_Range.cells[2].flags = ZKRange::kOnPath;
    g_GameMng.showMoveRange = 1;
    PaintAll();
    EXPECT_EQ(AtCell({0, 0}), 200);
    EXPECT_EQ(AtCell({1, 0}), 110);
    // The switches are changed one after the other, so each display is seen alone: first the
    // reachable cell stays bright, then the one on the path.
    g_GameMng.showMoveRange = 0;
    g_GameMng.pathPreviewMode = 1;
    PaintAll();
    EXPECT_EQ(AtCell({1, 0}), 200);
    EXPECT_EQ(AtCell({2, 0}), 110);
    g_GameMng.pathPreviewMode = 0;
    // Both objects are global, so the mode and the grid are emptied again for later tests.
    g_Range.Resize(0, 0);
}

}  // namespace
