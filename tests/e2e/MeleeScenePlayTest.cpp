// A close-combat round with the sample data set, painted and presented by the real main window:
// the player picks his row, opens the menu and attacks; the computer plays the rest; the scene
// hands back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "battle/ZKParty.h"
#include "battle/ZKSide.h"
#include "data/BMemberItem.h"
#include "engine/BImgSet.h"
#include "engine/BScreen.h"
#include "engine/GameRandom.h"
#include "melee/BBattleActor.h"
#include "melee/WEffect.h"
#include "melee/ZKMeleeMng.h"
#include "platform/Headless.h"

namespace fs = std::filesystem;

namespace {

// The window is created and stepped once, then only presents: the tests step their own scene
// object and call the window's FinishFrame, so the clock moves by what Frame adds and not by the
// window's own pace.
class MeleeScenePlay : public testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        fs::copy(fs::path(BuildDir()) / "gamedata", dir.path(), fs::copy_options::recursive);
        root = std::make_unique<ScopedDataRoot>(dir.path());
        wnd = new ZKMainWnd();
        ASSERT_EQ(wnd->Create(), 1);
        wnd->OnActivateApp(1);
        now += 100;
        plat::headless::SetTimeMs(now);
        wnd->Step();
        wnd->SetMode(2);
        g_rowDelay = g_targetDelay = 0;
    }
    void TearDown() override {
        // Actors, effects and impacts live in global lists that outlast the fixture, so they are
        // emptied here while the window and the data root still exist.
        DeleteActors();
        ClearEffectList();
        ClearImpactList();
        if (wnd) wnd->DestroyWindow();
        root.reset();
        plat::headless::Reset();
    }
    // Sets all nine members, cls[i] going to member i at one shared grade. The party and its
    // members are given the leader's address, so the leader must outlive them; here both are
    // fixture fields.
    static void Fill(ZKParty& p, BMemberItem& leader, const int (&cls)[9], int grade) {
        p.leader = &leader;
        for (int i = 0; i < 9; ++i) {
            p.members[static_cast<size_t>(i)].SetSoldier(cls[i], grade);
            p.members[static_cast<size_t>(i)].Bind(&leader, nullptr);
        }
    }
    void Frame() {
        now += 70;
        plat::headless::SetTimeMs(now);
        // The scene is pointed at the main screen again before each step, so that FinishFrame has
        // this step's picture to present.
        g_CurScreen = &g_Screen;
        scene.Step();
        wnd->FinishFrame();
    }
    static void Shot(const std::string& name) {
        const char* shots = std::getenv("VARNHEST_SHOTS");
        if (!shots) return;
        fs::create_directories(shots);
        plat::headless::SaveLastFrame(std::string(shots) + "/" + name + ".png");
    }

    TempDir dir;
    std::unique_ptr<ScopedDataRoot> root;
    ZKMainWnd* wnd = nullptr;
    uint32_t now = 1000;
    ZKMeleeMng scene;
    ZKParty acting, target;
    ZKSide enemies;
    BMemberItem leaderA, leaderB;
};

}  // namespace

TEST_F(MeleeScenePlay, ThePlayerAttacksWithHisFrontRowAndTheComputerFinishesTheRound) {
    // A fixed seed, so the dice fall the same way in each run.
    GameSrand(3);
    const int mine[9] = {0, 2, 3, 1, 8, 9, 4, 5, 4};
    const int theirs[9] = {0, 0, 2, 3, 6, 1, 4, 7, 5};
    leaderB.face = 1;
    Fill(acting, leaderA, mine, 1);
    Fill(target, leaderB, theirs, 0);
    // The enemy in its red, the player's squad in blue as stored.
    enemies.colour = 1;
    target.side = &enemies;
    const int rows[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(scene.Setup(&acting, &target, 1, 1, rows, 0), 1);
    ASSERT_GT(scene.background->frameCount, 0);
    int frames = 0;
    // The limit turns a scene that never reaches the player's choice into a failed assertion
    // instead of a hang.
    for (; frames < 200 && scene.phase != 0; ++frames) Frame();
    ASSERT_EQ(scene.phase, 0);
    // The cursor rests on the row for two frames before the picture, then the click lands on the
    // same point and takes the phase from 0 to 1000.
    plat::headless::SetCursor(230, 345);
    Frame();
    Frame();
    Shot("melee_choose_row");
    scene.OnLButtonDown(230, 345);
    ASSERT_EQ(scene.phase, 1000);
    for (int i = 0; i < 6; ++i) Frame();
    plat::headless::SetCursor(30, 140);
    Frame();
    Shot("melee_menu");
    // Leave the rest of the round to the computer.
    plat::headless::SetCursor(30, 102 + 85);
    scene.OnLButtonDown(30, 102 + 85);
    bool shotAttack = false;
    for (frames = 0; frames < 2000 && scene.running; ++frames) {
        Frame();
        if (!shotAttack && scene.phase >= 2 && scene.phase <= 9 && scene.busy) {
            // Eight more frames, 560 ms on the clock, let the attack get under way before its one
            // picture. They are not counted in the loop's limit.
            for (int i = 0; i < 8; ++i) Frame();
            Shot("melee_attack");
            shotAttack = true;
        }
    }
    EXPECT_TRUE(shotAttack);
    EXPECT_EQ(scene.panelA.GetLeader(), &leaderA);
    EXPECT_EQ(scene.panelB.GetLeader(), &leaderB);
    // Tells a finished round from a loop that ran out of its 2000 frames.
    EXPECT_EQ(scene.running, 0);
    Shot("melee_end");
}
