// Soldier slots: class values and names, hit points kept in range, poison, binding, death and
// the attack, defence and dexterity worked out from the rules and the leader.
#include <gtest/gtest.h>

#include "UnitFixtures.h"
#include "battle/ZKMember.h"

using SoldierSlot = UnitTest;

// Checks a soldier slot through the values it reports. Several tests fill a bare slot with
// SetSoldier, which takes the class and the grade, and read the result straight away. The tests
// that need terrain or a squad's count build a squad with Squad and call Begin before reading. The
// expected values are written out as plain numbers, so a change to the class tables or the rules
// shows up here.
TEST_F(SoldierSlot, ClassNamesFollowTheClassNumbers) {
    EXPECT_STREQ(g_soldierClassNames[0], "전사(Fighter)");
    EXPECT_STREQ(g_soldierClassNames[7], "드래곤(Dragon)");
    EXPECT_STREQ(g_soldierClassNames[9], "고렘(Gorem)");
    EXPECT_STREQ(g_soldierClassNames[12], "적-뱀족(Snake)");
    EXPECT_STREQ(g_soldierClassNames[15], "마법사(Wizard)");
    EXPECT_EQ(g_soldierClassLetters[7], 'D');
    EXPECT_EQ(g_soldierClassLetters[11], 'E');
}

TEST_F(SoldierSlot, OccupiedMeansAClassFromZeroToFifteen) {
    // The pairs -1 and 0, and 15 and 16, pin both ends of the class range.
    const struct {
        int cls;
        int alive;
    } cases[] = {{-1, 0}, {0, 1}, {9, 1}, {12, 1}, {15, 1}, {16, 0}, {-5, 0}};
    for (const auto& c : cases) {
        ZKMember m;
        m.SetSoldier(c.cls, 0);
        EXPECT_EQ(m.IsAlive(), c.alive) << c.cls;
    }
}

TEST_F(SoldierSlot, HitPointsStayBetweenZeroAndTheClassMaximum) {
    ZKMember m;
    m.SetSoldier(7, 1);
    m.Bind(nullptr, nullptr);
    EXPECT_EQ(m.GetHp(), 200);
    const struct {
        int set, add, after;
    } cases[] = {{50, 0, 50}, {-10, 0, 0}, {250, 0, 200}, {150, 30, 180}, {150, 80, 200}, {20, -30, 0}, {200, 5, 200}};
    for (const auto& c : cases) {
        // Both calls clamp: {250, 0} is cut to 200 by SetHp, while {150, 80} would reach 230 and
        // is cut to 200 by AddHp.
        m.SetHp(c.set);
        m.AddHp(c.add);
        EXPECT_EQ(m.GetHp(), c.after) << c.set << " " << c.add;
    }
}

TEST_F(SoldierSlot, GolemsAreNeverPoisoned) {
    ZKMember golem, fighter;
    golem.SetSoldier(9, 0);
    fighter.SetSoldier(0, 0);
    golem.SetPoisoned();
    fighter.SetPoisoned();
    EXPECT_EQ(golem.poisoned, 0);
    EXPECT_EQ(fighter.poisoned, 1);
    fighter.CurePoison();
    EXPECT_EQ(fighter.poisoned, 0);
}

TEST_F(SoldierSlot, BindingAnEmptySlotLeavesItEmptyAndAbsent) {
    ZKParty p;
    ZKMember m;
    // The slot has no class, so Bind must not store the squad it is handed.
    m.Bind(g_MemberList.GetAt(0), &p);
    EXPECT_EQ(m.present, 0);
    EXPECT_EQ(m.leader, nullptr);
    EXPECT_EQ(m.squad, nullptr);
    EXPECT_FALSE(m.IsLive());
}

TEST_F(SoldierSlot, KillEmptiesTheSlotAndTheSquadCountsOneFewer) {
    ZKParty* p = Squad("플레이어1", 0, "a", {1, 1}, "000......");
    Begin();
    EXPECT_EQ(p->LiveCount(), 3);
    p->Member(1).Kill();
    EXPECT_EQ(p->Member(1).IsAlive(), 0);
    EXPECT_EQ(p->LiveCount(), 2);
    p->Member(0).Kill();
    p->Member(2).Kill();
    EXPECT_EQ(p->active, 0);  // the last death ends the squad
}

