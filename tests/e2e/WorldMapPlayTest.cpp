// The world map in the real main window on the sample data set: a new game, then the world map
// entered as the game enters it after a battle or a load (a new game reaches it only through
// its first battle), played through the window's own frame step and mouse and key messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MainWindowPlay.h"
#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "data/BMemberItem.h"
#include "engine/BPalette.h"
#include "platform/Headless.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/BBuildParty.h"
#include "world/WFCamera.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WFTownMng.h"

namespace fs = std::filesystem;

namespace {

class WorldMapPlay : public MainWindowPlay {
protected:
    void SetUp() override {
        MainWindowPlay::SetUp();
        if (HasFatalFailure()) return;
        Frame();  // the movie's hand-back: the title
        ASSERT_EQ(wnd->mode, 7);
        g_EventMng.NewGame();
        ASSERT_EQ(wnd->EnterWorldMap(), 1);
        ASSERT_EQ(wnd->mode, 5);
        plat::headless::SetCursor(320, 200);
    }
    // Answers for the dialogs that open next, in order; each is pictured after its first paint
    // when pictures are kept.
    static void AnswerDialogs(const std::vector<std::pair<std::string, int>>& dialogs) {
        const std::string shots = ShotDir();
        if (!shots.empty()) {
            fs::create_directories(shots);
            plat::headless::SetShotDir(shots);
        }
        std::vector<plat::headless::ScriptLine> lines;
        uint32_t t = static_cast<uint32_t>(plat::headless::ElapsedMs());
        for (const auto& [name, answer] : dialogs) {
            t += 150;
            if (!shots.empty()) lines.push_back({t, "shot", 0, 0, name});
            t += 100;
            lines.push_back({t, "answer", answer, 0, ""});
        }
        plat::headless::SetScript(lines);
    }
    static BPoint CompanyOnScreen() { return g_WorldCamera.WorldToScreen(g_Player.position); }
    // The display's brightness in percent of the loaded palette, read on a bright entry.
    static int DisplayBrightness() {
        int probe = 0;
        for (int i = 0; i < 255; ++i)
            if (g_Palette.loaded[i].red > g_Palette.loaded[probe].red) probe = i;
        uint8_t shown[256 * 4];
        plat::DisplayGetPalette(shown);
        return shown[probe * 4] * 100 / g_Palette.loaded[probe].red;
    }
    static int LogLines(const std::string& start) {
        int n = 0;
        for (const std::string& line : plat::headless::Log()) n += line.rfind(start, 0) == 0;
        return n;
    }
    static int Popups(const std::string& text) {
        int n = 0;
        for (const std::string& line : plat::headless::Log())
            n += line.find(plat::Cp949ToUtf8(text)) != std::string::npos && line.rfind("popup", 0) == 0;
        return n;
    }
};

TEST_F(WorldMapPlay, TheMapScrollsWithTheCompanyCloudsAndStatusBar) {
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kAtTown);
    EXPECT_EQ(g_Player.GetTownName(), "소로스 평야");
    Frames(3);
    Shot("world-start");
    // Toward 히엔성: the company walks, the view follows it.
    const BPoint camera{g_WorldCamera.x, g_WorldCamera.y};
    const BPoint cloud = g_WorldGame.cloudPos[0];
    Click(g_WorldCamera.TileToScreen(g_WorldMap.FindTown("히엔성")->position));
    EXPECT_EQ(g_Player.moving, 1);
    ReadTalk();  // the explanation of travel, once
    Frames(40);
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kOnRoad);
    EXPECT_NE(g_WorldCamera.x, camera.x);
    EXPECT_NE(g_WorldGame.cloudPos[0].x, cloud.x);
    Shot("world-walking");
    // The arrow keys let the view run ahead.
    plat::headless::SetKeyHeld(plat::VK_RIGHT, true);
    const int x = g_WorldCamera.x;
    Frames(10);
    plat::headless::SetKeyHeld(plat::VK_RIGHT, false);
    EXPECT_GT(g_WorldCamera.x, x);
}

