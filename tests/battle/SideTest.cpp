// Sides: squads by name, entering the battle, turns and the per-frame update that notices a
// side has nothing left.
#include <gtest/gtest.h>

#include "UnitFixtures.h"
#include "battle/ZKSide.h"

using Side = UnitTest;

// Colours stop at 2: values 0, 1 and 2 keep their own number and anything larger tested here gets
// 2. Two sides are hostile when exactly one of them has value 1 and the other is not neutral, so
// player and ally never fight.
TEST_F(Side, ColourAndHostilityFollowTheValue) {
    const struct {
        int value, colour;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {7, 2}};
    for (const auto& c : cases) {
        ZKSide s;
        s.Init("x", c.value);
        EXPECT_EQ(s.colour, c.colour) << c.value;
    }
    ZKSide player, enemy, enemy2, ally, neutral;
    player.Init("플레이어1", 0);
    enemy.Init("a", 1);
    enemy2.Init("b", 1);
    ally.Init("c", 2);
    neutral.Init("d", 3);
    EXPECT_TRUE(ZKSide::IsHostile(&player, &enemy));
    EXPECT_TRUE(ZKSide::IsHostile(&enemy, &ally));
    EXPECT_FALSE(ZKSide::IsHostile(&enemy, &enemy2));
    EXPECT_FALSE(ZKSide::IsHostile(&enemy, &enemy));
    EXPECT_FALSE(ZKSide::IsHostile(&player, &ally));
    EXPECT_FALSE(ZKSide::IsHostile(&neutral, &enemy));
    EXPECT_FALSE(ZKSide::IsHostile(&player, &neutral));
}

TEST_F(Side, ASecondSquadOfTheSameNameIsRefused) {
    ZKSide s;
    s.Init("적군", 1);
    EXPECT_EQ(s.AddParty("a"), 1);
    EXPECT_EQ(s.AddParty("b"), 1);
    // The refused squad leaves the side as it was, with two squads.
    EXPECT_EQ(s.AddParty("a"), 0);
    EXPECT_EQ(s.GetPartyCount(), 2);
    EXPECT_EQ(s.IndexOfParty("b"), 1);
    EXPECT_EQ(s.FindParty("b")->GetSide(), &s);
    EXPECT_EQ(s.FindParty("c"), nullptr);
    EXPECT_EQ(s.GetParty(2), nullptr);
    EXPECT_EQ(s.RemoveParty("a"), 1);
    EXPECT_EQ(s.RemoveParty("a"), 0);
    // Removing a moves the later squads down, so b goes from index 1 to 0; an index kept from
    // before would be stale.
    EXPECT_EQ(s.IndexOfParty("b"), 0);
}

TEST_F(Side, TurnsReadyOnlyActiveSquadsAndEndWithPoison) {
    ZKParty* a = Squad("적군", 1, "a", {0, 0}, ".0.......");
    ZKParty* b = Squad("적군", 1, "b", {1, 0}, ".0.......");
    ZKSide* s = g_ObjectMng.FindSide("적군");
    EXPECT_EQ(s->BeginBattle(), 1);
    EXPECT_EQ(s->alive, 1);
    EXPECT_EQ(s->AnyReady(), 0);  // squads enter the battle finished
    // This is the squad's one soldier, so b has nobody left and BeginTurn must not make it ready.
    b->Member(1).Kill();
    s->BeginTurn();
    EXPECT_TRUE(a->IsReady());
    EXPECT_FALSE(b->IsReady());
    EXPECT_EQ(s->AnyReady(), 1);
    a->Member(1).SetPoisoned();
    // Five hit points are few enough for the poison dealt by EndTurn to kill the last soldier, and
    // the squad with him.
    a->Member(1).SetHp(5);
    s->EndTurn();
    EXPECT_EQ(a->active, 0);  // the poison finished it
    EXPECT_EQ(s->AnyReady(), 0);
}

TEST_F(Side, ASideWithoutActiveSquadsIsNoLongerAliveAfterItsUpdate) {
    ZKParty* a = Squad("적군", 1, "a", {0, 0}, ".0.......");
    ZKSide* s = g_ObjectMng.FindSide("적군");
    s->BeginBattle();
    s->Update();
    EXPECT_EQ(s->alive, 1);
    // Setting the hit points to 0 does not take the soldier out by itself; Update does that and
    // then works out alive again.
    a->Member(1).SetHp(0);
    EXPECT_EQ(s->AnyActive(), 1);  // still counted: the dead soldier goes at the next update
    s->Update();
    EXPECT_EQ(s->AnyActive(), 0);
    EXPECT_EQ(s->alive, 0);
}
