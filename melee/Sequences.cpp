/*
 * Draws three timed picture sequences, counting time in calls to Draw. The opening and ending
 * launch text lines into the shared effect list and run that list themselves; the lines report
 * back through global flags, the second last starting the picture's fade and the last marking the
 * sequence done. The step card has no text and moves on by its frame count alone. Load must come
 * before the first Draw, since it resets the counters and flags left by an earlier run.
 */
#include "melee/Sequences.h"

#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "melee/CombatEffects.h"
#include "melee/EffectLaunchers.h"

namespace {

std::unique_ptr<BSprite> LoadSet(const char* path) {
    auto set = std::make_unique<BSprite>();
    set->Load(path);
    return set;
}

int Frames(const std::unique_ptr<BSprite>& set) { return set ? set->frameCount : 0; }

void FillScreen(int colour) {
    if (g_CurScreen) g_CurScreen->FillRect(0, 0, 639, 479, colour);
}

// A picture fading in: through overlap[level] while the level falls to 0, then plainly.
void FadeIn(BSprite* set, int frame, int& level) {
    // A level of 8 gives eight blended draws, 8 down to 1, before the plain picture. The level
    // then rests at 0, which is where FadeOut has to begin.
    if (level > 0) {
        if (set) set->DrawBlend(0, 0, frame, 1, fx::Overlap(level));
        --level;
        return;
    }
    level = 0;
    if (set) set->Draw(0, 0, frame, 1);
}

// A picture fading out: through overlap[level] while the level rises to 8; then gone.
void FadeOut(BSprite* set, int frame, int& level) {
    // From 0 this blends at levels 0 to 7 and then draws nothing. A fade begun before FadeIn has
    // finished carries on from the level reached.
    if (level >= 8) return;
    if (set) set->DrawBlend(0, 0, frame, 1, fx::Overlap(level));
    ++level;
}

}  // namespace

// ---------------------------------------------------------------- opening

void WEffectOpening::Load() {
    g_openingText = LoadSet(".\\charqz7\\open.qz7");
    g_openingPicture = LoadSet(".\\charqz7\\open2.qz7");
    level = 8;
    frameCount = 0;
    g_openingFadeOut = 0;
    // Without lines no line could end the opening: it is over at once.
    g_openingDone = Frames(g_openingText) > 0 ? 0 : 1;
    // In the two text sequences, frame is the number of the next line to launch, not a picture
    // frame.
    frame = 0;
}

void WEffectOpening::Unload() {
    g_openingText.reset();
    g_openingPicture.reset();
    // Running lines still point to the text set just deleted, so the list must be emptied before
    // it is drawn again.
    ClearEffectList();
}

void WEffectOpening::Register() { QueueIn(5); }

void WEffectOpening::Draw() {
    FillScreen(0);
    if (!g_openingFadeOut) FadeIn(g_openingPicture.get(), 0, level);
    else FadeOut(g_openingPicture.get(), 0, level);
    if (++frameCount == 25) {
        if (frame < Frames(g_openingText)) LaunchOpeningLine(-20, 25, frame++);
        frameCount = 0;
    }
    UpdateEffectList();
}

void LaunchOpeningLine(int x, int y, int line) {
    auto effect = std::make_unique<WEffectOpeningLine>();
    effect->Init(g_openingText.get(), x, y, line, 1);
    g_effectList.Add(std::move(effect));
}

void WEffectOpeningLine::Draw() {
    ++x;
    if (x < 360) {
        if (sprite) sprite->Draw(x, y, frame, 1);
    } else if (level < 8) {
        // The level rises on every second draw, so the fade covers 16 draws, x = 360 to 375. The
        // line then moves on unseen until x reaches 391 and it finishes.
        if (sprite) sprite->DrawBlend(x, y, frame, 1, fx::Overlap(level));
        if (fadeCount++ % 2 == 1) ++level;
    }
    if (x > 390) {
        finished = 1;
        const int lines = Frames(g_openingText);
        // The frame of a line is its line number. With a single line, lines - 2 is -1 and never
        // matches, so only the done flag is set.
        if (frame == lines - 2) g_openingFadeOut = 1;
        if (frame == lines - 1) g_openingDone = 1;
    }
}

