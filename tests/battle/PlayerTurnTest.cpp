// The player's runner as the player drives it: the two command menus, turning, items, the next
// squad, right presses, the combined attack, the panels and sounds; and the orders that meet a
// trap on the way, an attacker that falls in its own round, and a last move that leaves only
// turning.
#include <algorithm>
#include <vector>

#include "TurnFixture.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKExtraItem.h"
#include "battle/ZKParty.h"
#include "battle/ZKSide.h"
#include "data/RuleTables.h"
#include "engine/BButton.h"
#include "engine/BSprite.h"
#include "engine/UiFixtures.h"

namespace {

// The replaced melee hooks capture nothing, so they and the tests share this record through
// g_scene. SetUp gives every test a new one.
struct SceneLog {
    int setUps = 0;
    // While this is null a round ends with nobody hurt.
    ZKParty* fallsInIt = nullptr;  // wiped out in the round
};
SceneLog g_scene;

class PlayerTurn : public TurnTest {
protected:
    void SetUp() override {
        TurnTest::SetUp();
        // The copy has to be taken before the two hooks are replaced below, or TearDown would put
        // the test's own hooks back.
        saved = g_BattleHooks;
        g_scene = SceneLog{};
        g_ExtraItemList.RemoveAll();
        // Menu icons of 20 by 20 pixels, so that their buttons can be hit.
        ASSERT_TRUE(MakeSprite(g_sprWField, SolidFrames(86, 20, 20), -1));
        // A round that ends in its first frame; the squad named falls in it.
        g_BattleHooks.setUpMeleeScene = [](ZKParty*, ZKParty*, int, const int*, int) {
            // The count shows whether a melee scene was opened: it stays 0 when an order is
            // dropped before the fight.
            ++g_scene.setUps;
            return 1;
        };
        // The hit points go to zero before EndMeleeScene, so that whatever the game does at the
        // end of the round already finds the squad dead.
        g_BattleHooks.stepMeleeScene = [](int) {
            if (g_scene.fallsInIt)
                for (ZKMember& m : g_scene.fallsInIt->members)
                    if (m.IsLive()) m.SetHp(0);
            g_GameMng.EndMeleeScene();
        };
    }
    // Undoes SetUp and then lets the base clean up. It also runs in the middle of a test: the
    // first one below calls TearDown and SetUp by hand to start a second battle.
    void TearDown() override {
        g_BattleHooks = saved;
        g_sprWField.Clear();
        g_ExtraItemList.RemoveAll();
        TurnTest::TearDown();
    }
    // A press on the cell with the cursor over it, as the player makes it.
    static void Click(BPoint cell) {
        const BPoint p = At(cell);
        plat::headless::SetCursor(p.x, p.y);
        Press(cell);
    }
    // Goes straight to the runner and leaves the cursor where the last Click put it.
    static void RightClick(BPoint cell) { g_GameMng.playerRunner.OnRButtonDown(At(cell)); }
    // The open menu's commands, top down.
    static std::vector<int> Commands() {
        std::vector<int> ids;
        for (const auto& b : g_GameMng.playerRunner.menu.buttons) ids.push_back(b->id);
        return ids;
    }
    // The menu's button pressed and released; false when the menu does not offer it.
    static bool Pick(int id) {
        BButton* b = g_GameMng.playerRunner.menu.Find(id);
        if (!b) return false;
        // Aims at the middle of the button: edges at 100 and 120 give 110. The point is worked out
        // before the press, so b is not read again once the runner has acted on it.
        const BPoint p{(b->left + b->right) / 2, (b->top + b->bottom) / 2};
        g_GameMng.playerRunner.OnLButtonDown(p);
        g_GameMng.playerRunner.OnLButtonUp(p);
        return true;
    }
    static int State() { return g_GameMng.playerRunner.GetState(); }
    // Steps a fixed number of frames whatever the state. The loops that wait for a state to end
    // call Step themselves, with an upper bound.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) g_GameMng.Step();
    }

