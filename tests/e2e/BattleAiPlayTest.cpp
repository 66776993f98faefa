// The computer's side plays its turn in the first battle of a new game on the sample data set:
// its squads close in on the company, one after the other, with the acting squad's panel shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "battle/BQTCamera.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKSide.h"
#include "data/BMemberList.h"
#include "engine/Cp949.h"
#include "platform/Headless.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"

namespace fs = std::filesystem;

namespace {

std::string ShotDir() {
    const char* dir = std::getenv("VARNHEST_SHOTS");
    return dir ? dir : "";
}

class BattleAiPlay : public testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        fs::copy(fs::path(BuildDir()) / "gamedata", dir.path(), fs::copy_options::recursive);
        root = std::make_unique<ScopedDataRoot>(dir.path());
        wnd = new ZKMainWnd();
        ASSERT_EQ(wnd->Create(), 1);
        wnd->OnActivateApp(1);
        Frame();  // the movie's hand-back: the title
        ASSERT_EQ(wnd->mode, 7);
        plat::headless::SetCursor(320, 200);
    }
    void TearDown() override {
        if (wnd) wnd->DestroyWindow();
        root.reset();
        plat::headless::Reset();
    }
    void Frame() {
        now += static_cast<uint32_t>(wnd->msPerFrame);
        plat::headless::SetTimeMs(now);
        ASSERT_EQ(wnd->Step(), 1);
    }
    void Click(BPoint p) {
        plat::headless::SetCursor(p.x, p.y);
        wnd->OnMouse(MouseMsg::LeftDown, p);
        wnd->OnMouse(MouseMsg::LeftUp, p);
        plat::headless::SetCursor(320, 200);
    }
    static void Shot(const std::string& name) {
        const std::string shots = ShotDir();
        if (shots.empty()) return;
        fs::create_directories(shots);
        plat::headless::SaveLastFrame(shots + "/" + name + ".png");
    }
    // Frames with the talk read away as it comes, until the condition holds; false when it
    // does not within the limit.
    template <class Condition>
    bool PlayUntil(Condition done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
            if (wnd->mode == 6 && g_TalkMng.NewestWindow() >= 0) Click(BPoint{320, 200});
        }
        return done();
    }
    // The player's side has the turn and its runner waits for orders.
    static bool PlayersTurn() {
        return g_GameMng.state == ZKGameMng::kSideTurn && g_GameMng.GetSideValue() == 0 && g_GameMng.goalsShown &&
               g_TalkMng.IsIdle(nullptr);
    }
    TempDir dir;
    std::unique_ptr<ScopedDataRoot> root;
    ZKMainWnd* wnd = nullptr;
    uint32_t now = 1000;
};

TEST_F(BattleAiPlay, TheEnemyPlaysItsSquadsWithTheirPanelShown) {
    plat::headless::QueueAnswer(1);  // the battle goals
    g_EventMng.NewGame();
    Frame();
    plat::headless::SetKeyHeld(plat::VK_ESCAPE, true);
    Frame();
    plat::headless::SetKeyHeld(plat::VK_ESCAPE, false);
    ASSERT_EQ(wnd->mode, 6);
    ASSERT_TRUE(PlayUntil(PlayersTurn));

    // Where the enemy stands before its turn.
    std::vector<std::pair<ZKParty*, BPoint>> before;
    ZKSide* enemy = nullptr;
    for (const std::string& name : g_GameMng.sideNames)
        if (ZKSide* s = g_ObjectMng.FindSide(name); s && s->GetValue() != 0) enemy = s;
    ASSERT_NE(enemy, nullptr);
    for (const auto& squad : enemy->squads) before.emplace_back(squad.get(), squad->GetCell());

    g_GameMng.playerRunner.SideDone();  // the company ends its turn at once
    ASSERT_TRUE(PlayUntil([] { return g_GameMng.state == ZKGameMng::kSideTurn && g_GameMng.GetSideValue() != 0; }, 200));
    ZKRunNPc& runner = g_GameMng.computerRunner;
    EXPECT_EQ(runner.ControllerCount(), enemy->GetPartyCount());
    // The first command of the first squad: its panel at the bottom left.
    ASSERT_TRUE(PlayUntil([&] { return runner.GetState() == ZKRunPc::kSelected && runner.acting; }, 200));
    EXPECT_EQ(runner.actingPanel.GetLeader() != nullptr, runner.acting->leader != nullptr);
    Frame();
    Shot("battle-computer-turn");
    std::vector<std::string> acted;
    ASSERT_TRUE(PlayUntil([&] {
        if (runner.acting && (acted.empty() || acted.back() != runner.acting->GetName())) acted.push_back(runner.acting->GetName());
        if (runner.GetState() == ZKRunPc::kFacing || runner.GetState() == ZKRunPc::kMeleeWait) Shot("battle-computer-squad");
        return g_GameMng.GetSideValue() == 0 || g_GameMng.state != ZKGameMng::kSideTurn;
    }, 6000));
    EXPECT_GE(acted.size(), 1u);
    int moved = 0;
    for (const auto& [squad, cell] : before) moved += squad->GetCell().x != cell.x || squad->GetCell().y != cell.y;
    EXPECT_GE(moved, 1);  // the enemy came on
}

}  // namespace
