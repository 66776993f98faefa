// The battle-map manager: creating, loading and saving maps with their sets, the castle cell,
// cell kinds, neighbours, cell values and what it queues.
#include "BattleMapFixture.h"

#include <set>

#include "engine/BScreen.h"

namespace {

using BattleMap = BattleMapTest;

// Drives the one global battle map through Create, Load and Save, then reads its public fields to
// see what each call changed or left alone. The set files come from the fixture's temporary data
// folder, where a test may remove or rewrite one first. Cells get into the map by way of a
// separate ZKMapInfo that is saved and then loaded, so a changed cell counts only after another
// save and load. The last tests attach the camera and look at what the map queues in the rows of a
// screen.
TEST_F(BattleMap, CreateMakesAnEmptyMapWithTheKindsSets) {
    ASSERT_EQ(g_BattleMap.Create(BSize{20, 20}, 0, 0), 1);
    EXPECT_EQ(g_BattleMap.grid.width, 20);
    EXPECT_EQ(g_BattleMap.grid.height, 20);
    EXPECT_EQ(g_BattleMap.tiles.frameCount, 12);
    EXPECT_EQ(g_BattleMap.borders.frameCount, 6);
    EXPECT_EQ(g_sprWood.frameCount, 16);
    EXPECT_EQ(g_BattleMap.attributes.IsLoaded(), 1);
    EXPECT_EQ(g_BattleMap.background.width, 640);
    EXPECT_EQ(g_BattleMap.cellValues.size(), 400u);
    // Tile 0 everywhere: no castle.
    EXPECT_EQ(g_BattleMap.HasCastle(), 0);
}

// Every file in the list belongs to terrain 1 or border 1, or is the background, so losing any
// single one makes Create return 0. The grid already has its new size by then: a failed Create
// still leaves a map 4 cells wide.
TEST_F(BattleMap, CreateFailsWithoutASetOrThePicture) {
    const char* gone[] = {".\\ZkmapQz7\\ZKMap003.qz7", ".\\ZkmapQz7\\ZKMap003.MAS", ".\\ZkmapQz7\\Borderr.qz7",
                          ".\\Backimg\\ZKMainBg.pcx"};
    for (const char* file : gone) {
        // All sets are written again on each pass, so exactly one file is absent when Create runs.
        WriteBattleMapSets(dir.path());
        plat::RemoveFile(file);
        EXPECT_EQ(g_BattleMap.Create(BSize{4, 4}, 1, 1), 0) << file;
        EXPECT_EQ(g_BattleMap.grid.width, 4) << file;
    }
    // Brings back the picture removed last, so the next two refusals come from the kinds alone;
    // the final Create shows that the files are complete.
    WriteBattleMapSets(dir.path());
    EXPECT_EQ(g_BattleMap.Create(BSize{4, 4}, 5, 0), 0);  // no terrain 5
    EXPECT_EQ(g_BattleMap.Create(BSize{4, 4}, 0, -1), 0);
    EXPECT_EQ(g_BattleMap.Create(BSize{4, 4}, 1, 1), 1);
}

// A bad size is refused before the grid is touched, unlike a missing set, which is noticed after
// the resize. The 5 by 4 map keeps its 20 cell values. One side over the limit is enough, even
// when the other is 1.
TEST_F(BattleMap, CreateOfAnImpossibleSizeKeepsTheMap) {
    ASSERT_EQ(g_BattleMap.Create(BSize{5, 4}, 0, 0), 1);
    for (BSize s : {BSize{-1, 4}, BSize{5, -2}, BSize{ZKMapInfo::kMaxSide + 1, 1}}) {
        EXPECT_EQ(g_BattleMap.Create(s, 1, 1), 0);
        EXPECT_EQ(g_BattleMap.grid.width, 5);
        EXPECT_EQ(g_BattleMap.cellValues.size(), 20u);
        EXPECT_EQ(g_BattleMap.tiles.frameCount, 12);
    }
}

// The number in a tile set's name is the terrain plus 2, so terrain 0 gives 002 and terrain 4
// gives 006. Only terrain 3 has the Woodw set; the other four share Woodg. A kind out of range
// gives a null path.
TEST_F(BattleMap, SetsByKind) {
    EXPECT_STREQ(ZkrinMapMng::TileSetPath(0), ".\\ZkmapQz7\\ZKMap002.qz7");
    EXPECT_STREQ(ZkrinMapMng::TileSetPath(4), ".\\ZkmapQz7\\ZKMap006.qz7");
    EXPECT_EQ(ZkrinMapMng::TileSetPath(5), nullptr);
    EXPECT_EQ(ZkrinMapMng::AttributePath(2), ".\\ZkmapQz7\\ZKMap004.MAS");
    EXPECT_STREQ(ZkrinMapMng::WoodSetPath(3), ".\\ZkmapQz7\\Woodw.qz7");
    for (int k : {0, 1, 2, 4}) EXPECT_STREQ(ZkrinMapMng::WoodSetPath(k), ".\\ZkmapQz7\\Woodg.qz7");
    const char* borders[] = {"Borderw", "Borderr", "Borderf", "Borderd", "Borderb"};
    // Both sides become std::string so that the text is compared and not the two pointers.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(std::string(ZkrinMapMng::BorderSetPath(k)), std::string(".\\ZkmapQz7\\") + borders[k] + ".qz7");
    EXPECT_EQ(ZkrinMapMng::BorderSetPath(-1), nullptr);
}

TEST_F(BattleMap, LoadForcesTheMapExtensionAndFollowsItsKinds) {
    ZKMapInfo m = MapOf(6, 5, 3, 2);
    m.SetCell(4, 4, 7);
    ASSERT_EQ(m.Save(".\\ZKMap\\s01.QVM"), 1);
    // Gives terrain 3 a set of 20 frames where the others have 12, so the frame count after Load
    // proves that the terrain was taken from the map file.
    WriteQz7(ZkrinMapMng::TileSetPath(3), ColouredFrames(20, 2, 2, 100), -1);
    ASSERT_EQ(g_BattleMap.Load(".\\ZKMap\\s01.bif"), 1);
    EXPECT_EQ(g_BattleMap.grid.width, 6);
    EXPECT_EQ(g_BattleMap.grid.TileAt(4, 4), 7);
    EXPECT_EQ(g_BattleMap.tiles.frameCount, 20);
    ASSERT_EQ(g_BattleMap.Save(".\\ZKMap\\copy.txt"), 1);
    EXPECT_TRUE(plat::FileExists(".\\ZKMap\\copy.QVM"));
}

// A map file that cannot be read makes Load return 0 with both the grid and its cell values as
// they were.
TEST_F(BattleMap, MissingMapKeepsTheOldOne) {
    ASSERT_EQ(g_BattleMap.Create(BSize{3, 3}, 0, 0), 1);
    g_BattleMap.SetCellValue({1, 1}, 101);
    EXPECT_EQ(g_BattleMap.Load(".\\ZKMap\\none.qvm"), 0);
    EXPECT_EQ(g_BattleMap.grid.width, 3);
    EXPECT_EQ(g_BattleMap.GetCellValue({1, 1}), 101);
}

// Load is more lenient than Create: with the tile set of terrain 2 gone it still returns 1 and
// takes the 4 by 4 grid, while the 12 frames of terrain 0 stay in place.
TEST_F(BattleMap, TileSetThatDoesNotLoadLeavesThePreviousOne) {
    ASSERT_EQ(g_BattleMap.Create(BSize{3, 3}, 0, 0), 1);
    plat::RemoveFile(ZkrinMapMng::TileSetPath(2));
    ASSERT_EQ(MapOf(4, 4, 2, 0).Save(".\\ZKMap\\m.qvm"), 1);
    EXPECT_EQ(g_BattleMap.Load(".\\ZKMap\\m.qvm"), 1);
    EXPECT_EQ(g_BattleMap.grid.width, 4);
    EXPECT_EQ(g_BattleMap.tiles.frameCount, 12);
}

TEST_F(BattleMap, LargerMapGivesAZeroedValueGridOfItsSize) {
    ASSERT_EQ(g_BattleMap.Create(BSize{3, 3}, 0, 0), 1);
    for (int i = 0; i < 3; ++i) g_BattleMap.SetCellValue({i, i}, 102);
    ASSERT_EQ(MapOf(9, 7).Save(".\\ZKMap\\big.qvm"), 1);
    ASSERT_EQ(g_BattleMap.Load(".\\ZKMap\\big.qvm"), 1);
    ASSERT_EQ(g_BattleMap.cellValues.size(), 63u);
    for (int v : g_BattleMap.cellValues) EXPECT_EQ(v, 0);
    // Values lie row by row, so cell (8, 6) of a 9 by 7 map has index 6 * 9 + 8 = 62, the last of
    // 63.
    g_BattleMap.SetCellValue({8, 6}, 101);
    EXPECT_EQ(g_BattleMap.GetCellValue({8, 6}), 101);
    EXPECT_EQ(g_BattleMap.cellValues.back(), 101);
}

// Writes outside are dropped and reads outside give 0. The closing loop matters because values lie
// row by row: without a check on x, cell (3, 0) of this map 3 wide would land on index 3, which is
// cell (0, 1).
TEST_F(BattleMap, CellValuesOutsideTheMap) {
    ASSERT_EQ(g_BattleMap.Create(BSize{3, 2}, 0, 0), 1);
    for (BPoint c : {BPoint{-1, 0}, BPoint{3, 0}, BPoint{0, 2}, BPoint{0, -1}}) {
        g_BattleMap.SetCellValue(c, 55);
        EXPECT_EQ(g_BattleMap.GetCellValue(c), 0);
    }
    for (int v : g_BattleMap.cellValues) EXPECT_EQ(v, 0);
}

// Rows are searched from the top, so (5, 2) is found before (1, 3) although its x is larger.
TEST_F(BattleMap, CastleIsTheFirstTileOneRowByRow) {
    ZKMapInfo m = MapOf(8, 6);
    m.SetCell(1, 3, 1);
    m.SetCell(5, 2, 1);
    m.SetCell(0, 4, 1);
    ASSERT_EQ(m.Save(".\\ZKMap\\c.qvm"), 1);
    ASSERT_EQ(g_BattleMap.Load(".\\ZKMap\\c.qvm"), 1);
    EXPECT_EQ(g_BattleMap.HasCastle(), 1);
    EXPECT_EQ(g_BattleMap.GetCastleCell().x, 5);
    EXPECT_EQ(g_BattleMap.GetCastleCell().y, 2);
    // The same cells on terrain 4: no castle.
    m.terrain = 4;
    ASSERT_EQ(m.Save(".\\ZKMap\\c.qvm"), 1);
    ASSERT_EQ(g_BattleMap.Load(".\\ZKMap\\c.qvm"), 1);
    EXPECT_EQ(g_BattleMap.HasCastle(), 0);
    EXPECT_EQ(g_BattleMap.GetCellKind({5, 2}), ZkrinMapMng::kPlain);
}

TEST_F(BattleMap, CellKinds) {
    ZKMapInfo m = MapOf(6, 1);
    m.SetCell(0, 0, 1);                          // castle
    m.SetCell(1, 0, 3);                          // castle tile, also blocked
    m.SetCell(2, 0, 9 | ZKMapInfo::kFlag40);     // blocked wins over the flags
    m.SetCell(3, 0, 10 | ZKMapInfo::kFlag40 | ZKMapInfo::kFlag80);
    m.SetCell(4, 0, 10 | ZKMapInfo::kFlag80);
    m.SetCell(5, 0, 10);
    ASSERT_EQ(m.Save(".\\ZKMap\\k.qvm"), 1);
    ASSERT_EQ(g_BattleMap.Load(".\\ZKMap\\k.qvm"), 1);
    // Read from the left, these give the order of precedence: castle 4, blocked 3, flag 40 gives
    // 2, flag 80 gives 1, plain 0. Cell 3 carries both flags and comes out as 2.
    const int expected[] = {4, 4, 3, 2, 1, 0};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(g_BattleMap.GetCellKind({x, 0}), expected[x]) << x;
    EXPECT_EQ(g_BattleMap.GetCellKind({6, 0}), 0);
    // Without a castle the castle's tiles are plain tiles again.
    m.SetCell(0, 0, 2);
    ASSERT_EQ(m.Save(".\\ZKMap\\k.qvm"), 1);
    ASSERT_EQ(g_BattleMap.Load(".\\ZKMap\\k.qvm"), 1);
    EXPECT_EQ(g_BattleMap.GetCellKind({0, 0}), 0);
    // Tile 3 counts as castle only while the map has a tile 1; now its attribute decides, and it
    // is blocked.
    EXPECT_EQ(g_BattleMap.GetCellKind({1, 0}), 3);
}

// Tiles 3 and 9 are the blocked ones. Only the four side neighbours count, and those off the map
// are skipped: corner (0, 0) is shut in by (1, 0) and (0, 1) although the diagonal cell (1, 1) is
// open.
TEST_F(BattleMap, NeighboursInsideTheMapOnly) {
    ZKMapInfo m = MapOf(3, 3);
    m.SetCell(1, 0, 3);
    m.SetCell(0, 1, 9);
    ASSERT_EQ(m.Save(".\\ZKMap\\n.qvm"), 1);
    ASSERT_EQ(g_BattleMap.Load(".\\ZKMap\\n.qvm"), 1);
    EXPECT_EQ(g_BattleMap.AllNeighboursBlocked({0, 0}), 1);  // a corner: two neighbours
    EXPECT_EQ(g_BattleMap.AllNeighboursBlocked({1, 1}), 0);
    EXPECT_EQ(g_BattleMap.AllNeighboursBlocked({2, 0}), 0);
    m.SetCell(1, 2, 3);
    m.SetCell(2, 1, 3);
    ASSERT_EQ(m.Save(".\\ZKMap\\n.qvm"), 1);
    ASSERT_EQ(g_BattleMap.Load(".\\ZKMap\\n.qvm"), 1);
    EXPECT_EQ(g_BattleMap.AllNeighboursBlocked({1, 1}), 1);
}

TEST_F(BattleMap, AttachingTheCameraSetsItUpForTheMap) {
    ASSERT_EQ(g_BattleMap.Create(BSize{10, 10}, 0, 0), 1);
    g_QTCamera.scrollX = 99;
    g_BattleMap.AttachCamera(&g_QTCamera);
    EXPECT_EQ(g_BattleMap.camera, &g_QTCamera);
    // 136 * 10 + 480 for a map 10 cells wide; the old scroll of 99 is dropped as well.
    EXPECT_EQ(g_QTCamera.worldWidth, 1840);
    EXPECT_EQ(g_QTCamera.scrollX, 0);
    EXPECT_EQ(g_QTCamera.viewWidth, 640);
}

// A map of 30 by 40 cells has 30 + 40 - 1 = 69 diagonals, and the renderer stands once in each of
// rows 1 to 69, with one more entry in row 0. The map itself is queued in rows 0 and 171.
TEST_F(BattleMap, QueuesTheRendererOncePerDiagonal) {
    CDirectDraw dd;
    dd.Create();
    BScreen screen;
    ASSERT_EQ(screen.Create(BSize{640, 480}, 180, 100, &dd), 1);
    BScreen* saved = g_CurScreen;
    g_CurScreen = &screen;
    ASSERT_EQ(g_BattleMap.Create(BSize{30, 40}, 0, 0), 1);
    g_BattleMap.QueueForDrawing();
    auto count = [&](int row, const BDrawObj* d) {
        int n = 0;
        for (int s = 0; s < screen.rows[static_cast<size_t>(row)].used; ++s) n += screen.rows[static_cast<size_t>(row)].slots[static_cast<size_t>(s)] == d;
        return n;
    };
    EXPECT_EQ(count(0, &g_BattleMap), 1);
    EXPECT_EQ(count(0, &g_QTVPrn), 1);
    EXPECT_EQ(count(171, &g_BattleMap), 1);
    for (int r = 1; r <= 69; ++r) EXPECT_EQ(count(r, &g_QTVPrn), 1) << r;
    EXPECT_EQ(count(70, &g_QTVPrn), 0);
    // Empties the rows so that the second count does not include entries of the first.
    screen.ClearRows(0, 179);
    // Without attributes only the manager's own rows.
    g_BattleMap.attributes.Clear();
    g_BattleMap.QueueForDrawing();
    EXPECT_EQ(count(1, &g_QTVPrn), 0);
    EXPECT_EQ(count(0, &g_QTVPrn), 0);
    EXPECT_EQ(count(0, &g_BattleMap), 1);
    screen.ClearRows(0, 179);
    g_CurScreen = saved;
}

}  // namespace
