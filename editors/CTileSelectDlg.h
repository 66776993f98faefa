// The tile chooser (a modeless tool dialog): the battle map's tiles as a grid of pictures, 4
// across and 5 down; a click or the keys A, D, W and S move the main window's tile brush.
#pragma once

#include <cstdint>
#include <string>

class BSpriteSet;

class CTileSelectDlg {
public:
    bool Body();
    void OnInit();
    void UpdateInfo();
    // Every 100 ms: the grid drawn again, then the held keys step the brush.
    void OnTimer();
    // Draws the grid into the second screen.
    void Draw();
    // A press on the grid in its own pixels (the second screen's 640 by 480).
    void OnClick(int x, int y);

    std::string countText, styleText;
    int firstTile = 0;
    uint32_t lastTick = 0;
};

// The battle map's tile set and styles.
BSpriteSet* EditorTileSet();
int EditorTerrainKind();
int EditorBorderKind();
