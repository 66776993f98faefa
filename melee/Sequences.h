// The three full-screen sequences of the main window: the opening after a new game (a picture
// fading in while lines of text slide across it), the ending (two pictures cross-fading while
// lines rise) and the step card after it (six pictures one after another). The main window
// loads one when it enters its mode, registers it once a frame and unloads it when it is done.
#pragma once

#include <memory>

#include "melee/WEffect.h"

class BSprite;

class WEffectOpening : public WEffect {
public:
    ~WEffectOpening() override { Unload(); }
    void Load();
    // Both sets deleted and every text line still running removed.
    void Unload();
    void Register() override;
    void Draw() override;

    int frameCount = 0;
    int level = 8;
};

class WEffectEnding : public WEffect {
public:
    ~WEffectEnding() override { Unload(); }
    void Load();
    void Unload();
    void Register() override;
    void Draw() override;

    int frameCount = 0;
    int levels[2] = {8, 8};
    int stage = 0;
};

class WEffectStep : public WEffect {
public:
    ~WEffectStep() override { Unload(); }
    void Load();
    void Unload();
    void Register() override;
    void Draw() override;

    int frameCount = 0;
    int levels[6] = {8, 8, 8, 8, 8, 8};
    int stage = 0;
    int ended = 0;
    std::unique_ptr<BSprite> pictures;
};

// A line of the opening's text, sliding right and fading out at its end.
class WEffectOpeningLine : public WEffect {
public:
    void Register() override { QueueIn(7); }
    void Draw() override;
    int level = 0;
    int fadeCount = 0;
};

// A line of the ending's text, rising and fading out near the middle of the screen.
class WEffectEndingLine : public WEffect {
public:
    void Register() override { QueueIn(7); }
    void Draw() override;
    int level = 0;
    int fadeCount = 0;
};

extern std::unique_ptr<BSprite> g_openingText, g_openingPicture, g_endingText, g_endingPicture;
extern int g_openingDone, g_endingDone, g_stepCardDone;
extern int g_openingFadeOut, g_endingFadeOut;

extern WEffectOpening g_Opening;
extern WEffectEnding g_Ending;
extern WEffectStep g_StepCard;
