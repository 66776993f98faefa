#include "app/BTitle.h"

#include <algorithm>

#include "app/AppHooks.h"
#include "app/ZKMainWnd.h"
#include "data/BJobDB.h"
#include "engine/BMusic.h"
#include "engine/BPalette.h"
#include "engine/BScreen.h"
#include "engine/BWaveSound.h"
#include "engine/DataReport.h"
#include "engine/RenderTarget.h"
#include "story/BEventMng.h"

namespace {

constexpr int kPictureRow = 160;
constexpr int kPanelRow = 162;
constexpr int kNewGameSound = 5;
constexpr int kTitleMusic = 4;

// Logo: fades in until 50, stays until 100, fades out until 150, then the title picture.
constexpr int kLogoShown = 50, kLogoFading = 100, kLogoEnd = 150;
constexpr int kFadeInEnd = 50;

// The fades are sent to the display only in full screen; in a window the pictures appear at
// once in their colours.
void ShowPalette() {
    if (g_MainWnd && g_MainWnd->fullScreen) ApplyPalette();
}

}  // namespace

int BTitle::Init(int skipLogoArg) {
    Clear();
    skipLogo = skipLogoArg;
    if (!CheckDataFile(sprite.Load(".\\Spr\\BTitle.Qz7"), ".\\Spr\\BTitle.Qz7")) return 0;
    picture = std::make_unique<BPcxImage>();
    if (!CheckDataFile(picture->Load(".\\Spr\\Logo.Pcx"), ".\\Spr\\Logo.Pcx")) return 0;
    static const struct {
        int id;
        BRect rect;
        int normal, pressed, hover, disabled;
    } kButtons[] = {
        {kNewGame, {29, 359, 172, 404}, 1, 3, 2, 1},
        {kOptions, {175, 359, 318, 404}, 4, 6, 5, 4},
        {kLoad, {321, 359, 464, 404}, 7, 9, 8, 7},
        {kQuit, {467, 359, 610, 404}, 10, 12, 11, 10},
    };
    for (const auto& b : kButtons) {
        buttons.AddButton(b.id, b.rect, &sprite, b.normal, b.pressed, b.hover, b.disabled);
        buttons.SetVisible(b.id, 0);
    }
    state = kLogo;
    tick = skipLogo == 1 ? kLogoEnd : 0;
    return 1;
}

bool BTitle::LacksPicture() const { return state == kLogo && tick >= kLogoEnd; }

void BTitle::Clear() {
    buttons.RemoveAll();
    sprite.Clear();
    picture.reset();
}

void BTitle::Run() {
    g_CurScreen->Add(kPictureRow, this);
    if (state != kLogo) QueueCursor();
    const int t = tick;
    switch (state) {
        case kLogo:
            if (t < 2) {
                g_Palette.Darken(100);
                ShowPalette();
            } else if (t < kLogoShown) {
                g_Palette.SetBrightness(2 * t);
                ShowPalette();
            } else if (t < kLogoFading) {
                // the logo stays
            } else if (t < kLogoEnd) {
                g_Palette.Darken(2 * t - 200);
                ShowPalette();
            } else {
                g_Palette.Darken(100);
                ShowPalette();
                // Without the title picture the screen stays black (Escape ends the game);
                // the load is tried again next frame.
                if (!picture || !CheckDataFile(picture->Load(".\\Spr\\TitleBg.Pcx"), ".\\Spr\\TitleBg.Pcx")) return;
                state = kFadeIn;
                tick = 0;
                for (const auto& b : buttons.buttons) buttons.SetVisible(b->id, 1);
                g_Music.PlayMusic(kTitleMusic);
            }
            break;
        case kFadeIn:
            if (t < kFadeInEnd) {
                g_Palette.SetBrightness(2 * t);
            } else {
                g_Palette.Reset();
                state = kMenu;
                tick = 0;
            }
            ShowPalette();
            break;
        case kLoadPanel:
            g_CurScreen->Add(kPanelRow, this);
            if (g_AppHooks.stepLoadPanel) g_AppHooks.stepLoadPanel();
            break;
        default:
            break;
    }
    // After the state's work, so that buttons switched on in this frame are drawn in it.
    buttons.Update();
    ++tick;
}

void BTitle::Draw() {
    if (!picture || picture->pixels.empty() || g_CurScreen->currentRow != kPictureRow || !g_Target.base) return;
    // Row by row, cut to the target: a picture of another size neither runs past the screen
    // nor wraps its rows into each other.
    const int w = std::min(picture->width, g_Target.pitch);
    const int h = std::min(picture->height, g_Target.height);
    for (int y = 0; y < h; ++y)
        CopyBlock(g_Target.base + static_cast<size_t>(y) * g_Target.pitch,
                  picture->pixels.data() + static_cast<size_t>(y) * picture->width, static_cast<size_t>(w));
}

int BTitle::OnLButtonDown(BPoint p) {
    if (state == kLoadPanel) {
        if (g_AppHooks.loadPanelLButtonDown) g_AppHooks.loadPanelLButtonDown(p);
        return 1;
    }
    buttons.OnLButtonDown(p);
    return 0;
}

int BTitle::OnLButtonUp(BPoint p) {
    if (state == kLoadPanel) {
        if (g_AppHooks.loadPanelLButtonUp) g_AppHooks.loadPanelLButtonUp(p);
        return 1;
    }
    switch (buttons.OnLButtonUp(p)) {
        case kNewGame:
            StartNewGame();
            break;
        case kOptions:
            if (g_AppHooks.showOptions) g_AppHooks.showOptions();
            break;
        case kLoad:
            // Until the inn exists there is no panel to open.
            if (g_AppHooks.openLoadPanel) {
                state = kLoadPanel;
                tick = 0;
                g_AppHooks.openLoadPanel();
            }
            break;
        case kQuit:
            if (g_MainWnd && g_MainWnd->AskQuit()) g_MainWnd->SendClose();
            break;
        default:
            break;
    }
    return 0;
}

void BTitle::StartNewGame() {
    if (!g_MainWnd) return;
    g_MainWnd->LeaveTitle();  // clears this title
    g_Sounds[kNewGameSound].Play();
    g_EventMng.NewGame();  // enters the opening
    g_JobDB.RefillBoard();
}

void BTitle::BackToMenu() {
    state = kMenu;
    tick = 0;
}
