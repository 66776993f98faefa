// Battle-map effects: arrows and shells fly for their frames and hurt their target on landing,
// with dust and explosions; the other effects' frames and ends; the list deletes what ended.
#include <gtest/gtest.h>

#include <algorithm>

#include "UnitFixtures.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKExtraItem.h"
#include "battle/ZKParty.h"
#include "battle/BQTCamera.h"
#include "engine/ArtWriters.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/RenderTarget.h"

// Runs the battle effects, which live in one global list, against two squads on a small map. SetUp
// makes a screen with draw rows the current one, since effects queue themselves there while they
// are shown. Each update of the list moves the effects on and deletes those that have ended; an
// arrow or shell that lands takes hit points from its target and adds dust or an explosion to the
// same list. The tests step this with Frames and then look at the list, the soldiers or the drawn
// pixels.
class ExtraItems : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        screen.AllocRows(180, 64);
        saved = g_CurScreen;
        g_CurScreen = &screen;
        g_ExtraItemList.RemoveAll();
        UseMap({".....", ".....", "....."});
        shooter = Squad("플레이어1", 0, "archers", {0, 0}, "444444444");
        target = Squad("적", 1, "foe", {3, 1});
        Begin();
    }
    void TearDown() override {
        screen.ClearRows(0, 179);  // the rows hold effects of the list
        g_ExtraItemList.RemoveAll();
        g_CurScreen = saved;
        UnitTest::TearDown();
    }
    // Updates the list n times, clearing the rows between frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // This has to come before the update, because an effect that a row still holds is not
            // deleted.
            screen.ClearRows(0, 179);
            g_ExtraItemList.Update();
        }
    }
    int CountKind(int kind) const {
        int n = 0;
        for (const auto& e : g_ExtraItemList.items) n += e->kind == kind;
        return n;
    }

    BScreen screen;
    BScreen* saved = nullptr;
    ZKParty* shooter = nullptr;
    ZKParty* target = nullptr;
};