    // The hooks as they were before the test, put back by TearDown.
    ZKBattleHooks saved;
};

using R = ZKRunPc;

// The order takes in the walk to the shown cell. The trap at (2, 0) cuts that walk short one cell
// before (3, 0), so the squad is no longer beside its target and the order has to be dropped.
TEST_F(PlayerTurn, AMeleeOrChargeOrderedAfterAMoveOverATrapStopsOnTheTrapAndAttacksNoOne) {
    for (const int command : {R::kMelee, R::kCharge}) {
        SCOPED_TRACE(command);
        // The second command needs an untouched battle: the first pass has sprung the trap and
        // moved the squad. On the first pass this only undoes and repeats the framework's own
        // SetUp.
        TearDown();
        SetUp();
        UseMap({"......", "......"});
        ZKParty* own = Squad("플레이어1", 0, "a", {0, 0}, "000......");
        ZKParty* enemy = Squad("적1", 1, "b", {4, 0});
        // 101 is the value a laid trap leaves in its cell, as the trap item's test below shows. It
        // must be 0 again once the trap has gone off.
        field.SetCellValue(2, 0, 101);
        Start();
        ASSERT_TRUE(UntilPlayersTurn());
        Click({0, 0});
        Click({3, 0});  // shown beside the enemy, across the trap
        ASSERT_EQ(State(), R::kMoved);
        Click({4, 0});
        ASSERT_EQ(State(), R::kMenu);
        // Picking an attack also confirms the shown move, so the walk happens inside this call.
        ASSERT_TRUE(Pick(command));

        EXPECT_EQ(own->GetCell().x, 2);  // stopped on the trap, which went off
        EXPECT_EQ(field.GetCellValue(2, 0), 0);
        ASSERT_EQ(g_ExtraItemList.Count(), 1u);
        EXPECT_EQ(g_ExtraItemList.At(0)->kind, ZKExtraItem::kPoisonCloud);
        EXPECT_EQ(g_scene.setUps, 0);
        // The attack is not spent either: attacked stays 0 and no charge is left behind as the
        // squad's action.
        EXPECT_NE(own->action, ZKParty::kCharge);
        EXPECT_EQ(own->attacked, 0);
        for (const ZKMember& m : enemy->members)
            if (m.IsLive()) EXPECT_EQ(m.GetHp(), 100);
    }
}

// The wait for the round must not depend on the attacker still being there. When it falls, the
// runner has to let go of it and hand the turn to the side's other squad.
TEST_F(PlayerTurn, ATurnGoesOnWhenTheAttackerFallsInItsOwnRound) {
    UseMap({"......", "......"});
    ZKParty* own = Squad("플레이어1", 0, "a", {0, 0});
    ZKParty* second = Squad("플레이어1", 0, "b", {0, 1});
    Squad("적1", 1, "c", {1, 0});
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    // Set just before the order, so the squad is whole until its melee is stepped.
    g_scene.fallsInIt = own;
    Click({0, 0});
    Click({1, 0});
    ASSERT_TRUE(Pick(R::kMelee));
    EXPECT_EQ(g_scene.setUps, 1);
    // The bound of 300 frames turns a wait that never ends into a failed check below instead of a
    // hanging test.
    for (int i = 0; i < 300 && State() == R::kMeleeWait; ++i) g_GameMng.Step();
    EXPECT_EQ(own->active, 0);
    EXPECT_EQ(State(), R::kSelected);
    // No click chose this squad: the runner selected the next ready one by itself.
    EXPECT_EQ(g_GameMng.playerRunner.GetActing(), second);
}

