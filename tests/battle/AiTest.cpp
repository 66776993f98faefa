// The computer's squads on small text maps: the command ring of a controller and the behaviour
// each squad type gets, the shared measures, the plans of troops, carts and castles, and the
// runner carrying out a side's turn squad by squad.
#include <gtest/gtest.h>

#include <vector>

#include "UnitFixtures.h"
#include "battle/BQTCamera.h"
#include "battle/ZKAI.h"
#include "battle/ZKExtraItem.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKMapInfo.h"
#include "battle/ZKNpcPartyCtrl.h"
#include "battle/ZKParty.h"
#include "battle/ZKRunNPc.h"
#include "battle/ZKSide.h"
#include "engine/BScreen.h"

// Tests either plan one squad with Plan and read the result with Commands, or let runner play a
// whole turn. Both act on the global battle objects, so the order is UseMap, then Squad for each
// squad, then Ready, then planning.
class AiTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        screen.AllocRows(180, 64);
        // The global is saved before it is pointed at this fixture's own screen. TearDown has to
        // put it back, or it would point at a destroyed member once the test ends.
        saved = g_CurScreen;
        g_CurScreen = &screen;
        g_ExtraItemList.RemoveAll();
    }
    void TearDown() override {
        // The controllers go first, while the squads and the screen still exist. The rows are then
        // emptied before g_CurScreen is switched back, and the base fixture comes down last, the
        // reverse of SetUp.
        runner.controllers.clear();
        screen.ClearRows(0, 179);  // the rows hold effects and panels
        g_ExtraItemList.RemoveAll();
        g_CurScreen = saved;
        g_GameMng.SetPathPreview(0, {0, 0});
        UnitTest::TearDown();
    }
    // The grids of the map, the squads in the battle.
    void Ready() {
        // Everything below takes its size from the field, so UseMap must have run. The camera is
        // given the grid only after Create has sized it.
        Begin();
        g_Range.Resize(field.Width(), field.Height());
        g_AiRange.Resize(field.Width(), field.Height());
        grid.Create(field.Width(), field.Height());
        g_QTCamera.SetUp(BSize{640, 480}, &grid);
        // Every side begins its turn, so a test may plan for a squad of any side without starting
        // that side itself.
        for (const auto& s : g_ObjectMng.sides) s->BeginTurn();
    }
    // The squad's plan for its turn, as the runner makes it.
    void Plan(ZKParty* squad) {
        // Attach selects the behaviour from the squad's aiType, so a test must set aiType before
        // calling Plan. The behaviours are members of ctrl and are reused, hence Reset before a
        // target is picked, and a target before Think. The commands end up in ctrl's ring.
        ctrl.Attach(squad);
        ZKAI* ai = ctrl.GetBehaviour();
        ai->Reset();
        ai->PickTarget();
        ai->Think();
    }
    // Takes the commands out oldest first and leaves the ring empty, so a test must keep the
    // result: a second call returns nothing. IsEmpty has to end the loop because Pop on an empty
    // ring still returns a command, kEnd.
    std::vector<ZKNpcCommand> Commands() {
        std::vector<ZKNpcCommand> out;
        while (!ctrl.IsEmpty()) out.push_back(ctrl.Pop());
        return out;
    }
    static std::vector<int> KindsOf(const std::vector<ZKNpcCommand>& cs) {
        std::vector<int> k;
        for (const auto& c : cs) k.push_back(c.kind);
        return k;
    }
    // Frames of the runner until its side is done (at most limit).
    int RunTurn(int limit = 3000) {
        // The result is the number of frames played. It equals limit when the side did not finish,
        // so a stuck runner fails a test instead of hanging it.
        int n = 0;
        while (runner.GetState() != ZKRunPc::kSideDone && n < limit) {
            // The rows are emptied each frame, or what is put in them would pile up over thousands
            // of frames. Items and sides advance before the runner, which then sees their state
            // for this frame.
            screen.ClearRows(0, 179);
            g_ExtraItemList.Update();
            for (const auto& s : g_ObjectMng.sides) s->Update();
            runner.Update();
            ++n;
        }
        return n;
    }

    BScreen screen;
    BScreen* saved = nullptr;
    ZKMapInfo grid;
    // Used by Plan and Commands only. The runner keeps controllers of its own, reached through
    // GetController, so Commands does not show what the runner planned.
    ZKNpcPartyCtrl ctrl;
    ZKRunNPc runner;
};

