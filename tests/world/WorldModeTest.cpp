// The world-map mode's states: entering a town with the map greying out, the town screen,
// leaving it with the palette fade, party building, the battle request and the battle's start,
// which is called off while no battle can be prepared, and the routing of input.
#include <algorithm>

#include "WorldFixture.h"
#include "data/BJobDB.h"
#include "engine/BMusic.h"
#include "engine/BPalette.h"
#include "engine/BScreen.h"
#include "engine/DD.h"

namespace {

// Drives the global world game one frame at a time and checks in which frame its state changes.
// The fixture lays out towns A and B with a 50-point road, starts a company at A and enters the
// world map; a test then calls a transition such as EnterTown, runs Frame a known number of times
// and reads the state, the palette, the company or the pop-up log. The objects under test are
// globals, so SetUp starts from the cleaned base world and TearDown undoes what the base leaves
// alone. Where a pop-up is expected, its answer is queued beforehand.
constexpr int kRed = 200;  // of every palette entry as loaded

class WorldMode : public WorldTest {
protected:
    // The base SetUp has to come first, as it empties the map and the hooks that the rest fills.
    // The towns and their road must stand before StartNewGame names town A, and the company must
    // exist before EnterWorldMap. A failed ASSERT here skips the test body, but TearDown still
    // runs.
    void SetUp() override {
        WorldTest::SetUp();
        dd.Create();
        ASSERT_EQ(screen.Create(BSize{640, 480}, 180, 100, &dd), 1);
        g_CurScreen = &screen;
        g_WorldMap.SetCamera(&g_WorldCamera);
        for (PaletteEntry& e : g_Palette.loaded) e = {kRed, 100, 50, 0};
        g_Palette.Reset();
        g_Music = BMusic{};
        ConnectWorldToStory();
        a = Town("A", 10, 10);
        b = Town("B", 110, 10);
        Road(a, 0, b, 0, 50);
        ASSERT_EQ(g_Player.StartNewGame("A", 0), 1);
        ASSERT_EQ(g_WorldGame.EnterWorldMap(), 1);
    }
    // g_CurScreen points at a member of this fixture, so it goes back to g_Screen before the
    // fixture is destroyed. The base cleaning does not touch the map's camera pointer, the palette
    // or the music, so a later test would otherwise inherit them.
    void TearDown() override {
        g_CurScreen = &g_Screen;
        g_WorldMap.SetCamera(nullptr);
        g_Palette = BPalette();
        g_Music = BMusic{};
        WorldTest::TearDown();
    }
    // One turn of the main loop: the step comes first, then the drawing and clearing of the
    // screen's rows, so a check after Frame sees the state that the step left.
    void Frame() {
        g_WorldGame.Step();
        screen.DrawRows(0, 179);
        screen.ClearRows(0, 1999);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Percent of the loaded red, read from one entry because SetUp loads the same colour into the
    // whole palette. A working red of 180 gives 180 * 100 / 200 = 90; the division drops
    // fractions, hence the tolerance of 1 where this is compared.
    static int Brightness() { return g_Palette.working[7].red * 100 / kRed; }
    // Where town B stands on the screen.
    static BPoint OnB() { return g_WorldCamera.TileToScreen(g_WorldMap.FindTown("B")->position); }
    static void Click(BPoint p) {
        g_WorldGame.OnLButtonDown(p);
        g_WorldGame.OnLButtonUp(p);
    }
    // A talk window typing a line.
    static void OpenTalk() {
        // AddTalk only queues the line; RunHead carries out the queued action and brings up the
        // window. The updates then let it finish opening, at most 50 of them so that a stuck
        // window fails the last check instead of hanging. An ASSERT in this helper leaves only the
        // helper, not the calling test.
        g_EventMng.AddTalk("레이반", "...", TalkStyle::kOrdinary);
        g_TalkMng.Update();
        g_EventMng.RunHead();
        ASSERT_GE(g_TalkMng.NewestWindow(), 0);
        const BTalkWindow& w = g_TalkMng.windows[g_TalkMng.NewestWindow()];
        for (int i = 0; i < 50 && w.state == BTalkWindow::kOpening; ++i) g_TalkMng.Update();
        ASSERT_EQ(w.state, BTalkWindow::kTyping);
    }

    // Declared before screen, which keeps a pointer to it: members are destroyed in reverse order,
    // so the screen goes first.
    CDirectDraw dd;
    BScreen screen;
    WFTownItem* a = nullptr;
    WFTownItem* b = nullptr;
};

// The company and the town manager change at once in EnterTown, while the state follows only after
// the greying. The loop runs 19 frames, 0 to 18, and checks the state before each, so a change in
// an earlier frame fails too.
TEST_F(WorldMode, EnteringATownOpensItsScreenInFrame18) {
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kAtTown);
    EXPECT_EQ(g_WorldCamera.followed, &g_Player);
    g_WorldGame.EnterTown("A");
    EXPECT_EQ(g_Player.placeState, WFObject::kInTown);
    EXPECT_EQ(g_TownMng.townName, "A");
    for (int f = 0; f <= 18; ++f) {
        ASSERT_EQ(g_WorldGame.state, WFGameMng::kEnteringTown) << f;
        Frame();
    }
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kInTown);
    EXPECT_EQ(g_WorldGame.framesInState, 1);
    EXPECT_EQ(g_WorldMap.greyGrid[0][79], 0);  // cleared for the next entry
}