TEST_F(SoldierSlot, AttackDefenceAndDexterityFromGradeAndLeader) {
    BMemberItem strong;
    strong.Set("x", 0, 70, 65, 80, 60, 50, 0, 0);  // bonuses 10, 5 (twice for defence), 20
    // The grade scales the base value by 1, 1.2 or 1.5, and the leader's bonus is added after
    // that. For grade 2 with the leader, attack is 50 * 1.5 + 10 = 85, not (50 + 10) * 1.5 = 90,
    // and defence is 30 + 2 * 5 = 40.
    const struct {
        int grade;
        BMemberItem* leader;
        int attack, defence, dexterity;
    } cases[] = {
        {0, nullptr, 50, 20, 30},
        {1, nullptr, 60, 24, 36},
        {2, nullptr, 75, 30, 45},
        {0, &strong, 60, 30, 50},
        {2, &strong, 85, 40, 65},
    };
    for (const auto& c : cases) {
        ZKMember m;
        m.SetSoldier(3, c.grade);
        m.leader = c.leader;
        EXPECT_EQ(m.CalcAttack(), c.attack) << c.grade;
        EXPECT_EQ(m.CalcDefence(), c.defence) << c.grade;
        EXPECT_EQ(m.CalcDexterity(), c.dexterity) << c.grade;
        // CalcAttack also leaves its result in the attack field.
        EXPECT_EQ(m.attack, c.attack);
    }
}

TEST_F(SoldierSlot, ForestCellsAddTheThirdWoodValueToDefence) {
    UseMap({".f"});
    ZKParty* p = Squad("플레이어1", 0, "a", {0, 0}, ".0.......");
    Begin();
    EXPECT_EQ(p->Member(1).CalcDefence(), 20);
    // Moving the squad is enough, because CalcDefence looks at the terrain when it is called.
    p->SetCell({1, 0});
    EXPECT_EQ(p->Member(1).CalcDefence(), 27);
}

TEST_F(SoldierSlot, TheCompanysStressLowersAHiredLeadersDexterity) {
    BMemberItem leader;
    leader.Set("x", 0, 60, 60, 60, 60, 50, 0, 0);
    ZKMember m;
    m.SetSoldier(0, 0);
    m.leader = &leader;
    // The expected values fit one point lost for each full 8 of stress: 15 costs 1, 7 costs
    // nothing and 80 costs 10. At 400 the loss of 50 exceeds the base of 30, so the result stops
    // at 0.
    const struct {
        int hired, stress, dexterity;
    } cases[] = {{0, 15, 30}, {1, 15, 29}, {1, 7, 30}, {1, 80, 20}, {1, 400, 0}};
    for (const auto& c : cases) {
        leader.hired = c.hired;
        g_Player.stress = c.stress;
        EXPECT_EQ(m.CalcDexterity(), c.dexterity) << c.hired << " " << c.stress;
    }
    // The stress is global and the last case leaves it at 400.
    g_Player.stress = 0;
}

TEST_F(SoldierSlot, RangeAndMoveCostComeFromTheClassTables) {
    ZKMember archer, dragon;
    archer.SetSoldier(4, 0);
    dragon.SetSoldier(7, 0);
    EXPECT_EQ(archer.GetAttackRange(), 3);
    EXPECT_EQ(archer.GetMoveCost(1), 10);
    // 999 is the cost of terrain the class cannot cross; the dragon pays 5 for the same terrain.
    EXPECT_EQ(archer.GetMoveCost(3), 999);
    EXPECT_EQ(dragon.GetMoveCost(3), 5);
    // Terrain numbers 5 and -1 give 0 instead of reading a table entry.
    EXPECT_EQ(archer.GetMoveCost(5), 0);
    EXPECT_EQ(archer.GetMoveCost(-1), 0);
}
