// The event manager's whole-game operations: the new game and the restart after a lost story
// battle.
#include "story/BEventMng.h"

#include "app/ZKMainWnd.h"
#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "engine/BEffectMng.h"
#include "engine/BMusic.h"
#include "engine/BScreen.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"

namespace {

const char* const kStartTown = "소로스 평야";
constexpr int kNewGameMusic = 5;
constexpr int kDefeatMusic = 14;

}  // namespace

void BEventMng::ResetGame() {
    // The records first: the company's goods and the towns' stock point into them, and both
    // are made again below.
    g_ItemDB.Load(".\\Data\\Item.idb");
    g_MemberList.ResetForNewGame();  // reads .\Data\Member.mdb and hires the heroes
    // Without its file the board starts empty, not with the last game's contracts.
    if (!g_JobDB.Load(".\\Data\\work.jdb")) g_JobDB.Clear();

    // The clock and the company before the towns, whose restock reads today and the fame.
    g_WorldGame.SetStartDate();
    // Without the start town the company keeps its place, but its goods are still reset.
    if (!g_Player.StartNewGame(kStartTown, 0)) g_Player.ResetForNewGame();
    g_Player.unpaidMonths = 0;  // a new company owes nothing
    g_TeamMng.ResetForNewGame();
    ResetAllFlags();

    // Nothing of the last game is left to run or to show.
    g_TalkMng.CloseAll();
    actions.clear();
    g_EffectMng.Reset();

    g_WorldMap.ResetTownStocks();
}

void BEventMng::NewGame() {
    g_Music.PlayMusic(kNewGameMusic);
    ResetGame();
    if (g_MainWnd) g_MainWnd->EnterOpening();
}

void BEventMng::RestartAfterStoryDefeat() {
    g_Music.PlayMusic(kDefeatMusic);
    g_CurScreen->ClearRows(0, 1999);
    ResetGame();
    if (g_MainWnd) g_MainWnd->ReturnToTitle();
}
