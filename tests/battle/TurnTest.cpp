// The battle manager's turns on small text maps: the order of the sides, the rounds, the
// victory test deciding in the frame of the decisive death and the hand-back 21 frames later;
// the player's runner selecting, moving, taking back and confirming a move, turning, shooting;
// the charge's breakthrough and the close-combat row table.
#include <algorithm>

#include "TurnFixture.h"
#include "battle/BQTCamera.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZKExtraItem.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKMapInfo.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKSide.h"
#include "platform/Headless.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"

namespace {

// The last enemy falls in the player's turn; the frame that follows decides the battle.
void FellTheLastEnemy(ZKParty& enemy) {
    plat::headless::QueueAnswer(plat::ID_OK);  // the victory's message
    for (ZKMember& m : enemy.members)
        if (m.IsLive()) m.SetHp(0);
    g_GameMng.Step();
}

TEST_F(TurnTest, EverySideTakesItsTurnInOrderEveryRound) {
    UseMap({"..........", "..........", "..........", "..........", ".........."});
    Squad("플레이어1", 0, "a", {1, 1});
    Squad("적1", 1, "b", {8, 1});
    Squad("동맹1", 2, "c", {1, 3});
    Squad("중립1", 3, "d", {8, 3});
    Start();
    std::vector<std::string> turns;
    int lastTurn = -1;
    for (int frame = 0; frame < 4000 && g_GameMng.turn < 2; ++frame) {  // the computer sides play their squads
        const bool entering = g_GameMng.state == ZKGameMng::kBeginSide || g_GameMng.state == ZKGameMng::kPickSide ||
                              g_GameMng.state == ZKGameMng::kStart;
        g_GameMng.Step();
        if (entering && g_GameMng.state == ZKGameMng::kSideTurn) turns.push_back(g_GameMng.GetCurrentSide()->GetName());
        if (g_GameMng.state == ZKGameMng::kSideTurn && g_GameMng.GetSideValue() == 0 &&
            g_GameMng.playerRunner.GetState() != ZKRunPc::kSideDone)
            g_GameMng.playerRunner.SideDone();  // the player ends the turn at once
        EXPECT_GE(g_GameMng.turn, lastTurn);
        lastTurn = g_GameMng.turn;
    }
    EXPECT_EQ(turns, (std::vector<std::string>{"플레이어1", "적1", "동맹1", "중립1", "플레이어1", "적1", "동맹1", "중립1"}));
    EXPECT_EQ(g_GameMng.turn, 2);
    EXPECT_EQ(g_GameMng.goalsShown, 1);
}

TEST_F(TurnTest, AShotStillInFlightFromTheLastBattleIsGoneWhenTheNextBegins) {
    UseMap({".....", ".....", "....."});
    ZKParty* company = Squad("플레이어1", 0, "a", {0, 0}, "444444444");
    ZKParty* enemy = Squad("적1", 1, "b", {4, 2});
    g_ExtraItemList.LaunchArrow({0, 0}, {10, 10}, company, enemy, 0, 0, 30);
    g_ExtraItemList.LaunchShell({0, 0}, {10, 10}, company, enemy);
    Start();
    EXPECT_EQ(g_ExtraItemList.Count(), 0u);
}

TEST_F(TurnTest, TheLastEnemyDeathDecidesAtOnceAndTheMapReturnsTwentyOneFramesLater) {
    UseMap({".....", ".....", "....."});
    Squad("플레이어1", 0, "a", {0, 0});
    ZKParty* enemy = Squad("적1", 1, "b", {4, 2}, "0........");
    Squad("적1", 1, "cart", {4, 0}, "000000000")->kind = ZKParty::kCart;  // carts keep nothing going
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    FellTheLastEnemy(*enemy);
    EXPECT_EQ(g_GameMng.state, ZKGameMng::kDecided);
    int frames = 0;
    while (g_GameMng.running && frames < 100) {
        g_EventMng.CloseTalk();  // the victory's lines read at once
        g_GameMng.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 22);  // 21 frames of the decided state, then the hand-back
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kBackFromBattle);
}