// Up is 0, down 1, left 2 and right 3. When both distances are equal the sideways one wins: (0, 0)
// to (4, 4) is 3.
TEST(ExtraItemDirection, FollowsTheLongerAxis) {
    const struct {
        BPoint from, to;
        int direction;
    } cases[] = {
        {{0, 0}, {1, 5}, 1}, {{0, 5}, {1, 0}, 0}, {{0, 0}, {5, 1}, 3}, {{5, 0}, {0, 1}, 2}, {{0, 0}, {4, 4}, 3}, {{4, 0}, {0, 4}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(ZKExtraItem::FlightDirection(c.from, c.to), c.direction) << c.to.x << "," << c.to.y;
}

TEST_F(ExtraItems, AnArrowFliesThenHurtsItsSoldierAndRaisesDust) {
    ZKExtraItem& arrow = g_ExtraItemList.LaunchArrow({0, 0}, {99, 198}, shooter, target, 1, 2, 30);
    EXPECT_EQ(arrow.direction, 1);
    // 0, 6, ..., 96: seventeen updates in flight, the seventeenth lands.
    Frames(16);
    ASSERT_EQ(g_ExtraItemList.Count(), 1u);
    EXPECT_EQ(arrow.counter, 96);
    EXPECT_EQ(arrow.frame, 5);  // {..., 4, 4, 5}[90 / 10]
    // The path is divided into 99 parts, so at counter 96 the arrow is at 99 * 96 / 99 = 96 across
    // and 198 * 96 / 99 = 192 down.
    EXPECT_EQ(arrow.FlightPosition().x, 96);
    EXPECT_EQ(arrow.FlightPosition().y, 192);
    EXPECT_EQ(screen.rows[ZKExtraItem::kRow].used, 1);
    EXPECT_EQ(target->MemberAt(1, 2).GetHp(), 100);
    Frames(1);
    // Only the landing hurts: 100 less the 30 given at launch, taken from the soldier in row 1,
    // column 2.
    EXPECT_EQ(target->MemberAt(1, 2).GetHp(), 70);
    EXPECT_EQ(CountKind(ZKExtraItem::kArrow), 0);  // landed and deleted
    ASSERT_EQ(CountKind(ZKExtraItem::kDust), 1);
    EXPECT_EQ(g_ExtraItemList.At(0)->position.x, 99);
    EXPECT_EQ(g_ExtraItemList.At(0)->frame, 53);
}

// Whether the soldier lives is decided on landing, not at launch: he falls while the arrow is in
// the air.
TEST_F(ExtraItems, AnArrowAtAFallenSoldierDoesNothing) {
    g_ExtraItemList.LaunchArrow({0, 0}, {10, 10}, shooter, target, 0, 0, 30);
    target->MemberAt(0, 0).Kill();
    Frames(17);
    EXPECT_EQ(g_ExtraItemList.Count(), 0u);  // no dust either
}

// The reward depends on the kind of squad wiped out: 1 for a troop, 3 for a cart, 10 for a castle.
// It goes to the leader of the shooting squad.
TEST_F(ExtraItems, KillingTheLastSoldierGivesTheShooterExperience) {
    const struct {
        int kind;
        int experience;
    } cases[] = {{ZKParty::kTroop, 1}, {ZKParty::kCart, 3}, {ZKParty::kCastle, 10}};
    int n = 0;
    for (const auto& c : cases) {
        ZKParty* s = Squad("적", 1, "k" + std::to_string(n++), {4, 2}, "0........");
        if (c.kind != ZKParty::kTroop) {
            // Turns the squad into a cart or castle, then gives it a leader and clears the other
            // eight places so that one hit can finish it.
            s->Init(s->side, s->name, c.kind);
            s->leader = g_MemberList.GetAt(0);
            for (int i = 1; i < 9; ++i) s->Member(i).Clear();
        }
        s->BeginBattle();
        ASSERT_EQ(s->LiveCount(), 1) << c.kind;
        // Starts from zero, as the same shooter earns in every case.
        shooter->leader->exp = 0;
        int slot = 0;
        while (!s->Member(slot).IsLive()) ++slot;  // the formation has closed up
        // A slot counts row by row in threes, so slot 4 is row 1, column 1. The damage of 1000 is
        // far beyond the soldier's hit points.
        g_ExtraItemList.LaunchArrow({0, 0}, {10, 10}, shooter, s, slot / 3, slot % 3, 1000);
        Frames(17);
        EXPECT_EQ(s->active, 0) << c.kind;
        EXPECT_EQ(shooter->leader->exp, c.experience) << c.kind;
        g_ExtraItemList.RemoveAll();
    }
}

// One golem changes the loss of the whole squad: with it, ordinary soldiers lose the third value,
// 20, and without it they would lose the fourth, 30.
TEST_F(ExtraItems, AShellHurtsEverySoldierByItsCannonValue) {
    target->Member(4).SetSoldier(9, 0);  // a golem in the middle
    target->BeginBattle();
    g_ExtraItemList.LaunchShell({0, 0}, {50, 50}, shooter, target);
    Frames(17);
    // HIT_CANNON {5, 10, 20, 30}: the golem takes the second, the others the third.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(target->Member(i).GetHp(), i == 4 ? 100 - 10 : 100 - 20) << i;
    EXPECT_EQ(CountKind(ZKExtraItem::kExplosion), 1);
    // One explosion for the shell, but dust for each of the nine soldiers hit.
    EXPECT_EQ(CountKind(ZKExtraItem::kDust), 9);
}

// The picture runs from frame 22 to 35, one frame an update, which makes 14 updates; the fifteenth
// would be 36 and ends the effect. Only the first five call the shake hook, with 12 down and less
// than 5 across.
TEST_F(ExtraItems, TheExplosionShakesDuringItsFirstFiveUpdates) {
    static BPoint shake;
    auto* const savedShake = ZKExtraItem::shakeScreen;
    ZKExtraItem::shakeScreen = [](int dx, int dy) { shake = {dx, dy}; };
    ZKExtraItem& e = g_ExtraItemList.StartExplosion({10, 10});
    for (int i = 1; i <= 14; ++i) {
        // Cleared before each update, so a shake left from the one before is not taken for a new
        // one.
        shake = {0, 0};
        Frames(1);
        EXPECT_EQ(shake.y == 12, i <= 5) << i;
        EXPECT_LT(shake.x, 5);
        ASSERT_EQ(g_ExtraItemList.Count(), 1u) << i;
        EXPECT_EQ(e.frame, i + 21);
    }
    Frames(1);  // frame 36 > 35
    EXPECT_EQ(g_ExtraItemList.Count(), 0u);
    // The hook is shared by all effects, so the former one is put back.
    ZKExtraItem::shakeScreen = savedShake;
}

TEST_F(ExtraItems, EachEffectLastsItsUpdates) {
    // Updates that keep the effect, and its frame after the first update.
    const struct {
        int kind;
        int lasting;
        int firstFrame;
    } cases[] = {
        {ZKExtraItem::kPoisonCloud, 12, 36}, {ZKExtraItem::kDust, 8, 53}, {ZKExtraItem::kCastleCloud, 8, 89},
        {ZKExtraItem::kFire, 13, 80}, {ZKExtraItem::kItemGlow, 34, 93},
    };
    for (const auto& c : cases) {
        g_ExtraItemList.RemoveAll();
        switch (c.kind) {
            case ZKExtraItem::kPoisonCloud: g_ExtraItemList.StartPoisonCloud({0, 0}); break;
            case ZKExtraItem::kDust: g_ExtraItemList.StartDust({0, 0}); break;
            case ZKExtraItem::kCastleCloud: g_ExtraItemList.StartCastleCloud({0, 0}); break;
            case ZKExtraItem::kFire: g_ExtraItemList.StartFire({0, 0}); break;
            default: g_ExtraItemList.StartItemGlow({0, 0}, 1); break;
        }
        Frames(1);
        ASSERT_EQ(g_ExtraItemList.Count(), 1u) << c.kind;
        EXPECT_EQ(g_ExtraItemList.At(0)->frame, c.firstFrame) << c.kind;
        // The first update is already part of the count: dust lasts 8, so 7 more keep it and the
        // next one removes it.
        Frames(c.lasting - 1);
        EXPECT_EQ(g_ExtraItemList.Count(), 1u) << c.kind;
        Frames(1);
        EXPECT_EQ(g_ExtraItemList.Count(), 0u) << c.kind;
    }
}

// ConnectExtraItems fills the three battle hooks, after which the BattleLaunch and BattleStart
// calls end up in the list.
TEST_F(ExtraItems, TheSquadsHooksLaunchIntoTheList) {
    ConnectExtraItems();
    BattleLaunchArrow({0, 0}, {5, 5}, shooter, target, 0, 0, 10);
    BattleLaunchShell({0, 0}, {5, 5}, shooter, target);
    BattleStartEffect(ZKExtraItem::kFire, {3, 3});
    EXPECT_EQ(CountKind(ZKExtraItem::kArrow), 1);
    EXPECT_EQ(CountKind(ZKExtraItem::kShell), 1);
    EXPECT_EQ(CountKind(ZKExtraItem::kFire), 1);
    EXPECT_EQ(target->Member(0).GetHp(), 100);  // nothing lands at once
    // The hooks are global; left set, they would go on feeding the list in later tests.
    g_BattleHooks.launchArrow = nullptr;
    g_BattleHooks.launchShell = nullptr;
    g_BattleHooks.startEffect = nullptr;
}

namespace {

// Frame i of a set is one pixel of colour i + 1, so a pixel tells which frame was drawn there.
std::vector<BPixmap> OnePixelFrames(int n) {
    std::vector<BPixmap> frames;
    for (int i = 0; i < n; ++i) frames.emplace_back(1, 1, static_cast<uint8_t>(i + 1));
    return frames;
}

}  // namespace

TEST_F(ExtraItems, ArrowsAndDustAreDrawnWhereTheyAre) {
    // Colours start at 1, so a pixel of 0 means that nothing was drawn there.
    ASSERT_TRUE(MakeSprite(g_sprEffect, OnePixelFrames(112), -1));
    BImage image;
    image.Create(BSize{640, 480}, 0);
    const BPoint scroll{g_QTCamera.scrollX, g_QTCamera.scrollY};
    // With no scroll, map pixels and screen pixels are the same, so positions can be used directly
    // as image indexes.
    g_QTCamera.scrollX = g_QTCamera.scrollY = 0;
    const struct {
        BPoint from, to;
        int base;  // the arrow frames of its direction
    } cases[] = {{{100, 100}, {100, 300}, 66}, {{100, 300}, {100, 100}, 60}, {{300, 100}, {100, 100}, 54}, {{100, 100}, {300, 100}, 54}};
    for (const auto& c : cases) {
        // The rows go first because they still point at effects that RemoveAll is about to delete.
        screen.ClearRows(0, 179);
        g_ExtraItemList.RemoveAll();
        ZKExtraItem& arrow = g_ExtraItemList.LaunchArrow(c.from, c.to, shooter, target, 0, 0, 1);
        Frames(6);  // counter 36: a third of the way, frame 3
        BeginDraw(&image);
        std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{0});
        arrow.Draw();
        const BPoint p = arrow.FlightPosition();
        EXPECT_EQ(arrow.frame, 3);
        // The arrow is drawn 11 pixels above its flight position. Flying down, its base is 66, and
        // frame 3 shows as colour 66 + 3 + 1 = 70. Left and right share base 54.
        EXPECT_EQ(image.pixels[static_cast<size_t>((p.y - 11) * 640 + p.x)], c.base + 3 + 1) << c.base;
        EndDraw();
    }
    // Dust bounces: at (x, y + yOffset - 1).
    screen.ClearRows(0, 179);
    g_ExtraItemList.RemoveAll();
    ZKExtraItem& dust = g_ExtraItemList.StartDust({200, 200});
    Frames(2);  // yOffset 4
    BeginDraw(&image);
    std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{0});
    dust.Draw();
    EXPECT_EQ(image.pixels[static_cast<size_t>((200 + 4 - 1) * 640 + 200)], 53 + 1);
    // Nothing below the map area.
    dust.position = {200, 450};
    std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{0});
    dust.Draw();
    EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), uint8_t{0}), 640 * 480);
    EndDraw();
    g_QTCamera.scrollX = scroll.x;
    g_QTCamera.scrollY = scroll.y;
    g_sprEffect.Clear();
}

// A row holds a plain pointer to the effect, so deleting the effect while it is queued would leave
// the row pointing at freed memory. The list therefore marks it inactive first and deletes it in a
// later update.
TEST_F(ExtraItems, AnEffectStillInADrawRowIsKeptUntilTheRowLetsGo) {
    g_ExtraItemList.StartCastleCloud({0, 0});
    Frames(8);  // its last shown update: queued
    ASSERT_EQ(screen.rows[ZKExtraItem::kRow].used, 1);
    // Called directly and not through Frames, which would have emptied the row first.
    g_ExtraItemList.Update();  // it ends while the row still holds it
    EXPECT_EQ(g_ExtraItemList.Count(), 1u);
    EXPECT_EQ(g_ExtraItemList.At(0)->active, 0);
    // Frames clears the row before updating, so now nothing holds the effect and it goes.
    Frames(1);
    EXPECT_EQ(g_ExtraItemList.Count(), 0u);
}
