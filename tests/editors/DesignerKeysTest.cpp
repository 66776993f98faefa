#include <gtest/gtest.h>

#include <cstdlib>

#include "EditorTestSupport.h"
#include "app/ZKMainWnd.h"
#include "editors/CColorTbl.h"
#include "editors/ToolDialogs.h"
#include "engine/BScreen.h"

namespace script = plat::gui::script;

namespace {

struct DesignerKeys : EditorTest {
    ZKMainWnd* wnd = nullptr;
    void SetUp() override {
        EditorTest::SetUp();
        wnd = new ZKMainWnd();
        ASSERT_EQ(wnd->Create(), 1);
        wnd->OnActivateApp(1);
    }
    void TearDown() override {
        for (auto tool : {editors::Tool::TeamEdit, editors::Tool::RouteEdit, editors::Tool::Debug, editors::Tool::TileSelect})
            editors::CloseTool(tool);
        wnd->DestroyWindow();
        unsetenv("VARNHEST_EDITORS");
        EditorTest::TearDown();
    }
    void Frame() {
        plat::headless::AdvanceMs(100);
        wnd->Step();
    }
};

}  // namespace

TEST_F(DesignerKeys, WithoutTheSettingTheKeysOpenNothing) {
    unsetenv("VARNHEST_EDITORS");
    wnd->OnKeyDown(plat::VK_F1 + 3);
    EXPECT_FALSE(editors::IsToolOpen(editors::Tool::RouteEdit));
    wnd->OnKeyDown(plat::VK_F1 + 6);
    EXPECT_NE(wnd->mode, 1);
}

TEST_F(DesignerKeys, AToolDialogOpensBesideTheGameAndClosingItShowsTheMapEditorView) {
    setenv("VARNHEST_EDITORS", "1", 1);
    wnd->SetMode(2);  // a mode that presents the screen
    const int before = wnd->mode;
    wnd->OnKeyDown(plat::VK_F1 + 3);
    ASSERT_TRUE(editors::IsToolOpen(editors::Tool::RouteEdit));
    Frame();
    EXPECT_EQ(wnd->mode, before);  // the game goes on beside it
    script::Click("확인");
    Frame();
    EXPECT_FALSE(editors::IsToolOpen(editors::Tool::RouteEdit));
    EXPECT_EQ(wnd->mode, 0);
}

TEST_F(DesignerKeys, TheColourToolRunsInModeOneAndTakesThePresses) {
    setenv("VARNHEST_EDITORS", "1", 1);
    wnd->OnKeyDown(plat::VK_F1 + 6);
    ASSERT_EQ(wnd->mode, 1);
    g_ColorTbl.cursor = 255;
    g_ColorTbl.table.table[255] = 0;
    wnd->OnMouse(MouseMsg::LeftDown, BPoint{58, 125});
    EXPECT_EQ(g_ColorTbl.table.table[255], 37);
    EXPECT_EQ(g_ColorTbl.cursor, 0);
    Frame();
    // The grids: entry 37's left cell in colour 37.
    const auto& frame = plat::headless::LastFrame();
    ASSERT_EQ(frame.size(), 640u * 480u);
    EXPECT_EQ(frame[125 * 640 + 58], 37);
    EXPECT_EQ(frame[125 * 640 + 16 * 2 + 365], 0);  // its right cell maps to 0
    g_ColorTbl.table = BColorLut{};
    g_ColorTbl.cursor = 0;
}

TEST_F(DesignerKeys, TheHubAndTheModalToolsOpenFromTheirKeysAndTheGameWaits) {
    setenv("VARNHEST_EDITORS", "1", 1);
    const int frames = wnd->totalFrames;
    script::Click("OK");
    wnd->OnKeyDown(plat::VK_F1 + 1);
    EXPECT_TRUE(Logged("gui.open 게임 정보"));
    EXPECT_EQ(wnd->totalFrames, frames);
    wnd->OnKeyDown(plat::VK_F1 + 8);
    EXPECT_TRUE(Logged("gui.open 아이템 DB"));
}

#include "battle/ZkrinMapMng.h"
#include "editors/CTileSelectDlg.h"
#include "engine/ArtWriters.h"

namespace {

// A tile set of n frames, frame k filled with colour 100 + k.
void MakeTiles(int n) {
    std::vector<BPixmap> frames;
    for (int k = 0; k < n; ++k) frames.emplace_back(136, 68, static_cast<uint8_t>(100 + k));
    ASSERT_EQ(MakeSprite(g_BattleMap.tiles, frames, -1), 1);
}

}  // namespace

TEST_F(DesignerKeys, TheTileChooserDrawsTheTilesScrollsToTheBrushAndPicksByClickOrKeys) {
    MakeTiles(10);
    CTileSelectDlg chooser;
    chooser.OnInit();
    wnd->tileBrushIndex = 0;
    chooser.Draw();
    const uint8_t* px = g_Screen2.GetBits();
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[10 * 640 + 10], 100);             // tile 0 in cell 0
    EXPECT_EQ(px[(90 * 2 + 10) * 640 + 150], 109);  // tile 9 in cell 9 (column 1, row 2)
    EXPECT_EQ(px[(90 * 2 + 10) * 640 + 290], 0);    // cell 10 has no tile
    g_Screen2.Unlock();
    EXPECT_EQ(chooser.countText, "0/10");

    // A click right of the fourth column picks the first tile of the next row.
    chooser.OnClick(600, 10);
    EXPECT_EQ(wnd->tileBrushIndex, 4);
    chooser.OnClick(200, 400);  // cell 17: no such tile
    EXPECT_EQ(wnd->tileBrushIndex, 4);

    // D held for one tick on the last tile wraps to the first.
    wnd->tileBrushIndex = 9;
    plat::headless::SetKeyHeld('D', true);
    chooser.OnTimer();
    plat::headless::SetKeyHeld('D', false);
    EXPECT_EQ(wnd->tileBrushIndex, 0);

    MakeTiles(30);
    wnd->tileBrushIndex = 23;
    chooser.firstTile = 0;
    chooser.Draw();
    EXPECT_EQ(chooser.firstTile, 8);
    g_BattleMap.tiles.Clear();
}
