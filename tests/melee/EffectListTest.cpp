// The effect lists: effects queued once per update in the order added, deleted by the update
// after the step that finished them, advancing only when painted.
#include <memory>

#include "EffectFixture.h"
#include "melee/CombatEffects.h"
#include "melee/EffectLaunchers.h"
#include "melee/Sequences.h"

namespace {

// Counts its steps and finishes at the step given; notes its deletion.
class Probe : public WEffect {
public:
    // The counter belongs to the test and outlives the probe, so it can still be read once the
    // probe is gone. Null means nobody is counting.
    Probe(int endAt, int* deleted) : endAt(endAt), deleted(deleted) {}
    ~Probe() override {
        if (deleted) ++*deleted;
    }
    // Queues only; the step is counted in Draw, when the row is painted.
    void Register() override { QueueIn(row); }
    void Draw() override {
        ++steps;
        // Steps start at 1 here, so an endAt of 1 finishes in the first painted frame, while 100
        // outlasts these tests.
        if (steps == endAt) finished = 1;
    }
    int endAt;
    int* deleted;
    int steps = 0;
};

Probe* AddProbe(WEffectArray& list, int endAt, int* deleted = nullptr) {
    auto p = std::make_unique<Probe>(endAt, deleted);
    Probe* raw = p.get();
    raw->Init(nullptr, 0, 0, 0, 10);
    // The list now owns the probe. The raw pointer returned is good only until the list deletes
    // it, so tests must not read it after that update.
    list.Add(std::move(p));
    return raw;
}

using EffectListTest = EffectTest;

}  // namespace

TEST_F(EffectListTest, AnEffectAdvancesOneStepPerPaintedFrameAndStandsStillWhenNotQueued) {
    Probe* p = AddProbe(g_effectList, 100);
    for (int n = 1; n <= 5; ++n) {
        Frame();
        EXPECT_EQ(p->steps, n);
    }
    // Painted without its list being updated: not queued, so no step.
    screen.DrawRows(0, 179);
    // Frame emptied the rows after painting, so this pass finds nothing queued and the count stays
    // at 5.
    EXPECT_EQ(p->steps, 5);
}

// Guards the walk over the list while it deletes. If removing the first probe moved the index on,
// its finished neighbour would slide into the gap and survive, or the last probe would miss its
// turn in the queue.
TEST_F(EffectListTest, TwoFinishedNeighboursGoInOneUpdateAndTheNextIsStillQueued) {
    int deleted = 0;
    AddProbe(g_effectList, 1, &deleted);
    AddProbe(g_effectList, 1, &deleted);
    Probe* last = AddProbe(g_effectList, 100, &deleted);
    Frame();  // both first ones finish in their first step
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(EffectListCount(), 3);
    // Called alone rather than through Frame, so the queue can be looked at before painting
    // empties it.
    UpdateEffectList();
    EXPECT_EQ(deleted, 2);
    ASSERT_EQ(EffectListCount(), 1);
    EXPECT_EQ(g_effectList.GetAt(0), last);
    EXPECT_EQ(last->QueuedCount(), 1);
    screen.DrawRows(0, 179);
    // One step from the full frame above and one from this painting: the update that deleted its
    // neighbours cost it no turn.
    EXPECT_EQ(last->steps, 2);
}

TEST_F(EffectListTest, AnEffectFinishedInItsFirstStepIsPaintedOnceAndDeletedAtTheNextUpdate) {
    int deleted = 0;
    Probe* p = AddProbe(g_effectList, 1, &deleted);
    Frame();
    EXPECT_EQ(p->steps, 1);
    EXPECT_EQ(deleted, 0);
    // The update at the start of this frame deletes the probe before anything is painted, so p is
    // dangling from here on.
    Frame();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(EffectListCount(), 0);
}

TEST_F(EffectListTest, EffectsAddedWhilePaintingAreQueuedFromTheNextUpdate) {
    // A flame burst started by an arriving shot, during painting.
    class Starter : public WEffect {
    public:
        void Register() override { QueueIn(5); }
        void Draw() override {
            // Row 20 comes after the starter's row 5, so a burst queued at once could still be
            // painted in the same pass. It waits because both lists were updated before painting
            // began.
            LaunchFlameBurst(0, 4, 20, 1);
            finished = 1;
        }
    };
    auto s = std::make_unique<Starter>();
    g_effectList.Add(std::move(s));
    Frame();
    ASSERT_EQ(ImpactListCount(), 1);
    WEffect* burst = g_impactList.GetAt(0);
    EXPECT_EQ(burst->frame, 0);  // not painted in the frame it was started in
    EXPECT_EQ(burst->QueuedCount(), 0);
    Frame();
    EXPECT_EQ(burst->frame, 1);
    // The starter finished in the first frame, so the second frame's update removed it.
    EXPECT_EQ(EffectListCount(), 0);
}

TEST_F(EffectListTest, ClearingAListDeletesEveryEffect) {
    int deleted = 0;
    for (int i = 0; i < 4; ++i) AddProbe(g_impactList, 100, &deleted);
    // Clearing does not wait for effects to finish: these probes were never painted and would have
    // run for 100 steps.
    ClearImpactList();
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ(ImpactListCount(), 0);
}

// The derived classes share the base's runtime name, so that name cannot tell one effect from
// another.
TEST_F(EffectListTest, EveryEffectAnswersWithTheFamilyClassName) {
    std::vector<std::unique_ptr<WEffect>> all;
    all.push_back(std::make_unique<WEffect>());
    all.push_back(std::make_unique<WEffectBlood>());
    all.push_back(std::make_unique<WEffectBomb>());
    all.push_back(std::make_unique<WEffectDefense>());
    all.push_back(std::make_unique<WEffectArrow>());
    all.push_back(std::make_unique<WEffectDamage>());
    all.push_back(std::make_unique<WEffectLight>());
    all.push_back(std::make_unique<WEffectFlameShot>());
    all.push_back(std::make_unique<WEffectFlameBurst>());
    all.push_back(std::make_unique<WEffectPoison>());
    all.push_back(std::make_unique<WEffectIce>());
    all.push_back(std::make_unique<WEffectThunder>());
    all.push_back(std::make_unique<WEffectDragon>());
    all.push_back(std::make_unique<WEffectSkeleton>());
    all.push_back(std::make_unique<WEffectDeath>());
    all.push_back(std::make_unique<WEffectRock>());
    all.push_back(std::make_unique<WEffectPoisonHit>());
    all.push_back(std::make_unique<WEffectIceHit>());
    all.push_back(std::make_unique<WEffectIceShard>());
    all.push_back(std::make_unique<WEffectThunderHit>());
    all.push_back(std::make_unique<WEffectDragonHit>());
    all.push_back(std::make_unique<WEffectSkeletonHit>());
    all.push_back(std::make_unique<WEffectDeathHit>());
    all.push_back(std::make_unique<WEffectRockPiece>());
    all.push_back(std::make_unique<WEffectOpeningLine>());
    all.push_back(std::make_unique<WEffectEndingLine>());
    for (const auto& e : all) {
        EXPECT_STREQ(e->GetRuntimeClass(), "WEffect");
        // The effects are built without Init, so these are the defaults a launcher starts from.
        EXPECT_EQ(e->row, 2);
        EXPECT_EQ(e->finished, 0);
    }
    EXPECT_STREQ(g_Opening.GetRuntimeClass(), "WEffect");
    EXPECT_STREQ(g_effectList.GetRuntimeClass(), "WEffectArray");
}
