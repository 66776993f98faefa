// What every screen, button and the pop-up dialog ask of the window the game runs in: the cursor
// in game coordinates, the window's fonts and palette, and the program's title. The main window
// sets g_GameWnd to itself once it has its display; before that (and in tests without a window)
// it is null and the cursor is the platform's own.
#pragma once

#include "engine/BCanvas.h"

class CDDWnd;
class CFont;

extern CDDWnd* g_GameWnd;
extern CFont* g_fontGdi15;
extern CFont* g_fontGdi21;

// The cursor scaled from the window's client area to 640x480; off the screen while the client
// area is empty.
void GetGameCursorPos(BPoint& out);
// A point in client coordinates scaled to 640x480, as the cursor is.
void ScaleClientPoint(BPoint& point);
// The working palette's first 255 entries onto the display.
void ApplyPalette();

// The application's title, used as the caption of system message boxes.
extern const char* const kAppTitle;
