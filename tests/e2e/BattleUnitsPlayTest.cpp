// The sample set's team files on its battle maps in the real main window: each battle's teams
// and each rival company's army load beside the battle file, are placed on open cells by the
// start points, enter the battle and are painted on the map. Pictures go to VARNHEST_SHOTS.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MainWindowPlay.h"
#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "battle/BQTCamera.h"
#include "battle/ZKBattleField.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZkrinMapMng.h"
#include "data/BMemberList.h"
#include "engine/BScreen.h"
#include "platform/Headless.h"
#include "world/WorldHooks.h"

namespace fs = std::filesystem;

namespace {

// A test loads a battle into the global g_ObjectMng and g_BattleMap, adds the company's two squads
// to the player's side, begins the battle for the sides and has the squads placed. Start does all
// of this, so it must run before ExpectPlaced, which reads the cells, and before Paint, which
// draws them through the real window. In the tests that loop over battles, a picture taken after
// the loop shows the battle started last.
class BattleUnitsPlay : public MainWindowPlay {
protected:
    void TearDown() override {
        // The object manager is a global that outlives the fixture, so its sides are reset here
        // and not left for the next test.
        g_ObjectMng.ResetWithPlayerSide();
        MainWindowPlay::TearDown();
    }
    // The company's squad as party building would make it, then the battle's start.
    void Start(const std::string& battle, const std::string& army) {
        ASSERT_EQ(WorldLoadBattle(".\\ZKMap\\" + battle + ".bif"), 1) << battle;
        // An empty army name keeps the battle's own teams; otherwise the rival company is read
        // after the battle.
        if (!army.empty()) WorldLoadEnemyTeam(".\\ZKMap\\" + army + ".def");
        ZKSide* player = g_ObjectMng.FindSide(ZKObjectMng::kPlayerSide);
        ASSERT_NE(player, nullptr) << battle << " " << army;
        for (const char* hero : {"레이반", "아네스"}) {
            player->AddParty(hero);
            // AddParty has just put the new squad at the end of the list, so back() is this hero's
            // squad.
            ZKParty* p = player->squads.back().get();
            p->leader = g_MemberList.Find(hero);
            // One digit for each of the nine slots, turned into a number by taking '0' away: slot
            // 1 holds '2' and gets class 2, slot 8 holds '4' and gets class 4.
            const char* classes = "020133444";
            for (int i = 0; i < 9; ++i) p->Member(i).SetSoldier(classes[i] - '0', 1);
        }
        WFBattleSetup setup;
        setup.map = battle;
        setup.leader = "레이반";
        WorldSetUpBattle(setup);
        // A side that fails to begin ends Start here, before anything is placed.
        for (const auto& side : g_ObjectMng.sides) ASSERT_EQ(side->BeginBattle(), 1);
        WorldPlaceSides(1);
    }
    void Paint(const std::string& name) {
        wnd->SetMode(6);
        // The drawing target is chosen before the map is queued and the sides are updated; Step
        // then paints the frame.
        g_CurScreen = &g_Screen;
        g_BattleMap.QueueForDrawing();
        for (const auto& side : g_ObjectMng.sides) {
            side->BeginTurn();
            side->Update();
        }
        // The headless clock stands still unless it is set, so it is moved on a second before the
        // step.
        now += 1000;
        plat::headless::SetTimeMs(now);
        EXPECT_EQ(wnd->Step(), 1);
        if (const char* shots = std::getenv("VARNHEST_SHOTS")) {
            fs::create_directories(shots);
            plat::headless::SaveLastFrame(std::string(shots) + "/" + name + ".png");
        }
    }
    // Every squad on its own open cell of the map, none left at (0, 0).
    void ExpectPlaced(const std::string& what) {
        // One set serves all the sides, so a company squad and an enemy squad on the same cell
        // fail as surely as two squads of one side.
        std::set<std::pair<int, int>> cells;
        const ZKBattleField& field = BattleField();
        for (const auto& side : g_ObjectMng.sides)
            for (const auto& squad : side->squads) {
                const BPoint c = squad->GetCell();
                // Only both coordinates being zero counts as unplaced: a cell such as (0, 5) on
                // the map's edge is accepted.
                EXPECT_TRUE(field.OnMap(c.x, c.y) && !(c.x == 0 && c.y == 0)) << what << ": " << squad->name;
                EXPECT_EQ(field.IsBlocked(c.x, c.y), 0) << what << ": " << squad->name;
                EXPECT_TRUE(cells.insert({c.x, c.y}).second) << what << ": " << squad->name << " shares its cell";
                EXPECT_EQ(squad->active, 1) << what << ": " << squad->name;
            }
    }
};

TEST_F(BattleUnitsPlay, EveryBattlesTeamsArePlacedOnOpenCells) {
    for (const char* b : {"s01-01", "s07-01", "s10-01", "s13-01", "s17-01", "s18-02", "field01", "field02", "field03",
                          "field04", "field05"}) {
        Start(b, "");
        ExpectPlaced(b);
        // No army was named, so this side must come from the battle itself.
        const ZKSide* enemy = g_ObjectMng.FindSide("적군");
        ASSERT_NE(enemy, nullptr) << b;
        EXPECT_GT(enemy->GetPartyCount(), 0) << b;
    }
    // The loop ended with field05, so the camera and the picture below belong to that battle.
    g_QTCamera.CenterOn(g_ObjectMng.FindSide(ZKObjectMng::kPlayerSide)->GetParty(0)->GetCell());
    // Repeated updates give the camera time to settle on the squad before the picture.
    for (int i = 0; i < 40; ++i) g_QTCamera.Update();
    Paint("units-field05");
}

TEST_F(BattleUnitsPlay, CastleBattlesGetTheirCastleSquad) {
    for (const char* b : {"castle01", "castle03", "s18-01", "s20-01"}) {
        Start(b, "");
        ExpectPlaced(b);
        const ZKSide* castle = g_ObjectMng.FindSide("성1");
        ASSERT_NE(castle, nullptr) << b;
        // The castle's first squad must stand on exactly the cell the map gives for its castle,
        // which ExpectPlaced has also required to be unblocked.
        EXPECT_EQ(castle->GetParty(0)->GetCell().x, g_BattleMap.GetCastleCell().x) << b;
        EXPECT_EQ(castle->GetParty(0)->GetCell().y, g_BattleMap.GetCastleCell().y) << b;
    }
}

TEST_F(BattleUnitsPlay, EveryRivalArmyTakesTheFieldOfABattlePlace) {
    for (int t = 1; t <= 22; ++t) {
        const std::string army = std::string("team") + (t < 10 ? "0" : "") + std::to_string(t);
        // The remainder spreads the 22 armies over field01 to field05: team05 gives 1 + 0 and
        // fights on field01, team22 gives 1 + 2 and fights on field03.
        Start("field0" + std::to_string(1 + t % 5), army);
        ExpectPlaced(army);
        // The player's side and one other: the rival army must not stand as a third side next to
        // the battle's own enemy.
        EXPECT_EQ(g_ObjectMng.GetSideCount(), 2) << army;
    }
    const ZKParty* first = g_ObjectMng.FirstHostileToPlayer()->GetParty(0);
    g_QTCamera.CenterOn(first->GetCell());
    for (int i = 0; i < 40; ++i) g_QTCamera.Update();
    Paint("units-team22");
}

// The designer's preview of a battle (mode 3) shows the placed squads over the map, which the
// editor view (mode 0) does not, and scrolls by the arrow keys like it.
TEST_F(BattleUnitsPlay, ThePreviewShowsTheSquadsOnTheMap) {
    Start("field01", "");
    g_QTCamera.CenterOn(g_ObjectMng.FindSide(ZKObjectMng::kPlayerSide)->GetParty(0)->GetCell());
    for (int i = 0; i < 40; ++i) g_QTCamera.Update();
    // The frame is returned by value, so the editor's picture is still intact for the comparison
    // after the preview has been painted.
    const auto frameIn = [&](int mode) {
        wnd->SetMode(mode);
        now += 1000;
        plat::headless::SetTimeMs(now);
        EXPECT_EQ(wnd->Step(), 1);
        return plat::headless::LastFrame();
    };
    const std::vector<uint8_t> editor = frameIn(0);
    const std::vector<uint8_t> preview = frameIn(3);
    EXPECT_NE(editor, preview);
    if (const char* shots = std::getenv("VARNHEST_SHOTS")) {
        fs::create_directories(shots);
        plat::headless::SaveLastFrame(std::string(shots) + "/units-preview.png");
    }
    // The key is held for a single frame only, and the scroll position must have grown by then.
    const int before = g_QTCamera.scrollX;
    plat::headless::SetKeyHeld(plat::VK_RIGHT, true);
    frameIn(3);
    plat::headless::SetKeyHeld(plat::VK_RIGHT, false);
    EXPECT_GT(g_QTCamera.scrollX, before);
}

}  // namespace
