// How a squad appears on the map: the soldiers placed in the cell and turned with the facing,
// standing still once their turn is over, the banner and ready marker of a ready squad, and
// poisoned soldiers through their colour table.
#include <gtest/gtest.h>

#include <algorithm>

#include "UnitFixtures.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKParty.h"
#include "engine/ArtWriters.h"
#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/RenderTarget.h"

namespace {

// Frame i of a set is one pixel of colour i + 1, so a pixel tells which frame was drawn there.
std::vector<BPixmap> PixelFrames(int n) {
    std::vector<BPixmap> frames;
    for (int i = 0; i < n; ++i) frames.emplace_back(1, 1, static_cast<uint8_t>(i + 1));
    return frames;
}

ZKSide* s_current = nullptr;

}  // namespace

class SquadDraw : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        ASSERT_TRUE(MakeSprite(g_sprCharB, PixelFrames(128), -1));
        ASSERT_TRUE(MakeSprite(g_sprEffect, PixelFrames(112), -1));
        image.Create(BSize{640, 480}, 0);
        g_BattleHooks.currentSide = [] { return s_current; };
        UseMap({"....", "....", "...."});
        // Nine soldiers of classes 0 to 8, soldier k in slot k.
        squad = Squad("플레이어1", 0, "p", {3, 1}, "012345678");
        Begin();
        squad->active = 1;
    }
    void TearDown() override {
        g_BattleHooks.currentSide = nullptr;
        s_current = nullptr;
        g_sprCharB.Clear();
        g_sprEffect.Clear();
        EndDraw();
        UnitTest::TearDown();
    }

    void Paint(int row) {
        BeginDraw(&image);
        std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{0});
        g_CurScreen->currentRow = row;
        squad->Draw();
    }
    uint8_t At(int x, int y) const { return image.pixels[static_cast<size_t>(y * 640 + x)]; }
    // Where the soldier at a layout position stands: the cell's box (136, 136) plus the offset,
    // one pixel up for the frame's height.
    uint8_t SoldierAt(int row, int column) const {
        const BPoint o = ZKParty::LayoutOffset(row, column);
        return At(136 + o.x, 136 + o.y - 1);
    }

    BImage image;
    ZKParty* squad = nullptr;
};

TEST_F(SquadDraw, TheFormationTurnsWithTheSquad) {
    s_current = squad->GetSide();  // its turn, and finished: the soldiers stand still
    const struct {
        int facing;
        int slotAtFrontLeft, slotAtBackRight;
    } cases[] = {{0, 0, 8}, {1, 8, 0}, {2, 2, 6}, {3, 6, 2}};
    for (const auto& c : cases) {
        squad->SetFacing(c.facing);
        Paint(5);
        const int view = c.facing == 0 || c.facing == 2 ? 4 : 0;  // from behind or from the front
        EXPECT_EQ(SoldierAt(0, 0), view + c.slotAtFrontLeft * 8 + 1) << c.facing;
        EXPECT_EQ(SoldierAt(2, 2), view + c.slotAtBackRight * 8 + 1) << c.facing;
    }
}

TEST_F(SquadDraw, AFinishedSquadOnTheMovingSideStandsStillWithoutBanner) {
    squad->SetFacing(1);
    squad->actionFrames = 7;  // the idle animation's phase would be 2 for slot 0
    s_current = squad->GetSide();
    Paint(5);
    EXPECT_EQ(SoldierAt(2, 2), 0 + 0 * 8 + 0 + 1);
    EXPECT_EQ(At(136 + 70, 136 + 34), 0);  // no ready marker
    s_current = nullptr;  // another side's turn: the squad keeps moving
    Paint(5);
    EXPECT_EQ(SoldierAt(2, 2), 0 + 0 * 8 + 2 + 1);
    EXPECT_EQ(At(136 + 70, 136 + 34), 0);  // still not ready
}

TEST_F(SquadDraw, AReadySquadShowsItsMarkerAndBanner) {
    squad->SetReady(1);
    squad->actionFrames = 3;
    // The marker's pixel is at (206, 170); the banner (frame actionFrames mod 6 for side colour 0)
    // stands higher the more hit points the squad has: over the marker when above two thirds.
    const struct {
        int hp, bannerY;
    } cases[] = {{100, 170}, {60, 182}, {30, 194}};
    for (const auto& c : cases) {
        for (int i = 0; i < 9; ++i) squad->Member(i).SetHp(c.hp);
        Paint(5);
        EXPECT_EQ(At(206, c.bannerY), 3 + 1) << c.hp;
        if (c.bannerY != 170) {
            EXPECT_EQ(At(206, 170), 21 + 1) << c.hp;
        }
    }
}

TEST_F(SquadDraw, PoisonedSoldiersAreDrawnThroughTheirColourTable) {
    s_current = squad->GetSide();
    for (int c = 0; c < 256; ++c) g_colorTables[7].table[c] = static_cast<uint8_t>(255 - c);
    squad->Member(0).SetPoisoned();
    Paint(5);
    EXPECT_EQ(SoldierAt(0, 0), 255 - (4 + 1));
    EXPECT_EQ(SoldierAt(0, 1), 4 + 8 + 1);
    for (int c = 0; c < 256; ++c) g_colorTables[7].table[c] = 0;
}

TEST_F(SquadDraw, InRow110OnlyTheReachMarkersOverHostiles) {
    Paint(110);
    for (int i = 0; i < 9; ++i) {
        const BPoint o = ZKParty::LayoutOffset(i / 3, i % 3);
        EXPECT_EQ(At(136 + o.x, 136 + o.y - 1), 0) << i;
    }
}