// Brightness falls by 10 a frame, from 90 in frame 0 to 0 in frame 9, then climbs by 5 a frame
// from 0 in frame 10 to 100 in frame 30 and stays there through frame 41. The town screen closes
// in frame 10, while the picture is black, so the switch is not seen.
TEST_F(WorldMode, LeavingFadesToBlackAndBackAndTheCompanyIsOnTheMapInFrame41) {
    g_WorldGame.EnterTown("A");
    for (int f = 0; f < 19; ++f) Frame();
    ASSERT_EQ(g_WorldGame.state, WFGameMng::kInTown);
    ASSERT_FALSE(g_TownMng.buttons.buttons.empty());
    g_WorldGame.LeaveTown();
    EXPECT_EQ(g_Player.placeState, WFObject::kAtTown);
    for (int f = 0; f <= 41; ++f) {
        ASSERT_EQ(g_WorldGame.state, WFGameMng::kLeavingTown) << f;
        Frame();
        const int expected = f < 10 ? 90 - 10 * f : std::min(5 * f - 50, 100);
        EXPECT_NEAR(Brightness(), expected, 1) << f;
        // The town screen is shown up to frame 9 and closed in frame 10.
        EXPECT_EQ(g_TownMng.buttons.buttons.empty(), f >= 10) << f;
    }
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kAtTown);
    EXPECT_EQ(g_Music.current, 7);
}

TEST_F(WorldMode, TheClockRunsFasterOnTheRoad) {
    // Counts the frames until the hour changes. Callers zero hourFrames first, or a part of an
    // hour already run would shorten the count; the limit of 100 ends the loop if the clock stands
    // still.
    const auto framesPerHour = [this] {
        const int hour = g_WorldGame.date.hour;
        int n = 0;
        while (g_WorldGame.date.hour == hour && n < 100) {
            Frame();
            ++n;
        }
        return n;
    };
    g_WorldGame.hourFrames = 0;
    EXPECT_EQ(framesPerHour(), 21);
    g_Player.GoTo("B");
    Frame();
    ASSERT_EQ(g_WorldGame.state, WFGameMng::kOnRoad);
    g_WorldGame.hourFrames = 0;
    EXPECT_EQ(framesPerHour(), 5);
}

TEST_F(WorldMode, PastATownTheCompanyIsOnTheRoadAgain) {
    WFTownItem* c = Town("C", 210, 10);
    Road(b, 1, c, 0, 20);
    g_Player.GoTo("C");
    // Takes one entry for each frame in which the company has left B and stands on no town's tile.
    // The 20 points of the second road must give exactly 20 entries, so the comparison checks the
    // number of frames as well as their state.
    std::vector<int> statesPastB;
    for (int f = 0; f < 200 && g_Player.moving; ++f) {
        Frame();
        const BPoint tile = g_Player.GetTile();
        if (g_Player.fromTown == "B" && !g_WorldMap.FindTownAt(tile.x, tile.y)) statesPastB.push_back(g_WorldGame.state);
    }
    // On the road from B to C the clock runs at the road's pace.
    EXPECT_EQ(statesPastB, std::vector<int>(20, WFGameMng::kOnRoad));
    EXPECT_EQ(g_Player.GetTownName(), "C");
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kAtTown);
}

TEST_F(WorldMode, InputIsIgnoredWhileTheStateChanges) {
    OpenTalk();
    // The state is written directly, without its transition, so just the routing of input is
    // tested. The talk window opened above must survive Escape, and the company must not move, in
    // each of these states.
    for (int s : {1, 3, 5, 7, 8, 10}) {
        g_WorldGame.state = s;
        Click(OnB());
        g_WorldGame.OnRButtonDown(OnB());
        g_WorldGame.OnKeyDown(plat::VK_ESCAPE);
        EXPECT_EQ(g_Player.moving, 0) << s;
        EXPECT_GE(g_TalkMng.NewestWindow(), 0) << s;
        EXPECT_EQ(g_WorldGame.state, s);
    }
    // At a town the key reaches the talk first (Escape closes it), and then a click the company.
    g_WorldGame.state = WFGameMng::kAtTown;
    g_WorldGame.OnKeyDown(plat::VK_ESCAPE);
    EXPECT_LT(g_TalkMng.NewestWindow(), 0);
    Click(OnB());
    EXPECT_EQ(g_Player.moving, 1);
}

