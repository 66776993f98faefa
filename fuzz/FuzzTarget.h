// A 640x480 render target for the fuzz entry points: whatever a loader accepted is drawn in
// every way across the screen's edges, so that a check the loader missed shows as a bad access.
#pragma once

#include <initializer_list>

#include "engine/BCanvas.h"
#include "engine/BSpriteSet.h"
#include "engine/RenderTarget.h"
#include "platform/Headless.h"

inline BImage& FuzzTarget() {
    static BImage image = [] {
        BImage i;
        i.Create(BSize{640, 480}, 0);
        return i;
    }();
    BeginDraw(&image);
    return image;
}

inline const uint8_t* FuzzTable() {
    static uint8_t table[256];
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(255 - i);
    return table;
}

// Every frame (the first 64) at the corners, the edges and the middle, both ways round.
inline void DrawAll(BSpriteSet& set, const uint8_t* table, const uint8_t* const* blendRows) {
    FuzzTarget();
    const int frames = set.frameCount < 64 ? set.frameCount : 64;
    for (int f = 0; f < frames; ++f) {
        const int w = set.FrameWidth(f), h = set.FrameHeight(f);
        const int xs[] = {-w + 1, -w / 2, 0, 320 - w / 2, 640 - w, 640 - w / 2, 639};
        const int ys[] = {-h + 1, -h / 2, 0, 240 - h / 2, 480 - h, 480 - h / 2, 479};
        for (int x : xs)
            for (int y : ys)
                for (int orient : {1, 0}) {
                    set.Draw(x, y, f, orient);
                    set.DrawRemap(x, y, f, orient, table);
                    set.DrawShade(x, y, f, orient, table);
                    set.DrawBlend(x, y, f, orient, blendRows);
                    set.DrawShadow(x, y + h - 1, f, orient, table);
                }
    }
}

// Pop-ups are modal and wait for an answer: while one of these lives, each pop-up the entry
// point opens takes the next of `answers`; what is left unused is thrown away at the end.
class ScriptedAnswers {
public:
    explicit ScriptedAnswers(std::initializer_list<int> answers, int repeats = 1) {
        for (int r = 0; r < repeats; ++r)
            for (int a : answers) plat::headless::QueueAnswer(a);
    }
    ~ScriptedAnswers() {
        for (int unused; plat::headless::TakeAnswer(unused);) {}
    }
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;
};
