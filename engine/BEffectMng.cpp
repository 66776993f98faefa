#include "engine/BEffectMng.h"

void BEffectMng::Darken() {
    fadeMode = 2;
    fadeLevel = 0;
}

void BEffectMng::Brighten() {
    fadeMode = 4;
    fadeLevel = 99;
}

int BEffectMng::ShowPicture(const std::string&, int fade) {
    pictureActive = 1;
    closing = 0;
    pictureLevel = 0;
    if (fade) Darken();
    withFade = fade;
    return 0;
}

void BEffectMng::HidePicture() {
    closing = 1;
    if (withFade) Brighten();
}

void BEffectMng::Update() { ++frameCounter; }

void BEffectMng::Draw() {}
