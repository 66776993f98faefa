// A sprite set of run-length frames, loaded from a .qz7 file.
//
// .qz7: bytes 0-67 unused, int32 frame-table offset at 68, int32 frame count at 72; at the
// offset, one record per frame: int16 width, int16 height, uint32 run-data size S, S bytes of
// run data, height int32 row offsets (relative to the run data).
#pragma once

#include <string>

#include "engine/BSpriteFrame.h"
#include "engine/BSpriteSet.h"

class BSprite : public BSpriteSet {
public:
    int LoadFromMemory(const uint8_t* data, size_t size) override;

    const BSpriteFrame* Frame(int i) const { return static_cast<const BSpriteFrame*>(FrameAt(i)); }

    int Draw(int x, int y, int frame, int orient) override;
    int DrawRemap(int x, int y, int frame, int orient, const uint8_t* table) override;
    int DrawShade(int x, int y, int frame, int orient, const uint8_t* table) override;
    int DrawBlend(int x, int y, int frame, int orient, const uint8_t* const* blendRows) override;
    int DrawShadow(int x, int y, int frame, int orient, const uint8_t* table) override;
};

// The shared sprite sets, loaded at start-up.
extern BSprite g_sprFace, g_sprSFace, g_sprSFont, g_sprMFont, g_sprLFont, g_sprMenuFont, g_sprShopFont;
extern BSprite g_sprCharR, g_sprCharB, g_sprCharY, g_sprEffect, g_sprInfo, g_sprWood;
extern BSprite g_sprWField, g_sprWFObject, g_sprCloud, g_sprWFPlayer, g_sprFrame;
extern BSprite g_sprTownMenu, g_sprShopMenu, g_sprTownName, g_sprStName, g_sprItem;
extern BSprite g_sprIntface, g_sprJobCard, g_sprJobName, g_sprBoard;
// Soldier figures by class: front views of classes 0-11, back views of classes 0-9.
extern BSprite g_sprCharFront[12];
extern BSprite g_sprCharBack[10];
extern BSprite g_sprCheckBar;
