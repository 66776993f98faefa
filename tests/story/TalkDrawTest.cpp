// The talk windows as painted in row 178 of the screen: translucent box, border, portrait and
// shadowed white text typed letter by letter.
#include <gtest/gtest.h>

#include <algorithm>

#include "StoryTestSupport.h"
#include "engine/ArtWriters.h"
#include "engine/BColorLut.h"
#include "engine/BPalette.h"
#include "engine/BSprite.h"

namespace {

constexpr uint8_t kBoxColour = 101;  // what the two colour tables make of any pixel
constexpr uint8_t kFaceColour = 50;
constexpr int kBorderColour = 200;  // + frame number

class TalkDraw : public StoryFrameTest {
protected:
    void SetUp() override {
        StoryFrameTest::SetUp();
        std::copy(std::begin(g_Palette.loaded), std::end(g_Palette.loaded), savedPalette);
        for (int i = 0; i < 256; ++i) g_Palette.loaded[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
        savedTables[0] = g_colorTables[51];
        savedTables[1] = g_colorTables[8];
        for (int i = 0; i < 256; ++i) {
            g_colorTables[51].table[i] = 100;
            g_colorTables[8].table[i] = static_cast<uint8_t>(i == 100 ? kBoxColour : i);
        }
        std::vector<BPixmap> border;
        for (int f = 0; f < 12; ++f) border.emplace_back(8, 8, static_cast<uint8_t>(kBorderColour + f));
        ASSERT_TRUE(MakeSprite(g_sprWField, border, -1));
        std::vector<BPixmap> faces(28, BPixmap(20, 30, kFaceColour));
        ASSERT_TRUE(MakeSprite(g_sprFace, faces, -1));
    }
    void TearDown() override {
        g_sprWField.Clear();
        g_sprFace.Clear();
        g_colorTables[51] = savedTables[0];
        g_colorTables[8] = savedTables[1];
        std::copy(savedPalette, savedPalette + 256, g_Palette.loaded);
        StoryFrameTest::TearDown();
    }
    uint8_t At(int x, int y) { return screen.surface->Lock()[y * 640 + x]; }
    int Count(int x0, int y0, int x1, int y1, uint8_t colour) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += At(x, y) == colour;
        return n;
    }
    void Clear() {
        screen.Lock();
        std::fill_n(screen.surface->Lock(), 640 * 480, uint8_t{0});
        screen.Unlock();
    }

    PaletteEntry savedPalette[256];
    BColorLut savedTables[2];
};

}  // namespace

TEST_F(TalkDraw, TheTopWindowTypesItsTextBesideTheFaceOnTheLeft) {
    g_EventMng.AddTalk("이름없는 자", "가나다라마바사아자차카타파하", TalkStyle::kOrdinary);
    Frame();  // placed after this frame's paint
    EXPECT_EQ(At(600, 100), 0);
    Frame();  // typing: box, border, face and the first characters
    EXPECT_EQ(At(600, 100), kBoxColour);
    EXPECT_EQ(At(4, 8), kBorderColour + 4);      // corner
    EXPECT_EQ(At(84, 8), kBorderColour + 8);     // top edge
    EXPECT_EQ(At(84, 117), kBorderColour + 11);  // bottom edge
    EXPECT_EQ(At(633, 50), kBorderColour + 10);  // right edge
    EXPECT_EQ(At(600, 300), 0);                  // below the box: untouched
    EXPECT_EQ(At(10, 10), kFaceColour);
    EXPECT_EQ(Count(140, 30, 635, 54, 255), 0);  // typing starts with no character
    Frame();                                      // then four bytes a frame
    const int partial = Count(140, 30, 635, 54, 255);
    EXPECT_GT(partial, 0);
    EXPECT_EQ(Window(0).state, BTalkWindow::kTyping);
    ASSERT_GT(FramesUntil([&] { return Window(0).state == BTalkWindow::kPageShown; }), 0);
    Clear();
    Frame();
    const int full = Count(140, 30, 635, 54, 255);
    EXPECT_GT(full, partial);
    EXPECT_GT(Count(141, 31, 636, 55, 0), 0);  // the black shadow
    EXPECT_EQ(Count(0, 130, 639, 479, 255), 0);
}

TEST_F(TalkDraw, TheBottomAndMiddleWindowsHaveTheirOwnBoxes) {
    BEventItem line;
    line.speaker = "이름없는 자";
    line.text = "text";
    line.style = TalkStyle::kOrdinary;
    g_TalkMng.ContinueWindow(1, line);
    line.speaker = "other";
    g_TalkMng.ContinueWindow(2, line);
    Frame();
    EXPECT_EQ(At(300, 360), kBoxColour);  // bottom box: y 358 to 469
    EXPECT_EQ(At(300, 290), kBoxColour);  // middle box: y 281 to 392
    EXPECT_EQ(At(300, 200), 0);
    EXPECT_EQ(At(635, 360), kBorderColour + 10);
    EXPECT_GT(Count(30, 380, 200, 404, 255), 0);  // bottom text
    EXPECT_GT(Count(30, 303, 200, 327, 255), 0);  // middle text
}

TEST_F(TalkDraw, NothingIsPaintedOutsideItsRow) {
    BEventItem line;
    line.text = "text";
    g_TalkMng.ContinueWindow(0, line);
    screen.Add(5, &g_TalkMng);
    screen.DrawRows(0, 179);
    EXPECT_EQ(At(600, 100), 0);
}
