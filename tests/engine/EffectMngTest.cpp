// Screen effects: darkening and brightening through the black blends, centred pictures fading
// in and out through the overlap tables.
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "UiFixtures.h"
#include "engine/BEffectMng.h"
#include "engine/BOverlapTbl.h"
#include "engine/BScreen.h"
#include "engine/RenderTarget.h"
#include "platform/Headless.h"

namespace {

// Overlap table whose every lookup gives value (or, with value < 0, the source colour).
void FillOverlap(BOverlapTbl& t, int value) {
    // Rows go by source colour and columns by destination, so s * 256 + d is the entry for s drawn
    // over d.
    std::vector<uint8_t> rows(65536);
    for (int s = 0; s < 256; ++s)
        for (int d = 0; d < 256; ++d) rows[static_cast<size_t>(s * 256 + d)] = static_cast<uint8_t>(value < 0 ? s : value);
    t.LoadFromMemory(rows.data(), rows.size());
}

// Picture pixels: never 0, so that the untouched screen (0) shows where nothing was copied.
uint8_t PictureAt(int x, int y) { return static_cast<uint8_t>((x * 7 + y * 13) % 255 + 1); }

// Runs the effects on a real screen whose tables each give a colour of their own, so a pixel shows
// which fade step was used.
class EffectMngTest : public ::testing::Test {
protected:
    void SetUp() override {
        dd.Create();
        ASSERT_EQ(screen.Create(BSize{640, 480}, 180, 100, &dd), 1);
        saved = g_CurScreen;
        g_CurScreen = &screen;
        // Black blend k turns every colour into k, and overlap table k gives 100 + k.
        for (int k = 45; k <= 54; ++k) FillTable(k, static_cast<uint8_t>(k));
        for (int k = 0; k < 9; ++k) FillOverlap(g_overlapTables[k], 100 + k);
    }
    void TearDown() override {
        g_CurScreen = saved;
        // The overlap tables are global, so they are set back to letting the source colour win.
        for (BOverlapTbl& t : g_overlapTables) FillOverlap(t, -1);
    }

