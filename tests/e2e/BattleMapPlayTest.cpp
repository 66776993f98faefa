// The sample set's battle files and maps in the real main window: every battle the story and
// the towns name loads with its map and sets, and the battle-map editor view paints it.
// Pictures go to VARNHEST_SHOTS when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "MainWindowPlay.h"
#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "battle/BQTCamera.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZkrinMapMng.h"
#include "platform/Headless.h"
#include "world/WorldHooks.h"


namespace {

class BattleMapPlay : public MainWindowPlay {
protected:
    static int Colours() {
        std::set<uint8_t> seen(plat::headless::LastFrame().begin(), plat::headless::LastFrame().end());
        return static_cast<int>(seen.size());
    }
};

TEST_F(BattleMapPlay, TheStartUpMakesAnEmptyMapWithItsSets) {
    EXPECT_EQ(g_BattleMap.grid.width, 20);
    EXPECT_EQ(g_BattleMap.grid.height, 20);
    EXPECT_GT(g_BattleMap.tiles.frameCount, 0);
    EXPECT_EQ(g_BattleMap.attributes.IsLoaded(), 1);
    EXPECT_EQ(g_BattleMap.camera, &g_QTCamera);
}

TEST_F(BattleMapPlay, EveryBattleLoadsThroughTheWorldAndIsPainted) {
    const char* battles[] = {"s01-01", "s07-01", "s10-01", "s13-01", "s17-01", "s18-01", "s18-02", "s20-01",
                             "field01", "field02", "field03", "field04", "field05", "castle01", "castle05"};
    for (const char* b : battles) {
        plat::headless::ClearLog();
        ASSERT_EQ(WorldLoadBattle(std::string(".\\ZKMap\\") + b + ".bif"), 1) << b;
        for (const std::string& line : plat::headless::Log()) EXPECT_NE(line.rfind("msgbox", 0), 0u) << b << ": " << line;
        EXPECT_EQ(g_BattleMap.attributes.IsLoaded(), 1) << b;
        EXPECT_EQ(g_BattleMap.tiles.frameCount, 20) << b;
        EXPECT_EQ(g_BattleMap.HasCastle(), std::string(b).rfind("castle", 0) == 0 || std::string(b) == "s18-01" ||
                                               std::string(b) == "s20-01")
            << b;
        // The editor view of the map, with the middle of the map in the middle of the screen.
        wnd->SetMode(0);
        g_QTCamera.Scroll(-100000, -100000);
        const BPoint mid = g_QTCamera.CellToWorld({g_BattleMap.grid.width / 2, g_BattleMap.grid.height / 2});
        g_QTCamera.Scroll(mid.x - 320, mid.y - 240);
        Frame();
        EXPECT_GT(Colours(), 12) << b;
        Shot(std::string("battle-") + b);
        if (g_BattleMap.HasCastle()) {
            const BPoint c = g_QTCamera.CellToScreen(g_BattleMap.GetCastleCell());
            g_QTCamera.Scroll(c.x + 68 - 320, c.y + 34 - 200);
            Frame();
            Shot(std::string("battle-") + b + "-castle");
        }
    }
}

}  // namespace
