// What the world map paints: the picture in row 1, the town labels in row 172, the company in
// row 4, the clouds in row 5, the status bar in row 177 and the cursor in row 179.
#include <algorithm>

#include "WorldFixture.h"
#include "engine/ArtWriters.h"
#include "engine/BButton.h"
#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "world/WFTeamMng.h"

namespace {

BPixmap Solid(int w, int h, uint8_t colour) { return BPixmap(w, h, colour); }

// Gives the painting tests their own 640 by 480 screen in place of the global one. A test prepares
// sprites and world state, calls a method that queues drawing, then Paint, and reads pixels back
// with At. Solid colours make one pixel enough to tell which frame or colour table was used.
class WorldDraw : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Saved before a test can call Fill, which overwrites the global tables; TearDown puts
        // them back.
        std::copy(std::begin(g_colorTables), std::end(g_colorTables), savedTables);
        dd.Create();
        ASSERT_EQ(screen.Create(BSize{640, 480}, 180, 100, &dd), 1);
        g_CurScreen = &screen;
        g_WorldMap.SetCamera(&g_WorldCamera);
    }
    void TearDown() override {
        g_CurScreen = &g_Screen;
        g_WorldMap.SetCamera(nullptr);
        g_WorldMap.picture.Free();
        for (BSprite* s : {&g_sprWField, &g_sprWFPlayer, &g_sprCloud, &g_sprFrame, &g_sprTownName, &g_sprIntface,
                           &g_sprMenuFont, &g_sprWFObject})
            s->Clear();
        // The font may hold a pointer to g_sprMenuFont, which was just cleared, so it is reset as
        // well.
        g_fontMenu = BSprFont();
        std::copy(std::begin(savedTables), std::end(savedTables), g_colorTables);
        WorldTest::TearDown();
    }
    void Paint() { screen.DrawRows(0, 179); }
    uint8_t At(int x, int y) { return screen.surface->Lock()[y * 640 + x]; }
    // A world picture whose pixel (x, y) is (x + 3 y) mod 50 + 1.
    void Picture(int w, int h) {
        g_WorldMap.picture.Create(BSize{w, h}, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) g_WorldMap.picture.pixels[static_cast<size_t>(y * w + x)] = (x + 3 * y) % 50 + 1;
        g_WorldMap.SetWorldSize(BSize{w, h});
        g_WorldCamera.SetSizes(BSize{640, 480}, BSize{w, h});
    }
    // Must match the formula in Picture. Values run from 1 to 50, which keeps them apart from the
    // cleared screen's 0 and from the higher colours given to Fill.
    static uint8_t PictureAt(int x, int y) { return static_cast<uint8_t>((x + 3 * y) % 50 + 1); }
    static void Fill(int table, uint8_t colour) { std::fill(std::begin(g_colorTables[table].table), std::end(g_colorTables[table].table), colour); }

    CDirectDraw dd;
    BScreen screen;
    BColorLut savedTables[55];
};

TEST_F(WorldDraw, ThePictureFromTheCameraGreyInTheTownScreen) {
    Picture(1000, 700);
    g_WorldCamera.x = 100;
    g_WorldCamera.y = 50;
    Fill(5, 200);
    const struct {
        int state, frames;
        bool grey;
    } cases[] = {{0, 0, false}, {4, 0, false}, {2, 0, true}, {3, 9, true}, {3, 10, false}};
    // With the camera at (100, 50), screen pixel (639, 479) shows world pixel (739, 529), still
    // inside the picture. Colour 200 means the pixel went through table 5: in state 2, and in
    // state 3 at frame 9 but no longer at frame 10.
    for (const auto& c : cases) {
        g_WorldGame.state = c.state;
        g_WorldGame.framesInState = c.frames;
        g_WorldMap.QueueDraw();
        Paint();
        EXPECT_EQ(At(0, 0), c.grey ? 200 : PictureAt(100, 50)) << c.state << " " << c.frames;
        EXPECT_EQ(At(639, 479), c.grey ? 200 : PictureAt(739, 529)) << c.state;
    }
}

