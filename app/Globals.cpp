// Every long-lived object of the game, defined here in the order in which it must be built;
// C++ destroys them in the reverse order at exit. Nothing here touches the display or sound.
#include "app/AppHooks.h"
#include "app/BTitle.h"
#include "app/ZKApp.h"
#include "app/ZKMainWnd.h"
#include "battle/BQTCamera.h"
#include "battle/BQTVPrn.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZKExtraItem.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKRange.h"
#include "battle/ZkrinMapMng.h"
#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "data/RuleTables.h"
#include "data/StepTables.h"
#include "editors/CColorTbl.h"
#include "engine/BCDAudio.h"
#include "engine/BColorLut.h"
#include "engine/BDummySpr.h"
#include "engine/BEffectMng.h"
#include "engine/BMovie.h"
#include "engine/BMusic.h"
#include "engine/BOverlapTbl.h"
#include "engine/BPalette.h"
#include "engine/BScreen.h"
#include "engine/BSoundDevice.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"
#include "engine/DD.h"
#include "melee/EffectLaunchers.h"
#include "melee/EffectResources.h"
#include "melee/MeleeActors.h"
#include "melee/Sequences.h"
#include "melee/WEffect.h"
#include "melee/ZKMeleeMng.h"
#include "story/BEventMng.h"
#include "story/BRumorDB.h"
#include "story/BTalkMng.h"
#include "world/ShopInn.h"
#include "world/WFCamera.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WFTownMng.h"

// 1-4: close-combat effect lists, sounds and colour tables; the effect sprite sets are made by
// LoadEffectSprites.
WEffectArray g_effectList;  // 1
WEffectArray g_impactList;  // 2
std::array<BWaveSound, kEffectSoundCount> g_effectSounds;  // 3
BColorLut g_effectTints[kEffectTintCount];  // 4
BColorLut g_sideTables[3];
std::array<std::unique_ptr<BSprite>, kEffectSpriteCount> g_effectSprites;
ZKRange g_AiRange;  // 5: the computer's planning grid
// 6-11: the colour tables, zero (overlap tables: the source wins) until built at start-up.
BColorLut g_colorTables[55];
BOverlapTbl g_overlapTables[9];
BMovie g_Movie;  // 12
BPalette g_Palette;  // 13
BMemberList g_MemberList;  // 14
BItemDB g_ItemDB;  // 15
BJobDB g_JobDB;  // 16
BEventMng g_EventMng;  // 17
BEffectMng g_EffectMng;  // 18
BTalkMng g_TalkMng;  // 19
BTitle g_Title;  // 20
ShopInn g_TitleInn;  // 20: the title's load panel, embedded in the title
BRumorDB g_RumorDB;  // 21
WFMapMng g_WorldMap;  // 22
WFCamera g_WorldCamera;  // 23
WFPlayer g_Player;  // 24
WFTeamMng g_TeamMng;  // 25
WFTownMng g_TownMng;  // 26
WFGameMng g_WorldGame;  // 27
BScreen g_Screen;  // 28
BScreen g_Screen2;  // 29
// 30-56: the shared sprite sets, empty until LoadResources.
BSprite g_sprFace, g_sprSFace, g_sprSFont, g_sprMFont, g_sprLFont, g_sprMenuFont, g_sprShopFont;
BSprite g_sprCharR, g_sprCharB, g_sprCharY, g_sprEffect, g_sprInfo, g_sprWood;
BSprite g_sprWField, g_sprWFObject, g_sprCloud, g_sprWFPlayer, g_sprFrame;
BSprite g_sprTownMenu, g_sprShopMenu, g_sprTownName, g_sprStName, g_sprItem;
BSprite g_sprIntface, g_sprJobCard, g_sprJobName, g_sprBoard;
BQTCamera g_QTCamera;  // 57
BQTVPrn g_QTVPrn;  // 58
ZKExtraItemList g_ExtraItemList;  // 59: battle projectiles and map effects
ZkrinMapMng g_BattleMap;  // 60
ZKObjectMng g_ObjectMng;  // 61
ZKBattleInfo g_BattleInfo;  // 62
ZKGameMng g_GameMng;  // 63
ZKRange g_Range;  // 64: the map's range grid
BDummySpr g_TileBrush;  // 65
BDummySpr g_Cursor;  // 66
BSprite g_sprCharFront[12];  // 67
BSprite g_sprCharBack[10];  // 68
BSprite g_sprCheckBar;  // 69
ZKMeleeMng g_MeleeScenes[4];  // 70
// 70: close-combat scenes, with their shared column advance.
int g_columnAdvance[3];
std::array<BWaveSound, kGeneralSoundCount> g_Sounds;  // 71
BCDAudio g_CDAudio;  // 72
BMusic g_Music;  // 73
BSprFont g_fontS, g_fontM, g_fontL, g_fontMenu, g_fontShop;  // 74-78
CColorTbl g_ColorTbl;  // 79
// 80-82: the sequences, with their pictures and flags (the pictures first: the sequences'
// destructors free them).
std::unique_ptr<BSprite> g_openingText, g_openingPicture, g_endingText, g_endingPicture;
int g_openingDone, g_endingDone, g_stepCardDone;
int g_openingFadeOut, g_endingFadeOut;
WEffectOpening g_Opening;  // 80
WEffectEnding g_Ending;  // 81
WEffectStep g_StepCard;  // 82
CDDEngine g_DDEngine;  // 83
ZKApp g_App;  // 84

BScreen* g_CurScreen = &g_Screen;
ZKMainWnd* g_MainWnd = nullptr;
CDDWnd* g_GameWnd = nullptr;  // the main window, as the engine sees it
CFont* g_fontGdi15 = nullptr;
CFont* g_fontGdi21 = nullptr;
int g_ScreenshotNo = 0;
BSoundDevice* g_SoundDevice = nullptr;  // made by the main window's sound set-up
AppHooks g_AppHooks;
MeleeActorHooks g_meleeActors;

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
