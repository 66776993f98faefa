// Squads: move points, closing up, turn bookkeeping, the actions played out frame by frame with
// their damage, traps, end-of-turn poison, and the experience their leaders gain.
#include <gtest/gtest.h>

#include "UnitFixtures.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKFormulas.h"
#include "battle/ZKParty.h"

using Squads = UnitTest;

// Plays squads through the same calls a battle makes and checks the state left behind. A typical
// test places squads with Squad, or with AddSide, AddParty and Init for carts and castles, then
// calls Begin, starts an action and calls Update once per frame until the effect is due. Damage
// goes to the soldiers' slots; when the last soldier dies the squad's active flag drops to 0, and
// the squad that caused it may gain experience through its leader. Sides, leaders, items and hooks
// are global, so loops that build new squads remove the old sides first.
TEST_F(Squads, InitGivesCartsFightersAndCastlesGolems) {
    ZKParty cart, castle, troop;
    cart.Init(nullptr, "cart0", ZKParty::kCart);
    castle.Init(nullptr, "castle1", ZKParty::kCastle);
    troop.Init(nullptr, "t", ZKParty::kTroop);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(cart.Member(i).soldierClass, 0);
        EXPECT_EQ(cart.Member(i).grade, 0);
        EXPECT_EQ(castle.Member(i).soldierClass, 9);
        EXPECT_EQ(castle.Member(i).grade, 2);
        EXPECT_EQ(troop.Member(i).soldierClass, -1);
    }
    // The castle counts as artillery although its nine soldiers are golems and none is of class 5.
    EXPECT_EQ(castle.HasArtillery(), 1);
    EXPECT_EQ(castle.BombardRange(), 5);
}

TEST_F(Squads, TwentyFivePointsForEachLiveSoldier) {
    ZKParty* p = Squad("플레이어1", 0, "a", {1, 1});
    Begin();
    EXPECT_EQ(p->MovePoints(), 225);
    p->SetReady(1);
    p->AddSpent(220);
    // Killing a soldier lowers the limit from 225 to 200 but leaves the 220 already spent alone.
    // The next AddSpent makes 221 and cuts it to 200.
    p->Member(4).Kill();
    EXPECT_EQ(p->MovePoints(), 200);
    EXPECT_EQ(p->movePointsSpent, 220);  // more than the squad has now, until its next turn
    p->AddSpent(1);
    EXPECT_EQ(p->movePointsSpent, 200);
    p->SetReady(1);
    EXPECT_EQ(p->movePointsSpent, 0);
}

TEST_F(Squads, ClosingUpFillsTheFrontRowAndTheCentres) {
    // Empty rows are closed up before lone soldiers are centred. In "1.......2" the back row moves
    // into the empty middle row, putting the 2 in slot 5, and then both lone soldiers go to their
    // centres, slots 1 and 4.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"...000...", "000......"},  // a full middle row moves to the front
        {"...000111", "000111..."},
        {"..1......", ".1......."},  // a lone right soldier goes to the centre
        {"1........", ".1......."},
        {"1.1......", "1.1......"},  // both flanks: the centre stays empty
        {"000000..1", "000000..1"},  // the back row is never centred
        {"1.......2", ".1..2...."},
        {".........", "........."},
    };
    for (const auto& c : cases) {
        g_ObjectMng.RemoveAllSides();
        ZKParty* p = Squad("플레이어1", 0, "a", {1, 1}, c.before);
        Begin();  // entering the battle closes up
        EXPECT_EQ(Formation(*p), c.after) << c.before;
    }
}

TEST_F(Squads, ClosingUpMovesEverythingASoldierCarries) {
    ZKParty* p = Squad("플레이어1", 0, "a", {1, 1}, ".5..4....");
    Begin();
    ASSERT_EQ(Formation(*p), ".5..4....");
    p->Member(4).SetHp(40);
    p->Member(4).SetPoisoned();
    // With slot 1 dead the front row is empty, so the soldier in slot 4 moves to slot 1 and must
    // bring his hit points and poison along.
    p->Member(1).Kill();
    p->CompactFormation();
    EXPECT_EQ(Formation(*p), ".4.......");
    EXPECT_EQ(p->Member(1).GetHp(), 40);
    EXPECT_EQ(p->Member(1).poisoned, 1);
    EXPECT_EQ(p->Member(1).squad, p);
    EXPECT_EQ(p->Member(4).IsAlive(), 0);
}