TEST_F(WorldMapPlay, TheCompanyWalksTheCheapestRoutePastTwoTownsWithTheirArrivalChecks) {
    // Three towns away: 베다의 숲 by 히엔성 and 에드란.
    const WFTownItem* start = g_WorldMap.FindTown("소로스 평야");
    const WFTownItem* goal = g_WorldMap.FindTown("베다의 숲");
    ASSERT_TRUE(start && goal);
    ASSERT_EQ(g_WorldMap.FindRoute(*start, *goal), 1);
    std::vector<std::string> route{start->name};
    for (int i = 0; i < g_WorldMap.GetBestLength(); ++i) {
        const WFTownItem *from = nullptr, *to = nullptr;
        int exit = 0;
        g_WorldMap.GetBestLeg(i, from, to, exit);
        route.push_back(to->name);
    }
    ASSERT_EQ(route, (std::vector<std::string>{"소로스 평야", "히엔성", "에드란", "베다의 숲"}));

    // The last evening of a month.
    g_WorldGame.date.Set(471, 2, 30, 18);
    // A rival company waits at each town on the way; the meetings end in passing.
    WFTeamItem* rivals[] = {g_TeamMng.GetTeam(1), g_TeamMng.GetTeam(2)};
    for (int i = 0; i < 2; ++i) {
        rivals[i]->Appear(*g_WorldMap.FindTown(route[static_cast<size_t>(i) + 1]));
        rivals[i]->StayFor(30);
    }
    // Answers as they will be asked: the wages at midnight, then at each town the meeting (pass)
    // and its message.
    for (int answer : std::initializer_list<int>{plat::ID_OK, 203, plat::ID_OK, 203, plat::ID_OK}) plat::headless::QueueAnswer(answer);
    const int stress = g_Player.stress;

    // The view run ahead to the upper left with the arrow keys, then a click on the town.
    plat::headless::SetKeyHeld(plat::VK_LEFT, true);
    plat::headless::SetKeyHeld(plat::VK_UP, true);
    Frames(60);
    plat::headless::SetKeyHeld(plat::VK_LEFT, false);
    plat::headless::SetKeyHeld(plat::VK_UP, false);
    const BPoint target = g_WorldCamera.TileToScreen(goal->position);
    ASSERT_TRUE(target.x > 0 && target.x < 640 && target.y > 0 && target.y < 430) << target.x << "," << target.y;
    Click(target);
    ASSERT_EQ(g_Player.moving, 1);

    std::vector<std::string> passed{start->name};
    for (int f = 0; f < 3000 && g_Player.moving; ++f) {
        Frame();
        if (g_TalkMng.NewestWindow() >= 0) Click(BPoint{320, 240});  // the talk read as it comes
        const BPoint tile = g_Player.GetTile();
        if (const WFTownItem* here = g_WorldMap.FindTownAt(tile.x, tile.y); here && (passed.empty() || passed.back() != here->name))
            passed.push_back(here->name);
        if (f == 120) Shot("world-route");
    }
    EXPECT_EQ(g_Player.moving, 0);
    EXPECT_EQ(passed, route);
    EXPECT_EQ(g_Player.GetTownName(), "베다의 숲");
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kAtTown);
    // Both meetings were held on the way, one in each town, and the companies went to rest.
    EXPECT_EQ(Popups("무사히 통과했습니다."), 2);
    EXPECT_EQ(LogLines("page 5 "), 2);
    for (WFTeamItem* r : rivals) EXPECT_EQ(r->resting, 1);
    // Days passed (a day's stress each) and the month turned: wages.
    EXPECT_GT(g_Player.stress, stress);
    EXPECT_EQ(g_WorldGame.date.month, 3);
    EXPECT_EQ(Popups("월급이 지불되었습니다."), 1);
    Shot("world-arrived");
}

TEST_F(WorldMapPlay, ARivalCompanyWaitingAtTheTownShowsItsEncounterPage) {
    const WFTownItem* town = g_WorldMap.FindTown("히엔성");
    ASSERT_EQ(g_Player.Init("레이반", town->name, WFObject::kAtTown), 1);
    ASSERT_EQ(wnd->EnterWorldMap(), 1);
    Frames(3);
    WFTeamItem* rival = g_TeamMng.GetTeam(4);
    rival->Appear(*town);
    rival->StayFor(10);
    AnswerDialogs({{"encounter", 203}, {"encounter-passed", plat::ID_OK}});
    Frame();
    EXPECT_EQ(LogLines("page 5 "), 1);
    EXPECT_EQ(Popups("무사히 통과했습니다."), 1);
    EXPECT_EQ(rival->resting, 1);
    Frame();
    EXPECT_EQ(LogLines("page 5 "), 1);
}

