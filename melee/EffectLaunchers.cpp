/*
 * Turns a side, slot and draw row into a running effect: a launcher picks a sprite set, works out
 * a screen point, creates the effect object and moves it into g_effectList or g_impactList. Start
 * does the creating and At the placing; StartAt joins the two and adds the target, while StartCast
 * serves the spells that begin at (0, 0). Sets are looked up at launch, so they have to be loaded
 * first, or the effect starts with a null sprite.
 */
#include "melee/EffectLaunchers.h"

#include <memory>

#include "engine/GameRandom.h"
#include "melee/CombatEffects.h"
#include "melee/EffectResources.h"

namespace {

// Makes an effect of a kind, placed and aimed, and hands it to a list.
template <class E>
E* Start(WEffectArray& list, int set, int x, int y, int frame, int row) {
    auto effect = std::make_unique<E>();
    E* e = effect.get();
    e->Init(EffectSprite(set), x, y, frame, row);
    // The list takes ownership here and the unique_ptr is empty afterwards, so the raw pointer is
    // taken beforehand. Callers may use it to finish setting up the effect, but must not delete it
    // or keep it beyond the effect's life in the list.
    list.Add(std::move(effect));
    return e;
}

// The base point of a side plus the offset of the slot.
struct Base {
    int ax, ay, bx, by;
};

// Slot 1 of side 0 with the light's base (103, 253) gives (103 + 60, 253 + 30) = (163, 283). A
// slot outside 0..8 adds nothing and lands on the base point itself.
void At(const Base& base, int side, int slot, int& x, int& y) {
    const SlotOffset o = FormationOffset(side, slot);
    x = (side == 0 ? base.ax : base.bx) + o.dx;
    y = (side == 0 ? base.ay : base.by) + o.dy;
}

template <class E>
E* StartAt(WEffectArray& list, int set, const Base& base, int slot, int row, int side) {
    int x = 0, y = 0;
    At(base, side, slot, x, y);
    E* e = Start<E>(list, set, x, y, 0, row);
    e->SetTarget(side, slot);
    return e;
}

template <class E>
void StartCast(int set, int side, int sound) {
    // A cast belongs to a whole side, so slot 0 only fills the target's place.
    Start<E>(g_effectList, set, 0, 0, 0, 0)->SetTarget(side, 0);
    if (sound >= 0) PlayEffectSound(sound);
}

// Where damage numbers show over a soldier who has advanced into the enemy: by row advanced
// and column.
constexpr SlotOffset kAdvancedA[9] = {{120, -60}, {180, -30}, {240, 0},    {180, -90}, {240, -60},
                                      {300, -30}, {240, -120}, {300, -90}, {360, -60}};
// Both tables are indexed by depth * 3 + column. A step deeper adds (60, -30) for side A and (-60,
// 30) for side B; a step across adds (60, 30) for both.
constexpr SlotOffset kAdvancedB[9] = {{-120, 60}, {-60, 90},  {0, 120},    {-180, 90}, {-120, 120},
                                      {-60, 150}, {-240, 120}, {-180, 150}, {-120, 180}};

constexpr Base kDamageBase{145, 237, 340, 137};

}  // namespace

void LaunchBlood(int x, int y, int soldierClass, int row, int facing) {
    const SlotOffset o = BloodOffset(facing, soldierClass);
    Start<WEffectBlood>(g_effectList, kSetBlood, x + o.dx, y + o.dy, 0, row);
}

void LaunchBomb(int side) {
    // The bomb has one fixed starting point per side and no target. Row 39 is above the highest
    // soldier row in the scene's own tables, 36.
    if (side == 0) Start<WEffectBomb>(g_effectList, kSetBomb, -80, 117, 0, 39);
    else Start<WEffectBomb>(g_effectList, kSetBomb, 218, 28, 0, 39);
    PlayEffectSound(kSoundBomb);
}

void LaunchLight(int slot, int row, int side) { StartAt<WEffectLight>(g_effectList, kSetLight, {103, 253, 283, 163}, slot, row, side); }

void LaunchDefense(int slot, int row, int side) {
    // The flash has no target of its own.
    int x = 0, y = 0;
    At({96, 212, 276, 122}, side, slot, x, y);
    Start<WEffectDefense>(g_effectList, kSetDefense, x, y, 0, row);
    PlayEffectSound(kSoundDefense);
}

void LaunchArrow(int frame, int slot, int row, int side) {
    // The position stays (0, 0) because WEffectArrow::Draw works out both ends of the flight from
    // the slot and side.
    Start<WEffectArrow>(g_effectList, kSetArrow, 0, 0, frame, row)->SetTarget(side, slot);
}

void LaunchFlameShot(int slot, int row, int side) {
    StartAt<WEffectFlameShot>(g_effectList, kSetFlame1, {205, 134, 263, 61}, slot, row, side);
}