TEST_F(Squads, FinishingATurnSpendsEverythingButACartNeverAttacks) {
    ZKParty* troop = Squad("플레이어1", 0, "a", {1, 1});
    g_ObjectMng.AddSide("마차1", 2);
    ZKSide* carts = g_ObjectMng.FindSide("마차1");
    carts->AddParty("cart0");
    ZKParty* cart = carts->squads.back().get();
    cart->Init(carts, "cart0", ZKParty::kCart);
    Begin();
    for (ZKParty* p : {troop, cart}) {
        p->SetReady(1);
        EXPECT_TRUE(p->IsReady());
        EXPECT_EQ(p->CanAct(), 1);
        // SetReady(0) ends the turn by marking the full move points as spent. It also sets
        // attacked, except for a cart.
        p->SetReady(0);
        EXPECT_FALSE(p->IsReady());
        EXPECT_EQ(p->movePointsSpent, p->MovePoints());
    }
    EXPECT_EQ(troop->attacked, 1);
    EXPECT_EQ(cart->attacked, 0);
}

TEST_F(Squads, ASquadThatMovedAndAttackedFinishesByItself) {
    ZKParty* p = Squad("플레이어1", 0, "a", {1, 1});
    Begin();
    p->SetReady(1);
    p->attacked = 1;
    // Having attacked is not enough to finish: the squad still has move points, so done stays
    // false until they are spent too.
    p->Update();
    EXPECT_FALSE(p->done);
    p->AddSpent(p->MovePoints());
    p->Update();
    EXPECT_TRUE(p->done);
}

TEST_F(Squads, FacingTowardACell) {
    ZKParty p;
    p.SetCell({5, 5});
    // The longer axis decides: 0 is toward smaller y, 1 larger y, 2 smaller x and 3 larger x. On a
    // diagonal tie such as {7, 7} the horizontal direction wins, and the squad's own cell gives 1.
    const struct {
        BPoint to;
        int facing;
    } cases[] = {{{5, 2}, 0}, {{5, 8}, 1}, {{5, 5}, 1}, {{2, 5}, 2}, {{8, 5}, 3},
                 {{6, 9}, 1}, {{4, 1}, 0}, {{9, 6}, 3}, {{1, 4}, 2}, {{7, 7}, 3}, {{3, 3}, 2}};
    for (const auto& c : cases) EXPECT_EQ(p.FacingToCell(c.to), c.facing) << c.to.x << "," << c.to.y;
}

TEST_F(Squads, TheFormationTurnsWithTheFacing) {
    ZKParty p;
    // Facing 0 reads slots as row * 3 + column. Facing 1 reverses that, so row 2, column 1 is 8 -
    // 7 = 1. Facings 2 and 3 swap rows and columns: for 2 the slot is column * 3 + 2 - row, for 3
    // it is (2 - column) * 3 + row.
    const struct {
        int facing, row, column, slot;
    } cases[] = {{0, 0, 0, 0}, {0, 1, 2, 5}, {1, 0, 0, 8}, {1, 2, 1, 1}, {2, 0, 0, 2}, {2, 1, 0, 1}, {3, 0, 0, 6}, {3, 2, 2, 2}};
    for (const auto& c : cases) {
        p.SetFacing(c.facing);
        EXPECT_EQ(p.SlotAtLayout(c.row, c.column), c.slot) << c.facing << " " << c.row << "," << c.column;
    }
}

TEST_F(Squads, MoveCostSumsTheLiveSoldiersAndTheTerrain) {
    UseMap({".fw#"});
    ZKParty* p = Squad("플레이어1", 0, "a", {0, 0}, "000......");
    Begin();
    EXPECT_EQ(p->MoveCost(0, {0, 0}), 15);
    EXPECT_EQ(p->MoveCost(1, {1, 0}), 45);  // 30, and half again in a forest
    // A fifth more than 24 is 28.8, and the fraction is dropped.
    EXPECT_EQ(p->MoveCost(2, {2, 0}), 28);  // 24, and a fifth more
    EXPECT_EQ(p->MoveCost(3, {3, 0}), 2997);
}

TEST_F(Squads, AFlyingLeaderCarriesHisSoldiersOverWhatTheyCannotCross) {
    ZKParty* p = Squad("플레이어1", 0, "a", {0, 0}, "00.......");
    Begin();
    EXPECT_EQ(p->MoveCost(3, {0, 0}), 1998);
    EXPECT_EQ(p->IsAirborne(), 0);
    p->leader->items[0] = BItemObj::kFlyingItem;
    // The two fighters cost 999 apiece without the item and 5 apiece with it.
    EXPECT_EQ(p->MoveCost(3, {0, 0}), 10);
    EXPECT_EQ(p->IsAirborne(), 1);
    p->leader->items[0] = 0;
}

