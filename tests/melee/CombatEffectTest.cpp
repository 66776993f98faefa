// Each effect kind played to its end: the steps it takes, the blows it deals and the sounds it
// plays on the way.
#include <functional>

#include "EffectFixture.h"
#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "engine/GameRandom.h"
#include "melee/CombatEffects.h"
#include "melee/EffectLaunchers.h"

namespace {

using CombatEffectTest = EffectTest;

}  // namespace

TEST_F(CombatEffectTest, EveryKindReachesItsEnd) {
    // A fixed seed makes the random choices, and so the run lengths, repeatable.
    GameSrand(7);
    const struct {
        const char* what;
        std::function<void()> launch;
        int minFrames, maxFrames;  // until both lists are empty
    } cases[] = {
        // 20-frame sets: a simple run shows every frame once and goes at the next update.
        {"blood", [] { LaunchBlood(0, 0, 0, 9, 1); }, 21, 21},
        {"bomb", [] { LaunchBomb(0); }, 21, 21},
        {"defence", [] { LaunchDefense(0, 9, 0); }, 21, 21},
        {"arrow", [] { LaunchArrow(0, 1, 9, 1); }, 7, 7},
        {"damage number", [] { LaunchDamageNumber(0, 9, 0, 4); }, 15, 15},
        {"light pillar", [] { LaunchLight(4, 23, 1); }, 27, 27},
        {"flame shot", [] { LaunchFlameShot(1, 21, 0); }, 26, 80},
        {"flame burst", [] { LaunchFlameBurst(1, 4, 23, 1); }, 21, 21},
        {"poison", [] { LaunchPoison(0); }, 30, 200},
        {"ice", [] { LaunchIce(1); }, 30, 200},
        {"thunder", [] { LaunchThunder(0); }, 91, 91},  // 72 for the cast, then its last hit
        {"dragon", [] { LaunchDragon(1); }, 40, 200},
        {"skeleton", [] { LaunchSkeleton(0); }, 30, 200},
        {"death", [] { LaunchDeath(1); }, 60, 300},
        {"rock", [] { LaunchRock(0); }, 76, 300},
        {"ice shard on A", [] { LaunchIceShard(0); }, 2, 60},
        {"ice shard on B", [] { LaunchIceShard(1); }, 2, 60},
        {"rock piece", [] { LaunchRockHit(4, 23, 1, 3); }, 2, 40},
        {"death hit", [] { LaunchDeathHit(4, 23, 1); }, 41, 80},
        {"ice hit", [] { LaunchIceHit(4, 23, 1); }, 26, 26},
        {"dragon hit", [] { LaunchDragonHit(4, 23, 1); }, 16, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.launch();
        const int frames = RunOut();
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
    }
}

TEST_F(CombatEffectTest, EachSpellDealsItsBlowsAndPlaysItsSounds) {
    GameSrand(11);
    const struct {
        const char* what;
        std::function<void()> launch;
        int magic;
        int minHits, maxHits;  // blows on side B
        int sound;             // played on the way, -1 none
        // An exact count, or -1 when the sound must only be heard at least once.
        int soundPlays;
    } cases[] = {
        {"poison", [] { LaunchPoison(0); }, 1, 9, 9, kSoundPoisonCloud, 1},
        {"ice", [] { LaunchIce(0); }, 2, 9, 9, kSoundIceBreak, -1},
        {"thunder", [] { LaunchThunder(0); }, 3, 59, 59, kSoundThunderHit, -1},
        {"dragon", [] { LaunchDragon(0); }, 4, 9, 9, kSoundDragonHit, -1},
        {"skeleton", [] { LaunchSkeleton(0); }, 5, 9, 9, kSoundSkeletonHit, -1},
        {"death", [] { LaunchDeath(0); }, 6, 3, 3, kSoundDeathBlow, -1},
        {"rock", [] { LaunchRock(0); }, 7, 40, 200, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log keeps growing across launches, so it is emptied to count this spell's blows
        // alone. Plays keeps counting too, hence the difference from before.
        soldiers.log.clear();
        const int before = c.sound >= 0 ? Plays(c.sound) : 0;
        c.launch();
        ASSERT_GE(RunOut(), 0);
        const std::vector<int> hits = soldiers.Hits(1);
        EXPECT_GE(static_cast<int>(hits.size()), c.minHits);
        EXPECT_LE(static_cast<int>(hits.size()), c.maxHits);
        EXPECT_TRUE(soldiers.Hits(0).empty());
        // A slot may be struck several times, as with thunder's 59 blows on nine slots, so this
        // asks only that an entry with the spell's number exists, for example "magic B4 3".
        for (int s : hits) EXPECT_GE(soldiers.Count("magic B" + std::to_string(s) + " " + std::to_string(c.magic)), 1);
        // A sound a hit plays once per hit, unless heard still (a request while it plays is ignored).
        if (c.sound >= 0) {
            if (c.soundPlays >= 0) EXPECT_EQ(Plays(c.sound) - before, c.soundPlays);
            else EXPECT_GE(Plays(c.sound) - before, 1);
        }
    }
}

TEST_F(CombatEffectTest, PoisonStrikesAllNineSlotsInItsOrderPassingOverGolemsAndTheDead) {
    soldiers.cls[1][8] = kClassGolem;
    soldiers.living[1][0] = false;
    LaunchPoison(0);
    ASSERT_GE(RunOut(), 0);
    // Slots 8 and 0 are missing while the other seven keep their exact order, so a slot passed
    // over neither ends the cast nor sends its blow elsewhere.
    EXPECT_EQ(soldiers.Hits(1), (std::vector<int>{4, 1, 3, 2, 5, 7, 6}));
}

TEST_F(CombatEffectTest, PoisonHitsPlayOverEverySlotEvenWhereNoBlowFalls) {
    for (bool& l : soldiers.living[0]) l = false;
    LaunchPoison(1);  // cast by side B on side A
    int hitsSeen = 0;
    // A hit is counted when the impact list has grown over a frame, which gives the right total
    // only if hits start in separate frames and none leaves as another arrives. The limit of 400
    // frames ends the loop if an effect never finishes.
    for (int n = 0; n < 400 && (EffectListCount() || ImpactListCount()); ++n) {
        const int before = ImpactListCount();
        Frame();
        if (ImpactListCount() > before) ++hitsSeen;
    }
    EXPECT_EQ(hitsSeen, 9);
    EXPECT_TRUE(soldiers.Hits(0).empty());
    EXPECT_TRUE(soldiers.Hits(1).empty());
}

TEST_F(CombatEffectTest, ADragonsFlameShotIntoAGolemColumnHitsOnlyTheGolemThreeTimes) {
    const struct {
        int golemRow;  // -1 none
        // Slots 1, 4 and 7 are one column, from row 0 to row 2. A golem takes its own blow and
        // those meant for the rows behind it: in row 1 it leaves the first blow to slot 1 and
        // takes the other two at slot 4.
        std::vector<int> hits;
    } cases[] = {
        {-1, {1, 4, 7}},
        {0, {1, 1, 1}},
        {1, {1, 4, 4}},
    };
    for (const auto& c : cases) {
        soldiers = StandInSoldiers{};
        if (c.golemRow >= 0) soldiers.cls[1][1 + 3 * c.golemRow] = kClassGolem;
        LaunchFlameShot(1, 21, 0);
        ASSERT_GE(RunOut(), 0);
        EXPECT_EQ(soldiers.Hits(1), c.hits) << c.golemRow;
        EXPECT_EQ(soldiers.Count("striker B" + std::to_string(c.hits[0]) + " A1"), c.golemRow == 0 ? 3 : 1);
    }
}

TEST_F(CombatEffectTest, ALightPillarStrikesAtStepTenUnlessItsTargetDiedBefore) {
    LaunchLight(4, 23, 1);
    // Ten frames run steps 0 to 9, one short of the blow; the single Frame further down runs step
    // 10.
    for (int n = 0; n < 10; ++n) Frame();
    EXPECT_EQ(soldiers.Count("flash B4 1"), 4);  // steps 6 to 9
    EXPECT_TRUE(soldiers.Hits(1).empty());
    Frame();
    EXPECT_EQ(soldiers.Hits(1), std::vector<int>{4});
    // The blow is the last entry, so the flash was switched off before it.
    EXPECT_EQ(soldiers.log.back(), "hit B4");
    EXPECT_EQ(soldiers.Count("flash B4 0"), 1);
    RunOut();

    soldiers = StandInSoldiers{};
    LaunchLight(4, 23, 1);
    for (int n = 0; n < 5; ++n) Frame();
    // The target dies after steps 0 to 4, before the flash and the blow, so the pillar has to look
    // at its target again after the launch.
    soldiers.living[1][4] = false;
    ASSERT_GE(RunOut(), 0);
    EXPECT_TRUE(soldiers.Hits(1).empty());
}

TEST_F(CombatEffectTest, ALightPillarStrikesEvenWithAShortBurst) {
    // Two pictures are fewer than the ten steps that come before the blow, so the blow must not
    // wait for a picture of that number.
    MakeSet(kSetLbomb, 2);
    LaunchLight(0, 9, 0);
    ASSERT_GE(RunOut(), 0);
    EXPECT_EQ(soldiers.Hits(0), std::vector<int>{0});
}

TEST_F(CombatEffectTest, TheDamageNumberRisesOnePixelPerFrameForFourteenFrames) {
    LaunchDamageNumber(0, 9, 1, 27);
    // The pointer may be read up to frame 14, where the effect is marked finished, since it leaves
    // the list only at the next update. It is not used after that.
    WEffect* e = g_effectList.GetAt(0);
    const int y0 = e->y;
    for (int n = 1; n <= 14; ++n) {
        Frame();
        EXPECT_EQ(e->y, y0 - n);
        EXPECT_EQ(e->finished, n == 14 ? 1 : 0);
    }
    Frame();
    EXPECT_EQ(EffectListCount(), 0);
}

TEST_F(CombatEffectTest, AThunderCastMayStrikeAnySlotManyTimesAndEmptyOnes) {
    // One strike per call from step 11 to 69, at random slots.
    GameSrand(3);
    LaunchThunder(0);
    ASSERT_GE(RunOut(), 0);
    const std::vector<int> all = soldiers.Hits(1);
    EXPECT_EQ(all.size(), 59u);
    // 59 strikes on nine slots put at least seven on one of them, since 9 x 6 is only 54.
    int most = 0;
    for (int s = 0; s < 9; ++s) most = std::max(most, static_cast<int>(std::count(all.begin(), all.end(), s)));
    EXPECT_GT(most, 1);

    // Strikes on empty slots play their pictures and deal nothing.
    soldiers = StandInSoldiers{};
    for (int i = 0; i < 9; ++i) soldiers.cls[1][i] = -1, soldiers.living[1][i] = false, soldiers.hp[1][i] = 0;
    soldiers.cls[1][4] = 0, soldiers.living[1][4] = true, soldiers.hp[1][4] = 100;
    // The same seed gives the same slots as before, so the blows dealt must equal the strikes that
    // fell on slot 4 in the first run. This holds only while the choice of a slot does not depend
    // on who is alive.
    GameSrand(3);
    LaunchThunder(0);
    ASSERT_GE(RunOut(), 0);
    const std::vector<int> hits = soldiers.Hits(1);
    EXPECT_EQ(static_cast<int>(hits.size()), static_cast<int>(std::count(all.begin(), all.end(), 4)));
    for (int s : hits) EXPECT_EQ(s, 4);
}

TEST_F(CombatEffectTest, TheBombAndTheRockShakeTheScreenAndTheRockStopsIt) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    ZKMainWnd* wnd = new ZKMainWnd();
    ASSERT_EQ(wnd->Create(), 1);
    MakeSets(20);  // the window's start-up loaded the (missing) files
    g_CurScreen = &screen;
    LaunchBomb(1);
    std::vector<int> shakes;
    for (int n = 0; n < 6; ++n) {
        Frame();
        shakes.push_back(wnd->shakeY);
    }
    EXPECT_EQ(shakes, (std::vector<int>{17, 17, 10, 8, 0, 0}));
    RunOut();
    LaunchRock(0);
    bool shook = false;
    while (EffectListCount()) {
        Frame();
        shook = shook || wnd->shakeY == -25;
    }
    EXPECT_TRUE(shook);
    // Read before the remaining impacts are run out: the offset must be back at 0 by the time the
    // rock leaves the effect list.
    EXPECT_EQ(wnd->shakeY, 0);
    RunOut();
    wnd->DestroyWindow();
    g_CurScreen = &screen;
}

TEST_F(CombatEffectTest, CastsArePaintedTwiceAFrameExceptThunder) {
    LaunchPoison(0);
    LaunchThunder(0);
    // Only the update is run, without drawing, so that the queued paintings can be counted before
    // DrawRows carries them out.
    UpdateEffectList();
    EXPECT_EQ(g_effectList.GetAt(0)->QueuedCount(), 2);
    EXPECT_EQ(g_effectList.GetAt(1)->QueuedCount(), 1);
    EXPECT_EQ(screen.rows[1].used, 1);
    EXPECT_EQ(screen.rows[40].used, 2);
    screen.DrawRows(0, 179);
    // The step equals the number of paintings, so a cast painted twice moves two steps in a frame
    // and thunder moves one.
    EXPECT_EQ(static_cast<WEffectCast*>(g_effectList.GetAt(0))->step, 2);
    EXPECT_EQ(static_cast<WEffectCast*>(g_effectList.GetAt(1))->step, 1);
}

TEST_F(CombatEffectTest, ShortSetsStillDeliverTheirBlows) {
    // With so few pictures, a blow tied to a later picture would never come; each effect must
    // still deal it before it goes.
    for (int set : {kSetFlame2, kSetPoison1, kSetPoison2, kSetDragon1, kSetSkel1, kSetDeath2}) MakeSet(set, 3);
    MakeSet(kSetIce2, 0);
    LaunchFlameBurst(0, 2, 9, 1);
    LaunchPoison(0);
    LaunchIceHit(5, 9, 1);
    LaunchDragonHit(6, 9, 1);
    LaunchSkeletonHit(7, 9, 1);
    LaunchDeathHit(8, 9, 1);
    ASSERT_GE(RunOut(), 0);
    for (int s : {2, 4, 1, 3, 8, 5, 7, 0, 6}) EXPECT_GE(soldiers.Count("hit B" + std::to_string(s)), 1) << s;
    // Poison strikes the nine slots as well, so the hits above cannot tell the single effects
    // apart. The magic numbers can: 2, 4, 5 and 6 for slots 5 to 8.
    EXPECT_EQ(soldiers.Count("magic B5 2"), 1);
    EXPECT_EQ(soldiers.Count("magic B6 4"), 1);
    EXPECT_EQ(soldiers.Count("magic B7 5"), 1);
    EXPECT_EQ(soldiers.Count("magic B8 6"), 1);
}