// With the attack already spent, the move is the last thing the squad can do. Confirming it leads
// straight to the choice of a facing, and that choice finishes the squad.
TEST_F(PlayerTurn, AConfirmedMoveThatLeavesNothingToDoTurnsTheSquadAndTheTurnThenEnds) {
    UseMap({std::string(30, '.')});
    ZKParty* own = Squad("플레이어1", 0, "a", {0, 0}, "000......");
    Squad("적1", 1, "b", {29, 0});
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    own->attacked = 1;
    // Selecting the squad fills g_Range for it, so the search for the farthest cell has to come
    // after this press.
    Click({0, 0});
    // x runs upwards and each hit replaces the last, so far ends as the rightmost reachable cell.
    // The enemy's own cell, 29, is left out.
    int far = 0;
    for (int x = 1; x < 29; ++x)
        if (g_Range.IsReachable(x, 0)) far = x;
    ASSERT_GT(far, 1);
    // The first press shows the move and the second, on the same cell, confirms it.
    Click({far, 0});
    Click({far, 0});
    EXPECT_EQ(own->GetCell().x, far);
    ASSERT_EQ(State(), R::kFacing);
    EXPECT_EQ(g_GameMng.showMoveRange, 1);
    RightClick({far, 0});  // nothing left to go back to
    EXPECT_EQ(State(), R::kFacing);
    Click({0, 0});  // face left
    EXPECT_EQ(own->facing, 2);
    // This is the side's only squad, so when it is done the side is done too.
    EXPECT_EQ(own->done, 1);
    EXPECT_EQ(g_GameMng.state, ZKGameMng::kSideDone);
}

TEST_F(PlayerTurn, TheSquadsMenuTurnsItAndRightPressesGoBackToTheSelection) {
    UseMap({".....", ".....", "....."});
    ZKParty* own = Squad("플레이어1", 0, "a", {1, 1});
    // Two columns and more away from the squad, so no attack can show up in its menu.
    Squad("적1", 1, "b", {4, 2});
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    ZKRunPc& run = g_GameMng.playerRunner;
    Click({1, 1});
    // A second press on the squad already selected opens its own menu.
    Click({1, 1});
    ASSERT_EQ(State(), R::kMenu);
    EXPECT_EQ(Commands(), (std::vector<int>{R::kTurn, R::kCancel}));
    // The default is the melee command even though this menu does not offer it.
    EXPECT_EQ(run.menuDefault, R::kMelee);
    RightClick({1, 1});  // as cancel
    EXPECT_EQ(State(), R::kSelected);

    Click({1, 1});
    ASSERT_TRUE(Pick(R::kTurn));
    ASSERT_EQ(State(), R::kFacing);
    EXPECT_EQ(g_GameMng.showTargetMark, 1);
    // From (1, 1) this cell differs in both x and y, so it gives no single direction and the
    // runner goes on waiting.
    Click({3, 2});  // neither its row nor its column: nothing
    EXPECT_EQ(State(), R::kFacing);
    Click({1, 0});
    EXPECT_EQ(own->facing, 0);
    // The squad has neither moved nor attacked, so turning returns to the selection instead of
    // ending its turn.
    EXPECT_EQ(State(), R::kSelected);
    // Facings seen from (1, 1): 1 is down, 2 left and 3 right; 0, up, was checked just above.
    // Distance does not matter: (4, 1) is three cells away.
    const struct {
        BPoint cell;
        int facing;
    } ways[] = {{{1, 2}, 1}, {{0, 1}, 2}, {{4, 1}, 3}};
    for (const auto& w : ways) {
        Click({1, 1});
        ASSERT_TRUE(Pick(R::kTurn));
        Click(w.cell);
        EXPECT_EQ(own->facing, w.facing);
    }
    Click({1, 1});
    ASSERT_TRUE(Pick(R::kTurn));
    RightClick({1, 1});  // it can still act
    EXPECT_EQ(State(), R::kSelected);

    // Enters the choice of an item's cell directly, with no item used. The right presses then step
    // back one state at a time: cell choice, selection, idle.
    run.ItemTarget();
    RightClick({1, 1});
    EXPECT_EQ(State(), R::kSelected);
    RightClick({1, 1});
    EXPECT_EQ(State(), R::kIdle);
    EXPECT_EQ(g_GameMng.showMoveRange, 0);
}

