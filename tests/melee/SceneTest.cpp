// The close-combat scene called as the battle map's melee calls it: a round played by the
// computer and handed back, the order in which a row's soldiers act, the player's clicks and
// menu, and the computer's target and scroll choices.
#include "EffectFixture.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKMember.h"
#include "battle/ZKParty.h"
#include "battle/ZKSide.h"
#include "data/RuleTables.h"
#include "engine/GameRandom.h"
#include "engine/BImgSet.h"
#include "melee/BBattleActor.h"
#include "melee/EffectLaunchers.h"
#include "melee/EffectResources.h"
#include "melee/ZKMeleeMng.h"

class SceneTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        for (int i = 0; i < 20; ++i) savedMaxHp[i] = MAX_HP[i], MAX_HP[i] = 100, savedAp[i] = AP[i], AP[i] = 200;
        for (int i = 0; i < 3; ++i) savedLevel[i] = LEVEL[i], LEVEL[i] = 100;
        GameSrand(11);
        g_rowDelay = g_targetDelay = 0;
        plat::headless::SetCursor(639, 0);
    }
    void TearDown() override {
        DeleteActors();
        g_meleeActors = MeleeActorHooks{};
        for (int i = 0; i < 20; ++i) MAX_HP[i] = savedMaxHp[i], AP[i] = savedAp[i];
        for (int i = 0; i < 3; ++i) LEVEL[i] = savedLevel[i];
        EffectTest::TearDown();
    }
    // Classes by slot, -1 empty.
    static void Fill(ZKParty& p, const std::array<int, 9>& cls) {
        for (int i = 0; i < 9; ++i) {
            p.members[static_cast<size_t>(i)].SetSoldier(cls[static_cast<size_t>(i)], 0);
            p.members[static_cast<size_t>(i)].Bind(nullptr, nullptr);
        }
    }
    void Start(int control, int exchange = 0) {
        const int rows[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        ASSERT_EQ(scene.Setup(&acting, &target, 1, control, rows, exchange), 1);
    }
    // Scene frames, painted, until it hands back; the frames run, or -1 past the limit.
    int Run(int limit = 3000) {
        for (int n = 0; n < limit; ++n) {
            if (!scene.running) return n;
            OneFrame();
        }
        return -1;
    }
    void OneFrame() {
        plat::headless::AdvanceMs(70);
        scene.Step();
        phases.push_back(scene.phase);
        screen.DrawRows(0, 179);
        screen.ClearRows(0, 1999);
    }
    bool Saw(int phase) const { return std::find(phases.begin(), phases.end(), phase) != phases.end(); }
    int TotalHp(ZKParty& p) {
        int n = 0;
        for (ZKMember& m : p.members) n += m.IsAlive() ? m.GetHp() : 0;
        return n;
    }

    ZKMeleeMng scene;
    ZKParty acting, target;
    std::vector<int> phases;
    int savedMaxHp[20];
    int savedAp[20];
    int savedLevel[3];
};

