// What the close-combat effects draw and play: 35 sprite sets from .\charqz7\, 35 sounds from
// .\wav\ and 13 tints built from the palette, with the formation slot offsets that place them.
#pragma once

#include <array>
#include <memory>

#include "engine/BColorLut.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"

constexpr int kEffectSpriteCount = 35;
constexpr int kEffectSoundCount = 35;
constexpr int kEffectTintCount = 13;

// Sprite set numbers.
enum EffectSet {
    kSetBlood = 0, kSetBomb = 1, kSetLight = 2, kSetDefense = 3, kSetLbomb = 4, kSetThunder = 5,
    kSetFlame1 = 6, kSetFlame2 = 7, kSetMenu9x9 = 8, kSetMenu9x9m = 9, kSetItemMenu = 10, kSetArrow = 11,
    kSetItem9x9 = 12, kSetPoison1 = 13, kSetPoison2 = 14, kSetPoison3 = 15, kSetIce1 = 16, kSetIce2 = 17,
    kSetIce3 = 18, kSetThunder1 = 19, kSetThunder2 = 20, kSetDragon1 = 21, kSetDragon3 = 22, kSetSkel1 = 23,
    kSetSkel3 = 24, kSetDeath1 = 25, kSetDeath2 = 26, kSetDeath3 = 27, kSetRock1 = 28 /* to 32 */,
    kSetRock2 = 33, kSetRock3 = 34,
};

// Sound numbers: 0-11 the attack of soldier class 0-11, then these.
enum EffectSound {
    kSoundCavalry2 = 12, kSoundBomb = 13, kSoundD06 = 14, kSoundFlameBurst = 15, kSoundBlowHit = 16,
    kSoundPoison = 17, kSoundPoisonCloud = 18, kSoundM13 = 19, kSoundM21 = 20, kSoundIceHit = 21,
    kSoundIceBreak = 22, kSoundIce = 23, kSoundThunderHit = 24, kSoundDragon = 25, kSoundDragonHit = 26,
    kSoundMenu = 27, kSoundDefense = 28, kSoundSkeleton = 29, kSoundSkeletonHit = 30, kSoundDeath = 31,
    kSoundDeathHit = 32, kSoundDeathBlow = 33, kSoundRock = 34,
};

// Tints: 0-9 the light pillar's ramp, 10 dark, 11 red, 12 the poisoned blue.
constexpr int kTintDark = 10, kTintRed = 11, kTintPoison = 12;

extern std::array<std::unique_ptr<BSprite>, kEffectSpriteCount> g_effectSprites;
extern std::array<BWaveSound, kEffectSoundCount> g_effectSounds;
extern BColorLut g_effectTints[kEffectTintCount];
// The clothes of a side's soldiers by the side's colour (0 blue, as drawn; 1 red; 2 yellow).
extern BColorLut g_sideTables[3];

// The file names, without folder or extension.
const char* EffectSpriteName(int index);
const char* EffectSoundName(int index);
// ".\charqz7\Blood.qz7", ".\wav\a00.wav".
std::string EffectSpritePath(int index);
std::string EffectSoundPath(int index);
// ".\Data\Side1.tbl" for colour 1.
std::string SideTablePath(int colour);

// Every set made anew and loaded (a file that does not load leaves an empty set), the side
// tables (one that does not load leaves the clothes blue), then the tints built from the
// palette's working copy.
void LoadEffectSprites();
void FreeEffectSprites();
void BuildEffectTints();
// The 35 sounds on g_SoundDevice, one buffer each; and their buffers freed with the device.
void LoadEffectSounds();
void ReleaseEffectSounds();

// The set of a number, null outside 0..34 or before loading.
BSprite* EffectSprite(int index);
void PlayEffectSound(int index);

// The offset of formation slot 0..8 on side 0 (A) or 1 (B); (0, 0) outside.
struct SlotOffset {
    int dx, dy;
};
SlotOffset FormationOffset(int side, int slot);
// Where blood shows on a soldier of a class, by facing (1 seen from the front); (0, 0) where
// the class has no entry.
SlotOffset BloodOffset(int facing, int soldierClass);