TEST_F(TurnTest, TalkQueuedBehindABuildingToEnterPlaysThereAfterTheHandBack) {
    // As the inn battle's victory queues it: a line, the inn, then the dawn's line at the inn.
    ConnectBattleManager();
    UseMap({".....", ".....", "....."});
    Squad("플레이어1", 0, "a", {0, 0});
    ZKParty* enemy = Squad("적1", 1, "b", {4, 2}, "0........");
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    FellTheLastEnemy(*enemy);
    ASSERT_EQ(g_GameMng.state, ZKGameMng::kDecided);
    g_EventMng.AddTalk("가라이어", "victory", 0x10000000);
    g_EventMng.AddEnterBuilding("벨라스", 0x20040000);
    g_EventMng.AddTalk("프랭크", "dawn", 0x10000000);
    for (int frames = 0; g_GameMng.running && frames < 200; ++frames) {
        // The victory's line is read; what stands behind the building waits for it.
        if (!g_EventMng.actions.empty() && g_EventMng.actions.front()->type == BEventMng::kTalk &&
            g_EventMng.actions.front()->text == "victory")
            g_EventMng.actions.erase(g_EventMng.actions.begin());
        g_TalkMng.CloseAll();
        g_GameMng.Step();
    }
    EXPECT_FALSE(g_GameMng.running) << "the battle handed back";
    ASSERT_FALSE(g_EventMng.actions.empty());
    EXPECT_EQ(g_EventMng.actions.front()->type, BEventMng::kEnterBuilding);
    EXPECT_EQ(g_EventMng.actions.back()->text, "dawn");
}

TEST_F(TurnTest, ATurnLimitOfFiveLosesWhenTheSixthRoundEnds) {
    UseMap({".....", "....."});
    Squad("플레이어1", 0, "a", {0, 0});
    Squad("적1", 1, "b", {4, 1});
    g_WorldGame.turnLimit = 5;
    g_WorldGame.battleKind = 0;
    Start();
    plat::headless::QueueAnswer(plat::ID_OK);  // the defeat
    for (int frame = 0; frame < 2000 && g_GameMng.state != ZKGameMng::kDecided; ++frame) {
        if (g_GameMng.state == ZKGameMng::kSideTurn && g_GameMng.GetSideValue() == 0 &&
            g_GameMng.playerRunner.GetState() != ZKRunPc::kSideDone)
            g_GameMng.playerRunner.SideDone();
        g_GameMng.Step();
    }
    EXPECT_EQ(g_GameMng.state, ZKGameMng::kDecided);
    EXPECT_EQ(g_GameMng.turn, 6);
}

TEST_F(TurnTest, AMoveIsShownTakenBackAndConfirmed) {
    UseMap({".....", ".....", ".....", "....."});
    ZKParty* own = Squad("플레이어1", 0, "a", {1, 1}, "000......");
    Squad("적1", 1, "b", {4, 3});
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    ZKRunPc& run = g_GameMng.playerRunner;

    Press({1, 1});
    EXPECT_EQ(run.GetState(), ZKRunPc::kSelected);
    EXPECT_EQ(run.GetActing(), own);
    EXPECT_EQ(g_GameMng.showMoveRange, 1);
    ASSERT_EQ(g_Range.IsReachable(3, 1), 1);

    Press({3, 1});
    EXPECT_EQ(run.GetState(), ZKRunPc::kMoved);
    EXPECT_EQ(own->GetCell().x, 3);
    EXPECT_EQ(own->movePointsSpent, 0);  // only shown
    g_GameMng.playerRunner.OnRButtonDown(At({3, 1}));
    EXPECT_EQ(own->GetCell().x, 1);  // back, at no cost
    EXPECT_EQ(own->movePointsSpent, 0);
    EXPECT_EQ(run.GetState(), ZKRunPc::kSelected);

    Press({3, 1});
    const int spent = g_Range.SpentAt(3, 1);
    Press({3, 1});  // the same cell again confirms
    EXPECT_EQ(own->GetCell().x, 3);
    EXPECT_EQ(own->GetCell().y, 1);
    EXPECT_EQ(own->movePointsSpent, spent);
    EXPECT_GT(spent, 0);
    EXPECT_EQ(own->facing, 3);  // toward x + 1
}