// ---------------------------------------------------------------- ending

void WEffectEnding::Load() {
    g_endingText = LoadSet(".\\charqz7\\End.qz7");
    g_endingPicture = LoadSet(".\\charqz7\\End2.qz7");
    frameCount = 0;
    levels[0] = levels[1] = 8;
    stage = 0;
    g_endingFadeOut = 0;
    g_endingDone = Frames(g_endingText) > 0 ? 0 : 1;
    frame = 0;
}

void WEffectEnding::Unload() {
    g_endingText.reset();
    g_endingPicture.reset();
    ClearEffectList();
}

void WEffectEnding::Register() { QueueIn(5); }

void WEffectEnding::Draw() {
    FillScreen(0);
    BSprite* pictures = g_endingPicture.get();
    switch (stage) {
        case 0: FadeIn(pictures, 0, levels[0]); break;
        case 1:
            // The outgoing picture is drawn first so that the incoming one blends over it; each
            // has its own level.
            FadeOut(pictures, 0, levels[0]);
            FadeIn(pictures, 1, levels[1]);
            break;
        default: FadeOut(pictures, 1, levels[1]); break;
    }
    ++frameCount;
    if (frameCount % 25 == 0 && frame < Frames(g_endingText)) LaunchEndingLine(80, 500, frame++);
    // The twelfth line goes out on draw 300, and the cross-fade starts on the next one. This test
    // holds for as long as frame stays at 12, so the fade-out test must follow it, or a text of
    // twelve lines would be put back to stage 1.
    if (frame == 12) stage = 1;
    if (g_endingFadeOut) stage = 2;
    UpdateEffectList();
}

void LaunchEndingLine(int x, int y, int line) {
    auto effect = std::make_unique<WEffectEndingLine>();
    effect->Init(g_endingText.get(), x, y, line, 1);
    g_effectList.Add(std::move(effect));
}

void WEffectEndingLine::Draw() {
    --y;
    // Starting from y = 500, the line is solid down to 271, fades over 270 to 255 and finishes at
    // 249.
    if (y >= 271) {
        if (sprite) sprite->Draw(x, y, frame, 1);
    } else if (level < 8) {
        if (sprite) sprite->DrawBlend(x, y, frame, 1, fx::Overlap(level));
        if (fadeCount++ % 2 == 1) ++level;
    }
    if (y < 250) {
        finished = 1;
        const int lines = Frames(g_endingText);
        if (frame == lines - 2) g_endingFadeOut = 1;
        if (frame == lines - 1) g_endingDone = 1;
    }
}

// ---------------------------------------------------------------- step card

void WEffectStep::Load() {
    pictures = LoadSet(".\\charqz7\\Step.qz7");
    frameCount = 0;
    for (int& l : levels) l = 8;
    stage = 0;
    ended = 0;
    g_stepCardDone = 0;
}

void WEffectStep::Unload() { pictures.reset(); }

void WEffectStep::Register() { QueueIn(40); }

void WEffectStep::Draw() {
    FillScreen(239);
    BSprite* set = pictures.get();
    if (stage == 0) {
        FadeIn(set, 0, levels[0]);
    } else if (stage <= 5) {
        // Stage k fades picture k - 1 out and picture k in. The limit of 5 keeps both indexes
        // inside the six levels.
        FadeOut(set, stage - 1, levels[stage - 1]);
        FadeIn(set, stage, levels[stage]);
    } else {
        FadeOut(set, 5, levels[5]);
        if (levels[5] >= 8) ended = 1;
    }
    // Stage 6 begins after draw 300 and picture 5 needs eight draws to fade, so the card ends on
    // draw 308. The ended flag stays set until the next Load, so further draws show only the blank
    // fill.
    if (ended) {
        FillScreen(239);
        for (int& l : levels) l = 8;
        stage = 0;
        g_stepCardDone = 1;
    }
    ++frameCount;
    // The stage changes after drawing, so it takes effect on the next call. No count past 300
    // matches, which keeps a finished card from starting over.
    for (int k = 1; k <= 6; ++k)
        if (frameCount == 50 * k) stage = k;
}