// Near stands beside the squad and can be fought hand to hand; the other enemy is five columns
// off. The test presses enemies from the squad's own cell, from a shown move beside near and from
// one diagonal to it.
TEST_F(PlayerTurn, TheAttackMenuOffersWhatReachesAndTellsTheStoryTheFirstTime) {
    UseMap({"......", "......"});
    Squad("플레이어1", 0, "a", {0, 0}, "000444...");
    ZKParty* near = Squad("적1", 1, "b", {1, 0});
    Squad("적1", 1, "d", {5, 0});
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    // The flag is added only if it is missing and then set to 0, so that the 1 found below must
    // come from opening the menu.
    if (g_EventMng.IndexOfFlag(20002) < 0) g_EventMng.AddFlag("", 20002, 0);
    g_EventMng.SetFlag(20002, 0);
    Click({0, 0});
    Click({1, 0});
    ASSERT_EQ(State(), R::kMenu);
    EXPECT_EQ(Commands(), (std::vector<int>{R::kMelee, R::kCharge, R::kCancel}));
    EXPECT_EQ(g_EventMng.GetFlag(20002), 1);
    EXPECT_EQ(g_GameMng.playerRunner.target, near);
    ASSERT_TRUE(Pick(R::kCancel));
    EXPECT_EQ(State(), R::kSelected);
    // Cancelling forgets the target as well, so no enemy is left over for a later order.
    EXPECT_EQ(g_GameMng.playerRunner.target, nullptr);

    // From a tentative cell the menu's cancel goes back to the shown move.
    Click({1, 1});
    ASSERT_EQ(State(), R::kMoved);
    Click({1, 0});
    ASSERT_EQ(State(), R::kMenu);
    ASSERT_TRUE(Pick(R::kCancel));
    EXPECT_EQ(State(), R::kMoved);
    RightClick({1, 1});
    EXPECT_EQ(State(), R::kSelected);
    // An enemy in shooting reach only is shot at once.
    Click({0, 1});
    // (0, 1) and (1, 0) touch only at a corner, which is no melee contact, so only the archers
    // reach. No menu opens; the press itself gives the order.
    Click({1, 0});
    EXPECT_EQ(State(), R::kVolleyWait);
    for (int i = 0; i < 40 && State() == R::kVolleyWait; ++i) g_GameMng.Step();

    // An enemy out of every reach is only shown.
    Click({5, 0});
    // The press changes the target panel and leaves the squad selected.
    EXPECT_EQ(State(), R::kSelected);
    EXPECT_NE(g_GameMng.playerRunner.targetPanel.GetLeader(), nullptr);
}

// The charger goes from x = 0 through the target at 1 to the free cell at 2.
TEST_F(PlayerTurn, AChargeFromTheMenuTestsTheBreakthroughFirstAndEndsBehindTheTarget) {
    UseMap({"......", "......"});
    ZKParty* own = Squad("플레이어1", 0, "a", {0, 0});
    Squad("적1", 1, "b", {1, 0});
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    Click({0, 0});
    Click({1, 0});
    ASSERT_TRUE(Pick(R::kCharge));
    EXPECT_EQ(State(), R::kChargeWait);
    // The result of the test is already known while the charge is still being played, and the
    // attack is already spent.
    EXPECT_EQ(g_GameMng.playerRunner.breaksThrough, 1);
    EXPECT_EQ(own->action, ZKParty::kCharge);
    EXPECT_EQ(own->attacked, 1);
    for (int i = 0; i < 60 && State() == R::kChargeWait; ++i) g_GameMng.Step();
    EXPECT_EQ(own->GetCell().x, 2);
    EXPECT_EQ(State(), R::kSelected);  // points left to move
}