TEST_F(TurnTest, AMoveAcrossATrapStopsOnItPaysUpToItAndTheTrapIsGone) {
    UseMap({"......", "......"});
    ZKParty* own = Squad("플레이어1", 0, "a", {0, 0}, "000......");
    Squad("적1", 1, "b", {5, 1});
    field.SetCellValue(2, 0, 101);  // a poison trap
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    Press({0, 0});
    ASSERT_EQ(g_Range.IsReachable(4, 0), 1);
    const int spentAtTrap = g_Range.SpentAt(2, 0);
    Press({4, 0});
    ASSERT_EQ(g_GameMng.playerRunner.GetState(), ZKRunPc::kMoved);
    Press({4, 0});  // confirmed
    EXPECT_EQ(own->GetCell().x, 2);
    EXPECT_EQ(own->GetCell().y, 0);
    EXPECT_EQ(own->movePointsSpent, spentAtTrap);
    EXPECT_EQ(field.GetCellValue(2, 0), 0);
    ASSERT_EQ(g_ExtraItemList.Count(), 1u);  // the cloud rises over the trap
    EXPECT_EQ(g_ExtraItemList.At(0)->kind, ZKExtraItem::kPoisonCloud);
    for (const ZKMember& m : own->members)
        if (m.IsLive()) {
            EXPECT_EQ(m.GetHp(), 50);
            EXPECT_EQ(m.poisoned, 1);
        }
}

TEST_F(TurnTest, AFlyingSquadPassesOverATrap) {
    UseMap({"......", "......"});
    ZKParty* own = Squad("플레이어1", 0, "a", {0, 0}, "666......");
    Squad("적1", 1, "b", {5, 1});
    field.SetCellValue(2, 0, 102);
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    Press({0, 0});
    Press({4, 0});
    Press({4, 0});
    EXPECT_EQ(own->GetCell().x, 4);
    EXPECT_EQ(field.GetCellValue(2, 0), 102);
    EXPECT_EQ(own->LiveCount(), 3);
}

TEST_F(TurnTest, AnArcherSquadShootsAnEnemyInReachAndEndsItsAttacks) {
    UseMap({"......", "......"});
    ZKParty* archers = Squad("플레이어1", 0, "a", {0, 0}, "444......");
    ZKParty* enemy = Squad("적1", 1, "b", {3, 0});
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    ZKRunPc& run = g_GameMng.playerRunner;
    Press({0, 0});
    ASSERT_EQ(g_Range.InVolleyReach(3, 0), 1);
    Press({3, 0});
    EXPECT_EQ(run.GetState(), ZKRunPc::kVolleyWait);
    EXPECT_EQ(archers->action, ZKParty::kVolley);
    EXPECT_EQ(archers->attacked, 1);
    EXPECT_EQ(archers->targetCellX, 3);
    (void)enemy;
    for (int i = 0; i < 40 && run.GetState() == ZKRunPc::kVolleyWait; ++i) g_GameMng.Step();
    // Attacked, but points left to move: selected again, with no attack range.
    EXPECT_EQ(run.GetState(), ZKRunPc::kSelected);
    EXPECT_EQ(g_GameMng.showAttackRange, 0);
}

TEST_F(TurnTest, EndingTheLastSquadEndsTheSidesTurn) {
    UseMap({".....", "....."});
    Squad("플레이어1", 0, "a", {0, 0});
    Squad("적1", 1, "b", {4, 1});
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    Press({0, 0});
    g_GameMng.playerRunner.PartyDone();
    EXPECT_EQ(g_GameMng.state, ZKGameMng::kSideDone);
}

TEST_F(TurnTest, AChargeBreaksThroughOnlyOntoAFreePassableCellAndNeverThroughAGolem) {
    UseMap({".....", "...#.", "....."});
    ZKParty* own = Squad("플레이어1", 0, "a", {0, 0});
    ZKParty* open = Squad("적1", 1, "b", {1, 0});
    ZKParty* walled = Squad("적1", 1, "c", {2, 1});
    ZKParty* golems = Squad("적1", 1, "d", {0, 1}, "9........");
    Begin();
    ZKRunPc run;
    run.SetActing(own);
    run.SetTarget(open);
    EXPECT_EQ(run.CanBreakThrough(), 1);
    EXPECT_EQ(run.breakthroughCell.x, 2);
    EXPECT_EQ(run.breakthroughCell.y, 0);
    own->SetCell({1, 1});
    run.SetTarget(walled);  // behind it, (3, 1), is rock
    EXPECT_EQ(run.CanBreakThrough(), 0);
    own->SetCell({0, 2});
    run.SetTarget(golems);
    EXPECT_EQ(run.CanBreakThrough(), 0);
}