TEST_F(Squads, CompositionOverLiveSoldiers) {
    ZKParty* p = Squad("적군", 1, "e", {0, 0}, "4.5.6.9..");
    Begin();
    EXPECT_EQ(p->HasShooters(), 1);
    EXPECT_EQ(p->HasArtillery(), 1);
    EXPECT_EQ(p->HasFlyers(), 1);
    EXPECT_EQ(p->HasGolem(), 1);
    EXPECT_EQ(p->VolleyRange(), 3);
    EXPECT_EQ(p->BombardRange(), 4);
    // One flyer does not lift a mixed squad; once the others are dead, the same squad is airborne.
    EXPECT_EQ(p->IsAirborne(), 0);
    for (int i = 0; i < 9; ++i)
        if (p->Member(i).IsLive() && p->Member(i).soldierClass != 6) p->Member(i).Kill();
    EXPECT_EQ(p->HasShooters(), 0);
    EXPECT_EQ(p->IsAirborne(), 1);
    EXPECT_EQ(p->SumMaxHp(), 100);
}

TEST_F(Squads, ActionsEndAfterTheirFrames) {
    const struct {
        int action, frames;
    } cases[] = {{ZKParty::kAttackPose, 30}, {ZKParty::kBombard, 20}, {ZKParty::kVolley, 40}, {ZKParty::kUseItem, 40}, {ZKParty::kDash, 30}};
    for (const auto& c : cases) {
        g_ObjectMng.RemoveAllSides();
        ZKParty* p = Squad("플레이어1", 0, "a", {1, 1}, "0........");
        Begin();
        // Setting the action and its frame count directly leaves out the calls that normally start
        // an action, so this checks the frame limits alone.
        p->action = c.action;
        p->actionFrames = 0;
        // Frames 0 to n are played; the next frame, which finds n + 1, ends the action.
        for (int f = 0; f <= c.frames; ++f) p->Update();
        EXPECT_EQ(p->action, c.action) << c.action;
        p->Update();
        EXPECT_EQ(p->action, ZKParty::kIdle) << c.action;
    }
}

TEST_F(Squads, LayingATrapWaitsForTheRunner) {
    ZKParty* p = Squad("플레이어1", 0, "a", {1, 1}, "0........");
    Begin();
    p->UseItem(17);
    EXPECT_EQ(p->action, ZKParty::kLayTrap);
    for (int f = 0; f < 100; ++f) p->Update();
    EXPECT_EQ(p->action, ZKParty::kLayTrap);
    // PlaceTrap lays the trap chosen by the last UseItem: item 17 leaves cell value 101, item 18
    // leaves 102.
    p->PlaceTrap({2, 0});
    EXPECT_EQ(field.GetCellValue(2, 0), 101);
    p->UseItem(18);
    p->PlaceTrap({0, 0});
    EXPECT_EQ(field.GetCellValue(0, 0), 102);
}

TEST_F(Squads, TrapsHurtEverySoldierAndThePoisonTrapPoisons) {
    ZKParty* p = Squad("적군", 1, "e", {1, 1}, "090.9....");
    Begin();
    // Trap 101 takes 50 hit points from golems and fighters alike. Trap 102 then has to kill
    // soldiers who have 50 left.
    p->TriggerTrap(101);
    for (const int i : {0, 1, 2, 4}) EXPECT_EQ(p->Member(i).GetHp(), 50) << i;
    EXPECT_EQ(p->Member(0).poisoned, 1);
    EXPECT_EQ(p->Member(1).poisoned, 0);  // golems
    p->TriggerTrap(102);
    EXPECT_EQ(p->LiveCount(), 0);
    EXPECT_EQ(p->active, 0);
}

TEST_F(Squads, TrapDefenceOfAHundredTakesNoDamageButStillPoisons) {
    BItemObj boots;
    boots.id = 1;
    // A value above 100 shows that the defence need not be exactly 100 to cancel the damage.
    boots.trapDefence = 120;
    g_ItemDB.Add(boots);
    ZKParty* p = Squad("적군", 1, "e", {1, 1}, ".0.......");
    p->leader = g_MemberList.GetAt(1);
    p->leader->items[0] = 1;
    // The leader and his boots are in place before the battle begins.
    Begin();
    p->TriggerTrap(102);
    EXPECT_EQ(p->Member(1).GetHp(), 100);
    p->TriggerTrap(101);
    EXPECT_EQ(p->Member(1).GetHp(), 100);
    EXPECT_EQ(p->Member(1).poisoned, 1);
    p->leader->items[0] = 0;
}