// The same click on town B is sent twice: with a window open it must change or close that window
// and leave the company standing, and with the talk closed it sends the company off.
TEST_F(WorldMode, TheTalkTakesAClickBeforeTheMap) {
    OpenTalk();
    const BTalkWindow& window = g_TalkMng.windows[g_TalkMng.NewestWindow()];
    const int before = window.state;
    Click(OnB());
    EXPECT_TRUE(!window.open || window.state != before);
    EXPECT_EQ(g_Player.moving, 0);
    g_TalkMng.CloseAll();
    Click(OnB());
    EXPECT_EQ(g_Player.moving, 1);
}

TEST_F(WorldMode, PartyBuildingFromTheMenuOpensAfter13FramesAndReturnsToTheMap) {
    g_Player.GoTo("B");
    Frame();
    ASSERT_EQ(g_WorldGame.state, WFGameMng::kOnRoad);
    g_WorldGame.OpenPartyBuilding(0, 9);
    ASSERT_TRUE(g_WorldGame.partyBuilding);
    EXPECT_EQ(g_WorldGame.partyBuilding->battleMode, 0);
    // Taken after the opening begins, so the comparison below covers the 14 opening frames as well
    // as the 5 with the screen open. The frame counter also stops at 14 while the screen is open,
    // and Confirm lets the company take its next step in the following frame.
    const int step = g_Player.step;
    for (int f = 0; f <= 13; ++f) {
        ASSERT_EQ(g_WorldGame.state, WFGameMng::kOpeningParty) << f;
        Frame();
    }
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kPartyBuilding);
    EXPECT_EQ(g_WorldGame.framesInState, 14);
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(g_WorldGame.framesInState, 14);
    EXPECT_EQ(g_Player.step, step);  // the company waits
    g_WorldGame.partyBuilding->Confirm();
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kOnRoad);
    Frame();
    EXPECT_EQ(g_Player.step, step + 1);
}

// No frame runs between the calls, so party building is opened while the town is still being
// entered. The return goes to the finished town screen, not back to that passing state.
TEST_F(WorldMode, PartyBuildingInsideATownGoesBackToTheTownScreen) {
    g_WorldGame.EnterTown("A");
    g_WorldGame.OpenPartyBuilding(0, 9);
    g_WorldGame.OnPartyBuildingDone();
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kInTown);
}

TEST_F(WorldMode, PartyBuildingForABattleForcesTheHeroes) {
    for (const char* n : {"레이반", "세르지오", "아네스"}) AddMember(n);
    g_EventMng.AddFlag("first party building", 20001, 0);
    g_WorldGame.battleMap = "s10-01";
    g_WorldGame.OpenPartyBuilding(1, 9);
    EXPECT_EQ(g_WorldGame.partyBuilding->forced, (std::vector<std::string>{"레이반", "세르지오", "아네스"}));
    EXPECT_EQ(g_Music.current, 3);
    EXPECT_EQ(g_EventMng.GetFlag(20001), 1);
    g_WorldGame.battleMap = "s07-01";
    g_WorldGame.OpenPartyBuilding(1, 9);
    EXPECT_EQ(g_WorldGame.partyBuilding->forced, (std::vector<std::string>{"레이반"}));
    // The map name is still the one that forced a hero, so the empty list comes from mode 0 alone.
    g_WorldGame.OpenPartyBuilding(0, 9);
    EXPECT_TRUE(g_WorldGame.partyBuilding->forced.empty());
}

// What the battle would be told when it starts.
WFBattleSetup s_setup;
// At namespace scope, like s_setup, so that the captureless lambdas used as hooks can write to it.
std::string s_loaded;

