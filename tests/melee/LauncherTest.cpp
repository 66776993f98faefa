// The launchers: where each effect starts, in which list and row, with which target and sound.
#include <algorithm>
#include <iterator>
#include <functional>

#include "EffectFixture.h"
#include "engine/BPalette.h"
#include "melee/CombatEffects.h"
#include "melee/EffectLaunchers.h"

namespace {

using LauncherTest = EffectTest;

// One launch and where it must end up. The launch is held as a function so that it runs inside the
// loop, after both lists have been cleared.
struct Placed {
    const char* what;
    std::function<void()> launch;
    WEffectArray* list;
    int x, y, row, side, slot;
};

}  // namespace

// A slot is row x 3 + column. On both sides a column adds (60, 30); a row adds (-60, 30) on side A
// and (60, -30) on side B. So A5, row 1 and column 2, gives (120 - 60, 60 + 30) = (60, 90), and
// B7, row 2 and column 1, gives (60 + 120, 30 - 60) = (180, -30).
TEST_F(LauncherTest, EffectsStartAtTheirBasePointPlusTheSlotOffset) {
    const Placed cases[] = {
        {"light A5", [] { LaunchLight(5, 17, 0); }, &g_effectList, 103 + 60, 253 + 90, 17, 0, 5},
        {"light B8", [] { LaunchLight(8, 27, 1); }, &g_effectList, 283 + 240, 163, 27, 1, 8},
        {"defence B3", [] { LaunchDefense(3, 5, 1); }, &g_effectList, 276 + 60, 122 - 30, 5, 0, 0},
        {"flame shot A6", [] { LaunchFlameShot(6, 13, 0); }, &g_effectList, 205 - 120, 134 + 60, 13, 0, 6},
        {"flame burst B7", [] { LaunchFlameBurst(2, 7, 15, 1); }, &g_impactList, 301 + 180, 88 - 30, 15, 1, 7},
        {"poison hit A2", [] { LaunchPoisonHit(2, 33, 0); }, &g_impactList, 139 + 120, 271 + 60, 33, 0, 2},
        {"ice hit B4", [] { LaunchIceHit(4, 17, 1); }, &g_impactList, 290 + 120, 153, 17, 1, 4},
        {"thunder hit A7", [] { LaunchThunderHit(7, 25, 0); }, &g_impactList, 137 - 60, 281 + 90, 25, 0, 7},
        {"dragon hit B6", [] { LaunchDragonHit(6, 3, 1); }, &g_impactList, 273 + 120, 114 - 60, 3, 1, 6},
        {"skeleton hit A3", [] { LaunchSkeletonHit(3, 11, 0); }, &g_impactList, 146 - 60, 123 + 30, 11, 0, 3},
        {"death hit B1", [] { LaunchDeathHit(1, 19, 1); }, &g_impactList, 332 + 60, 168 + 30, 19, 1, 1},
        {"damage A8", [] { LaunchDamageNumber(8, 37, 0, 12); }, &g_effectList, 145, 237 + 120, 37, 0, 8},
        {"damage B0", [] { LaunchDamageNumber(0, 7, 1, 12); }, &g_effectList, 340, 137, 7, 1, 0},
        {"bomb on A", [] { LaunchBomb(0); }, &g_effectList, -80, 117, 39, 0, 0},
        {"bomb on B", [] { LaunchBomb(1); }, &g_effectList, 218, 28, 39, 0, 0},
        {"bomb on any other side", [] { LaunchBomb(7); }, &g_effectList, 218, 28, 39, 0, 0},
        {"arrow", [] { LaunchArrow(1, 5, 1, 1); }, &g_effectList, 0, 0, 1, 1, 5},
        {"blood, class 2 from the front", [] { LaunchBlood(100, 50, 2, 9, 1); }, &g_effectList, 216, 71, 9, 0, 0},
        {"blood, class 7 from behind", [] { LaunchBlood(100, 50, 7, 9, 0); }, &g_effectList, 107, 125, 9, 0, 0},
        {"blood, an elf from behind", [] { LaunchBlood(100, 50, 11, 9, 0); }, &g_effectList, 100, 50, 9, 0, 0},
    };
    for (const Placed& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists must start empty, because the checks want exactly one effect in the expected
        // list and none in the other.
        ClearEffectList();
        ClearImpactList();
        c.launch();
        ASSERT_EQ(c.list->GetSize(), 1);
        EXPECT_EQ((c.list == &g_effectList ? ImpactListCount() : EffectListCount()), 0);
        const WEffect& e = *c.list->GetAt(0);
        EXPECT_EQ(e.x, c.x);
        EXPECT_EQ(e.y, c.y);
        EXPECT_EQ(e.row, c.row);
        // Effects launched without a target, such as the defence, bomb and blood, keep side 0 and
        // slot 0 even when the launch was for side B.
        EXPECT_EQ(e.side, c.side);
        EXPECT_EQ(e.slot, c.slot);
        EXPECT_NE(e.sprite, nullptr);
    }
}