TEST(NpcPartyCtrl, TheRingKeepsCommandsInOrder) {
    ZKNpcPartyCtrl c;
    EXPECT_TRUE(c.IsEmpty());
    // Each round pushes and pops seven commands, so the positions move on by 21 in all while never
    // more than seven wait. That tests the wrap without filling the ring.
    for (int round = 0; round < 3; ++round) {  // across the ring's end
        for (int k = 1; k <= 7; ++k) c.Push(ZKNpcCommand{k, k, -k});
        EXPECT_EQ(c.Pending(), 7);
        for (int k = 1; k <= 7; ++k) {
            const ZKNpcCommand got = c.Pop();
            EXPECT_EQ(got.kind, k);
            EXPECT_EQ(got.cellY, -k);
        }
        EXPECT_TRUE(c.IsEmpty());
    }
    c.Push(ZKNpcCommand{1});
    c.Clear();
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(c.Pop().kind, ZKNpcCommand::kEnd);  // an empty ring ends the squad's turn
    // 25 pushes are more than the ring holds. One slot stays free, which is how a full ring
    // differs from an empty one, and surplus pushes must not disturb that.
    for (int k = 0; k < 25; ++k) c.Push(ZKNpcCommand{1});
    EXPECT_EQ(c.Pending(), ZKNpcPartyCtrl::kRingSize - 1);  // full, never wrapped to empty
}

TEST_F(AiTest, EachSquadTypeGetsItsBehaviour) {
    ZKParty* p = Squad("적1", 1, "a", {0, 0});
    // One squad is attached again under each type. Types 0, 3 and 10 all give the troop behaviour,
    // so 10, just past the castle's 9, falls back to it.
    const struct {
        int aiType;
        int which;  // 0 troop, 1 flee, 2 castle
    } cases[] = {{0, 0}, {3, 0}, {8, 1}, {9, 2}, {10, 0}};
    for (const auto& c : cases) {
        p->aiType = c.aiType;
        ctrl.Attach(p);
        const ZKAI* expected[3] = {&ctrl.troopBehaviour, &ctrl.fleeBehaviour, &ctrl.castleBehaviour};
        EXPECT_EQ(ctrl.GetBehaviour(), expected[c.which]) << c.aiType;
        // Attach must also hand the squad to the chosen behaviour, which is shared by every squad
        // attached to this controller.
        EXPECT_EQ(ctrl.GetBehaviour()->squad, p);
    }
    EXPECT_EQ(ctrl.castleBehaviour.nearDistance, 30);
    EXPECT_EQ(ctrl.troopBehaviour.nearDistance, 20);
}

TEST(AiMeasures, RelativeSideByFacing) {
    // Rows are the facing, columns the other direction. The same direction gives 0, the other one
    // of its pair (0 with 1, 2 with 3) gives 1, and the remaining two give 2 and 3. For example,
    // facing 2 against direction 0 gives 3, but facing 0 against direction 2 gives 2.
    const int expected[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {3, 2, 0, 1}, {2, 3, 1, 0}};
    for (int f = 0; f < 4; ++f)
        for (int d = 0; d < 4; ++d) EXPECT_EQ(ZKAI::RelativeSide(f, d), expected[f][d]) << f << d;
}

TEST_F(AiTest, CountersByComposition) {
    // Each string gives the classes of nine members. In the second row three of nine is 33 % and
    // falls short. In the third, the two b and two 4 members together make four shooters of nine,
    // 44 %, which is enough.
    const struct {
        const char* a;
        const char* b;
        int counters;
    } cases[] = {
        {"444440000", "666660000", 1},  // archers against flyers
        {"777000000", "bb4000000", 0},  // 33 % flyers are not enough
        {"777770000", "b4b400000", 1},  // flyers against shooters
        {"555550000", "999990000", 1},  // cannons against golems
        {"222220000", "111110000", 1},  // spears against horse
        {"000000000", "111111111", 0},
    };
    ZKAiTroop ai;
    // Numbers the squads so that each pair gets names of its own. Both squads join the same side,
    // since only the composition matters here.
    int n = 0;
    for (const auto& c : cases) {
        ZKParty* a = Squad("s", 0, "a" + std::to_string(n), {0, 0}, c.a);
        ZKParty* b = Squad("s", 0, "b" + std::to_string(n++), {0, 0}, c.b);
        // This test never calls Ready, so each squad is started by hand before it is compared.
        a->BeginBattle();
        b->BeginBattle();
        EXPECT_EQ(ai.Counters(*a, *b), c.counters) << c.a << " " << c.b;
    }
}