    // One frame: the screen cleared to 0, the effects updated and painted.
    void Frame() {
        BeginDraw(&screen);
        screen.Clear(0);
        EndDraw();
        // Update moves the levels before the painting, so the pixels belong to the level just
        // reached.
        fx.Update();
        screen.DrawRows(0, 179);
    }
    uint8_t At(int x, int y) { return screen.surface->Lock()[y * 640 + x]; }
    std::string Picture(int w, int h) {
        BPixmap p(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.at(x, y) = PictureAt(x, y);
        const std::string name = ".\\Pic" + std::to_string(w) + "x" + std::to_string(h) + ".pcx";
        // EXPECT is needed here, as ASSERT can only be used in functions that return nothing.
        EXPECT_TRUE(WritePcxFile(name, p, nullptr));
        return name;
    }

    // dir must stay declared before root, which takes its path during construction.
    TempDir dir;
    ScopedDataRoot root{dir.path()};
    CDirectDraw dd;
    BScreen screen;
    BScreen* saved = nullptr;
    SavedColorTables tables;
    BEffectMng fx;
};

}  // namespace

TEST_F(EffectMngTest, DarkeningStepsBySevenToNinetyNineThroughTheBlackBlends) {
    fx.Darken();
    // Steps of 7 reach 98 in the 14th update; the 15th would give 105 and is cut to 99. Level / 10
    // picks the blend, from table 45 at level 7 to table 54 from 91 on.
    const int levels[] = {7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 91, 98, 99, 99, 99, 99, 99, 99};
    for (int level : levels) {
        Frame();
        ASSERT_EQ(fx.fadeLevel, level);
        EXPECT_EQ(At(0, 0), 45 + level / 10) << level;
        EXPECT_EQ(At(639, 479), 45 + level / 10) << level;
    }
    EXPECT_EQ(fx.fadeMode, 2);  // it stays dark until brightened
    EXPECT_EQ(fx.frameCounter, 20);
}

TEST_F(EffectMngTest, BrighteningEndsInTheFifteenthUpdateWhichRecoloursNothing) {
    fx.Brighten();
    for (int n = 1; n <= 14; ++n) {
        Frame();
        ASSERT_EQ(fx.fadeLevel, 99 - 7 * n);
        EXPECT_EQ(At(320, 240), 45 + fx.fadeLevel / 10);
    }
    // 99 - 14 * 7 leaves 1, which still recolours through table 45. The next step ends at 0 and
    // switches the mode off, so the cleared screen shows through.
    EXPECT_EQ(fx.fadeLevel, 1);
    Frame();
    EXPECT_EQ(fx.fadeLevel, 0);
    EXPECT_EQ(fx.fadeMode, 0);
    EXPECT_EQ(At(320, 240), 0);
}

TEST_F(EffectMngTest, PictureFadesInThroughTheOverlapTablesAndIsCentred) {
    ASSERT_EQ(fx.ShowPicture(Picture(200, 100), 0), 1);
    EXPECT_EQ(fx.fadeMode, 0);
    // Level 5n after n updates; k = level / 9 picks Ovrlp90 (element 8) down to Ovrlp10, then plain.
    for (int n = 1; n <= 21; ++n) {
        Frame();
        const int level = std::min(5 * n, 99);
        ASSERT_EQ(fx.pictureLevel, level);
        const int k = level / 9;
        // At level 45, k is 5 and element 3 gives 103. From level 85 on, k is 9 and the picture's
        // own pixels are copied.
        EXPECT_EQ(At(220, 190), k >= 9 ? PictureAt(0, 0) : 100 + 8 - k) << level;
    }
    // A 200 x 100 picture is centred on (220, 190) to (419, 289); the four points after this lie
    // just outside it.
    EXPECT_EQ(At(419, 289), PictureAt(199, 99));
    EXPECT_EQ(At(219, 190), 0);
    EXPECT_EQ(At(220, 189), 0);
    EXPECT_EQ(At(420, 289), 0);
    EXPECT_EQ(At(419, 290), 0);
}

TEST_F(EffectMngTest, AnyPictureSizeIsCutToTheScreen) {
    // Half the size, rounded down, is taken from (320, 240): 641 x 3 gives 320 - 320 = 0 and 240 -
    // 1 = 239. Larger pictures start at negative positions and lose their edges.
    const struct {
        int w, h, x, y;
    } cases[] = {{700, 520, -30, -20}, {641, 3, 0, 239}, {1, 1, 320, 240}, {1300, 40, -330, 220}};
    for (const auto& c : cases) {
        ASSERT_EQ(fx.ShowPicture(Picture(c.w, c.h), 0), 1);
        // 20 updates bring the level to 99, where the pixels are copied unblended and can be
        // compared directly.
        for (int n = 0; n < 20; ++n) Frame();
        int wrong = 0;
        for (int sy = 0; sy < 480; ++sy)
            for (int sx = 0; sx < 640; ++sx) {
                const int px = sx - c.x, py = sy - c.y;
                const bool inside = px >= 0 && px < c.w && py >= 0 && py < c.h;
                // Picture pixels are never 0, so this catches both missing pixels and pixels
                // painted outside the picture.
                wrong += At(sx, sy) != (inside ? PictureAt(px, py) : 0);
            }
        EXPECT_EQ(wrong, 0) << c.w << "x" << c.h;
    }
}

TEST_F(EffectMngTest, HidingWithoutFadeLeavesTheScreenAloneAndFadesThePictureOut) {
    ASSERT_EQ(fx.ShowPicture(Picture(200, 100), 0), 1);
    for (int n = 0; n < 20; ++n) Frame();
    fx.HidePicture();
    EXPECT_EQ(fx.fadeMode, 0);
    for (int n = 1; n <= 19; ++n) {
        Frame();
        // After 19 updates the level is 4 and the picture still counts as active; the 20th step
        // uses up the rest and ends it.
        ASSERT_EQ(fx.pictureLevel, 99 - 5 * n);
        EXPECT_EQ(fx.pictureActive, 1);
    }
    Frame();
    EXPECT_EQ(fx.pictureActive, 0);
    EXPECT_EQ(At(220, 190), 0);
}

TEST_F(EffectMngTest, PictureWithFadeDarkensAndBrightensTheScreenToo) {
    ASSERT_EQ(fx.ShowPicture(Picture(200, 100), 1), 1);
    EXPECT_EQ(fx.fadeMode, 2);
    EXPECT_EQ(fx.fadeLevel, 0);
    // Both fades are complete by now: the picture is at 99 after 20 steps of 5, and the darkening
    // since its 15th step.
    for (int n = 0; n < 20; ++n) Frame();
    EXPECT_EQ(At(0, 0), 54);                  // darkened around it
    EXPECT_EQ(At(220, 190), PictureAt(0, 0));  // the picture over the darkening
    fx.HidePicture();
    EXPECT_EQ(fx.fadeMode, 4);
    EXPECT_EQ(fx.fadeLevel, 99);
}

TEST_F(EffectMngTest, PictureThatCannotBeLoadedShowsNothingButStillStartsTheFade) {
    ASSERT_EQ(fx.ShowPicture(Picture(200, 100), 0), 1);
    for (int n = 0; n < 20; ++n) Frame();
    EXPECT_EQ(fx.ShowPicture(".\\Missing.pcx", 1), 0);
    // The effect stays active although there is nothing to draw, so pictureActive alone does not
    // mean that a picture is visible.
    EXPECT_EQ(fx.pictureActive, 1);
    EXPECT_EQ(fx.fadeMode, 2);
    for (int n = 0; n < 20; ++n) Frame();
    EXPECT_EQ(At(220, 190), 54);  // only the darkening: the earlier picture is not shown
    EXPECT_EQ(At(320, 240), 54);
}
