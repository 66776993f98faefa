// The opening, the ending and the step card played frame by frame from their picture files.
#include <vector>

#include "EffectFixture.h"
#include "TestSupport.h"
#include "melee/EffectLaunchers.h"
#include "melee/Sequences.h"

namespace {

class SequenceTest : public EffectTest {
protected:
    void Write(const char* path, int frames, int w, int h) {
        std::vector<BPixmap> f;
        for (int i = 0; i < frames; ++i) f.push_back(BPixmap(w, h, static_cast<uint8_t>(10 + i)));
        ASSERT_TRUE(WriteQz7(path, f, -1));
    }
    // One frame of a sequence as the main window runs it.
    void Run(WEffect& sequence) {
        sequence.Register();
        screen.DrawRows(0, 179);
        screen.ClearRows(0, 1999);
    }
    uint8_t At(int x, int y) { return screen.surface->Lock()[y * 640 + x]; }

    TempDir dir;
    ScopedDataRoot root{dir.path()};
};

}  // namespace

TEST_F(SequenceTest, TheOpeningFadesOutWithItsSecondLastLineAndEndsWithItsLast) {
    Write(".\\charqz7\\open2.qz7", 1, 640, 480);
    for (const int lines : {1, 2, 4}) {
        SCOPED_TRACE(lines);
        Write(".\\charqz7\\open.qz7", lines, 200, 20);
        g_Opening.Load();
        ASSERT_EQ(g_openingDone, 0);
        int fadeOutAt = -1, doneAt = -1;
        for (int n = 1; n <= 2000 && !g_openingDone; ++n) {
            Run(g_Opening);
            if (g_openingFadeOut && fadeOutAt < 0) fadeOutAt = n;
            if (g_openingDone) doneAt = n;
        }
        // A line starts every 25 frames and leaves after 411 steps (x from -20 past 390).
        EXPECT_EQ(doneAt, 25 * lines + 410);
        EXPECT_EQ(fadeOutAt, lines == 1 ? -1 : 25 * (lines - 1) + 410);
        g_Opening.Unload();
    }
}

TEST_F(SequenceTest, TheOpeningPictureFadesInAndTheLinesSlideAcrossIt) {
    Write(".\\charqz7\\open2.qz7", 1, 640, 480);
    Write(".\\charqz7\\open.qz7", 3, 100, 10);
    g_Opening.Load();
    for (int n = 0; n < 9; ++n) Run(g_Opening);
    EXPECT_EQ(g_Opening.level, 0);
    EXPECT_EQ(At(600, 400), 10);  // drawn plainly once faded in
    for (int n = 9; n < 30; ++n) Run(g_Opening);
    ASSERT_EQ(EffectListCount(), 1);
    EXPECT_EQ(g_effectList.GetAt(0)->x, -20 + 6);  // painted in frames 25 to 30
    EXPECT_EQ(At(50, 30), 10);  // frame 0 of the text is colour 10 too
    g_Opening.Unload();
    EXPECT_EQ(EffectListCount(), 0);
    EXPECT_EQ(g_openingText, nullptr);
}

TEST_F(SequenceTest, AnOpeningWithoutLinesIsOverAtOnce) {
    g_Opening.Load();
    EXPECT_EQ(g_openingDone, 1);
    g_Ending.Load();
    EXPECT_EQ(g_endingDone, 1);
}

TEST_F(SequenceTest, TheEndingsSecondPictureStartsWhenTheTwelfthLineIsLaunched) {
    Write(".\\charqz7\\End2.qz7", 2, 640, 480);
    Write(".\\charqz7\\End.qz7", 14, 200, 20);
    g_Ending.Load();
    int stageOneAt = -1, stageTwoAt = -1, doneAt = -1;
    for (int n = 1; n <= 3000 && !g_endingDone; ++n) {
        Run(g_Ending);
        if (g_Ending.stage == 1 && stageOneAt < 0) stageOneAt = n;
        if (g_Ending.stage == 2 && stageTwoAt < 0) stageTwoAt = n;
        if (g_endingDone) doneAt = n;
    }
    EXPECT_EQ(stageOneAt, 12 * 25);
    // Line 12 (the second last) starts at frame 325 and leaves below 250 after 251 steps;
    // the picture, painted before the lines, sees it in the frame after.
    EXPECT_EQ(stageTwoAt, 13 * 25 + 251);
    EXPECT_EQ(doneAt, 14 * 25 + 250);
    g_Ending.Unload();
}

TEST_F(SequenceTest, TheStepCardShowsSixPicturesAndEndsAfterTheLastFade) {
    std::vector<BPixmap> f;
    for (int i = 0; i < 6; ++i) f.push_back(BPixmap(100, 100, static_cast<uint8_t>(20 + i)));
    ASSERT_TRUE(WriteQz7(".\\charqz7\\Step.qz7", f, -1));
    g_StepCard.Load();
    std::vector<int> shown;
    int doneAt = -1;
    for (int n = 1; n <= 400 && !g_stepCardDone; ++n) {
        Run(g_StepCard);
        if (At(50, 50) != 239 && (shown.empty() || shown.back() != At(50, 50))) shown.push_back(At(50, 50));
        if (g_stepCardDone) doneAt = n;
    }
    EXPECT_EQ(doneAt, 308);
    EXPECT_EQ(shown, (std::vector<int>{20, 21, 22, 23, 24, 25}));
    EXPECT_EQ(At(50, 50), 239);
    g_StepCard.Unload();
}