TEST_F(AiTest, AHurtTroopOnlyTurnsTowardTheNearestEnemy) {
    UseMap({"......", "......", "......"});
    ZKParty* me = Squad("적1", 1, "me", {0, 1});
    Squad("플레이어1", 0, "far", {5, 2});
    Squad("플레이어1", 0, "near", {3, 1});
    Ready();
    // The hit points are lowered after Ready, so nothing done at the start of the battle comes
    // after this. The enemy is three cells away, yet no move or attack may appear in the plan.
    for (int i = 0; i < 9; ++i) me->Member(i).SetHp(20);
    Plan(me);
    const auto cs = Commands();
    EXPECT_EQ(KindsOf(cs), (std::vector<int>{ZKNpcCommand::kTurn, ZKNpcCommand::kEnd}));
    // Facing 3 looks toward growing x: the squad stands at x 0 and the near enemy at x 3 in the
    // same row.
    EXPECT_EQ(cs[0].facing, 3);
}

TEST_F(AiTest, ATroopWalksUpToItsTargetAndStrikes) {
    UseMap({".......", ".......", "......."});
    ZKParty* me = Squad("적1", 1, "me", {0, 1});
    ZKParty* foe = Squad("플레이어1", 0, "foe", {3, 1});
    Ready();
    Plan(me);
    EXPECT_EQ(ctrl.GetBehaviour()->GetTarget(), foe);
    const auto cs = Commands();
    // At least a move, a turn, a blow and the end. More commands may stand between the blow and
    // the end, so the last one is checked through back().
    ASSERT_GE(cs.size(), 4u);
    EXPECT_EQ(cs[0].kind, ZKNpcCommand::kMove);
    const int dx = std::abs(cs[0].cellX - 3), dy = std::abs(cs[0].cellY - 1);
    // The sum is 1 only for the four straight neighbours. A diagonal cell would give 2 and the
    // target's own cell 0.
    EXPECT_EQ(dx + dy, 1);  // next to the target
    EXPECT_EQ(cs[1].kind, ZKNpcCommand::kTurn);
    EXPECT_EQ(cs[2].kind, ZKNpcCommand::kMelee);
    EXPECT_EQ(cs[2].target, foe);
    EXPECT_EQ(cs.back().kind, ZKNpcCommand::kEnd);
    // The plan leaves the squad where it stood, its points unspent.
    EXPECT_EQ(me->cellX, 0);
    EXPECT_EQ(me->movePointsSpent, 0);
}

TEST_F(AiTest, AHemmedInTroopAttacksFromWhereItStands) {
    // The open cells are 0,0 and 1,0 and 1,1, and each holds a squad. The target at 1,0 can be
    // struck only from 0,0, so a move is allowed in the plan only if it stays there.
    UseMap({"..#", "#.#", "###"});
    ZKParty* me = Squad("적1", 1, "me", {0, 0});
    ZKParty* foe = Squad("플레이어1", 0, "foe", {1, 0});
    Squad("적1", 1, "friend", {1, 1});  // the target's other free neighbour is taken
    Ready();
    Plan(me);
    const auto cs = Commands();
    bool melee = false;
    for (const auto& c : cs) {
        if (c.kind == ZKNpcCommand::kMove) {
            EXPECT_EQ(c.cellX, 0);
            EXPECT_EQ(c.cellY, 0);
        }
        if (c.kind == ZKNpcCommand::kMelee) melee = c.target == foe;
    }
    EXPECT_TRUE(melee);
}

TEST_F(AiTest, AFarTroopApproachesItsTarget) {
    UseMap({"....................", "...................."});
    // The enemy is 19 columns away, too far to reach this turn. The plan must still bring the
    // squad closer and must not hold a blow that could not land.
    ZKParty* me = Squad("적1", 1, "me", {0, 0});
    Squad("플레이어1", 0, "foe", {19, 1});
    Ready();
    Plan(me);
    const auto cs = Commands();
    ASSERT_GE(cs.size(), 2u);
    EXPECT_EQ(cs[0].kind, ZKNpcCommand::kMove);
    EXPECT_GT(cs[0].cellX, 0);
    for (const auto& c : cs) EXPECT_NE(c.kind, ZKNpcCommand::kMelee);
    EXPECT_EQ(cs.back().kind, ZKNpcCommand::kEnd);
}

TEST_F(AiTest, ArchersShootTheSquadTheyCounter) {
    // A wall keeps them apart: no melee, only volleys.
    UseMap({".#......", ".#......", ".#......"});
    // Both enemies are two columns and one row away, so distance cannot decide between them. Only
    // the composition, archers against flyers, makes the second one the better target.
    ZKParty* me = Squad("적1", 1, "me", {0, 1}, "444444444");
    Squad("플레이어1", 0, "foot", {2, 0}, "000000000");
    ZKParty* fliers = Squad("플레이어1", 0, "fliers", {2, 2}, "666666666");
    Ready();
    Plan(me);
    const auto cs = Commands();
    bool volleyAtFliers = false;
    for (const auto& c : cs)
        if (c.kind == ZKNpcCommand::kVolley) volleyAtFliers = c.target == fliers;
    EXPECT_TRUE(volleyAtFliers);
}

