// The title screen of game mode 7: the company logo fading in and out, then the title picture
// fading in with four buttons (new game, options, load, quit). Load opens the inn's save-slot
// list as a panel over the title.
#pragma once

#include <memory>

#include "engine/BButtonList.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"
#include "engine/BPcxImage.h"
#include "engine/BSprite.h"

class BTitle : public BDrawObj {
public:
    enum State { kLogo = 0, kFadeIn = 1, kMenu = 2, kLoadPanel = 6 };
    enum ButtonId { kNewGame = 1, kOptions = 2, kLoad = 3, kQuit = 4 };

    // 0 when ".\Spr\BTitle.Qz7" or ".\Spr\Logo.Pcx" cannot be loaded. skipLogo 1 starts with
    // the title picture.
    int Init(int skipLogoArg);
    void Clear();
    // One frame of mode 7.
    void Run();
    // The title picture, full screen, in row 160; other rows draw nothing.
    void Draw() override;

    int OnKeyDown(int) { return 0; }
    // The logo is over but the title picture could not be loaded: the screen stays black.
    bool LacksPicture() const;
    int OnLButtonDown(BPoint p);
    int OnLButtonUp(BPoint p);
    int OnRButtonDown(BPoint) { return 0; }
    int OnRButtonUp(BPoint) { return 0; }
    // The load panel closed with OK.
    void BackToMenu();

    BButtonList buttons;
    BSprite sprite;                     // the button frames
    std::unique_ptr<BPcxImage> picture;  // the logo, later the title picture
    int state = kLogo;
    int tick = 0;  // frames spent in the state
    int skipLogo = 0;

private:
    void StartNewGame();
};

extern BTitle g_Title;