TEST_F(TurnTest, CloseCombatRowsByFacing) {
    const struct {
        int af, tf;
        int first;  // the first slot of the permutation tells it
    } cases[] = {{0, 0, 0}, {0, 1, 8}, {1, 0, 8}, {2, 0, 6}, {3, 0, 2}, {2, 1, 2}, {0, 2, 2}, {0, 3, 6}, {2, 3, 8}, {3, 3, 0}};
    for (const auto& c : cases) EXPECT_EQ(ZKRunPc::MeleeRows(c.af, c.tf)[0], c.first) << c.af << " " << c.tf;
}

// A melee attack of a troop on a troop hands the scene the table's entry as three rows, back
// row first, mirrored for sides 1 and 3, with the side's control; while the scene runs, the
// battle's frames step it and nothing else, and presses go to it.
struct SceneCall {
    int setUps = 0, steps = 0, lefts = 0, rights = 0;
    int control = 0, exchange = 0;
    int rows[9] = {};
};
SceneCall g_sceneCall;

TEST_F(TurnTest, AMeleeAttackPlaysOneCloseCombatRound) {
    UseMap({".....", "....."});
    ZKParty* own = Squad("플레이어1", 0, "a", {0, 0});
    ZKParty* enemy = Squad("적1", 1, "b", {1, 0});
    Start();
    const ZKBattleHooks saved = g_BattleHooks;
    g_sceneCall = SceneCall{};
    g_BattleHooks.setUpMeleeScene = [](ZKParty*, ZKParty*, int control, const int rows[9], int exchange) {
        ++g_sceneCall.setUps;
        g_sceneCall.control = control;
        g_sceneCall.exchange = exchange;
        std::copy(rows, rows + 9, g_sceneCall.rows);
        return 1;
    };
    g_BattleHooks.stepMeleeScene = [](int) {
        if (++g_sceneCall.steps == 3) g_GameMng.EndMeleeScene();
    };
    g_BattleHooks.meleeLButtonDown = [](int, BPoint) { ++g_sceneCall.lefts; };
    g_BattleHooks.meleeRButtonDown = [](int) { ++g_sceneCall.rights; };

    for (int value : {0, 1}) {
        g_sceneCall = SceneCall{};
        ZKRunPc run;
        run.side = g_ObjectMng.FindSide(value == 0 ? "플레이어1" : "적1");
        ASSERT_NE(run.side, nullptr);
        run.SetActing(value == 0 ? own : enemy);
        run.SetTarget(value == 0 ? enemy : own);
        run.PerformAction(0);
        ASSERT_EQ(g_sceneCall.setUps, 1);
        EXPECT_EQ(g_sceneCall.control, value == 0 ? 1 : 2);
        EXPECT_EQ(g_sceneCall.exchange, value);
        const int* e = ZKRunPc::MeleeRows(run.acting->facing, run.target->facing);
        const int back = value == 0 ? 6 : 8, front = value == 0 ? 2 : 0;
        EXPECT_EQ(g_sceneCall.rows[0], e[back]);
        EXPECT_EQ(g_sceneCall.rows[8], e[front]);
        EXPECT_EQ(g_GameMng.sceneRunning, 1);

        // Presses reach the scene only on the player's turn; the computer's plays by itself.
        g_GameMng.currentSideValue = value;
        g_GameMng.OnLButtonDown(BPoint{100, 100});
        g_GameMng.OnRButtonDown(BPoint{100, 100});
        EXPECT_EQ(g_sceneCall.lefts, value == 0 ? 1 : 0);
        EXPECT_EQ(g_sceneCall.rights, value == 0 ? 1 : 0);
        for (int i = 0; i < 10 && g_GameMng.sceneRunning; ++i) g_GameMng.Step();
        EXPECT_EQ(g_sceneCall.steps, 3);
        EXPECT_EQ(g_GameMng.sceneRunning, 0);
    }
    g_BattleHooks = saved;
}

}  // namespace