TEST_F(AiTest, ACartRunsFromItsEnemyAndNeverAttacks) {
    UseMap({"..........", "..........", ".........."});
    ZKParty* cart = Squad("마차1", 2, "cart", {3, 1});
    // Squad makes an ordinary troop, and Init turns it into a cart. The cell, aiType and leader
    // are set after Init, and all of it comes before Ready and Plan.
    cart->Init(cart->side, "cart", ZKParty::kCart);
    cart->SetCell({3, 1});
    cart->aiType = ZKNpcPartyCtrl::kFleeType;
    cart->leader = g_MemberList.GetAt(0);
    ZKParty* foe = Squad("적1", 1, "foe", {1, 1});
    Ready();
    Plan(cart);
    EXPECT_EQ(ctrl.GetBehaviour()->GetTarget(), foe);
    const auto cs = Commands();
    int moves = 0;
    // Starts at the cart's own column and follows each move. A sideways step keeps x and passes,
    // while a step back toward the enemy at x 1 fails.
    int lastX = 3;
    for (const auto& c : cs) {
        EXPECT_TRUE(c.kind == ZKNpcCommand::kMove || c.kind == ZKNpcCommand::kTurn || c.kind == ZKNpcCommand::kEnd) << c.kind;
        if (c.kind == ZKNpcCommand::kMove) {
            ++moves;
            EXPECT_GE(c.cellX, lastX);  // away from the enemy on its left
            lastX = c.cellX;
        }
    }
    EXPECT_GE(moves, 1);
    // The flight may be split into several moves, but no more than three.
    EXPECT_LE(moves, 3);
    EXPECT_EQ(cart->GetCell().x, 3);  // put back after planning
}

TEST_F(AiTest, ACastleShellsTheBestTargetAndNeverMoves) {
    UseMap({"........", "...c....", "........"});
    ZKParty* castle = Squad("적1", 1, "castle", {3, 1});
    // As with the cart, Init comes before the cell, type and leader. The c in the map text is the
    // castle's own cell, 3,1.
    castle->Init(castle->side, "castle", ZKParty::kCastle);
    castle->SetCell({3, 1});
    castle->aiType = ZKNpcPartyCtrl::kCastleType;
    castle->leader = g_MemberList.GetAt(0);
    // The far squad, four cells away, is placed before the near one, two cells away, so taking the
    // first enemy in the list would fail the test.
    Squad("플레이어1", 0, "far", {7, 1});
    ZKParty* near = Squad("플레이어1", 0, "near", {5, 1});
    Ready();
    Plan(castle);
    const auto cs = Commands();
    ASSERT_FALSE(cs.empty());
    // Bombard and volley are counted together because either may be chosen, but only one attack is
    // allowed in a turn.
    int attacks = 0;
    for (const auto& c : cs) {
        EXPECT_NE(c.kind, ZKNpcCommand::kMove);
        if (c.kind == ZKNpcCommand::kBombard || c.kind == ZKNpcCommand::kVolley) {
            ++attacks;
            EXPECT_EQ(c.target, near);
        }
    }
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(cs.back().kind, ZKNpcCommand::kEnd);
}

TEST_F(AiTest, TheRunnerTakesTheSecondThirdThenFirstSquad) {
    UseMap({"..........", "..........", ".........."});
    for (int i = 0; i < 3; ++i) Squad("적1", 1, "s" + std::to_string(i), {9, i});
    Squad("플레이어1", 0, "far", {0, 0}, "0........");
    Ready();
    ZKSide* side = g_ObjectMng.FindSide("적1");
    runner.BeginTurn(side);
    // A name is added only when the acting squad changes, so many frames of one squad give one
    // entry. The loop is written out instead of using RunTurn because acting has to be looked at
    // every frame, and it may be null.
    std::vector<std::string> order;
    for (int n = 0; n < 3000 && runner.GetState() != ZKRunPc::kSideDone; ++n) {
        if (runner.acting && (order.empty() || order.back() != runner.acting->GetName())) order.push_back(runner.acting->GetName());
        screen.ClearRows(0, 179);
        for (const auto& s : g_ObjectMng.sides) s->Update();
        runner.Update();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"s1", "s2", "s0"}));
    EXPECT_EQ(runner.GetState(), ZKRunPc::kSideDone);
    // The controllers are gone once the side is done, so no squad pointers are kept into the next
    // turn.
    EXPECT_EQ(runner.ControllerCount(), 0);
}