TEST_F(WorldMapPlay, TheBottomMenuOpensThePages) {
    Frames(2);
    AnswerDialogs({{"page-player", 1}});
    Click(BPoint{225, 445});
    AnswerDialogs({{"page-contract", 1}});
    Click(BPoint{330, 445});
    AnswerDialogs({{"page-options", 1}});
    Click(BPoint{435, 445});
    EXPECT_EQ(LogLines("page 2"), 1);
    EXPECT_EQ(Popups("수행 중인 의뢰가 없습니다."), 1);
    EXPECT_EQ(LogLines("page 4"), 1);
    Frame();
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kAtTown);
}

TEST_F(WorldMapPlay, EnteringAndLeavingATown) {
    Frames(2);
    Click(CompanyOnScreen());  // the town where it stands opens
    ASSERT_EQ(g_WorldGame.state, WFGameMng::kEnteringTown);
    EXPECT_EQ(g_Player.placeState, WFObject::kInTown);
    for (int f = 0; f < 18; ++f) {
        Frame();
        Click(CompanyOnScreen());  // ignored while the map greys out
        ASSERT_EQ(g_WorldGame.state, WFGameMng::kEnteringTown) << f;
    }
    Frame();  // frame 18
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kInTown);
    Frames(8);
    Shot("town");
    EXPECT_EQ(g_TownMng.townName, "소로스 평야");
    ReadTalk();

    Click(BPoint{40, 310});  // the leave button
    ASSERT_EQ(g_WorldGame.state, WFGameMng::kLeavingTown);
    for (int f = 0; f <= 41; ++f) {
        ASSERT_EQ(g_WorldGame.state, WFGameMng::kLeavingTown) << f;
        Frame();
        Click(BPoint{40, 310});  // ignored while leaving
        const int expected = f < 10 ? 90 - 10 * f : std::min(5 * f - 50, 100);
        EXPECT_NEAR(DisplayBrightness(), expected, 1) << f;
        EXPECT_EQ(g_TownMng.background.GetBits() == nullptr, f >= 10) << f;
        if (f == 5) Shot("town-leaving");
    }
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kAtTown);
    EXPECT_EQ(g_Player.placeState, WFObject::kAtTown);
    Shot("town-left");
}

TEST_F(WorldMapPlay, PartyBuildingFromTheBottomMenu) {
    for (int id : {3, 3, 40}) g_Player.AddItem(id);  // a weapon twice and goods, never carried
    Frames(2);
    Click(BPoint{120, 445});  // button 1
    ASSERT_EQ(g_WorldGame.state, WFGameMng::kOpeningParty);
    Frame();
    Click(BPoint{120, 445});  // ignored while it opens
    Frames(13);
    ASSERT_EQ(g_WorldGame.state, WFGameMng::kPartyBuilding);
    Frames(2);
    Shot("party-building");
    BBuildParty& party = *g_WorldGame.partyBuilding;
    ASSERT_FALSE(party.rows.empty());
    BMemberItem* hero = party.rows[0]->member;
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(party.rows[0]->takingPart) << "nobody is forced outside a battle";
    Click(BPoint{100, 50});  // the selected row: takes part
    ASSERT_TRUE(party.rows[0]->takingPart);
    const int warriors = g_Player.GetSoldiers(0, 0);
    ASSERT_GE(warriors, 3);
    Click(BPoint{425, 362});  // class 0
    Click(BPoint{417, 453});  // grade 0
    for (const BPoint cell : {BPoint{427, 219}, BPoint{453, 245}, BPoint{479, 271}}) Click(cell);
    EXPECT_EQ(party.stock[0][0], warriors - 3);
    // The weapon, the selected entry, goes into his first free slot at a press on it.
    const int carried = static_cast<int>(std::count(hero->items, hero->items + 6, 3));
    ASSERT_EQ(g_Player.GetItemId(0), 3);
    Click(BPoint{200, 296});
    EXPECT_EQ(std::count(hero->items, hero->items + 6, 3), carried + 1);
    std::string name;
    int count = 0;
    g_Player.GetItem(0, name, count);
    EXPECT_EQ(count, 1);
    Frames(2);
    Shot("party-building-formed");
    Click(BPoint{530, 455});  // confirm
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kOnRoad);
    EXPECT_EQ(hero->formation[0], 0);
    EXPECT_EQ(hero->formation[4], 0);
    EXPECT_EQ(hero->formation[8], 0);
    EXPECT_EQ(hero->formation[1], -1);
    EXPECT_EQ(g_Player.GetSoldiers(0, 0), warriors) << "the menu keeps the company's soldiers";
    Frame();
    EXPECT_EQ(wnd->mode, 5);
}

