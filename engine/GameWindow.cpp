/*
 * Converts client coordinates to the 640x480 game screen and sends the working palette to the
 * display. In a 1280x960 client area, x = 640 becomes 320.
 */
#include "engine/GameWindow.h"

#include <cstring>

#include "engine/BPalette.h"
#include "engine/CDDWnd.h"
#include "platform/Platform.h"

const char* const kAppTitle = "Quorvantide";

void GetGameCursorPos(BPoint& out) {
    int x = 0, y = 0;
    plat::CursorPos(x, y);
    if (!g_GameWnd) {
        out = {x, y};
        return;
    }
    int w = 0, h = 0;
    plat::ClientSize(w, h);
    if (w == 0 || h == 0) {
        out = {-10, -10};
        return;
    }
    out = {x * 640 / w, y * 480 / h};
}

void ScaleClientPoint(BPoint& p) {
    if (!g_GameWnd) return;
    int w = 0, h = 0;
    plat::ClientSize(w, h);
    // An empty client area leaves the point unchanged, and the division by zero is avoided.
    if (w == 0 || h == 0) return;
    p.x = p.x * 640 / w;
    p.y = p.y * 480 / h;
}

void ApplyPalette() {
    uint8_t entries[255 * 4];
    std::memcpy(entries, g_Palette.working, sizeof entries);
    // Going through the palette object keeps its stored entries equal to what the display shows.
    if (g_GameWnd && g_GameWnd->display && g_GameWnd->display->palette)
        g_GameWnd->display->palette->SetEntries(0, 255, entries);
    else
        plat::DisplaySetPalette(0, 255, entries);
}
