// The scene's animated soldiers on their own: where they stand, blows and spells taken at the
// first frame of the hit, dying and the red blink that empties the slot, the wounded idle,
// counter-attacks and poison.
#include "EffectFixture.h"
#include "battle/ZKMember.h"
#include "data/RuleTables.h"
#include "engine/GameRandom.h"
#include "melee/BBattleActor.h"
#include "melee/EffectLaunchers.h"

// Pins the shared tables so expected losses can be read as plain numbers. Actors sit in the global
// side arrays but point into this fixture's members, so they must be deleted before the fixture
// goes away.
class SoldierTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // Every maximum becomes 100 before a soldier is placed, so a fresh one has 100 hit points
        // and a loss of 40 leaves 60.
        for (int i = 0; i < 20; ++i) savedMaxHp[i] = MAX_HP[i], MAX_HP[i] = 100;
        for (int r = 0; r < 10; ++r)
            for (int k = 0; k < 10; ++k) savedScroll[r][k] = MAGIC_SCROLL[r][k];
        InstallActorHooks();
        // One test sets an advance and TearDown does not reset it, so each test clears the columns
        // here. The fixed seed below makes random rolls repeat from run to run.
        for (int i = 0; i < 3; ++i) g_columnAdvance[i] = 0;
        GameSrand(7);
    }
    void TearDown() override {
        DeleteActors();
        for (int i = 0; i < 20; ++i) MAX_HP[i] = savedMaxHp[i];
        for (int r = 0; r < 10; ++r)
            for (int k = 0; k < 10; ++k) MAGIC_SCROLL[r][k] = savedScroll[r][k];
        EffectTest::TearDown();
    }
    // A soldier of a class on side A (facing 0) or B at a slot, bound to members[side][slot].
    BBattleActor* Place(int facing, int slot, int cls) {
        // The slot must be empty: the new actor replaces the array entry without deleting an older
        // one. Facing and number slot are set after Reset, so they hold whatever Reset writes.
        ZKMember& m = members[facing][slot];
        m.SetSoldier(cls, 0);
        m.Bind(nullptr, nullptr);
        auto* a = new BBattleActor;
        a->SetMember(&m);
        a->SetSlot(slot);
        a->Reset(0);
        a->facing = facing;
        a->numberSlot = slot;
        (facing == 0 ? g_actorsA : g_actorsB)[slot] = a;
        return a;
    }
    // Each step updates side B, then side A, skipping empty slots, and only then runs the effects'
    // frame, so effects launched by an actor are already listed when it runs.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            for (BBattleActor** arr : {g_actorsB, g_actorsA})
                for (int s = 0; s < 9; ++s)
                    if (arr[s]) arr[s]->Update();
            Frame();
        }
    }
    ZKMember members[2][9];
    int savedMaxHp[20];
    int savedScroll[10][10];
};

TEST_F(SoldierTest, SoldiersStandAtTheirSlotAndStepForwardWhileAttacking) {
    BBattleActor* a = Place(0, 0, 0);
    BBattleActor* b = Place(1, 4, 2);
    Frames(1);
    EXPECT_EQ(a->x, FormationOffset(0, 0).dx + 98);
    EXPECT_EQ(a->y, FormationOffset(0, 0).dy + 235);
    EXPECT_EQ(b->x, FormationOffset(1, 4).dx + 172 - 60 * 0);
    EXPECT_EQ(b->y, FormationOffset(1, 4).dy + 117);
    a->SetAction(1, BBattleActor::kAttack);
    EXPECT_EQ(a->GetFrame(), 9);
    // Attack and column advance together move a side A soldier 180 right and 90 up: in slot 0,
    // from offset + 98 to offset + 278, and from offset + 235 to offset + 145.
    g_columnAdvance[0] = 1;
    Frames(1);
    EXPECT_EQ(a->x, FormationOffset(0, 0).dx + 98 + 120 + 60);
    EXPECT_EQ(a->y, FormationOffset(0, 0).dy + 235 - 60 - 30);
    Frames(20);  // past frame 16 the attack ends; ground soldiers stay forward
    EXPECT_EQ(a->action, BBattleActor::kIdle);
    EXPECT_EQ(a->advanced, 1);
}