TEST_F(LauncherTest, EachLauncherDrawsItsOwnSetAndTheCastsStartWithTheCasterSide) {
    const struct {
        std::function<void()> launch;
        int set;
    } cases[] = {
        {[] { LaunchPoison(1); }, kSetPoison1},   {[] { LaunchIce(1); }, kSetIce1},
        {[] { LaunchThunder(1); }, kSetThunder1}, {[] { LaunchDragon(1); }, kSetDragon1},
        {[] { LaunchSkeleton(1); }, kSetSkel3},   {[] { LaunchDeath(1); }, kSetDeath3},
        {[] { LaunchRock(1); }, kSetRock3},       {[] { LaunchArrow(0, 0, 1, 0); }, kSetArrow},
        {[] { LaunchDamageNumber(0, 1, 0, 3); }, kSetLight},
    };
    // The list is cleared before each launch but not after the last, so the damage number is still
    // there when the loop ends.
    for (const auto& c : cases) {
        ClearEffectList();
        c.launch();
        ASSERT_EQ(EffectListCount(), 1);
        EXPECT_EQ(g_effectList.GetAt(0)->sprite, EffectSprite(c.set)) << EffectSpriteName(c.set);
    }
    // Reads the effect left by the table's final case, so the damage number of 3 has to remain the
    // last entry.
    EXPECT_EQ(g_effectList.GetAt(0)->value, 3);
    ClearEffectList();
    LaunchPoison(1);
    // A cast is given only a side: it is kept as the caster's, and the slot stays 0.
    EXPECT_EQ(g_effectList.GetAt(0)->side, 1);
    EXPECT_EQ(g_effectList.GetAt(0)->slot, 0);
}

TEST_F(LauncherTest, RockPiecesTakeTheirSetByPieceAndAJitterAcross) {
    for (int piece = 0; piece < 5; ++piece) {
        ClearImpactList();
        LaunchRockHit(4, 23, 0, piece);
        const WEffect& e = *g_impactList.GetAt(0);
        // The piece number is added to the first rock set, so the five rock sets must keep
        // consecutive numbers in this order.
        EXPECT_EQ(e.sprite, EffectSprite(kSetRock1 + piece));
        EXPECT_GE(e.x, 153 - 19);
        EXPECT_LE(e.x, 153 + 19);
        // Only x is jittered, by up to 19 either way. Slot 4 of side A adds (0, 60) to the base
        // (153, 295), so y is exact.
        EXPECT_EQ(e.y, 295 + 60);
    }
}

// The number stands 2 + advance rows in front of row 0, in the soldier's own column. For slot 1 of
// side A with advance 2 that is four rows forward, (240, -120), plus column 1's (60, 30), giving
// (300, -90). An advance of 3 or 10 means nobody was struck, and the number stays at the soldier's
// own slot.
TEST_F(LauncherTest, RowDamageNumbersShowWhereTheColumnsSoldierAdvancedTo) {
    const struct {
        int advance[3];
        int slot, side, x, y;
    } cases[] = {
        {{0, 0, 0}, 4, 0, 145 + 180, 237 - 30},  // column 1, no rows deep
        {{0, 2, 0}, 1, 0, 145 + 300, 237 - 90},  // column 1, two rows deep
        {{1, 0, 0}, 6, 1, 340 - 180, 137 + 90},  // column 0, one row deep
        {{0, 0, 3}, 5, 0, 145 + 60, 237 + 90},   // no target: the soldier's own place
        {{0, 0, 10}, 8, 1, 340 + 240, 137},
    };
    for (const auto& c : cases) {
        // The launcher takes only the slot and side and reads the advance from this global, so it
        // must be set before the launch.
        std::copy(std::begin(c.advance), std::end(c.advance), g_columnAdvance);
        ClearEffectList();
        LaunchRowDamageNumber(c.slot, 9, c.side, 30);
        const WEffect& e = *g_effectList.GetAt(0);
        EXPECT_EQ(e.x, c.x) << c.slot;
        EXPECT_EQ(e.y, c.y) << c.slot;
        EXPECT_EQ(e.value, 30);
    }
    // The fixture does not reset this global, so the test puts the zeros back for those that
    // follow.
    std::fill(std::begin(g_columnAdvance), std::end(g_columnAdvance), 0);
}

