// Screen effects: the whole picture darkened step by step and brightened back, and a picture
// centred on the screen that fades in over the game and out again.
#pragma once

#include <string>

#include "engine/BDrawObj.h"

class BEffectMng : public BDrawObj {
public:
    void Darken();
    void Brighten();
    // Loads the PCX picture and starts fading it in (with the screen darkened when withFade).
    int ShowPicture(const std::string& path, int withFade);
    void HidePicture();
    // Once per frame of the world map and of battles.
    void Update();
    void Draw() override;

    int fadeMode = 0;  // 0 none, 2 darkening, 4 brightening
    int fadeLevel = 0;
    int pictureActive = 0;
    int closing = 0;
    int withFade = 0;
    int pictureLevel = 0;
    int frameCounter = 0;
};

extern BEffectMng g_EffectMng;