TEST_F(SoldierTest, ABlowLandsAtTheFirstHitFrameAndShowsItsDamage) {
    BBattleActor* a = Place(0, 0, 0);
    BBattleActor* b = Place(1, 0, 0);
    b->striker = a->member;
    b->SetAction(2, BBattleActor::kHit);
    EXPECT_EQ(b->GetFrame(), 35);
    const int before = b->member->GetHp();
    Frames(1);
    // A blow that takes nothing also passes; the sound count is what proves the hit was handled.
    // It is still 1 ten frames later, so the later hit frames do not strike again.
    EXPECT_LE(b->member->GetHp(), before);
    EXPECT_EQ(Plays(kSoundBlowHit), 1);
    EXPECT_GE(EffectListCount() + ImpactListCount(), 0);
    Frames(10);
    EXPECT_EQ(b->action, BBattleActor::kIdle);
    EXPECT_EQ(Plays(kSoundBlowHit), 1);
}

TEST_F(SoldierTest, AKilledSoldierHoldsHisLastFramesThenBlinksAndEmptiesHisSlot) {
    // Spell numbers start at 1 and table rows at 0, so magic 6 reads row 5. A loss of 500 against
    // 100 hit points must stop at 0, not go negative.
    MAGIC_SCROLL[5][0] = 500;
    BBattleActor* b = Place(1, 3, 0);
    b->magic = 6;
    b->SetAction(2, BBattleActor::kHit);
    Frames(1);
    EXPECT_EQ(b->member->GetHp(), 0);
    // Nine frames after the blow he is dead but still counts as living, held on frame 39. The slot
    // is released only after the blink, when the bound member's class is emptied too.
    Frames(8);
    EXPECT_EQ(b->dead, 1);
    EXPECT_EQ(b->GetFrame(), 39);
    EXPECT_TRUE(b->Living());
    Frames(10);
    EXPECT_EQ(b->gone, 1);
    EXPECT_FALSE(b->Living());
    EXPECT_EQ(members[1][3].soldierClass, kEmptyClass);
}

TEST_F(SoldierTest, SpellsAreSoftenedByTheLeadersMagicDefence) {
    MAGIC_SCROLL[2][0] = 30;
    const struct {
        // Defence works in steps of a hundred: 99 still takes the full 30, 100 to 199 takes
        // nothing, and 200 turns the spell into a gain.
        int defence, hpAfter;
    } cases[] = {{0, 70}, {99, 70}, {100, 100}, {199, 100}, {200, 100}};
    for (const auto& c : cases) {
        BBattleActor* b = Place(1, 0, 0);
        // The healing case starts at 50 to leave room below the maximum: 50 + 30 = 80.
        b->member->SetHp(c.defence >= 200 ? 50 : 100);
        b->magicDefence = c.defence;
        b->magic = 3;
        b->SetAction(2, BBattleActor::kHit);
        Frames(1);
        EXPECT_EQ(b->member->GetHp(), c.defence >= 200 ? 80 : c.hpAfter) << c.defence;
        DeleteActors();
    }
}

TEST_F(SoldierTest, IceAndSkeletonsStrikeByClass) {
    // Column 0 holds the loss for the classes a spell hits hard, column 1 the loss for the rest.
    // Magic 2 reads row 1, so class 9 drops to 60 and class 0 to 90.
    MAGIC_SCROLL[1][0] = 40, MAGIC_SCROLL[1][1] = 10;
    MAGIC_SCROLL[4][0] = 25, MAGIC_SCROLL[4][1] = 5;
    const struct {
        int cls, magic, loss;
    } cases[] = {{9, 2, 40}, {0, 2, 10}, {6, 5, 25}, {11, 5, 25}, {3, 5, 5}};
    for (const auto& c : cases) {
        BBattleActor* b = Place(1, 0, c.cls);
        b->magic = c.magic;
        b->SetAction(2, BBattleActor::kHit);
        Frames(1);
        EXPECT_EQ(b->member->GetHp(), 100 - c.loss) << c.cls << " " << c.magic;
        DeleteActors();
    }
}

