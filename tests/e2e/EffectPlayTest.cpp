// The close-combat effects with the sample data set's sets and sounds, over a scene background,
// painted and presented by the real main window: each spell and attack effect played to its
// end with its sounds heard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "MainWindowPlay.h"
#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "engine/BImgSet.h"
#include "engine/BScreen.h"
#include "engine/GameRandom.h"
#include "melee/EffectLaunchers.h"
#include "melee/EffectResources.h"
#include "melee/MeleeActors.h"
#include "melee/WEffect.h"
#include "platform/Headless.h"


namespace {

// The scene's background picture in row 0.
class Background : public BDrawObj {
public:
    void Draw() override {
        if (pictures.frameCount > 0) pictures.Draw(0, 0, 0, 1);
    }
    BImgSet pictures;
};

class EffectPlay : public MainWindowPlay {
protected:
    void SetUp() override {
        MainWindowPlay::SetUp();
        if (HasFatalFailure()) return;
        now += 100;
        plat::headless::SetTimeMs(now);
        wnd->Step();  // the movie's hand-back restores the sound
        wnd->SetMode(2);
        ASSERT_EQ(background.pictures.Load(".\\backimg\\back01.img"), 1);
        // Every slot of both sides holds a living soldier of class 0.
        for (auto& side : hits)
            for (int& h : side) h = 0;
        g_meleeActors.living = [](int, int) { return 1; };
        g_meleeActors.soldierClass = [](int, int) { return 0; };
        g_meleeActors.hp = [](int, int) { return 10; };
        g_meleeActors.hit = [](int side, int slot) { ++hits[side][slot]; };
    }
    void TearDown() override {
        ClearEffectList();
        ClearImpactList();
        g_meleeActors = MeleeActorHooks{};
        MainWindowPlay::TearDown();
    }
    // One scene frame at 70 ms: background, both lists, painted and presented.
    void Frame() {
        now += 70;
        plat::headless::SetTimeMs(now);
        g_CurScreen = &g_Screen;
        g_Screen.Add(0, &background);
        UpdateEffectList();
        UpdateImpactList();
        wnd->FinishFrame();
    }
    static int TotalHits(int side) {
        int n = 0;
        for (int h : hits[side]) n += h;
        return n;
    }
    Background background;
    static inline int hits[2][9] = {};
};

}  // namespace

TEST_F(EffectPlay, EachSpellPlaysOverTheSceneToItsEndAndStrikesTheOtherSide) {
    GameSrand(5);
    const struct {
        const char* name;
        std::function<void()> launch;
        int startSound;
        int shotAt;
    } spells[] = {
        {"poison", [] { LaunchPoison(0); }, kSoundPoison, 40},   {"ice", [] { LaunchIce(1); }, kSoundIce, 40},
        {"thunder", [] { LaunchThunder(0); }, -1, 25},           {"dragon", [] { LaunchDragon(1); }, kSoundDragon, 30},
        {"skeleton", [] { LaunchSkeleton(0); }, kSoundSkeleton, 30}, {"death", [] { LaunchDeath(1); }, kSoundDeath, 40},
        {"rock", [] { LaunchRock(0); }, kSoundRock, 40},
    };
    for (const auto& s : spells) {
        SCOPED_TRACE(s.name);
        for (auto& side : hits)
            for (int& h : side) h = 0;
        plat::headless::ClearLog();
        s.launch();
        const int caster = g_effectList.GetAt(0)->side;
        int frames = 0;
        for (; frames < 600 && (EffectListCount() || ImpactListCount()); ++frames) {
            Frame();
            if (frames == s.shotAt) Shot(std::string("spell_") + s.name);
        }
        EXPECT_LT(frames, 600);
        EXPECT_GT(TotalHits(caster == 0 ? 1 : 0), 0);
        EXPECT_EQ(TotalHits(caster), 0);
        if (s.startSound >= 0) {
            const auto& log = plat::headless::Log();
            const std::string line = "sound.play " + std::to_string(g_effectSounds[static_cast<size_t>(s.startSound)].buffer);
            EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << EffectSoundName(s.startSound);
        }
        EXPECT_EQ(wnd->shakeY, 0);
    }
}

TEST_F(EffectPlay, TheAttackEffectsPlayOverTheScene) {
    LaunchBomb(1);
    LaunchLight(4, 17, 1);
    LaunchFlameShot(1, 21, 0);
    LaunchArrow(0, 2, 1, 1);
    LaunchDefense(3, 11, 0);
    LaunchBlood(251 + 120, 143, 0, 17, 1);
    LaunchDamageNumber(5, 29, 1, 37);
    int frames = 0;
    for (; frames < 300 && (EffectListCount() || ImpactListCount()); ++frames) {
        Frame();
        if (frames == 3) Shot("attack_effects_early");
        if (frames == 8) Shot("attack_effects_late");
    }
    EXPECT_LT(frames, 300);
    // The flame shot's bursts on column 1 (slots 1, 4, 7), and the light pillar on slot 4.
    EXPECT_EQ(hits[1][1], 1);
    EXPECT_EQ(hits[1][4], 2);
    EXPECT_EQ(hits[1][7], 1);
}
