/*
 * Loads the sprites, sounds, side colour tables and tints into shared global arrays and hands them
 * out by number. Lookups check their index, so a bad number gives a null sprite, a silent call or
 * a zero offset instead of a read outside an array. Sprites are lent as plain pointers that last
 * until the sets are loaded again or freed. The palette must be ready before LoadEffectSprites,
 * which ends by building the tints from it.
 */
#include "melee/EffectResources.h"

#include <string>

#include "engine/BPalette.h"
#include "engine/BSoundDevice.h"
#include "engine/DataReport.h"

namespace {

// The position in this table is the set number, so its order must match EffectSet; the sound table
// below is tied to EffectSound in the same way.
const char* const kSpriteNames[kEffectSpriteCount] = {
    "Blood",    "Bomb",     "Light",    "Defense", "Lbomb",   "Thunder",  "Flame1",  "Flame2",  "menu9x9",
    "menu9x9m", "ItemMenu", "Arrow",    "Item9x9", "Poison1", "Poison2",  "Poison3", "ice1",    "ice2",
    "Ice3",     "Thunder1", "Thunder2", "Dragon1", "Dragon3", "Skel1",    "Skel3",   "Death1",  "Death2",
    "Death3",   "Rock1_1",  "Rock1_2",  "Rock1_3", "Rock1_4", "Rock1_5",  "Rock2",   "Rock3",
};

const char* const kSoundNames[kEffectSoundCount] = {
    "a00",  "a01",  "a02",  "a03",  "a04",  "a05",  "a06",  "a07",    "a08",  "a09",  "a10",  "a11",
    "s01",  "d05",  "d06",  "d07",  "da",   "m1-1", "m1-2", "m1-3",   "m2-1", "m2-2", "m2-3", "m2-4",
    "m3-1", "m4-1", "m4-2", "9x9menu", "de", "m5-1", "m5-2", "m6-1", "m6-2", "m6-3", "m7-1",
};

// A slot is rank * 3 + column. A column adds (60, 30) on both sides, while a rank further back
// adds (-60, 30) for side A and (60, -30) for side B, so slot 4 is (0, 60) on A and (120, 0) on B.
constexpr SlotOffset kOffsetA[9] = {{0, 0}, {60, 30}, {120, 60}, {-60, 30}, {0, 60}, {60, 90}, {-120, 60}, {-60, 90}, {0, 120}};
constexpr SlotOffset kOffsetB[9] = {{0, 0}, {60, 30}, {120, 60}, {60, -30}, {120, 0}, {180, 30}, {120, -60}, {180, -30}, {240, 0}};

constexpr SlotOffset kBloodFront[12] = {{35, -10}, {77, 39}, {116, 21}, {45, -4}, {2, 9},   {-13, -3},
                                        {13, 56},  {14, 70}, {94, 46},  {69, -7}, {58, -7}, {53, 0}};
// This table stops at class 9, so classes 10 and 11 have an offset only when facing is 1.
constexpr SlotOffset kBloodBack[10] = {{-17, 7}, {-6, 25}, {-20, 37}, {7, 39}, {-10, 40},
                                       {-25, 2}, {-18, 60}, {7, 75},  {-16, 80}, {-18, 52}};

}  // namespace

const char* EffectSpriteName(int index) { return index >= 0 && index < kEffectSpriteCount ? kSpriteNames[index] : ""; }
const char* EffectSoundName(int index) { return index >= 0 && index < kEffectSoundCount ? kSoundNames[index] : ""; }

std::string EffectSpritePath(int index) { return std::string(".\\charqz7\\") + EffectSpriteName(index) + ".qz7"; }
std::string EffectSoundPath(int index) { return std::string(".\\wav\\") + EffectSoundName(index) + ".wav"; }

std::string SideTablePath(int colour) { return ".\\Data\\Side" + std::to_string(colour) + ".tbl"; }

void LoadEffectSprites() {
    for (int i = 0; i < kEffectSpriteCount; ++i) {
        // Replacing a set destroys the one before it, so a pointer taken earlier from EffectSprite
        // must not be used after this.
        g_effectSprites[static_cast<size_t>(i)] = std::make_unique<BSprite>();
        CheckDataFile(g_effectSprites[static_cast<size_t>(i)]->Load(EffectSpritePath(i)), EffectSpritePath(i));
    }
    for (int colour = 0; colour < 3; ++colour) {
        // The identity comes first because colour 0 has no file and keeps it as its final table.
        g_sideTables[colour].MakeIdentity();
        if (colour > 0) CheckDataFile(g_sideTables[colour].Load(SideTablePath(colour)), SideTablePath(colour));
    }
    BuildEffectTints();
}

void FreeEffectSprites() {
    for (auto& set : g_effectSprites) set.reset();
}

void BuildEffectTints() {
    // The ramp has two levels, tints 0 to 4 and then 5 to 9; WEffectLight climbs it by one tint a
    // frame.
    for (int k = 0; k < 5; ++k) g_effectTints[k].MakeBlend(g_Palette, BRgb{200, 200, 255}, 63);
    for (int k = 5; k < 10; ++k) g_effectTints[k].MakeBlend(g_Palette, BRgb{200, 200, 255}, 83);
    g_effectTints[kTintDark].MakeBlend(g_Palette, BRgb{0, 0, 0}, 0);
    g_effectTints[kTintRed].MakeBlend(g_Palette, BRgb{255, 0, 0}, 0);
    g_effectTints[kTintPoison].MakeBlend(g_Palette, BRgb{7, 70, 150}, 80);
}

void LoadEffectSounds() {
    // Without a sound device no sound loads; only then is a failure the file's.
    const bool device = g_SoundDevice && g_SoundDevice->IsOpen();
    // Create stands first in the condition so that it is tried for each sound even without a
    // device; the device test only decides whether a failure is reported.
    for (int i = 0; i < kEffectSoundCount; ++i)
        if (!g_effectSounds[static_cast<size_t>(i)].Create(g_SoundDevice, EffectSoundPath(i), 1) && device)
            CheckDataFile(0, EffectSoundPath(i));
}

void ReleaseEffectSounds() {
    for (BWaveSound& s : g_effectSounds) s.Release();
}

BSprite* EffectSprite(int index) {
    return index >= 0 && index < kEffectSpriteCount ? g_effectSprites[static_cast<size_t>(index)].get() : nullptr;
}

void PlayEffectSound(int index) {
    // An index outside the table is ignored without a report.
    if (index >= 0 && index < kEffectSoundCount) g_effectSounds[static_cast<size_t>(index)].Play(0, 0);
}

SlotOffset FormationOffset(int side, int slot) {
    if (slot < 0 || slot > 8) return {0, 0};
    return side == 0 ? kOffsetA[slot] : kOffsetB[slot];
}

SlotOffset BloodOffset(int facing, int soldierClass) {
    if (facing == 1) return soldierClass >= 0 && soldierClass < 12 ? kBloodFront[soldierClass] : SlotOffset{0, 0};
    return soldierClass >= 0 && soldierClass < 10 ? kBloodBack[soldierClass] : SlotOffset{0, 0};
}
