/*
 * Shows twenty battle-map tiles at a time and lets the user move the tile brush kept by Modes().
 * Body acts as the timer: about every 100 ms it has the grid drawn into g_Screen2, polls the keys
 * and refreshes the texts, while the picture itself is shown each frame. The brush index lives
 * outside the dialog, so Draw scrolls firstTile after it whoever changed it.
 */
#include "editors/CTileSelectDlg.h"

#include <vector>

#include "app/Modes.h"
#include "battle/ZkrinMapMng.h"
#include "engine/BPalette.h"
#include "engine/BScreen.h"
#include "engine/BSpriteSet.h"
#include "engine/GameRandom.h"
#include "engine/RenderTarget.h"
#include "platform/Gui.h"
#include "platform/Platform.h"

namespace gui = plat::gui;

namespace {

const char* const kTerrainNames[5] = {"초원(흰색성)", "초원(황토성)", "초원(검은성)", "설원", "사막"};
const char* const kBorderNames[5] = {"깊은물", "얕은물", "초원", "사막", "흑색"};

// An index outside the five names gives an empty text instead of reading past the table.
const char* Name(const char* const* names, int i) { return i >= 0 && i < 5 ? names[i] : ""; }

int TileCount() {
    BSpriteSet* tiles = EditorTileSet();
    return tiles ? tiles->frameCount : 0;
}

}  // namespace

BSpriteSet* EditorTileSet() { return &g_BattleMap.tiles; }
int EditorTerrainKind() { return g_BattleMap.grid.terrain; }
int EditorBorderKind() { return g_BattleMap.grid.border; }

void CTileSelectDlg::OnInit() {
    UpdateInfo();
    lastTick = plat::TimeMs();
}

void CTileSelectDlg::UpdateInfo() {
    if (!Modes()) return;
    countText = std::to_string(Modes()->TileBrushIndex()) + "/" + std::to_string(TileCount());
    styleText = std::string(Name(kTerrainNames, EditorTerrainKind())) + " Tile " + Name(kBorderNames, EditorBorderKind()) +
                " 테두리";
}

void CTileSelectDlg::Draw() {
    if (!Modes()) return;
    // The current screen is shared, so it is put back on both ways out, also when drawing cannot
    // begin.
    BScreen* previous = g_CurScreen;
    g_CurScreen = &g_Screen2;
    if (!BeginDraw(&g_Screen2)) {
        g_CurScreen = previous;
        return;
    }
    g_Screen2.FillRect(0, 0, 639, 479, 0);
    const int brush = Modes()->TileBrushIndex();
    // firstTile stays a multiple of 4 so that rows keep their columns. Scrolling up to brush 10
    // gives 8; scrolling down from 0 to brush 21 gives (6 / 4) * 4 = 4, which shows tiles 4 to 23.
    if (brush < firstTile) firstTile = (brush / 4) * 4;
    if (brush >= firstTile + 20) firstTile = ((brush - 15) / 4) * 4;
    if (firstTile < 0) firstTile = 0;
    BSpriteSet* tiles = EditorTileSet();
    for (int i = 0; i < 20; ++i) {
        const int t = firstTile + i;
        const int x = 140 * (i % 4), y = 90 * (i / 4);
        if (tiles && t < tiles->frameCount) tiles->Draw(x, y, t, 1);
        // The brush's outline flickers from tick to tick.
        if (t == brush) g_Screen2.DrawRect(x, y, x + 139, y + 89, GameRand() & 0xFF);
    }
    EndDraw();
    g_CurScreen = previous;
}

// Drawing comes before the keys, so a step shows in the grid on the next tick. A held key steps
// again on each tick, by one tile or by a row of four.
void CTileSelectDlg::OnTimer() {
    Draw();
    if (!Modes()) return;
    if (plat::KeyHeld('A')) Modes()->StepTileBrush(-1);
    if (plat::KeyHeld('D')) Modes()->StepTileBrush(1);
    if (plat::KeyHeld('W')) Modes()->StepTileBrush(-4);
    if (plat::KeyHeld('S')) Modes()->StepTileBrush(4);
}

void CTileSelectDlg::OnClick(int x, int y) {
    if (!Modes()) return;
    // With firstTile 8, a press at (300, 100) gives 1 * 4 + 8 + 2 = tile 14. Presses beyond the
    // last tile are ignored.
    const int index = (y / 90) * 4 + firstTile + x / 140;
    if (index >= 0 && index < TileCount()) Modes()->SetTileBrushIndex(index);
}

bool CTileSelectDlg::Body() {
    const uint32_t now = plat::TimeMs();
    // The unsigned difference stays right when the millisecond counter wraps to 0.
    if (now - lastTick >= 100) {
        lastTick = now;
        OnTimer();
        UpdateInfo();
    }
    gui::ItemWidth(80);
    gui::InputText("##count", countText, 40, gui::kReadOnly);
    gui::SameLine();
    gui::ItemWidth(220);
    gui::InputText("##style", styleText, 80, gui::kReadOnly);
    uint8_t palette[256 * 4];
    plat::DisplayGetPalette(palette);
    const uint8_t* bits = g_Screen2.GetBits();
    int cx = 0, cy = 0;
    if (bits && gui::Picture("##tiles", bits, 640, 480, palette, 320, 240, &cx, &cy)) OnClick(cx, cy);
    g_Screen2.Unlock();
    return !gui::Button("OK");
}
