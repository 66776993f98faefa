// Screen effects: the whole picture darkened step by step and brightened back, and a picture
// centred on the screen that fades in over the game and out again. They work on palette
// indices through the colour and overlap tables, and advance only when a frame updates them.
#pragma once

#include <string>

#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"
#include "engine/BPcxImage.h"

class BEffectMng : public BDrawObj {
public:
    void Darken();
    void Brighten();
    // Loads the PCX picture and starts fading it in (with the screen darkened when withFade).
    // 0 when the file cannot be loaded: the picture still counts as shown, but draws nothing.
    int ShowPicture(const std::string& path, int withFade);
    void HidePicture();
    // No darkening and no picture, as at start.
    void Reset();
    // Once per frame of the world map and of battles: the next step, then queued in row 174.
    void Update();
    void Draw() override;

    int fadeMode = 0;  // 0 none, 2 darkening, 4 brightening
    int fadeLevel = 0;  // 0 to 99
    int pictureActive = 0;
    int closing = 0;
    int withFade = 0;
    int pictureLevel = 0;  // 0 to 99
    BPcxImage picture;
    BBlitDesc copy;
    int frameCounter = 0;
};

extern BEffectMng g_EffectMng;