TEST_F(WorldDraw, EnteringATownGreysTheMapCellByCell) {
    Picture(1000, 700);
    // A grid value v from 1 to 4 picks table 20 + v, so the colours 211 to 214 make the value
    // readable from the screen.
    for (int v = 1; v <= 4; ++v) Fill(20 + v, static_cast<uint8_t>(210 + v));
    g_WorldGame.state = 1;
    g_WorldGame.framesInState = 1;
    g_WorldMap.QueueDraw();
    Paint();
    // The top right cell is grey, the bottom left still plain.
    EXPECT_EQ(At(639, 0), 210 + g_WorldMap.greyGrid[0][79]);
    EXPECT_GE(g_WorldMap.greyGrid[0][79], 1);
    // Cells are 8 pixels wide: column 79 starts at 79 * 8 = 632 and ends at 639, so both pixels
    // show the same grid value.
    EXPECT_EQ(At(632, 0), 210 + g_WorldMap.greyGrid[0][79]);
    EXPECT_EQ(At(0, 479), PictureAt(0, 479));
}

TEST_F(WorldDraw, APictureSmallerThanTheViewPaintsOnlyItself) {
    Picture(100, 80);
    g_WorldCamera.x = g_WorldCamera.y = 0;
    g_WorldMap.QueueDraw();
    Paint();
    EXPECT_EQ(At(99, 79), PictureAt(99, 79));
    EXPECT_EQ(At(100, 0), 0);
    EXPECT_EQ(At(0, 80), 0);
    // Nothing at all without a picture, in any state.
    g_WorldMap.picture.Free();
    for (int state : {0, 1, 2, 3}) {
        g_WorldGame.state = state;
        // No pixel is compared here; queueing and painting just have to get through without a
        // picture.
        g_WorldMap.QueueDraw();
        Paint();
    }
}

TEST_F(WorldDraw, TownLabelsNearTheCursorWhileOnTheMap) {
    ASSERT_EQ(MakeSprite(g_sprTownName, std::vector<BPixmap>(6, Solid(20, 10, 33)), -1), 1);
    WFTownItem* t = Town("트레비아", 100, 100);  // label frame 4
    ASSERT_EQ(t->labelFrame, 4);
    Town("unknown", 10, 10);
    g_WorldCamera.x = g_WorldCamera.y = 0;
    // The town's tile (100, 100) is at (300, 300) on screen. A cursor 30 pixels off in both
    // directions still counts as near, 31 does not, and in state 1 even a cursor right on the town
    // shows no label.
    const struct {
        int state, cx, cy;
        bool shown;
    } cases[] = {{0, 310, 320, true}, {4, 270, 270, true}, {0, 331, 300, false}, {1, 300, 300, false}};
    for (const auto& c : cases) {
        g_WorldGame.state = c.state;
        plat::headless::SetCursor(c.cx, c.cy);
        screen.Clear(0);
        g_WorldMap.QueueDraw();
        Paint();
        EXPECT_EQ(At(290, 250), c.shown ? 33 : 0) << c.cx << "," << c.cy;
        // The label is centred across the town: its first column is 300 - 20 / 2 = 290.
        EXPECT_EQ(At(289, 250), 0);
    }
}

TEST_F(WorldDraw, TheCompanyWithItsShadowAndFrameByFacing) {
    std::vector<BPixmap> figures;
    // Each facing has eight frames: facing 1 with animation 3 gives 1 * 8 + 3 = 11, colour 111.
    for (int f = 0; f < 32; ++f) figures.push_back(Solid(4, 4, static_cast<uint8_t>(100 + f)));
    ASSERT_EQ(MakeSprite(g_sprWFPlayer, figures, -1), 1);
    std::vector<BPixmap> field(17, Solid(1, 1, 1));
    field[16] = Solid(6, 6, 9);  // the shadow, a little larger than the figure
    ASSERT_EQ(MakeSprite(g_sprWField, field, -1), 1);
    Town("A", 100, 100);
    g_Player.StartNewGame("A", 0);
    g_Player.facing = 1;
    g_Player.animation = 3;
    g_WorldCamera.x = g_WorldCamera.y = 0;
    // Step paints with the current animation value and advances it afterwards, so 3 is shown and 4
    // is left for the next step.
    g_Player.Step();
    Paint();
    // At world (300, 300): the frame's top left at (298, 288).
    EXPECT_EQ(At(298, 288), 100 + 11);
    EXPECT_EQ(At(302, 288), 9);
    EXPECT_EQ(At(297, 288), 0);
    EXPECT_EQ(g_Player.animation, 4);
}

