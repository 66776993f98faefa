// The main window's start-up builds the world: picture, towns, clouds and the company; the
// world-map editor view scrolls the world camera with the arrow keys.
#include "TestSupport.h"
#include "WorldFixture.h"
#include "app/ZKMainWnd.h"
#include "engine/ArtWriters.h"

namespace {

class WorldStart : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        root = std::make_unique<ScopedDataRoot>(dir.path());
        ASSERT_TRUE(WritePcxFile(".\\Field\\WField.pcx", BPixmap(1200, 900, 7), nullptr));
        Town("소로스 평야", 50, 60);
        Town("히엔성", 80, 60);
        ASSERT_EQ(g_WorldMap.SaveTowns(".\\Field\\Main.twn"), 1);
        g_WorldMap.RemoveAllTowns();
        g_DataHooks = BDataHooks();
        wnd = new ZKMainWnd();
        ASSERT_EQ(wnd->Create(), 1);
        wnd->OnActivateApp(1);
    }
    void TearDown() override {
        wnd->DestroyWindow();
        root.reset();
        WorldTest::TearDown();
    }
    int StepAt(uint32_t t) {
        plat::headless::SetTimeMs(t);
        return wnd->Step();
    }
    TempDir dir;
    std::unique_ptr<ScopedDataRoot> root;
    ZKMainWnd* wnd = nullptr;
};

TEST_F(WorldStart, TheWorldIsBuiltAtStartUp) {
    EXPECT_EQ(g_WorldMap.worldWidth, 1200);
    EXPECT_EQ(g_WorldCamera.worldHeight, 900);
    EXPECT_EQ(g_WorldCamera.viewWidth, 640);
    EXPECT_EQ(g_WorldMap.camera, &g_WorldCamera);
    ASSERT_EQ(g_WorldMap.GetTownCount(), 2);
    EXPECT_EQ(g_Player.active, 1);
    EXPECT_EQ(g_Player.position.x, 150);
    EXPECT_EQ(g_Player.gold, 5000);
    // The game data reads the world's clock and towns.
    EXPECT_EQ(DataTownIndex("히엔성"), 1);
    ASSERT_NE(g_DataHooks.today, nullptr);
    // Every rival company has its type, and the board knows their names.
    EXPECT_EQ(g_TeamMng.GetTeam(7)->type, 7);
    EXPECT_EQ(g_TeamMng.GetTeam(7)->fame, 180);
    EXPECT_EQ(DataTeamName(DataTeamType(22)), "켈리먼 도적단");
}

TEST_F(WorldStart, TheEditorViewScrollsTheCameraBy15) {
    wnd->SetMode(4);
    wnd->SetFrameRate(24);
    g_WorldCamera.x = g_WorldCamera.y = 100;
    const struct {
        std::vector<int> keys;
        int dx, dy;
    } cases[] = {
        {{plat::VK_RIGHT}, 15, 0},
        {{plat::VK_LEFT, plat::VK_RIGHT}, 15, 0},
        {{plat::VK_LEFT}, -15, 0},
        {{plat::VK_UP, plat::VK_DOWN}, 0, 15},
        {{plat::VK_UP}, 0, -15},
        {{}, 0, 0},
    };
    uint32_t t = 1000;
    for (const auto& c : cases) {
        for (int k : c.keys) plat::headless::SetKeyHeld(k, true);
        const BPoint before{g_WorldCamera.x, g_WorldCamera.y};
        ASSERT_EQ(StepAt(t += 100), 1);
        EXPECT_EQ(g_WorldCamera.x - before.x, c.dx);
        EXPECT_EQ(g_WorldCamera.y - before.y, c.dy);
        for (int k : c.keys) plat::headless::SetKeyHeld(k, false);
    }
    // The world picture was painted.
    EXPECT_EQ(plat::headless::LastFrame()[640 * 240 + 320], 7);
}

}  // namespace
