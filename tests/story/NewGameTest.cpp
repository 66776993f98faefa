// The new game on a data folder that lacks its files: nothing of the last game is kept.
#include <gtest/gtest.h>

#include "StoryTestSupport.h"
#include "TestSupport.h"
#include "data/BJobDB.h"
#include "engine/BEffectMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"

TEST_F(StoryTest, ANewGameWithoutItsFilesStartsWithAnEmptyBoardAndAFreshCompany) {
    TempDir empty;
    ScopedDataRoot root(empty.path());
    g_WorldMap.RemoveAllTowns();
    auto contract = std::make_unique<BJobDBItem>();
    contract->accepted = 1;
    g_JobDB.Add(std::move(contract));
    g_Player.gold = 12;
    g_Player.fame = 700;
    g_Player.unpaidMonths = 3;
    g_TeamMng.GetTeam(2)->shown = 1;
    g_TeamMng.GetTeam(2)->fame = 1;
    g_EventMng.AddFlag("꿈", 80801, 1);
    g_EventMng.AddMessageBox("!");
    g_EffectMng.Darken();

    g_EventMng.NewGame();
    EXPECT_EQ(g_JobDB.GetCount(), 0);
    // No start town: the company stays where it was, with a new company's goods.
    EXPECT_EQ(g_Player.gold, 5000);
    EXPECT_EQ(g_Player.fame, 0);
    EXPECT_EQ(g_Player.unpaidMonths, 0);
    EXPECT_EQ(g_Player.totalSoldiers, 62);
    EXPECT_EQ(g_TeamMng.GetTeam(2)->shown, 0);
    EXPECT_EQ(g_TeamMng.GetTeam(2)->fame, 200);
    EXPECT_EQ(g_EventMng.GetFlag(80801), 0);
    EXPECT_EQ(g_EventMng.GetActionCount(), 0);
    EXPECT_EQ(g_EffectMng.fadeMode, 0);
}