void LaunchFlameBurst(int shooterSlot, int slot, int row, int side) {
    // Here side and slot name the soldier struck; the shooter's slot travels in value until
    // WEffectFlameBurst::Draw reports it as the striker.
    StartAt<WEffectFlameBurst>(g_impactList, kSetFlame2, {121, 178, 301, 88}, slot, row, side)->value = shooterSlot;
    PlayEffectSound(kSoundFlameBurst);
}

void LaunchPoison(int side) { StartCast<WEffectPoison>(kSetPoison1, side, kSoundPoison); }
void LaunchIce(int side) { StartCast<WEffectIce>(kSetIce1, side, kSoundIce); }
// The -1 makes this cast start silently.
void LaunchThunder(int side) { StartCast<WEffectThunder>(kSetThunder1, side, -1); }
void LaunchDragon(int side) { StartCast<WEffectDragon>(kSetDragon1, side, kSoundDragon); }
void LaunchSkeleton(int side) { StartCast<WEffectSkeleton>(kSetSkel3, side, kSoundSkeleton); }
void LaunchDeath(int side) { StartCast<WEffectDeath>(kSetDeath3, side, kSoundDeath); }
void LaunchRock(int side) { StartCast<WEffectRock>(kSetRock3, side, kSoundRock); }

void LaunchPoisonHit(int slot, int row, int side) {
    StartAt<WEffectPoisonHit>(g_impactList, kSetPoison2, {139, 271, 318, 175}, slot, row, side);
}

void LaunchIceHit(int slot, int row, int side) {
    StartAt<WEffectIceHit>(g_impactList, kSetIce2, {109, 244, 290, 153}, slot, row, side);
    PlayEffectSound(kSoundIceHit);
}

void LaunchIceShard(int side) { Start<WEffectIceShard>(g_impactList, kSetIce1, 0, 0, 0, 0)->SetTarget(side, 0); }

void LaunchThunderHit(int slot, int row, int side) {
    StartAt<WEffectThunderHit>(g_impactList, kSetThunder2, {137, 281, 318, 193}, slot, row, side);
    PlayEffectSound(kSoundThunderHit);
}

void LaunchDragonHit(int slot, int row, int side) {
    StartAt<WEffectDragonHit>(g_impactList, kSetDragon1, {92, 201, 273, 114}, slot, row, side);
    PlayEffectSound(kSoundDragonHit);
}

void LaunchSkeletonHit(int slot, int row, int side) {
    StartAt<WEffectSkeletonHit>(g_impactList, kSetSkel1, {146, 123, 324, 35}, slot, row, side);
    PlayEffectSound(kSoundSkeletonHit);
}

void LaunchDeathHit(int slot, int row, int side) {
    StartAt<WEffectDeathHit>(g_impactList, kSetDeath1, {156, 264, 332, 168}, slot, row, side);
    PlayEffectSound(kSoundDeathHit);
}

void LaunchRockHit(int slot, int row, int side, int piece) {
    // A jitter of -19..19 pixels across.
    int jitter = GameRand() % 20;
    if (GameRand() % 2 == 1) jitter = -jitter;
    // The double remainder keeps the set within the five rock sets even for a negative piece: 7
    // gives 2 and set 30, -1 gives 4 and set 32.
    const int set = kSetRock1 + ((piece % 5) + 5) % 5;
    WEffectRockPiece* e = StartAt<WEffectRockPiece>(g_impactList, set, {153, 295, 332, 193}, slot, row, side);
    e->x += jitter;
}

void LaunchDamageNumber(int slot, int row, int side, int damage) {
    // The number is written with the menu font, so WEffectDamage::Draw never uses the sprite set
    // passed here.
    StartAt<WEffectDamage>(g_effectList, kSetLight, kDamageBase, slot, row, side)->value = damage;
}

void LaunchRowDamageNumber(int slot, int row, int side, int damage) {
    // The column is forced into 0..2 before it indexes g_columnAdvance, so a slot of -1 reads
    // column 2 rather than memory before the array.
    const int c = ((slot % 3) + 3) % 3;
    const int d = g_columnAdvance[c];
    // Without a column advance the number shows over the soldier's own place.
    if (d < 0 || d > 2) {
        LaunchDamageNumber(slot, row, side, damage);
        return;
    }
    // For side 0, slot 4 and an advance of 2, c is 1 and the index is 7, which gives (300, -90)
    // and a number at (445, 147). The formation offset is left out because the table already
    // measures from the damage base.
    const SlotOffset o = side == 0 ? kAdvancedA[d * 3 + c] : kAdvancedB[d * 3 + c];
    WEffectDamage* e = Start<WEffectDamage>(g_effectList, kSetLight, (side == 0 ? kDamageBase.ax : kDamageBase.bx) + o.dx,
                                            (side == 0 ? kDamageBase.ay : kDamageBase.by) + o.dy, 0, row);
    e->SetTarget(side, slot);
    e->value = damage;
}
