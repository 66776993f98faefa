// Every long-lived object of the game, defined here in the order in which it must be built;
// C++ destroys them in the reverse order at exit. Nothing here touches the display or sound.
#include "app/ZKApp.h"
#include "app/ZKMainWnd.h"
#include "data/BItemDB.h"
#include "data/BMemberList.h"
#include "data/RuleTables.h"
#include "data/StepTables.h"
#include "engine/BEffectMng.h"
#include "engine/BCDAudio.h"
#include "engine/BMusic.h"
#include "engine/BPalette.h"
#include "engine/BScreen.h"
#include "engine/BSoundDevice.h"
#include "engine/BWaveSound.h"
#include "engine/DD.h"

// 1-12: close-combat effect lists and sounds, range grid, colour tables, movie player.
BPalette g_Palette;  // 13
BMemberList g_MemberList;  // 14
BItemDB g_ItemDB;  // 15
// 16-17: contracts, events.
BEffectMng g_EffectMng;  // 18
// 19-27: talk manager, title, rumours, world objects.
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

// Rule tables (member.inf) and step tables (Step*.ini): zero until loaded.
int AT_RANGE[20];
int MV_RANGE[5][20];
int AP[20];
int DP[20];
int DX[20];
int MAX_HP[20];
int LEVEL[3];
int MEMBER_WEIGHT;
int HIT_CANNON[4];
int SALARY;
int LEVEL_UP;
int LEVEL_UP_PARAMETER;
int POISON;
int FAME_STEP;
int SOLDIER_PAY[16 * 3];
int REQ_INT_FOR_SCROLL[7];
int REQ_INT_FOR_INC[2];
int STRESS[10];
int PAY_SOLDIER[20];
int PAY_INN;
int WOOD_ATTR[4];
int ARCH_CAN_ATTACK[2];
int STEP_ENEMY_NUM_AUTO[30];
int STEP_ENEMY_NUM_JOB[30];
int TIME_TO_START_GAME[3];
int STEP_ITEM_UNIT;
int STEP_ITEM[30][30];
int MAGIC_SCROLL[10][10];
int StepTeam[kStepTeamCount];
int StepPJ[kStepSoldierCount];
int StepEJ[kStepSoldierCount];