TEST_F(LauncherTest, StartingSoundsPlayOnceAtLaunch) {
    const struct {
        std::function<void()> launch;
        int sound;
    } cases[] = {
        {[] { LaunchBomb(0); }, kSoundBomb},
        {[] { LaunchDefense(0, 1, 0); }, kSoundDefense},
        {[] { LaunchFlameBurst(0, 0, 1, 0); }, kSoundFlameBurst},
        {[] { LaunchPoison(0); }, kSoundPoison},
        {[] { LaunchIceHit(0, 1, 0); }, kSoundIceHit},
        {[] { LaunchIce(0); }, kSoundIce},
        {[] { LaunchThunderHit(0, 1, 0); }, kSoundThunderHit},
        {[] { LaunchDragon(0); }, kSoundDragon},
        {[] { LaunchDragonHit(0, 1, 0); }, kSoundDragonHit},
        {[] { LaunchSkeleton(0); }, kSoundSkeleton},
        {[] { LaunchSkeletonHit(0, 1, 0); }, kSoundSkeletonHit},
        {[] { LaunchDeath(0); }, kSoundDeath},
        {[] { LaunchDeathHit(0, 1, 0); }, kSoundDeathHit},
        {[] { LaunchRock(0); }, kSoundRock},
    };
    for (const auto& c : cases) {
        // The log is emptied before each launch, so a play found in it belongs to this launcher
        // and not to an earlier case.
        plat::headless::ClearLog();
        c.launch();
        // The sound's play count is not reset between cases, so each sound may appear only once in
        // the table.
        EXPECT_EQ(Plays(c.sound), 1) << EffectSoundName(c.sound);
        const auto& log = plat::headless::Log();
        EXPECT_NE(std::find(log.begin(), log.end(), "sound.play " + std::to_string(g_effectSounds[static_cast<size_t>(c.sound)].buffer)),
                  log.end())
            << EffectSoundName(c.sound);
    }
    // Silent launchers.
    plat::headless::ClearLog();
    LaunchThunder(0);
    LaunchLight(0, 1, 0);
    LaunchArrow(0, 0, 1, 1);
    LaunchFlameShot(0, 1, 0);
    LaunchPoisonHit(0, 1, 0);
    LaunchIceShard(0);
    LaunchRockHit(0, 1, 0, 0);
    LaunchBlood(0, 0, 0, 1, 0);
    LaunchDamageNumber(0, 1, 0, 5);
    // The search is tied to position 0, so this asks that no line begins with "sound.play"; other
    // log lines are allowed.
    for (const std::string& l : plat::headless::Log()) EXPECT_NE(l.rfind("sound.play", 0), 0u) << l;
}

TEST_F(LauncherTest, TintsFollowThePaletteTheyWereBuiltFrom) {
    // The palette and the tints are globals shared with other tests, so the palette is kept here
    // and the tints are rebuilt from it at the end.
    BPalette saved = g_Palette;
    std::fill(std::begin(g_Palette.working), std::end(g_Palette.working), PaletteEntry{});
    // With every entry black all colours match equally well, and each tint settles on index 0.
    BuildEffectTints();
    for (const BColorLut& t : g_effectTints)
        for (uint8_t v : t.table) ASSERT_EQ(v, 0);
    // A palette with pure red at 9, black at 0 and the rest grey: the red tint is 9 everywhere,
    // the dark one 0.
    for (int i = 1; i < 256; ++i) g_Palette.working[i] = PaletteEntry{128, 128, 128, 0};
    g_Palette.working[9] = PaletteEntry{255, 0, 0, 0};
    // The tables are worked out once from the palette and do not follow later changes, so they
    // must be built again after each edit.
    BuildEffectTints();
    for (int i = 0; i < 256; ++i) {
        // Even index 0, which is black, turns to 9: the red tint does not leave dark pixels dark.
        EXPECT_EQ(g_effectTints[kTintRed].table[i], 9);
        EXPECT_EQ(g_effectTints[kTintDark].table[i], 0);
    }
    g_Palette = saved;
    BuildEffectTints();
}