TEST_F(WorldDraw, RivalCompaniesByTypeAndAsAFillingGroup) {
    // Frames of type t: 8 t - 8 to 8 t - 1, 4 by 4, colour 100 + frame.
    std::vector<BPixmap> figures;
    for (int f = 0; f < 24; ++f) figures.push_back(Solid(4, 4, static_cast<uint8_t>(100 + f)));
    ASSERT_EQ(MakeSprite(g_sprWFObject, figures, -1), 1);
    std::vector<BPixmap> field(17, Solid(1, 1, 1));
    field[16] = Solid(6, 6, 9);
    ASSERT_EQ(MakeSprite(g_sprWField, field, -1), 1);
    WFTownItem* place = Town("전투1", 100, 100);  // screen (300, 300): a figure's top left at (298, 298)
    g_WorldCamera.x = g_WorldCamera.y = 0;
    g_TeamMng.InitTypes();
    WFTeamItem& t = *g_TeamMng.GetTeam(3);
    t.shown = 1;
    t.PlaceAt(*place);
    t.StayFor(10);
    t.animation = 12;
    // Unlike the company's Step, this advances the animation before painting: 12 becomes 13, and
    // type 3 shows frame 8 * 3 - 8 + 13 % 8 = 21, colour 121.
    t.Update();
    Paint();
    EXPECT_EQ(At(298, 298), 100 + 16 + 13 % 8);
    EXPECT_EQ(At(302, 298), 9);  // the shadow
    EXPECT_EQ(t.animation, 13);

    // As a group: figures at (-30, -30), then (+30, -30), (+30, +30) and (-30, +30).
    t.Appear(*place);
    const BPoint corners[4] = {{268, 268}, {328, 268}, {328, 328}, {268, 328}};
    const int expected[6] = {1, 2, 2, 3, 3, 4};
    for (int frame = 0; frame < 6; ++frame) {
        screen.Clear(0);
        t.Update();
        Paint();
        int figuresShown = 0;
        // Figures have colours from 100 up and their shadows 9, so this counts figures whatever
        // animation frame they show.
        for (const BPoint& c : corners) figuresShown += At(c.x, c.y) >= 100;
        EXPECT_EQ(figuresShown, expected[frame]) << frame;
        EXPECT_EQ(At(298, 298), 0);
    }

    // Hidden companies are not queued.
    t.Rest(3);
    screen.Clear(0);
    t.Update();
    Paint();
    EXPECT_EQ(At(268, 268), 0);
}

TEST_F(WorldDraw, CloudsAndTheirShadows) {
    ASSERT_EQ(MakeSprite(g_sprCloud, {Solid(4, 4, 50)}, -1), 1);
    // Shadows are painted through table 49. A cloud at (100, 100) with height 70 casts its shadow
    // at 100 - 10 = 90 across and 100 + 70 = 170 down.
    Fill(49, 99);
    g_WorldMap.SetWorldSize(BSize{1000, 700});
    g_WorldGame.Init();
    // Fixed clouds replace those from Init: 200 pixels apart so that they do not overlap, and with
    // zero movement so that StepClouds leaves them in place.
    for (int i = 0; i < WFGameMng::kClouds; ++i) {
        g_WorldGame.cloudFrame[i] = 0;
        g_WorldGame.cloudPos[i] = BPoint{100 + 200 * i, 100};
        g_WorldGame.cloudDx[i] = g_WorldGame.cloudDy[i] = 0;
        g_WorldGame.cloudHeight[i] = 70;
    }
    g_WorldCamera.x = g_WorldCamera.y = 0;
    g_WorldGame.StepClouds();
    Paint();
    EXPECT_EQ(At(100, 100), 50);
    EXPECT_EQ(At(90, 170), 99);  // shadow at (x - 70 / 7, y + 70)
    EXPECT_EQ(At(89, 170), 0);
}

