// Every long-lived object of the game, defined here in the order in which it must be built;
// C++ destroys them in the reverse order at exit. Nothing here touches the display or sound.
#include "app/ZKApp.h"
#include "app/ZKMainWnd.h"
#include "engine/BCDAudio.h"
#include "engine/BMusic.h"
#include "engine/BPalette.h"
#include "engine/BScreen.h"
#include "engine/BSoundDevice.h"
#include "engine/BWaveSound.h"
#include "engine/DD.h"

// 1-12: close-combat effect lists and sounds, range grid, colour tables, movie player.
BPalette g_Palette;  // 13
// 14-27: databases, event, effect and talk managers, title, rumours, world objects.
BScreen g_Screen;  // 28
BScreen g_Screen2;  // 29
// 30-70: sprite sets, battle objects, scenes.
std::array<BWaveSound, kGeneralSoundCount> g_Sounds;  // 71
BCDAudio g_CDAudio;  // 72
BMusic g_Music;  // 73
// 74-82: fonts, colour tool, sequences.
CDDEngine g_DDEngine;  // 83
ZKApp g_App;  // 84

BScreen* g_CurScreen = &g_Screen;
ZKMainWnd* g_MainWnd = nullptr;
CFont* g_fontGdi15 = nullptr;
CFont* g_fontGdi21 = nullptr;
int g_ScreenshotNo = 0;
BSoundDevice* g_SoundDevice = nullptr;  // made by the main window's sound set-up
