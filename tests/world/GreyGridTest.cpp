/*
 * Steps the map's grey grid through its diagonal sweep and checks which cells are reached, that
 * levels stay within 0 to 4, and that clearing resets them.
 */
#include "WorldFixture.h"

namespace {

using GreyGrid = WorldTest;

TEST_F(GreyGrid, TheSweepEntersAtTheTopRightAndRunsDownLeft) {
    g_WorldMap.StepGreyGrid(1);
    EXPECT_EQ(g_WorldMap.greyReach, 0);
    // k = 1..8 along x - y = 80 - k; the random offsets reach 3 cells further.
    EXPECT_GE(g_WorldMap.greyGrid[0][79], 1);
    EXPECT_GE(g_WorldMap.greyGrid[7][79], 1);
    // An offset of 3 cells on both axes can lower x - y by 6, so cells below 80 - 8 - 6 = 66 must
    // still be untouched after one step.
    for (int y = 0; y < WFMapMng::kGrid; ++y)
        for (int x = 0; x < WFMapMng::kGrid; ++x)
            if (x - y < 80 - 8 - 6) {
                ASSERT_EQ(g_WorldMap.greyGrid[y][x], 0) << x << "," << y;
            }

    for (int f = 2; f <= 10; ++f) g_WorldMap.StepGreyGrid(f);
    EXPECT_EQ(g_WorldMap.greyReach, 77);
    int grey = 0;
    for (const auto& row : g_WorldMap.greyGrid)
        for (int cell : row) {
            ASSERT_GE(cell, 0);
            ASSERT_LE(cell, 4);
            grey += cell != 0;
        }
    EXPECT_GT(grey, 80 * 80 / 2);
    EXPECT_EQ(g_WorldMap.greyGrid[0][79], 4);

    g_WorldMap.ClearGreyGrid();
    EXPECT_EQ(g_WorldMap.greyGrid[0][79], 0);
}

}  // namespace
