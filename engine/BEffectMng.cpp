/*
 * Runs a screen fade and a centred picture as two separate levels. The public calls only set modes
 * and starting levels; Update moves the levels one step and queues the object on g_CurScreen, and
 * Draw later turns them into table choices. The fade remaps the screen first, so the picture laid
 * over it is not darkened.
 */
#include "engine/BEffectMng.h"

#include <algorithm>

#include "engine/BColorLut.h"
#include "engine/BOverlapTbl.h"
#include "engine/BScreen.h"
#include "engine/RenderTarget.h"

namespace {
constexpr int kFadeStep = 7;
constexpr int kPictureStep = 5;
// Draw adds level / 10 to kFadeTables: 99 gives 54, the last of the 55 colour tables, and 100
// would index past them.
constexpr int kMaxLevel = 99;
constexpr int kFadeTables = 45;  // 45 to 54: the blends toward black
constexpr int kEffectRow = 174;
}  // namespace

void BEffectMng::Darken() {
    fadeMode = 2;
    fadeLevel = 0;
}

void BEffectMng::Brighten() {
    fadeMode = 4;
    fadeLevel = kMaxLevel;
}

int BEffectMng::ShowPicture(const std::string& path, int fade) {
    pictureActive = 1;
    closing = 0;
    pictureLevel = 0;
    const int loaded = picture.Load(path);
    // An earlier picture is not shown in place of the missing one.
    if (!loaded) picture.Free();
    if (fade) Darken();
    withFade = fade;
    return loaded;
}

void BEffectMng::HidePicture() {
    // The picture stays active while Update runs its level down, so it must not be freed here.
    closing = 1;
    if (withFade) Brighten();
}

void BEffectMng::Reset() {
    fadeMode = fadeLevel = 0;
    pictureActive = closing = withFade = pictureLevel = 0;
    picture.Free();
    frameCounter = 0;
}

void BEffectMng::Update() {
    if (fadeMode == 2) {
        // Fifteen updates take the level from 0 to 99 (14 x 7 = 98, then capped). The mode stays 2
        // afterwards, which keeps the screen dark until Brighten or Reset.
        fadeLevel = std::min(fadeLevel + kFadeStep, kMaxLevel);
    } else if (fadeMode == 4) {
        fadeLevel -= kFadeStep;
        if (fadeLevel < 0) {
            fadeLevel = 0;
            fadeMode = 0;
        }
    }
    if (pictureActive) {
        if (closing) {
            pictureLevel -= kPictureStep;
            if (pictureLevel < 0) {
                pictureLevel = 0;
                pictureActive = 0;
            }
        } else {
            pictureLevel = std::min(pictureLevel + kPictureStep, kMaxLevel);
        }
    }
    g_CurScreen->Add(kEffectRow, this);
    ++frameCounter;
}

void BEffectMng::Draw() {
    if (fadeMode == 2 || fadeMode == 4)
        g_CurScreen->RemapRect(0, 0, 639, 479, g_colorTables[kFadeTables + fadeLevel / 10].table);
    if (!pictureActive || picture.width <= 0 || picture.height <= 0 || !g_Target.base) return;

    // Centred, then cut to the target's clip rectangle: the copies themselves do not clip.
    const int x = 320 - picture.width / 2, y = 240 - picture.height / 2;
    // A picture 700 wide starts at x = -30; with clipLeft 0 the copy begins at source column 30.
    const int x0 = std::max(x, g_Target.clipLeft), y0 = std::max(y, g_Target.clipTop);
    const int x1 = std::min(x + picture.width - 1, g_Target.clipRight);
    const int y1 = std::min(y + picture.height - 1, g_Target.clipBottom);
    if (x1 < x0 || y1 < y0) return;
    copy = BBlitDesc{};
    copy.srcX = x0 - x;
    copy.srcY = y0 - y;
    copy.dstX = x0;
    copy.dstY = y0;
    copy.width = x1 - x0 + 1;
    copy.height = y1 - y0 + 1;
    // Level 0 uses overlap table 8 and level 80 table 0; from level 81 the picture is copied
    // plainly.
    const int k = pictureLevel / 9;
    if (k >= 9) {
        picture.CopyRect(copy);
    } else {
        copy.blendRows = g_overlapTables[8 - k].rowPtr;
        picture.CopyRectBlend(copy);
    }
}
