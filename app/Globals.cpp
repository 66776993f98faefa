// Every long-lived object of the game, defined here in the order in which it must be built;
// C++ destroys them in the reverse order at exit. Nothing here touches the display or sound.
#include "app/ZKApp.h"
#include "app/ZKMainWnd.h"
#include "engine/BColorLut.h"
#include "engine/BDummySpr.h"
#include "engine/BOverlapTbl.h"
#include "engine/BPalette.h"
#include "engine/BScreen.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "engine/DD.h"

// 1-5: close-combat effect lists, sounds and colour tables, range grid.
// 6-11: the colour tables, zero (overlap tables: the source wins) until built at start-up.
BColorLut g_colorTables[55];
BOverlapTbl g_overlapTables[9];
// 12: movie player.
BPalette g_Palette;  // 13
// 14-27: databases, event, effect and talk managers, title, rumours, world objects.
BScreen g_Screen;  // 28
BScreen g_Screen2;  // 29
// 30-56: the shared sprite sets, empty until LoadResources.
BSprite g_sprFace, g_sprSFace, g_sprSFont, g_sprMFont, g_sprLFont, g_sprMenuFont, g_sprShopFont;
BSprite g_sprCharR, g_sprCharB, g_sprCharY, g_sprEffect, g_sprInfo, g_sprWood;
BSprite g_sprWField, g_sprWFObject, g_sprCloud, g_sprWFPlayer, g_sprFrame;
BSprite g_sprTownMenu, g_sprShopMenu, g_sprTownName, g_sprStName, g_sprItem;
BSprite g_sprIntface, g_sprJobCard, g_sprJobName, g_sprBoard;
// 57-64: battle camera, map renderer, items, battle map, sides, battle file and manager, range.
BDummySpr g_TileBrush;  // 65
BDummySpr g_Cursor;  // 66
BSprite g_sprCharFront[12];  // 67
BSprite g_sprCharBack[10];  // 68
BSprite g_sprCheckBar;  // 69
// 70-73: close-combat scenes, sounds, CD audio, music.
BSprFont g_fontS, g_fontM, g_fontL, g_fontMenu, g_fontShop;  // 74-78
// 79-82: colour tool, sequences.
CDDEngine g_DDEngine;  // 83
ZKApp g_App;  // 84

BScreen* g_CurScreen = &g_Screen;
ZKMainWnd* g_MainWnd = nullptr;
CFont* g_fontGdi15 = nullptr;
CFont* g_fontGdi21 = nullptr;
int g_ScreenshotNo = 0;