TEST_F(WorldMapPlay, PartyBuildingForABattleWantsASquadAndKeepsTheHero) {
    Frames(2);
    g_WorldGame.OpenPartyBuilding(1, 9);
    ASSERT_TRUE(g_WorldGame.partyBuilding);
    ReadTalk();
    ASSERT_EQ(g_WorldGame.state, WFGameMng::kPartyBuilding);
    BBuildParty& party = *g_WorldGame.partyBuilding;
    ASSERT_FALSE(party.rows.empty());
    ASSERT_TRUE(party.rows[0]->takingPart) << "the hero is forced";
    Click(BPoint{100, 50});  // the selected row: the hero cannot stay behind
    EXPECT_TRUE(party.rows[0]->takingPart);
    plat::headless::QueueAnswer(plat::ID_OK);
    Click(BPoint{530, 455});  // confirm without a soldier placed
    EXPECT_EQ(Popups("최소한 한 팀 이상은 출전해야합니다."), 1);
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kPartyBuilding);
    // The next mercenary by the arrow under the panel; he stays behind, so no soldier goes to him.
    Click(BPoint{420, 312});
    EXPECT_EQ(party.selectedRow, 1);
    const int free = party.stock[0][0];
    Click(BPoint{427, 219});
    EXPECT_EQ(party.stock[0][0], free);
    EXPECT_TRUE(party.rows[1]->IsEmpty());
    Frames(2);
    Shot("party-building-battle");
}

TEST_F(WorldMapPlay, AStoryBattleQueuedBehindThePartyBuildingOpensItsOwnScreenInItsPlace) {
    Frames(2);
    g_WorldGame.OpenPartyBuilding(0, 9);
    Frames(14);
    ASSERT_EQ(g_WorldGame.state, WFGameMng::kPartyBuilding);
    const BBuildParty* menuScreen = g_WorldGame.partyBuilding.get();
    // The story's next action runs inside the menu screen's frame and replaces it.
    g_EventMng.AddStoryBattle("s01-01", 901011, nullptr, 1, 20);
    Frames(3);
    ASSERT_TRUE(g_WorldGame.partyBuilding);
    EXPECT_NE(g_WorldGame.partyBuilding.get(), menuScreen);
    EXPECT_EQ(g_WorldGame.partyBuilding->battleMode, 1);
    EXPECT_EQ(g_WorldGame.retiredPartyBuilding.get(), menuScreen);
    EXPECT_TRUE(g_WorldGame.retiredPartyBuilding->replaced);
    ReadTalk();
    Frames(14);
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kPartyBuilding);
}

TEST_F(WorldMapPlay, EscapeAnsweredNoReachesTheWorldMap) {
    g_EventMng.AddTalk("레이반", "...", TalkStyle::kOrdinary);
    Frames(2);
    ASSERT_GE(g_TalkMng.NewestWindow(), 0);
    plat::headless::QueueAnswer(plat::ID_NO);
    wnd->OnKeyDown(plat::VK_ESCAPE);
    EXPECT_EQ(Popups("게임을 종료하시겠습니까?"), 1);
    EXPECT_LT(g_TalkMng.NewestWindow(), 0);  // the talk closed on the key
    Frame();
    EXPECT_EQ(wnd->mode, 5);
}

TEST_F(WorldMapPlay, TheStatesThatLastNoFrameInPlayIgnoreInputToo) {
    Frames(2);
    for (int s : {WFGameMng::kPartyClosed, WFGameMng::kBattlePrepared, WFGameMng::kBackFromBattle}) {
        g_WorldGame.state = s;
        Click(g_WorldCamera.TileToScreen(g_WorldMap.FindTown("히엔성")->position));
        Click(BPoint{120, 445});
        EXPECT_EQ(g_Player.moving, 0) << s;
        EXPECT_EQ(g_WorldGame.state, s);
    }
}

}  // namespace
