/*
 * Lists the rival companies within reach of the player's fame level, queues pub talk, and runs the
 * castle's picture box. Update paints nothing: it queues the box under several row numbers, and
 * Draw then looks at currentRow to pick the part to paint. The castle box also counts frames, so a
 * closing begun in OnOK ends in a later Update.
 */
#include "world/ShopPub.h"

#include <string>

#include "data/StepTables.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/GameWindow.h"
#include "story/BEventMng.h"
#include "story/BRumorDB.h"
#include "story/BTalkMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamItem.h"
#include "world/WFTeamMng.h"
#include "world/WFTownMng.h"

namespace {
constexpr int kPictureRow = 160, kRowsRow = 162, kNumberRow = 163;
}  // namespace

void SItemTeam::Draw(int, int) {
    g_sprBoard.Draw(left + 5, top + 5, 2, 1);
    // The board is painted before the null check, so a row without a team still shows its empty
    // frame.
    if (!team) return;
    CFont* previous = g_CurScreen->SelectFont(g_fontGdi21);
    // Emblems lie eight frames apart: number 1 gives frame 0, number 3 gives frame 16.
    g_sprWFObject.Draw(left + 15, top + 8, number * 8 - 8, 1);
    g_CurScreen->ShadowTextOut(left + 60, top + 10, WFTeamMng::GetTeamName(team->type));
    g_CurScreen->ShadowTextOut(left + 15, top + 40, "대장 " + team->GetLeaderName() + "  명성 " + std::to_string(team->fame));
    g_CurScreen->SelectFont(previous);
}

void ShopPub::PubRumour() {
    std::string text;
    if (g_RumorDB.MakePubRumor(text)) g_EventMng.AddTalk("술집주인", text, TalkStyle::kOrdinary);
}

void ShopPub::TownsfolkTalk() {
    std::string speaker, text;
    if (g_RumorDB.MakeTownsfolkTalk(speaker, text)) g_EventMng.AddTalk(speaker, text, TalkStyle::kOrdinary);
}

ShopPub::~ShopPub() { WFMenuBox::Clear(); }

int ShopPub::Open() {
    Clear();
    Setup(kCode, 1, 4);
    const int level = g_Player.GetFameLevel();
    // Companies count from 1 but StepTeam from 0, so company 5 is tested against StepTeam[4]. The
    // row keeps t to find its emblem.
    for (int t = 1; t <= WFTeamMng::kTeams; ++t)
        if (level >= StepTeam[t - 1]) rows.push_back(std::make_unique<SItemTeam>(g_TeamMng.GetTeam(t), t));
    buttons.RemoveAll();
    buttons.AddButton(kOK, BRect{490, 339, -1, -1}, &g_sprWField, 42, 44, 43, -1);
    buttons.AddButton(kNextPage, BRect{415, 338, -1, -1}, &g_sprShopMenu, 7, 9, 8, -1);
    UpdatePageCount();
    return 1;
}

void ShopPub::Draw() {
    if (!open) return;
    const int row = g_CurScreen->currentRow;
    if (row == kPictureRow) {
        g_TownMng.Draw();
    } else if (row == kRowsRow) {
        WFMenuBox::Draw();
    } else if (row == kNumberRow) {
        DrawPageNumber();
    }
}

void ShopPub::Update() {
    if (!open) return;
    g_CurScreen->Add(kPictureRow, this);
    buttons.Update();
    g_CurScreen->Add(kRowsRow, this);
    g_CurScreen->Add(kNumberRow, this);
}

void ShopPub::OnKeyDown(int) {}

void ShopPub::OnOK() {
    WFMenuBox::OnOK();
    resultFlag = 1;
    resultCode = kDone;
}

void ShopPub::OnCancel() { WFMenuBox::OnCancel(); }

ShopCastle::~ShopCastle() { WFMenuBox::Clear(); }

void ShopCastle::Draw() {
    if (open && g_CurScreen->currentRow == kPictureRow) g_TownMng.Draw();
}

void ShopCastle::Update() {
    if (!open) return;
    // The counter is tested before it is raised: six updates take it from 0 to 6 and the seventh
    // changes the phase. When closing, that seventh update closes the box and queues nothing more.
    if (phase == kOpening && counter > 5) {
        phase = kShown;
        counter = 0;
    }
    if (phase == kClosing && counter > 5) {
        WFMenuBox::OnOK();
        return;
    }
    ++counter;
    g_CurScreen->Add(kPictureRow, this);
    buttons.Update();
    g_CurScreen->Add(kRowsRow, this);
}

void ShopCastle::OnKeyDown(int) {}

void ShopCastle::OnOK() {
    phase = kClosing;
    counter = 0;
}

void ShopCastle::OnCancel() { OnOK(); }