TEST_F(WorldDraw, StatusBarSunAndMoonAndText) {
    // Frame 0 the bar (one pixel), 1 the moon, 2 the sun.
    ASSERT_EQ(MakeSprite(g_sprFrame, {Solid(1, 1, 5), Solid(4, 4, 11), Solid(4, 4, 12)}, -1), 1);
    Fill(53, 77);
    // The indices noted below fit hour - 5 for the sun and (hour + 7) mod 24 for the moon: hour 14
    // gives 9 and 21, hour 17 gives moon index 24 mod 24 = 0.
    const struct {
        int hour;
        BPoint sun, moon;  // (0, 0): not drawn
    } cases[] = {
        {14, {319, 18}, {0, 0}},   // sun index 9, moon index 21
        {4, {0, 0}, {335, 21}},    // sun index -1, moon index 11
        {12, {303, 21}, {0, 0}},   // moon index 19
        {17, {342, 25}, {0, 0}},   // the moon's index 0, (278, 66), lies below the clip
        {21, {361, 50}, {284, 36}},
    };
    for (const auto& c : cases) {
        screen.Clear(0);
        g_WorldGame.date.hour = c.hour;
        g_WorldGame.QueueStatusBar();
        Paint();
        EXPECT_EQ(At(0, 0), 5);
        int sun = 0, moon = 0;
        // Counting over the whole screen also catches a sun or moon drawn in a wrong place; 16
        // pixels are one complete 4 by 4 picture.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                sun += At(x, y) == 12;
                moon += At(x, y) == 11;
            }
        EXPECT_EQ(sun, c.sun.x ? 16 : 0) << c.hour;
        EXPECT_EQ(moon, c.moon.x ? 16 : 0) << c.hour;
        if (c.sun.x) {
            EXPECT_EQ(At(c.sun.x, c.sun.y), 12) << c.hour;
        }
        if (c.moon.x) {
            EXPECT_EQ(At(c.moon.x, c.moon.y), 11) << c.hour;
        }
    }
    // The two text panels are darkened.
    EXPECT_EQ(At(24, 20), 77);
    EXPECT_EQ(At(616, 41), 77);
    EXPECT_EQ(At(23, 20), 0);
    EXPECT_EQ(At(300, 30), 0);

    // The date and the company's gold and fame in the menu font.
    std::vector<BPixmap> glyphs(67, Solid(3, 5, 66));
    ASSERT_EQ(MakeSprite(g_sprMenuFont, glyphs, -1), 1);
    g_fontMenu.Init(&g_sprMenuFont, 0xf8000000u);
    screen.Clear(0);
    g_WorldGame.QueueStatusBar();
    Paint();
    int text = 0;
    // Scans a single pixel row. Glyphs are 3 pixels wide, so more than 10 hits take at least four
    // characters.
    for (int x = 34; x < 200; ++x) text += At(x, 22) == 66;
    EXPECT_GT(text, 10);
}

TEST_F(WorldDraw, TheBottomMenu) {
    std::vector<BPixmap> field;
    for (int f = 0; f < 28; ++f) field.push_back(Solid(10, 8, static_cast<uint8_t>(f + 1)));
    ASSERT_EQ(MakeSprite(g_sprWField, field, -1), 1);
    // The sprite has to exist before Init: the buttons' right edges follow from its 10 pixel wide
    // frames, left + 9 with both ends included.
    g_WorldGame.Init();
    ASSERT_EQ(g_WorldGame.menu.buttons.size(), 4u);
    const int xs[] = {111, 216, 322, 427};
    for (int id = 1; id <= 4; ++id) {
        const BButton* b = g_WorldGame.menu.Find(id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->left, xs[id - 1]);
        EXPECT_EQ(b->top, 439);
        EXPECT_EQ(b->right, xs[id - 1] + 9);
        EXPECT_EQ(b->drawRow, 177);
        EXPECT_EQ(b->pressedFrame, -1);
        EXPECT_EQ(b->disabledFrame, -1);
    }
    plat::headless::SetCursor(325, 440);  // over button 3
    g_WorldGame.menu.Update();
    Paint();
    EXPECT_EQ(At(111, 439), 17 + 1);  // normal frame 17
    EXPECT_EQ(At(322, 439), 24 + 1);  // hover frame 24
    // Button 4 spans 427 to 436 across and, with frames 8 high, 439 to 446 down, so this click
    // falls inside it and returns its id.
    EXPECT_EQ(g_WorldGame.menu.OnLButtonDown(BPoint{430, 445}), 4);
}

TEST_F(WorldDraw, TheCursor) {
    ASSERT_EQ(MakeSprite(g_sprIntface, {Solid(2, 2, 44)}, -1), 1);
    plat::headless::SetCursor(200, 100);
    // The picture's top left corner sits on the cursor position, so the 2 by 2 sprite covers (200,
    // 100) to (201, 101).
    g_WorldGame.StepCursor();
    Paint();
    EXPECT_EQ(At(200, 100), 44);
    EXPECT_EQ(At(201, 101), 44);
    EXPECT_EQ(At(199, 100), 0);
}

}  // namespace