TEST_F(Squads, HealingItemsNeverRaiseHitPointsAboveTheMaximum) {
    ZKParty* p = Squad("플레이어1", 0, "a", {1, 1}, "00.......");
    Begin();
    p->Member(0).SetHp(10);
    p->Member(1).SetHp(90);
    // Item 1 restores 35 at once, without waiting for Update: 10 becomes 45, and 90 would become
    // 125 but stops at 100.
    p->UseItem(1);
    EXPECT_EQ(p->action, ZKParty::kUseItem);
    EXPECT_EQ(p->Member(0).GetHp(), 45);
    EXPECT_EQ(p->Member(1).GetHp(), 100);
    p->UseItem(2);
    EXPECT_EQ(p->Member(0).GetHp(), 100);
    p->Member(0).SetPoisoned();
    p->UseItem(5);
    EXPECT_EQ(p->Member(0).poisoned, 0);
}

TEST_F(Squads, PoisonAtTheEndOfTheTurnCanWipeASquadOut) {
    ZKParty* p = Squad("적군", 1, "e", {1, 1}, ".0.......");
    Begin();
    p->Member(1).SetPoisoned();
    // Poison takes 10 hit points a turn, so a soldier with exactly 10 left dies, and here the
    // squad ends with him.
    p->EndTurnEffects();
    EXPECT_EQ(p->Member(1).GetHp(), 90);
    p->Member(1).SetHp(10);
    p->EndTurnEffects();
    EXPECT_EQ(p->active, 0);
}

TEST_F(Squads, AChargeHurtsBothSquadsAndTheWinnerGainsExperience) {
    ZKParty* a = Squad("플레이어1", 0, "a", {1, 1});
    ZKParty* b = Squad("적군", 1, "e", {1, 2}, ".0.......");
    b->leader = g_MemberList.GetAt(1);
    Begin();
    // With a single hit point left, the opponent falls to the charge's first frame of damage.
    b->Member(1).SetHp(1);
    const int exp = a->leader->exp;
    a->StartCharge(0, b->GetCell(), b);
    EXPECT_GT(a->strengthRatio, 0.0);
    a->Update();
    EXPECT_EQ(b->active, 0);
    EXPECT_EQ(a->leader->exp, exp + 1);
    for (int f = 0; f < 40; ++f) a->Update();
    EXPECT_EQ(a->action, ZKParty::kIdle);
}

TEST_F(Squads, ChargeDamageFollowsTheStrengthRatio) {
    ZKParty* a = Squad("플레이어1", 0, "a", {1, 1});
    ZKParty* b = Squad("적군", 1, "e", {1, 2});
    Begin();
    a->StartCharge(1, b->GetCell(), b);
    // StartCharge works out the ratio itself, so the test overwrites it afterwards to get known
    // damage. At 2.0 the own loss is 3.33, cut to 3, and the opponent's 0.83, cut to 0. At 0.5 the
    // two results change places.
    a->strengthRatio = 2.0;
    a->Update();
    // Own soldiers lose 100 * 2 / 60, the opponent's 100 / 2 / 60, truncated.
    EXPECT_EQ(a->Member(0).GetHp(), 97);
    EXPECT_EQ(b->Member(0).GetHp(), 100);
    a->strengthRatio = 0.5;
    a->Update();
    EXPECT_EQ(a->Member(0).GetHp(), 97);
    EXPECT_EQ(b->Member(0).GetHp(), 97);
}

TEST_F(Squads, ACartHitThatWipesOutTheCartGivesTheAttackerExperience) {
    ZKParty* raider = Squad("적군", 1, "e", {1, 1});
    raider->leader = g_MemberList.GetAt(1);
    g_ObjectMng.AddSide("마차1", 2);
    ZKSide* carts = g_ObjectMng.FindSide("마차1");
    carts->AddParty("cart0");
    ZKParty* cart = carts->squads.back().get();
    cart->Init(carts, "cart0", ZKParty::kCart);
    Begin();
    const int exp = raider->leader->exp;
    cart->HitByCartAttack(raider, 450);  // 50 for each of the nine
    // The damage is spread over the nine soldiers and has landed by the end of these 32 updates.
    // The first hit kills nobody and so earns nothing; the second takes the remaining 50 from
    // each.
    for (int f = 0; f <= 31; ++f) cart->Update();
    EXPECT_EQ(cart->Member(0).GetHp(), 50);
    EXPECT_EQ(raider->leader->exp, exp);
    cart->HitByCartAttack(raider, 900);
    for (int f = 0; f <= 31; ++f) cart->Update();
    EXPECT_EQ(cart->active, 0);
    EXPECT_EQ(raider->leader->exp, exp + 1);
}