TEST_F(SceneTest, AComputerRoundLetsEveryRowStrikeThenHandsBack) {
    Fill(acting, {0, 0, 0, 8, 8, 8, 1, 1, 1});
    Fill(target, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    Start(2);
    EXPECT_EQ(scene.orientation, 1);
    EXPECT_GT(Run(), 0);
    EXPECT_EQ(scene.running, 0);
    for (auto& r : scene.acted)
        for (int v : r) EXPECT_EQ(v, 1);
    EXPECT_GE(Plays(kSoundBlowHit), 1);
    EXPECT_TRUE(Saw(2000));
    EXPECT_TRUE(Saw(2));
    EXPECT_LT(TotalHp(target), 900);
}

TEST_F(SceneTest, SoldiersStrikeAndTheStruckDie) {
    MAX_HP[10] = 1;  // wolves never dodge
    Fill(acting, {1, 1, 1, -1, -1, -1, -1, -1, -1});
    Fill(target, {10, 10, 10, -1, -1, -1, -1, -1, -1});
    Start(2);
    EXPECT_GT(Run(), 0);
    int emptied = 0;
    for (int c = 0; c < 3; ++c) emptied += target.members[static_cast<size_t>(c)].IsAlive() ? 0 : 1;
    EXPECT_GE(emptied, 1);
}

TEST_F(SceneTest, AnActingSquadWithNobodyAliveEndsAtOnce) {
    Fill(acting, {-1, -1, -1, -1, -1, -1, -1, -1, -1});
    Fill(target, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    Start(1);
    for (auto& r : scene.acted)
        for (int v : r) EXPECT_EQ(v, 1);
    EXPECT_EQ(Run(10), 1);
}

TEST_F(SceneTest, ArtilleryOpensTheRoundWithAVolleyOnEveryGroundSoldier) {
    Fill(acting, {-1, -1, -1, -1, 5, -1, -1, -1, -1});
    Fill(target, {0, 0, 0, 6, -1, -1, -1, -1, -1});
    Start(2);
    for (int n = 0; n < 60 && scene.phase >= 100; ++n) OneFrame();
    EXPECT_GE(Plays(kSoundBlowHit), 1);
    EXPECT_EQ(scene.acted[1][1], 1);
    EXPECT_TRUE(Saw(105));
}

TEST_F(SceneTest, ARowOfMaceMenGoesStraightToTheMacePhasesAndSwingsColumnByColumn) {
    Fill(acting, {3, 3, 3, -1, -1, -1, -1, -1, -1});
    Fill(target, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    Start(2);
    const int n = Run();
    EXPECT_GT(n, 0);
    // Phase 2 starts nothing and moves on within the frame; each mace man then swings in turn,
    // and the round is over once the row's phases have run out.
    EXPECT_EQ(std::count(phases.begin(), phases.end(), 2), 1);
    EXPECT_FALSE(Saw(13));
    const auto first3 = std::find(phases.begin(), phases.end(), 3);
    const auto first14 = std::find(phases.begin(), phases.end(), 14);
    const auto first15 = std::find(phases.begin(), phases.end(), 15);
    ASSERT_NE(first15, phases.end());
    EXPECT_LT(first3, first14);
    EXPECT_LT(first14, first15);
    EXPECT_TRUE(Saw(16));
    EXPECT_EQ(phases.back(), 0);
    EXPECT_LT(TotalHp(target), 900);
}

TEST_F(SceneTest, GriffonsActAfterTheFootSoldiersOfTheirRow) {
    Fill(acting, {0, 6, 0, -1, -1, -1, -1, -1, -1});
    Fill(target, {0, 0, 0, 0, 0, 0, -1, -1, -1});
    Start(2);
    EXPECT_GT(Run(), 0);
    const auto footWait = std::find(phases.begin(), phases.end(), 13);
    const auto griffon = std::find(phases.begin(), phases.end(), 7);
    ASSERT_NE(footWait, phases.end());
    ASSERT_NE(griffon, phases.end());
    EXPECT_LT(footWait, griffon);
}

TEST_F(SceneTest, ThePlayerClicksHisRowGetsTheMenuAndAttacks) {
    Fill(acting, {0, 0, 0, -1, -1, -1, -1, -1, -1});
    Fill(target, {0, 0, 0, 0, 0, 0, -1, -1, -1});
    Start(1);
    for (int n = 0; n < 12 && scene.phase != 0; ++n) OneFrame();
    ASSERT_EQ(scene.phase, 0);
    OneFrame();  // the cursor rests a frame before the click
    // Row 0 of side A: inside the parallelogram around (230, 345).
    EXPECT_EQ(scene.RowAtA(230, 345), 0);
    EXPECT_EQ(scene.RowAtA(230, 300), 3);
    scene.OnLButtonDown(230, 345);
    EXPECT_EQ(scene.phase, 1000);
    EXPECT_EQ(scene.menu.state, WCommandMenu::kOpening);
    for (int n = 0; n < 5; ++n) OneFrame();
    ASSERT_EQ(scene.menu.state, WCommandMenu::kOpen);
    // The attack button, at (21, 137) and as large as its lit frame.
    plat::headless::SetCursor(22, 138);
    scene.OnLButtonDown(22, 138);
    for (int n = 0; n < 8; ++n) OneFrame();
    EXPECT_NE(scene.phase, 1000);

    EXPECT_GT(Run(), 0);
    EXPECT_EQ(scene.running, 0);
}

TEST_F(SceneTest, ARowWhoseSoldiersHaveAllActedCannotBeClicked) {
    Fill(acting, {0, 0, 0, 0, 0, 0, -1, -1, -1});
    Fill(target, {0, 0, 0, -1, -1, -1, -1, -1, -1});
    Start(1);
    for (int n = 0; n < 12 && scene.phase != 0; ++n) OneFrame();
    scene.acted[0][0] = scene.acted[0][1] = scene.acted[0][2] = 1;
    scene.OnLButtonDown(230, 345);
    EXPECT_EQ(scene.phase, 0);
}

TEST_F(SceneTest, ClickingALivingEnemyRowWithTheMenuOpenAttacksItAtOnce) {
    Fill(acting, {4, 4, 4, -1, -1, -1, -1, -1, -1});
    Fill(target, {0, 0, 0, 0, 0, 0, -1, -1, -1});
    Start(1);
    for (int n = 0; n < 12 && scene.phase != 0; ++n) OneFrame();
    scene.OnLButtonDown(230, 345);
    for (int n = 0; n < 5; ++n) OneFrame();
    // Row 1 of side B: around (470, 220).
    ASSERT_EQ(scene.RowAtB(470, 220), 1);
    scene.OnLButtonDown(470, 220);
    EXPECT_EQ(scene.phase, 2);
    EXPECT_EQ(scene.targetRow, 1);
    EXPECT_EQ(scene.menu.state, WCommandMenu::kClosing);
}

TEST_F(SceneTest, TheRightButtonStepsBackFromTheTargetChoiceOnly) {
    Fill(acting, {0, 0, 0, -1, -1, -1, -1, -1, -1});
    Fill(target, {0, 0, 0, -1, -1, -1, -1, -1, -1});
    Start(1);
    scene.phase = 1000;
    scene.OnRButtonDown();
    EXPECT_EQ(scene.phase, 1000);
    scene.phase = 1;
    scene.OnRButtonDown();
    EXPECT_EQ(scene.phase, 0);
}

TEST_F(SceneTest, TheComputerAimsArchersAtFlyersAndOtherwiseAtTheWeightiestRow) {
    Fill(acting, {4, -1, -1, -1, -1, -1, -1, -1, -1});
    Fill(target, {0, -1, -1, 5, -1, -1, 7, -1, -1});
    Start(2);
    EXPECT_EQ(scene.ChooseTargetRow(0), 2);
    target.members[6].SetSoldier(-1, 0);
    EXPECT_EQ(scene.ChooseTargetRow(0), 1);  // artillery weighs 50 against a fighter's 20
    Fill(acting, {0, 0, 0, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(scene.ChooseTargetRow(0), 0);  // nobody scores
}

TEST_F(SceneTest, TheComputerCastsIceOnThreeGolemsAndItsFirstScrollWhenOutnumbered) {
    Fill(target, {9, 9, 9, -1, -1, -1, -1, -1, -1});
    Fill(acting, {0, 0, 0, 0, 0, 0, -1, -1, -1});
    acting.itemCounts[19] = 1;
    acting.itemCounts[23] = 1;
    Start(2, 1);  // the acting squad shows as side B
    ASSERT_EQ(scene.orientation, 2);
    ASSERT_EQ(g_usableScrolls.count, 2);
    EXPECT_EQ(scene.ChooseScroll(), 1);
    EXPECT_EQ(scene.cpuMagic, 5);
    EXPECT_EQ(acting.itemCounts[23], 0);
    // Six of side B against three of side A: no further scroll.
    EXPECT_EQ(scene.ChooseScroll(), 0);
    Fill(acting, {0, 0, -1, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(scene.ChooseScroll(), 1);
    EXPECT_EQ(scene.cpuMagic, 1);
    EXPECT_EQ(acting.itemCounts[19], 0);
}

TEST_F(SceneTest, SevenCarriedScrollsListOnlySix) {
    Fill(target, {0, -1, -1, -1, -1, -1, -1, -1, -1});
    Fill(acting, {0, -1, -1, -1, -1, -1, -1, -1, -1});
    acting.itemCounts[20] = 4;
    acting.itemCounts[24] = 3;
    Start(2, 1);
    EXPECT_EQ(g_usableScrolls.count, 6);
    EXPECT_EQ(g_usableScrolls.ids[5], 24);
}

TEST_F(SceneTest, StrikeRowsByClass) {
    Fill(acting, {0, 4, 6, -1, -1, -1, -1, -1, -1});
    Fill(target, {-1, 9, 7, 0, 0, 0, -1, 0, -1});
    Start(2);
    scene.targetRow = 1;
    EXPECT_EQ(scene.StrikeRow(0, 0), 1);   // the first living ground soldier
    EXPECT_EQ(scene.StrikeRow(4, 1), 0);   // a golem in front of the target row stops the arrow
    EXPECT_EQ(scene.StrikeRow(6, 2), 1);   // a griffon strikes the target row
    EXPECT_EQ(scene.StrikeRow(5, 0), 10);  // artillery only fires in the volley
    EXPECT_EQ(scene.StrikeRow(0, 2), 1);   // the dragon in front is not a ground soldier
    scene.targetRow = 2;
    EXPECT_EQ(scene.StrikeRow(4, 0), 10);
}

TEST_F(SceneTest, WithoutScrollsAFighterFacingAnEmptyColumnCannotAct) {
    Fill(acting, {0, 0, 0, -1, -1, -1, -1, -1, -1});
    Fill(target, {0, -1, -1, -1, -1, -1, -1, -1, -1});
    Start(1);
    scene.MarkUnactable();
    EXPECT_EQ(scene.acted[0][0], 0);
    EXPECT_EQ(scene.acted[0][1], 1);
    EXPECT_EQ(scene.acted[0][2], 1);
}

TEST_F(SceneTest, ASpearBlowPassesToTheSoldierBehindUnlessItMeetsAGolem) {
    const struct {
        int second;  // the class behind the front wolf
        int front;
        bool passes;
    } cases[] = {{10, 10, true}, {10, 9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.front);
        Fill(acting, {2, -1, -1, -1, -1, -1, -1, -1, -1});
        Fill(target, {c.front, -1, -1, c.second, -1, -1, -1, -1, -1});
        phases.clear();
        Start(2);
        EXPECT_GT(Run(), 0);
        EXPECT_LT(target.members[0].GetHp(), 100);
        EXPECT_EQ(target.members[3].GetHp() < 100, c.passes);
    }
}

TEST_F(SceneTest, ASpellRoundEndsWithoutABackgroundPicture) {
    Fill(target, {9, 9, 9, -1, -1, -1, -1, -1, -1});
    Fill(acting, {0, 0, 0, 0, 0, 0, -1, -1, -1});
    acting.itemCounts[23] = 1;
    Start(2, 1);
    scene.background.reset();
    scene.backImage = nullptr;
    EXPECT_GT(Run(), 0);
    EXPECT_TRUE(Saw(3050));
    EXPECT_EQ(scene.fadeLevel, 0);
}

TEST_F(SceneTest, EachSideWearsItsColour) {
    Fill(acting, {0, 0, 0, -1, -1, -1, -1, -1, -1});
    Fill(target, {0, 0, 0, -1, -1, -1, -1, -1, -1});
    ZKSide player, enemy;
    enemy.colour = 1;
    acting.side = &player;
    target.side = &enemy;
    for (const int exchange : {0, 1}) {
        Start(2, exchange);
        // The acting squad stands on side A unless exchanged; blue as drawn, red through its table.
        BBattleActor* const* red = exchange ? g_actorsA : g_actorsB;
        BBattleActor* const* blue = exchange ? g_actorsB : g_actorsA;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(red[i]->sideTable, g_sideTables[1].table) << exchange;
            EXPECT_EQ(blue[i]->sideTable, nullptr) << exchange;
        }
    }
    acting.side = target.side = nullptr;
}

// The player's side A acting, side B the target: which rules keep the target row for the
// player to click (0) and which pick it for him (1).
TEST_F(SceneTest, ThePlayersRowGetsItsTargetPickedUnlessMaceMenArchersOrGriffonsNeedAChoice) {
    const struct {
        std::array<int, 9> mine, theirs;
        int expected;
        const char* why;
    } cases[] = {
        {{3, 0, 0, -1, -1, -1, -1, -1, -1}, {-1, 0, 0, 0, -1, -1, -1, -1, -1}, 0, "mace man left, the next column nearer"},
        {{3, 0, 0, -1, -1, -1, -1, -1, -1}, {-1, 0, 0, -1, -1, 0, -1, -1, -1}, 1, "his column empty, one man beside"},
        {{0, 3, 0, -1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0, -1, -1, -1}, 1, "mace man in the middle, even ranks"},
        {{0, 3, 0, -1, -1, -1, -1, -1, -1}, {0, -1, 0, 0, 0, 0, -1, -1, -1}, 0, "mace man in the middle, a nearer flank"},
        {{0, 0, 3, -1, -1, -1, -1, -1, -1}, {-1, 0, -1, 0, -1, 0, -1, -1, -1}, 0, "mace man right, the middle nearer"},
        {{0, 4, 0, -1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0, -1, -1, -1}, 0, "an archer aims"},
        {{6, 0, 0, -1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0, -1, -1, -1}, 0, "a griffon aims"},
        {{6, 0, 0, -1, -1, -1, -1, -1, -1}, {-1, -1, -1, 0, 0, -1, -1, -1, -1}, 1, "only one row is left to strike"},
        {{0, 0, 0, -1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0, -1, -1, -1}, 1, "plain soldiers"},
    };
    for (const auto& c : cases) {
        Fill(acting, c.mine);
        Fill(target, c.theirs);
        Start(1);
        scene.autoTarget = 1;
        scene.DecideAutoTargetA();
        EXPECT_EQ(scene.autoTarget, c.expected) << c.why;
    }
}

// The computer's rule looks at side B's acting row and side A's ranks, and never picks for a
// lone row.
TEST_F(SceneTest, TheComputersRowKeepsItsOwnTargetChoiceByTheSameRulesWithoutTheLoneRow) {
    const struct {
        std::array<int, 9> sideA, sideB;
        int expected;
    } cases[] = {
        {{-1, 0, 0, 0, -1, -1, -1, -1, -1}, {3, 0, 0, -1, -1, -1, -1, -1, -1}, 0},
        {{0, 0, 0, -1, -1, -1, -1, -1, -1}, {0, 0, 4, -1, -1, -1, -1, -1, -1}, 0},
        {{0, 0, 0, 0, 0, 0, -1, -1, -1}, {0, 0, 0, -1, -1, -1, -1, -1, -1}, 1},
    };
    for (const auto& c : cases) {
        Fill(acting, c.sideA);
        Fill(target, c.sideB);
        Start(2);
        scene.autoTarget = 1;
        scene.DecideAutoTargetB();
        EXPECT_EQ(scene.autoTarget, c.expected);
    }
}

// A mace man's blow when the player has clicked the target row T (slots of side B: row x 3 +
// column).
TEST_F(SceneTest, AMaceBlowFollowsTheRowThePlayerPicked) {
    const struct {
        int column, T;
        std::array<int, 9> theirs;
        int row;
        const char* why;
    } cases[] = {
        {0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, "his column's front is nearer than T"},
        {0, 1, {-1, -1, -1, -1, 0, -1, 0, -1, -1}, 1, "T has a man in the middle"},
        {0, 0, {-1, -1, -1, -1, -1, -1, -1, 0, -1}, 2, "his column empty: the middle's front"},
        {0, 0, {-1, -1, -1, -1, 0, -1, 0, -1, -1}, 1, "the nearer of his column and the middle"},
        {1, 1, {-1, 0, -1, -1, 0, -1, -1, -1, -1}, 0, "the middle's front is nearer than T"},
        {1, 1, {-1, -1, -1, -1, -1, 0, -1, 0, -1}, 1, "T has a man on a flank"},
        {1, 0, {-1, -1, -1, -1, -1, 0, 0, -1, -1}, 1, "the middle empty: the nearer flank"},
        {1, 0, {-1, -1, -1, -1, 0, -1, -1, -1, 0}, 1, "the left empty: the nearer of the others"},
        {1, 0, {-1, -1, -1, -1, 0, -1, 0, -1, -1}, 3, "the right empty and the middle nearer: nothing"},
        {1, 0, {-1, -1, -1, 0, -1, -1, -1, 0, -1}, 1, "the right empty and the left nearer: the left"},
        {1, 0, {-1, -1, -1, -1, 0, -1, 0, -1, 0}, 1, "no column empty: the nearer of the left two"},
        {2, 0, {-1, -1, -1, -1, -1, -1, -1, 0, -1}, 2, "the right column empty: the middle's front"},
    };
    for (const auto& c : cases) {
        Fill(acting, {3, 3, 3, -1, -1, -1, -1, -1, -1});
        Fill(target, c.theirs);
        Start(1);
        scene.autoTarget = 0;
        scene.targetRow = c.T;
        EXPECT_EQ(scene.StrikeRow(3, c.column), c.row) << c.why;
    }
}

TEST_F(SceneTest, TheMarksShowWhomEachColumnWillStrike) {
    Fill(acting, {0, 2, 3, -1, -1, -1, -1, -1, -1});
    Fill(target, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    Start(1);
    scene.autoTarget = 1;
    scene.MarkTargets();
    // The fighter his column's front, the spearman two deep, the mace man the front of the
    // middle and right columns.
    const int expected[9] = {1, 1, 1, 0, 1, 0, 0, 0, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(scene.marks[i], expected[i]) << i;

    Fill(acting, {6, 4, 7, -1, -1, -1, -1, -1, -1});
    Fill(target, {0, 9, 0, 0, 0, 0, 0, 0, 0});
    Start(1);
    scene.targetRow = 2;
    scene.MarkTargets();
    // The griffon the whole of row 2, the archer stopped by the golem in front, the dragon its
    // column down to the back.
    const int flyers[9] = {0, 1, 1, 0, 0, 1, 1, 1, 1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(scene.marks[i], flyers[i]) << i;
}

// A whole round of the computer against nimble knights (the fixture's seed fixes the draws):
// one row casts its scroll, the other's blows are dodged or answered, and the round ends.
TEST_F(SceneTest, ARoundWithMagicDodgesAndCounterStrikesPlaysToItsEnd) {
    const int savedDx[2] = {DX[0], DX[1]};
    DX[0] = 30;
    DX[1] = 300;  // ten times as quick: most blows are dodged or answered
    AP[0] = 40;   // and the struck survive to answer
    Fill(acting, {0, -1, -1, 0, 0, 0, -1, -1, -1});  // outnumbered: it casts
    Fill(target, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    acting.itemCounts[19] = 1;
    Start(2, 1);  // the acting squad on side B, with its scroll
    bool dodged = false, answered = false;
    const int before = TotalHp(acting);
    int frames = 0;
    for (; frames < 3000 && scene.running; ++frames) {
        OneFrame();
        for (int i = 0; i < 9; ++i) {
            if (g_actorsA[i] && g_actorsA[i]->guard) dodged = true;
            if (g_actorsA[i] && g_actorsA[i]->action == BBattleActor::kCounter) answered = true;
        }
    }
    EXPECT_LT(frames, 3000);
    EXPECT_EQ(scene.running, 0);
    EXPECT_TRUE(Saw(3050));
    EXPECT_EQ(acting.itemCounts[19], 0);
    EXPECT_TRUE(dodged);
    EXPECT_TRUE(answered);
    EXPECT_LT(TotalHp(acting), before);  // the answers landed
    DX[0] = savedDx[0];
    DX[1] = savedDx[1];
}

// A player's round through the scene's input: he clicks each of his rows in an order of his own,
// the moment the scene waits for a row (no frame shows the cursor there before the click), gives
// it the attack command from the menu, and the row strikes. The clicked row's cells are the ones
// that have acted; a row of plain soldiers gets its target picked; the scene hands back only
// once every row has had its turn.
TEST_F(SceneTest, ThePlayerGivesEachOfHisRowsItsTurnInHisOrderBeforeTheRoundEnds) {
    Fill(acting, {0, 0, 0, 8, 8, 8, 1, 1, 1});
    Fill(target, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    Start(1);
    bool struck[9] = {};
    auto frame = [&] {
        OneFrame();
        for (int i = 0; i < 9; ++i) struck[i] = struck[i] || (g_actorsA[i] && g_actorsA[i]->action == BBattleActor::kAttack);
    };
    auto frameUntil = [&](auto done) {
        for (int n = 0; n < 600 && scene.running && !done(); ++n) frame();
        return done();
    };
    bool done[3] = {};
    for (const int r : {1, 0, 2}) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(frameUntil([&] { return scene.phase == 0 && !scene.busy; }));
        ASSERT_EQ(scene.running, 1) << "handed back before row " << r << " had its turn";
        const BPoint row{230 - 60 * r, 345 + 30 * r};
        plat::headless::SetCursor(row.x, row.y);
        scene.OnLButtonDown(row.x, row.y);
        ASSERT_EQ(scene.phase, 1000);
        EXPECT_EQ(scene.actingRow, r);
        ASSERT_TRUE(frameUntil([&] { return scene.menu.state == WCommandMenu::kOpen; }));
        // The attack button; the cursor stays on it while the menu closes.
        plat::headless::SetCursor(22, 138);
        scene.OnLButtonDown(22, 138);
        ASSERT_TRUE(frameUntil([&] { return scene.phase != 1000; }));
        plat::headless::SetCursor(639, 0);
        EXPECT_TRUE(frameUntil([&] { return scene.phase != 1; })) << "the target row was left to the player";
        ASSERT_TRUE(frameUntil([&] { return scene.phase == 0 || !scene.running; }));
        done[r] = true;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(struck[i], done[i / 3]) << "slot " << i;
            EXPECT_EQ(scene.acted[i / 3][i % 3], done[i / 3] ? 1 : 0) << "slot " << i;
        }
    }
    EXPECT_GE(Run(), 0);
    EXPECT_EQ(scene.running, 0);
}
