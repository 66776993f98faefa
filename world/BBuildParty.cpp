#include "world/BBuildParty.h"

#include "app/ZKMainWnd.h"
#include "data/BMemberList.h"
#include "engine/BScreen.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"

void BBuildParty::AddForced(const std::string& name) {
    if (g_MemberList.Contains(name)) forced.push_back(name);
}

int BBuildParty::Init(int battleModeArg, int maxTeamsArg) {
    battleMode = battleModeArg;
    maxTeams = maxTeamsArg;
    background.Load(".\\Spr\\BParty.pcx");
    sprites.Load(".\\Spr\\BParty.qz7");
    commands.Init(0);
    commands.AddButton(kConfirm, BRect{520, 449, -1, -1}, &sprites, 34, 35, 34, -1);
    return 1;
}

void BBuildParty::Update() {
    g_TalkMng.Update();
    g_EventMng.RunHead();
    g_CurScreen->Add(1, this);
    g_CurScreen->Add(179, this);
    commands.Update();
}

int BBuildParty::OnLButtonDown(BPoint p) { return commands.OnLButtonDown(p); }

int BBuildParty::OnRButtonDown(BPoint) { return 0; }

int BBuildParty::OnLButtonUp(BPoint p) {
    if (commands.OnLButtonUp(p) == kConfirm) Confirm();
    return 1;
}

int BBuildParty::OnRButtonUp(BPoint) { return 1; }

void BBuildParty::Confirm() { g_WorldGame.OnPartyBuildingDone(); }

void BBuildParty::Draw() {
    switch (g_CurScreen->currentRow) {
        case 1: background.Blit(0, 0, 1); break;
        case 179: {
            BPoint p;
            GetGameCursorPos(p);
            g_sprIntface.Draw(p.x, p.y, 0, 1);
            break;
        }
        default: break;
    }
}
