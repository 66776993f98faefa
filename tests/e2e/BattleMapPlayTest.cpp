// The sample set's battle files and maps in the real main window: every battle the story and
// the towns name loads with its map and sets, and the battle-map editor view paints it.
// Pictures go to VARNHEST_SHOTS when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "battle/BQTCamera.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZkrinMapMng.h"
#include "platform/Headless.h"
#include "world/WorldHooks.h"

namespace fs = std::filesystem;

namespace {

class BattleMapPlay : public testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        fs::copy(fs::path(BuildDir()) / "gamedata", dir.path(), fs::copy_options::recursive);
        root = std::make_unique<ScopedDataRoot>(dir.path());
        wnd = new ZKMainWnd();
        ASSERT_EQ(wnd->Create(), 1);
        wnd->OnActivateApp(1);
    }
    void TearDown() override {
        if (wnd) wnd->DestroyWindow();
        root.reset();
        plat::headless::Reset();
    }
    void Frame() {
        now += static_cast<uint32_t>(wnd->msPerFrame);
        plat::headless::SetTimeMs(now);
        EXPECT_EQ(wnd->Step(), 1);
    }
    static int Colours() {
        std::set<uint8_t> seen(plat::headless::LastFrame().begin(), plat::headless::LastFrame().end());
        return static_cast<int>(seen.size());
    }
    static void Shot(const std::string& name) {
        if (const char* shots = std::getenv("VARNHEST_SHOTS")) {
            fs::create_directories(shots);
            plat::headless::SaveLastFrame(std::string(shots) + "/" + name + ".png");
        }
    }

    TempDir dir;
    std::unique_ptr<ScopedDataRoot> root;
    ZKMainWnd* wnd = nullptr;
    uint32_t now = 1000;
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