TEST_F(AiTest, AWipedOutSideEndsAtOnce) {
    UseMap({"....."});
    ZKParty* s = Squad("적1", 1, "s", {4, 0});
    Squad("플레이어1", 0, "p", {0, 0});
    Ready();
    // The members die after Ready, so the side enters its turn with a squad but nobody alive.
    // BeginTurn alone must end it, without a single Update.
    for (ZKMember& m : s->members) m.Kill();
    runner.BeginTurn(g_ObjectMng.FindSide("적1"));
    EXPECT_EQ(runner.GetState(), ZKRunPc::kSideDone);
}

TEST_F(AiTest, EveryCommandWaitsElevenFrames) {
    UseMap({"....................", "...................."});
    ZKParty* me = Squad("적1", 1, "me", {0, 0});
    Squad("플레이어1", 0, "foe", {19, 1});
    Ready();
    runner.BeginTurn(me->side);
    // Start: 6 frames in state 4, then each command 11 frames in state 5.
    const int pending = runner.GetController()->Pending();
    ASSERT_GE(pending, 2);  // a move, maybe more, and the end
    const int frames = RunTurn();
    // With two commands pending the least is 6 + 11 * 2 = 28 frames. It is a lower bound because
    // walking takes frames on top of the waits.
    EXPECT_GE(frames, 6 + 11 * pending);
    EXPECT_NE(me->cellX, 0);  // it went
}

TEST_F(AiTest, AnAllyAttacksOnlyEnemies) {
    UseMap({"......", "......"});
    ZKParty* ally = Squad("동맹1", 2, "ally", {2, 0});
    // The player's squad and the neutral one both stand right beside the ally, while the enemy is
    // four cells away. Choosing by distance alone would pick the wrong target.
    Squad("플레이어1", 0, "friend", {3, 0});
    ZKParty* neutral = Squad("중립1", 3, "neutral", {2, 1});
    ZKParty* enemy = Squad("적1", 1, "enemy", {5, 1});
    Ready();
    Plan(ally);
    for (const auto& c : Commands()) {
        if (c.kind == ZKNpcCommand::kMelee || c.kind == ZKNpcCommand::kCharge) {
            EXPECT_EQ(c.target, enemy);
        }
    }
    EXPECT_EQ(ctrl.GetBehaviour()->GetTarget(), enemy);
    EXPECT_NE(ctrl.GetBehaviour()->GetTarget(), neutral);
}

TEST_F(AiTest, ASquadSteppingOnATrapStopsAndPlansAgain) {
    UseMap({"..........", ".........."});
    ZKParty* me = Squad("적1", 1, "me", {0, 0});
    Squad("플레이어1", 0, "foe", {9, 0});
    Ready();
    field.SetCellValue(2, 0, 102);  // an explosive trap on the way
    runner.BeginTurn(me->side);
    // The ring is read in place, since Pop would take the move away from the runner. Slot 0 holds
    // the first command because this controller is new.
    ASSERT_EQ(runner.GetController()->commands[0].kind, ZKNpcCommand::kMove);
    ASSERT_GT(runner.GetController()->commands[0].cellX, 2);  // planned past the trap
    int n = 0;
    // Ends at the first change of cellX, or after 100 frames. The cell goes from 0 straight to 2,
    // without showing the 1 in between.
    while (me->cellX == 0 && n++ < 100) {
        screen.ClearRows(0, 179);
        runner.Update();
    }
    EXPECT_EQ(me->cellX, 2);  // stopped on the trap
    EXPECT_EQ(field.GetCellValue(2, 0), 0);  // gone off
    EXPECT_LT(me->SumHp(), 9 * 100);
    bool exploded = false;
    // The loop above does not update g_ExtraItemList, so the explosion is still there to be found.
    for (const auto& e : g_ExtraItemList.items) exploded |= e->kind == ZKExtraItem::kExplosion;
    EXPECT_TRUE(exploded);
    // A new plan from the trap's cell, ending the turn as every plan does.
    ZKNpcPartyCtrl* c = runner.GetController();
    ASSERT_FALSE(c->IsEmpty());
    std::vector<int> kinds;
    while (!c->IsEmpty()) kinds.push_back(c->Pop().kind);
    EXPECT_EQ(kinds.back(), ZKNpcCommand::kEnd);
    EXPECT_EQ(me->cellX, 2);  // planning put it back on the trap's cell
}