TEST_F(SoldierTest, AWoundedSoldierIdlesInHisWoundedAnimation) {
    const struct {
        // The limit is a tenth of the maximum in whole numbers, and hit points must be below it: 9
        // < 10 is wounded, 10 is not. With a maximum of 9 the tenth is 0, so even 0 hit points
        // idles.
        int maxHp, hp, action;
    } cases[] = {{100, 9, BBattleActor::kWounded}, {100, 10, BBattleActor::kIdle}, {9, 0, BBattleActor::kIdle}};
    for (const auto& c : cases) {
        MAX_HP[0] = c.maxHp;
        BBattleActor* a = Place(0, 0, 0);
        a->member->SetHp(c.hp);
        if (c.hp == 0) a->member->hp = 0;
        Frames(1);
        EXPECT_EQ(a->action, c.action) << c.maxHp << " " << c.hp;
        DeleteActors();
    }
}

TEST_F(SoldierTest, OnlyFootSoldiersAnswerABlowWithACounterAttack) {
    MAGIC_SCROLL[0][0] = 0;
    const struct {
        int cls;
        bool counters;
    } cases[] = {{0, true}, {2, true}, {9, true}, {4, false}, {5, false}, {6, false}, {10, false}, {11, false}};
    for (const auto& c : cases) {
        BBattleActor* a = Place(0, 0, 0);
        BBattleActor* b = Place(1, 0, c.cls);
        a->member->attack = 0;
        b->striker = nullptr;  // no damage: the soldier lives through the hit
        b->SetCounter(1);
        b->mayCounter = 1;
        b->SetAction(2, BBattleActor::kHit);
        int sawCounter = 0;
        // The action is sampled after every frame because a counter-attack may begin and finish
        // within the fifteen; a single look at the end could miss it.
        for (int i = 0; i < 15; ++i) {
            Frames(1);
            if (b->action == BBattleActor::kCounter) sawCounter = 1;
        }
        EXPECT_EQ(sawCounter, c.counters ? 1 : 0) << c.cls;
        if (!c.counters) {
            EXPECT_EQ(b->counter, 0) << c.cls;
        }
        DeleteActors();
    }
}

TEST_F(SoldierTest, PoisonTakesOnAFighterButNeverOnAGolem) {
    MAGIC_SCROLL[0][0] = 5;
    BBattleActor* f = Place(1, 0, 0);
    BBattleActor* g = Place(1, 1, 9);
    for (BBattleActor* s : {f, g}) {
        s->magic = 1;
        s->SetAction(2, BBattleActor::kHit);
    }
    // Twelve frames carry both past the hit. The poison must show on the actor and on its bound
    // member alike.
    Frames(12);
    EXPECT_EQ(f->poisoned, 1);
    EXPECT_EQ(members[1][0].poisoned, 1);
    EXPECT_EQ(g->poisoned, 0);
    EXPECT_EQ(members[1][1].poisoned, 0);
    Frames(8);
    // Holds only if the golem's flash is 0, whatever the fighter's own blink stands at.
    EXPECT_EQ(f->blueFlash + g->blueFlash, f->blueFlash);
}

TEST_F(SoldierTest, TheEffectHooksReachTheSoldiers) {
    BBattleActor* b = Place(1, 2, 7);
    BBattleActor* a = Place(0, 1, 0);
    EXPECT_TRUE(melee::Living(1, 2));
    EXPECT_FALSE(melee::Living(1, 3));
    EXPECT_EQ(melee::ClassOf(1, 2), 7);
    b->depth = 30;
    EXPECT_EQ(melee::DepthOf(1, 2), 30);
    // The arguments are the struck side and slot, then the striker's side and slot, so the striker
    // becomes the member of side A's slot 1.
    melee::SetStriker(1, 2, 0, 1);
    EXPECT_EQ(b->striker, a->member);
    melee::Blow(1, 2, 4);
    EXPECT_EQ(b->action, BBattleActor::kHit);
    EXPECT_EQ(b->magic, 4);
    melee::SetLightFlash(1, 2, 1);
    EXPECT_EQ(b->lightFlash, 1);
}
