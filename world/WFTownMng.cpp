#include "world/WFTownMng.h"

#include "app/ZKMainWnd.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"

namespace {

constexpr int kPictureY = 90;
constexpr int kSlideStep = 120;  // pixels a frame

}  // namespace

std::string TownBackgroundPath(int townIndex) {
    static const struct {
        int index, number;
    } kBackgrounds[] = {
        {1, 1}, {3, 2}, {5, 2}, {11, 2}, {8, 3}, {6, 4}, {17, 4}, {13, 5}, {36, 6}, {10, 7}, {4, 8}, {35, 8}, {12, 9}, {7, 10},
    };
    int number = 1;  // towns without a picture of their own
    for (const auto& b : kBackgrounds)
        if (b.index == townIndex) number = b.number;
    return ".\\Town\\Townbg" + std::to_string(number) + ".pcx";
}

int WFTownMng::EnterTown(const std::string& name) {
    Close();
    backgroundPath = TownBackgroundPath(g_WorldMap.GetTownIndex(name));
    background.Load(backgroundPath);
    townName = name;
    town = g_WorldMap.FindTown(name);
    buttons.Init(0);
    buttons.AddButton(kLeave, BRect{30, 300, -1, -1}, &g_sprTownMenu, 0, -1, 1, -1);
    return 1;
}

void WFTownMng::Close() {
    background.Free();
    buttons.RemoveAll();
}

void WFTownMng::Run() {
    g_CurScreen->Add(160, this);
    if (g_WorldGame.framesInState > 4) buttons.Update();
}

bool WFTownMng::InTownState() const { return g_WorldGame.state == WFGameMng::kInTown; }

int WFTownMng::OnKeyDown(int) { return 0; }

int WFTownMng::OnLButtonDown(BPoint p) { return InTownState() ? buttons.OnLButtonDown(p) : 0; }

int WFTownMng::OnLButtonUp(BPoint p) {
    if (!InTownState()) return 0;
    const int id = buttons.OnLButtonUp(p);
    if (id == kLeave) g_WorldGame.LeaveTown();
    return id;
}

int WFTownMng::OnRButtonDown(BPoint p) { return InTownState() ? buttons.OnRButtonDown(p) : 0; }

int WFTownMng::OnRButtonUp(BPoint p) { return InTownState() ? buttons.OnRButtonUp(p) : 0; }

void WFTownMng::Draw() {
    if (g_CurScreen->currentRow != 160) return;
    // Slides in from the left over six frames; while leaving, out to the right.
    const int f = g_WorldGame.framesInState;
    if (g_WorldGame.state == WFGameMng::kLeavingTown)
        background.Blit(std::min(kSlideStep * f, 639), kPictureY, 1);
    else
        background.Blit(std::min(kSlideStep * f, 639) - 640, kPictureY, 1);

    const int region = GetRegionIndex(townName);
    if (region >= 0)
        g_sprTownName.Draw(620 - g_sprTownName.FrameWidth(region), 120 - g_sprTownName.FrameHeight(region) / 2, region, 1);
}
