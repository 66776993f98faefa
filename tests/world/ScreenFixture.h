// A test screen for the town and building screens: a 640x480 queue made current, the shop-menu
// buttons and the town-menu buttons as solid frames, a menu font of digits and the click
// sounds. Everything is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "WorldFixture.h"
#include "engine/ArtWriters.h"
#include "engine/BScreen.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "engine/DD.h"
#include "engine/RenderTarget.h"
#include "engine/UiFixtures.h"

class ScreenTest : public WorldTest {
protected:
    // Shop-menu frames: 40 x 20, frame k of colour 100 + k; the menu font's digits 4 x 4 of
    // colour 200 + digit, "/" of colour 210.
    static constexpr int kButtonW = 40, kButtonH = 20;

    void SetUp() override {
        WorldTest::SetUp();
        sounds.emplace(std::initializer_list<int>{0, 1, 11}, 50);
        dd.Create();
        ASSERT_EQ(screen.Create(BSize{640, 480}, 180, 100, &dd), 1);
        saved = g_CurScreen;
        g_CurScreen = &screen;
        std::vector<BPixmap> shop;
        for (int k = 0; k < 90; ++k) shop.emplace_back(kButtonW, kButtonH, static_cast<uint8_t>(100 + k % 100));
        ASSERT_TRUE(MakeSprite(g_sprShopMenu, shop, -1));
        std::vector<BPixmap> town;
        for (int k = 0; k < 21; ++k) town.emplace_back(50, 30, static_cast<uint8_t>(20 + k));
        ASSERT_TRUE(MakeSprite(g_sprTownMenu, town, -1));
        // The field set's buttons (the pub's and the inn's OK): 40 x 20 of colour 60.
        ASSERT_TRUE(MakeSprite(g_sprWField, std::vector<BPixmap>(45, BPixmap(kButtonW, kButtonH, 60)), -1));
        std::vector<BPixmap> digits;
        for (int k = 0; k < 12; ++k) digits.emplace_back(4, 4, static_cast<uint8_t>(200 + k));
        ASSERT_TRUE(MakeSprite(font, digits, -1));
        savedFont = g_fontMenu;
        g_fontMenu.Init(&font, BSprFont::kDigits | BSprFont::kSlash);
    }
    void TearDown() override {
        g_fontMenu = savedFont;
        g_sprShopMenu.Clear();
        g_sprTownMenu.Clear();
        g_sprWField.Clear();
        g_CurScreen = saved;
        sounds.reset();
        WorldTest::TearDown();
    }

    // Clears the screen to 0, lets update queue what it will and paints every row.
    template <typename F>
    void Frame(F&& update) {
        BeginDraw(&screen);
        screen.Clear(0);
        EndDraw();
        update();
        screen.DrawRows(0, 179);
    }
    uint8_t At(int x, int y) { return screen.surface->Lock()[y * 640 + x]; }
    int Plays(int n) const { return plat::headless::GetSound(sounds->Id(n)).plays; }
    // A press and release of the left button at a point.
    template <typename Box>
    static void Click(Box& box, BPoint p) {
        box.OnLButtonDown(p);
        box.OnLButtonUp(p);
    }

    CDirectDraw dd;
    BScreen screen;
    BScreen* saved = nullptr;
    BSprite font;
    BSprFont savedFont;
    SavedColorTables tables;
    std::optional<GeneralSounds> sounds;
};