TEST_F(Squads, AVolleyFiresTwiceAtTheSquadOnTheTargetCell) {
    UseMap({"......"});
    ZKParty* archers = Squad("플레이어1", 0, "a", {0, 0}, "444......");
    ZKParty* target = Squad("적군", 1, "e", {3, 0});
    Begin();
    // The counter runs on through the three loops, making 42 updates in all. That is the 41 played
    // frames of a volley plus the one that ends it. Losses must show after frame 9 and again by
    // frame 24, and none may follow.
    int frame = 0;
    archers->StartVolley(target->GetCell());
    for (; frame <= 9; ++frame) archers->Update();
    const int afterFirst = target->SumHp();
    EXPECT_LT(afterFirst, target->SumMaxHp());
    for (; frame <= 24; ++frame) archers->Update();
    EXPECT_LT(target->SumHp(), afterFirst);
    const int afterSecond = target->SumHp();
    for (; frame <= 41; ++frame) archers->Update();
    EXPECT_EQ(target->SumHp(), afterSecond);
    EXPECT_EQ(archers->action, ZKParty::kIdle);
}

TEST_F(Squads, AShellHurtsEveryLiveSoldierByItsCannonValue) {
    ZKParty* guns = Squad("플레이어1", 0, "a", {0, 0}, "5........");
    ZKParty* target = Squad("적군", 1, "e", {3, 0}, "609......");
    Begin();
    // The damage depends on who is hit: the flyer loses 5, the fighter 20 and the golem 10.
    guns->StartBombard(target->GetCell());
    for (int f = 0; f <= 2; ++f) guns->Update();
    EXPECT_EQ(target->Member(0).GetHp(), 95);  // flyer
    EXPECT_EQ(target->Member(1).GetHp(), 80);  // in a squad with a golem
    EXPECT_EQ(target->Member(2).GetHp(), 90);  // the golem
}

TEST_F(Squads, KillingTheLastSoldierByProjectileRewardsTheShooter) {
    const struct {
        int kind;
        int exp;
    } cases[] = {{ZKParty::kTroop, 1}, {ZKParty::kCart, 3}, {ZKParty::kCastle, 10}};
    for (const auto& c : cases) {
        g_ObjectMng.RemoveAllSides();
        ZKParty* shooter = Squad("플레이어1", 0, "a", {0, 0}, "4........");
        g_ObjectMng.AddSide("적군", 1);
        ZKSide* enemy = g_ObjectMng.FindSide("적군");
        enemy->AddParty("t");
        ZKParty* target = enemy->squads.back().get();
        target->Init(enemy, "t", c.kind);
        // Init leaves a troop's slots empty, so slot 1 is filled by hand; carts and castles
        // already have soldiers there.
        if (c.kind == ZKParty::kTroop) target->Member(1).SetSoldier(0, 0);
        Begin();
        for (int i = 0; i < 9; ++i)
            if (i != 1 && target->Member(i).IsLive()) target->Member(i).Kill();
        // Slot 1 is the last soldier, now at zero hit points. ResolveProjectileHit must take him
        // out, end the squad and pay the reward for its kind.
        target->Member(1).SetHp(0);
        const int exp = shooter->leader->exp;
        ResolveProjectileHit(shooter, *target, 1);
        EXPECT_EQ(target->active, 0) << c.kind;
        EXPECT_EQ(shooter->leader->exp, exp + c.exp) << c.kind;
    }
}

TEST_F(Squads, ACastleBelowHalfItsHitPointsBurnsEveryFrame) {
    // The counter is static so that the lambda can reach it without a capture, and it is reset by
    // hand because a static keeps its value between runs.
    static int s_fires;
    s_fires = 0;
    g_BattleHooks.startEffect = [](int kind, BPoint, int) {
        if (kind == 7) ++s_fires;
    };
    g_ObjectMng.AddSide("성1", 1);
    ZKSide* side = g_ObjectMng.FindSide("성1");
    side->AddParty("castle1");
    ZKParty* castle = side->squads.back().get();
    castle->Init(side, "castle1", ZKParty::kCastle);
    Begin();
    for (int i = 0; i < 9; ++i) castle->Member(i).SetHp(50);  // 450 of 900: half exactly
    castle->Update();
    EXPECT_EQ(s_fires, 0);
    // One point less makes 449 of 900, below half, so the two updates that follow start one fire
    // each.
    castle->Member(4).SetHp(49);
    castle->Update();
    castle->Update();
    EXPECT_EQ(s_fires, 2);
    // The hook is global and would otherwise go on counting fires in later battles.
    g_BattleHooks.startEffect = nullptr;
}
