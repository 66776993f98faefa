/*
 * Shades a plate on the screen, then lays the panel's frame, three captions and the three amounts
 * over it. The gold after the deal comes from the caller and isn't worked out here.
 */
#include "world/MoneyPanel.h"

#include <string>

#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"

namespace {
constexpr int kPlateShade = 5;  // grey ramp over palette entries 64 to 75
}  // namespace

void DrawMoneyPanel(int gold, int total, int after) {
    const int w0 = g_sprShopMenu.FrameWidth(0), h0 = g_sprShopMenu.FrameHeight(0);
    // Shaded before the sprites so that they keep their own colours.
    g_CurScreen->RemapRect(434, 132, 431 + w0, 131 + h0, g_colorTables[kPlateShade].table);
    g_sprShopMenu.Draw(433, 131, 0, 1);
    g_sprShopMenu.Draw(450, 170, 10, 1);
    g_sprShopMenu.Draw(450, 210, 11, 1);
    g_sprShopMenu.Draw(450, 250, 12, 1);
    g_fontMenu.DrawText(510, 170, std::to_string(gold) + " G.", 0);
    g_fontMenu.DrawText(510, 210, std::to_string(total) + " G.", 0);
    g_fontMenu.DrawText(510, 250, std::to_string(after) + " G.", 0);
}