TEST_F(WorldMode, TheBattleStartTellsTheBattleItsCartsAndTurnsAndIsCalledOffWithoutABattle) {
    g_WorldHooks.loadBattle = [](const std::string& path) {
        s_loaded = path;
        return 1;
    };
    g_WorldHooks.setUpBattle = [](const WFBattleSetup& s) { s_setup = s; };
    AddMember("레이반");
    g_EventMng.AddFlag("begun", 901013, 0);
    const struct {
        int kind, carts, turns;
        std::vector<std::string> cartNames;
        int turnLimitOn;
    } cases[] = {
        {4, 3, 5, {"cart0", "cart1", "cart2"}, 1},
        {0, 3, 1, {}, 0},
        {4, 0, 2, {}, 1},
    };
    for (const auto& c : cases) {
        plat::headless::QueueAnswer(plat::ID_OK);
        // Set again for each case, because calling the battle off clears the map name.
        g_WorldGame.battleMap = "s01-01";
        g_WorldGame.battleId = 901011;
        g_WorldGame.battleKind = c.kind;
        g_WorldGame.carts = c.carts;
        g_WorldGame.turnLimit = c.turns;
        ASSERT_EQ(g_WorldGame.LoadBattleFiles(), 1);
        EXPECT_EQ(s_loaded, ".\\ZKMap\\s01-01.bif");
        g_WorldGame.PrepareBattle();
        EXPECT_EQ(g_WorldGame.state, WFGameMng::kBattlePrepared);
        EXPECT_EQ(g_EventMng.GetFlag(901013), 1);
        g_WorldGame.StartBattle();
        EXPECT_EQ(s_setup.map, "s01-01");
        EXPECT_EQ(s_setup.victoryKind, c.kind);
        EXPECT_EQ(s_setup.carts, c.cartNames);
        EXPECT_EQ(s_setup.turnLimitOn, c.turnLimitOn);
        EXPECT_EQ(s_setup.turnCount, c.turns);
        EXPECT_EQ(s_setup.leader, "레이반");
        // No battle mode to enter: back at the town, told so.
        EXPECT_EQ(g_WorldGame.state, WFGameMng::kAtTown);
        EXPECT_TRUE(g_WorldGame.battleMap.empty());
    }
    EXPECT_EQ(Popups().size(), 3u);
}

TEST_F(WorldMode, AStoryBattleWhoseFilesDoNotLoadHaltsTheCompanyAtItsTown) {
    WFTownItem* field = Town("전투_B-1", 60, 10);
    field->battlePlace = 1;
    Road(a, 1, field, 0, 5);
    g_EventMng.AddFlag("", 80701, 1);
    g_EventMng.AddFlag("", 80702, 1);
    g_EventMng.AddFlag("", 80703, 0);
    g_Player.GoTo("전투_B-1");
    // Walks until the arrival has raised the third flag, which leaves the story battle queued but
    // not yet run; the single Frame after the queued answer then runs it and meets the failure.
    for (int f = 0; f < 40 && !g_EventMng.GetFlag(80703); ++f) Frame();
    ASSERT_EQ(g_EventMng.GetFlag(80703), 1);
    ASSERT_EQ(g_EventMng.GetActionCount(), 1);  // the story battle, its talk set absent
    plat::headless::QueueAnswer(plat::ID_OK);
    Frame();
    EXPECT_EQ(g_EventMng.GetActionCount(), 0);
    EXPECT_EQ(Popups(), (std::vector<std::string>{Utf8("전투를 준비할 수 없어 전투가 취소되었습니다.")}));
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kAtTown);
    EXPECT_EQ(g_Player.moving, 0);
    EXPECT_EQ(g_Player.GetTownName(), "전투_B-1");
    EXPECT_EQ(g_WorldGame.GetBattleMapName(), "");
    Frame();
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kAtTown);
}

TEST_F(WorldMode, ABattleCalledOffAtATownIsAskedForAgainOnlyAfterTheCompanyLeft) {
    auto contract = std::make_unique<BJobDBItem>();
    contract->Init("scout B", 30002);
    contract->accepted = 1;
    contract->kind = BJobDBItem::kScouting;
    contract->targetPlace = "B";
    contract->battleFile = "s99-01.bif";
    g_JobDB.Add(std::move(contract));
    const auto walkTo = [this](const std::string& town) {
        g_Player.GoTo(town);
        // Waits for both a halt and the right town name, since the company is also at rest before
        // it sets out. The 30 further frames give a repeated request time to show up in the pop-up
        // count.
        for (int f = 0; f < 200 && (g_Player.moving || g_Player.GetTownName() != town); ++f) Frame();
        Frames(30);  // standing there
    };
    for (int i = 0; i < 3; ++i) plat::headless::QueueAnswer(plat::ID_OK);
    walkTo("B");
    EXPECT_EQ(Popups().size(), 1u);
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kAtTown);
    walkTo("A");
    EXPECT_EQ(Popups().size(), 1u);
    walkTo("B");
    EXPECT_EQ(Popups().size(), 2u);
}

TEST_F(WorldMode, ABattleCalledOffInsideATownStaysInTheTownScreen) {
    g_WorldGame.EnterTown("A");
    for (int f = 0; f < 19; ++f) Frame();
    // A value that the 19 entering frames do not produce, so the check below can tell that the
    // failed load neither restarted nor advanced the town screen.
    g_WorldGame.framesInState = 30;
    g_WorldGame.battleMap = "s18-01";
    plat::headless::QueueAnswer(plat::ID_OK);
    EXPECT_EQ(g_WorldGame.LoadBattleFiles(), 0);
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kInTown);
    EXPECT_EQ(g_WorldGame.framesInState, 30);
    EXPECT_EQ(g_Player.placeState, WFObject::kInTown);
    EXPECT_EQ(Popups().size(), 1u);
}

}  // namespace