// When both kinds of shot are possible no menu asks which: one press gives the combined order and
// confirms the shown move with it.
TEST_F(PlayerTurn, ALeaderWhoMastersBothOrdersBombardmentAndVolleyAtOnceFromAShownMove) {
    UseMap({"........", "........"});
    ZKParty* own = Squad("플레이어1", 0, "a", {0, 0}, "444555...");
    Squad("적1", 1, "b", {4, 0});
    // The table is global, so its two entries are kept here and put back at the end. In this test
    // the name hides the fixture's saved hooks.
    const int saved[2] = {ARCH_CAN_ATTACK[0], ARCH_CAN_ATTACK[1]};
    ARCH_CAN_ATTACK[0] = 10;
    ARCH_CAN_ATTACK[1] = 10;
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    Click({0, 0});
    Click({1, 0});
    // Read while the range still starts from (0, 0), because the attack moves the squad to (1, 0).
    const int spent = g_Range.SpentAt(1, 0);
    ASSERT_EQ(State(), R::kMoved);
    Click({4, 0});
    EXPECT_EQ(State(), R::kBombardWait);
    EXPECT_EQ(own->action, ZKParty::kBombardAndVolley);
    EXPECT_EQ(own->GetCell().x, 1);
    EXPECT_EQ(own->movePointsSpent, spent);  // the move is paid like any other
    EXPECT_EQ(own->attacked, 1);
    ARCH_CAN_ATTACK[0] = saved[0];
    ARCH_CAN_ATTACK[1] = saved[1];
}

TEST_F(PlayerTurn, ATrapItemIsLaidOnACellInLineAndAnotherItemWaitsForItsEffect) {
    UseMap({".....", ".....", "....."});
    ZKParty* own = Squad("플레이어1", 0, "a", {1, 1});
    Squad("적1", 1, "b", {4, 2});
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    // Slot 0 gets the trap, which needs a cell, and slot 1 an item that needs none.
    own->leader->items[0] = 17;
    own->leader->items[1] = 1;
    Click({1, 1});
    g_GameMng.UseItemSlot(0);
    // The slot is empty as soon as the item is used, before a cell has been chosen.
    EXPECT_EQ(own->leader->items[0], 0);
    ASSERT_EQ(State(), R::kItemTarget);
    Click({3, 2});  // not in line
    EXPECT_EQ(State(), R::kItemTarget);
    // In the squad's row and two cells away: the trap has to lie in line, not next to the squad.
    Click({3, 1});
    EXPECT_EQ(field.GetCellValue(3, 1), 101);
    EXPECT_EQ(State(), R::kSelected);

    // Without a cell to choose, the runner goes straight to waiting for the effect, and the squad
    // is selected again afterwards.
    g_GameMng.UseItemSlot(1);
    EXPECT_EQ(State(), R::kItemUse);
    for (int i = 0; i < 200 && State() == R::kItemUse; ++i) g_GameMng.Step();
    EXPECT_EQ(State(), R::kSelected);
}

TEST_F(PlayerTurn, NextSquadSkipsTheDoneAndWrapsAroundTheSide) {
    UseMap({".....", ".....", "....."});
    ZKParty* a = Squad("플레이어1", 0, "a", {0, 0});
    ZKParty* b = Squad("플레이어1", 0, "b", {0, 1});
    ZKParty* c = Squad("플레이어1", 0, "c", {0, 2});
    Squad("적1", 1, "d", {4, 2});
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    ZKRunPc& run = g_GameMng.playerRunner;
    // With nobody acting the search starts behind index 0, which is why b comes up and not a.
    run.SelectNextParty();  // none acting: the one after the first
    EXPECT_EQ(run.GetActing(), b);
    EXPECT_EQ(State(), R::kSelected);
    // From b the next is c, and from c the search wraps round to a.
    b->SetReady(0);
    run.SelectNextParty();
    EXPECT_EQ(run.GetActing(), c);
    run.SelectNextParty();
    EXPECT_EQ(run.GetActing(), a);
    // This finishes a as well. b is still not ready, so the search passes over it and c is the one
    // left.
    run.PartyDone();  // the next ready one takes over
    EXPECT_EQ(run.GetActing(), c);
}

TEST_F(PlayerTurn, PanelsShowTheActingSquadAndTheEnemyClickedAndTheTurnStartsClean) {
    UseMap({".....", "....."});
    ZKParty* own = Squad("플레이어1", 0, "a", {0, 0});
    ZKParty* enemy = Squad("적1", 1, "b", {4, 1});
    // Another roster member than the one leading own, so that the checks can tell the two panels'
    // leaders apart.
    enemy->leader = g_MemberList.GetAt(1);
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    ZKRunPc& run = g_GameMng.playerRunner;
    EXPECT_EQ(run.menuDefault, 0);
    Click({4, 1});  // nothing selected: the enemy is shown
    g_GameMng.Step();
    EXPECT_EQ(run.actingPanel.GetLeader(), nullptr);
    EXPECT_EQ(run.targetPanel.GetLeader(), enemy->leader);
    Click({0, 0});
    g_GameMng.Step();
    EXPECT_EQ(run.actingPanel.GetLeader(), own->leader);
    EXPECT_EQ(run.actingPanel.row, 173);
    EXPECT_EQ(run.actingPanel.y, 387);
    EXPECT_EQ(run.targetPanel.GetLeader(), nullptr);
    // No frame is stepped this time: the press alone fills the target panel.
    Click({4, 1});
    EXPECT_EQ(run.targetPanel.GetLeader(), enemy->leader);
    EXPECT_EQ(run.targetPanel.y, 2);
    // Leftovers on purpose: BeginTurn has to clear both this default and the enemy still shown in
    // the panel.
    run.menuDefault = R::kMelee;
    run.BeginTurn(run.GetSide());
    EXPECT_EQ(run.menuDefault, 0);
    EXPECT_EQ(run.targetPanel.GetLeader(), nullptr);
}

TEST_F(PlayerTurn, EveryOrderIsHeard) {
    GeneralSounds sounds({kSelectSound, kMenuSound, kMeleeSound, kChargeSound, kFacingSound, kFacingClickSound,
                          kTrapLaidSound, kItemSound},
                         1);
    uint32_t now = 1000;
    // Moves the clock on by 100 ms, to 1100 at the first call, so that an order's sound does not
    // fall on the same moment as the one before.
    auto later = [&] { plat::headless::SetTimeMs(now += 100); };
    // The counts add up over the whole test, so the second menu and the second selection are
    // expected as 2.
    auto plays = [&](int n) { return plat::headless::GetSound(sounds.Id(n)).plays; };
    UseMap({"......", "......", "......"});
    ZKParty* own = Squad("플레이어1", 0, "a", {0, 0});
    Squad("플레이어1", 0, "b", {1, 1});
    Squad("적1", 1, "c", {1, 0});
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    Click({0, 0});
    EXPECT_EQ(plays(kSelectSound), 1);
    later();
    Click({0, 0});
    EXPECT_EQ(plays(kMenuSound), 1);
    later();
    Pick(R::kTurn);
    EXPECT_EQ(plays(kFacingSound), 1);
    later();
    Click({0, 1});
    EXPECT_EQ(plays(kFacingClickSound), 1);
    later();
    own->leader->items[0] = 18;
    g_GameMng.UseItemSlot(0);
    Click({0, 1});
    EXPECT_EQ(plays(kTrapLaidSound), 1);
    later();
    own->leader->items[1] = 1;
    g_GameMng.UseItemSlot(1);
    EXPECT_EQ(plays(kItemSound), 1);
    // Lets the item's effect run out, because the squad must be selected again before it can be
    // ordered at the enemy.
    Frames(100);
    later();
    Click({1, 0});
    // The attack menu shares its sound with the squad's own menu.
    EXPECT_EQ(plays(kMenuSound), 2);
    later();
    Pick(R::kCharge);
    EXPECT_EQ(plays(kChargeSound), 1);
    Frames(60);
    later();
    Click({1, 1});
    EXPECT_EQ(plays(kSelectSound), 2);
    later();
    // The enemy at (1, 0) stands directly above this second squad, so a melee is offered.
    Click({1, 0});
    ASSERT_TRUE(Pick(R::kMelee));
    EXPECT_EQ(plays(kMeleeSound), 1);
}

}  // namespace
