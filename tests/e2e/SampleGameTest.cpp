// The whole start-up, the title and the new game in-process on the sample data set that the
// data kit writes before these tests run (the "gamedata" fixture). Each test plays in its own
// copy of the set.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/BTitle.h"
#include "app/ZKMainWnd.h"
#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "data/RuleTables.h"
#include "engine/BEffectMng.h"
#include "engine/BSprite.h"
#include "platform/Headless.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"

namespace fs = std::filesystem;

namespace {

constexpr BPoint kNewGameButton{100, 380};

// What a new game must set the same way every time.
struct GameState {
    std::string place;
    std::vector<int> company;  // place state, pixel position, gold, fame, stress, debts, goods
    std::vector<int> soldiers;
    std::vector<int> clock;
    std::vector<int> flags;
    std::vector<int> rivals;
    std::vector<std::string> hired;

    static GameState Now() {
        GameState s;
        s.place = g_Player.townName;
        s.company = {g_Player.placeState, g_Player.position.x, g_Player.position.y, g_Player.gold, g_Player.fame,
                     g_Player.stress,     g_Player.unpaidMonths, g_Player.GetItemCount()};
        for (const auto& row : g_Player.soldiers) s.soldiers.insert(s.soldiers.end(), std::begin(row), std::end(row));
        s.soldiers.push_back(g_Player.totalSoldiers);
        const BDate& d = g_WorldGame.date;
        s.clock = {d.year, d.month, d.day, d.hour, g_WorldGame.hourFrames};
        for (const auto& f : g_EventMng.checks) s.flags.insert(s.flags.end(), {f->id, f->value});
        for (const WFTeamItem& t : g_TeamMng.teams)
            s.rivals.insert(s.rivals.end(), {t.shown, t.type, t.position.x, t.position.y, t.restDate.year, t.restDate.month,
                                             t.restDate.day, t.fame, t.animation, t.resting, t.groupDrawing});
        for (int i = 0; i < g_MemberList.GetSize(); ++i)
            if (g_MemberList.GetAt(i)->hired) s.hired.push_back(g_MemberList.GetAt(i)->name);
        return s;
    }
};

void ExpectSame(const GameState& a, const GameState& b) {
    EXPECT_EQ(a.place, b.place);
    EXPECT_EQ(a.company, b.company);
    EXPECT_EQ(a.soldiers, b.soldiers);
    EXPECT_EQ(a.clock, b.clock);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.rivals, b.rivals);
    EXPECT_EQ(a.hired, b.hired);
}

// Every stock entry of every town refers to a record of the databases loaded now, and the
// lists were filled on the given day.
void ExpectStocksOfToday(const BDate& today) {
    for (int i = 0; i < g_WorldMap.GetTownCount(); ++i) {
        const WFTownItem& town = *g_WorldMap.GetTown(i);
        for (int k : {WFTownItem::kShop, WFTownItem::kTemple})
            for (const auto& g : town.lists[k]) ASSERT_EQ(g->item, g_ItemDB.FindById(g->id)) << town.name;
        for (const auto& g : town.lists[WFTownItem::kMembers]) ASSERT_EQ(g->member, g_MemberList.GetAt(g->id)) << town.name;
        for (const auto& g : town.lists[WFTownItem::kCommissions])
            ASSERT_EQ(g->contract, g_JobDB.FindById(g->id)) << town.name;
        for (int k : {WFTownItem::kShop, WFTownItem::kMembers, WFTownItem::kSoldiers, WFTownItem::kTemple})
            ASSERT_EQ(town.restockDates[k].Compare(today), 0) << town.name << " list " << k;
    }
}

class SampleGame : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        const fs::path sample = fs::path(BuildDir()) / "gamedata";
        ASSERT_TRUE(fs::exists(sample / "Data" / "sample.pal")) << "no sample data set in " << sample;
        set = fs::path(dir.path()) / "set";
        fs::copy(sample, set, fs::copy_options::recursive);
        root = std::make_unique<ScopedDataRoot>(set.string());
    }
    void TearDown() override {
        if (wnd) wnd->DestroyWindow();
        root.reset();
        plat::headless::Reset();
    }
    void Start() {
        wnd = new ZKMainWnd();
        ASSERT_EQ(wnd->Create(), 1);
        wnd->OnActivateApp(1);
    }
    // Runs the next frame when it is due; the mode it ran in.
    int Frame() {
        const int mode = wnd->mode;
        now += static_cast<uint32_t>(wnd->msPerFrame);
        plat::headless::SetTimeMs(now);
        EXPECT_EQ(wnd->Step(), 1);
        return mode;
    }
    // Frames until the title shows its menu; never a frame of the opening on the way.
    void RunToMenu() {
        for (int i = 0; i < 400 && !(wnd->mode == 7 && g_Title.state == BTitle::kMenu); ++i) ASSERT_NE(Frame(), 9);
        ASSERT_EQ(wnd->mode, 7);
        ASSERT_EQ(g_Title.state, BTitle::kMenu);
    }
    // Frames of the opening until it hands over.
    void RunOpening() {
        for (int i = 0; i < 2000 && wnd->mode == 9; ++i) Frame();
    }
    void ClickNewGame() {
        wnd->OnMouse(MouseMsg::LeftDown, kNewGameButton);
        wnd->OnMouse(MouseMsg::LeftUp, kNewGameButton);
    }

    TempDir dir;
    fs::path set;
    std::unique_ptr<ScopedDataRoot> root;
    ZKMainWnd* wnd = nullptr;
    uint32_t now = 1000;
};

}  // namespace

TEST_F(SampleGame, TheFirstFrameIsTheMovieHandBackThenTheTitleShowsItsLogo) {
    Start();
    EXPECT_EQ(wnd->mode, 8);
    EXPECT_EQ(wnd->frameCounter, 0);
    const int presents = plat::headless::PresentCount();
    EXPECT_EQ(Frame(), 8);
    EXPECT_EQ(plat::headless::PresentCount(), presents);  // the opening would have presented
    EXPECT_EQ(wnd->mode, 7);
    EXPECT_EQ(Frame(), 7);
    EXPECT_EQ(plat::headless::PresentCount(), presents + 1);
    EXPECT_EQ(g_Title.state, BTitle::kLogo);
    RunToMenu();
    for (int id = BTitle::kNewGame; id <= BTitle::kQuit; ++id) EXPECT_EQ(g_Title.buttons.Find(id)->visible, 1) << id;
}

TEST_F(SampleGame, TheStartUpLeavesAFreshGameInTheLoadedWorld) {
    Start();
    EXPECT_GT(g_WorldMap.GetTownCount(), 0);
    EXPECT_GT(g_ItemDB.GetSize(), 0);
    EXPECT_GT(g_EventMng.GetCheckCount(), 0);
    for (const auto& f : g_EventMng.checks) EXPECT_EQ(f->value, 0) << f->name;
    EXPECT_EQ(g_Player.townName, "소로스 평야");
    EXPECT_EQ(g_Player.gold, 5000);
    EXPECT_EQ(g_Player.totalSoldiers, 62);
    EXPECT_EQ(g_MemberList.CountHired(), 4);
    EXPECT_EQ(g_WorldGame.date.year, TIME_TO_START_GAME[0] - 1);
    EXPECT_EQ(g_TeamMng.GetTeam(4)->fame, 320);
}

TEST_F(SampleGame, AStartWithASpriteFileMissingStillReachesTheTitle) {
    const struct {
        const char* file;
        BSprite* set;
    } cases[] = {{"Spr/Intface.qz7", &g_sprIntface}, {"Spr/Face.Qz7", &g_sprFace}, {"field/WFObject.qz7", &g_sprWFObject}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(fs::remove(set / c.file));
        c.set->Clear();  // as at program start
        Start();
        EXPECT_EQ(c.set->frameCount, 0);
        RunToMenu();
        wnd->DestroyWindow();
        wnd = nullptr;
        fs::copy_file(fs::path(BuildDir()) / "gamedata" / c.file, set / c.file);
    }
}

TEST_F(SampleGame, NewGameTwiceInARowStartsTheSameGame) {
    Start();
    RunToMenu();
    ClickNewGame();
    ASSERT_EQ(wnd->mode, 9);
    const GameState first = GameState::Now();
    BDate today;
    g_WorldGame.GetDate(today);
    ExpectStocksOfToday(today);
    EXPECT_EQ(g_Player.gold, 5000);
    EXPECT_GT(g_JobDB.GetCount(), 0);  // topped up
    const int contracts = g_JobDB.GetCount();

    // The opening plays to its end, then the first battle begins. From there back to the title,
    // as after a lost story battle.
    RunOpening();
    ASSERT_EQ(wnd->mode, 6);
    EXPECT_EQ(g_WorldGame.battleMap, "s01-01");
    ASSERT_EQ(wnd->ReturnToTitle(), 1);

    // A game played for a while: moved, richer, later, flags set, rivals about, the board taken
    // from, talk and effects going.
    g_Player.StartNewGame(g_WorldMap.GetTown(g_WorldMap.GetTownCount() - 1)->name, 2);
    g_Player.gold = 123;
    g_Player.AddSoldiers(2, 1, 7);
    g_Player.AddFame(900);
    g_Player.unpaidMonths = 2;
    g_Player.AddItem(g_ItemDB.GetAt(0)->id);
    plat::headless::QueueAnswer(plat::ID_OK);  // the month's wages are announced
    g_WorldGame.AddDays(45);
    for (const auto& f : g_EventMng.checks) f->value = 1;
    WFTeamItem& rival = *g_TeamMng.GetTeam(3);
    rival.Appear(*g_WorldMap.GetTown(1));
    rival.StayFor(9);
    rival.fame = 7;
    g_TeamMng.GetTeam(5)->Rest(4);
    g_JobDB.GetAt(0)->accepted = 1;
    for (int i = 0; i < g_MemberList.GetSize(); ++i) g_MemberList.GetAt(i)->hired = 1;
    g_WorldMap.GetTown(0)->Restock(0);
    g_EventMng.AddTalk("레이반", "...", 0x10000100);
    g_EventMng.AddMessageBox("!");
    g_EventMng.AddDarken();
    g_EffectMng.Darken();
    g_EffectMng.ShowPicture(".\\Spr\\Logo.Pcx", 1);
    g_TalkMng.windows[0].open = 1;

    RunToMenu();
    ClickNewGame();
    ASSERT_EQ(wnd->mode, 9);
    ExpectSame(GameState::Now(), first);
    ExpectStocksOfToday(today);
    EXPECT_EQ(g_JobDB.FindActive(), nullptr);
    EXPECT_EQ(g_JobDB.GetCount(), contracts);
    EXPECT_EQ(g_EventMng.GetActionCount(), 0);
    EXPECT_EQ(g_TalkMng.windows[0].open, 0);
    EXPECT_EQ(g_EffectMng.fadeMode, 0);
    EXPECT_EQ(g_EffectMng.pictureActive, 0);
}

TEST_F(SampleGame, ALostStoryBattleResetsTheGameAndShowsTheTitle) {
    Start();
    RunToMenu();
    ClickNewGame();
    const GameState fresh = GameState::Now();
    RunOpening();
    ASSERT_EQ(wnd->mode, 6);  // the first battle, which is lost
    g_Player.gold = 1;
    g_WorldGame.AddDays(3);
    for (const auto& f : g_EventMng.checks) f->value = 1;
    g_EventMng.AddTalk("레이반", "...", 0x10000100);
    g_EventMng.AddStoryBattle("s01-01", 901011, nullptr, 0, 0);
    g_EventMng.AddBrighten();
    g_EffectMng.Darken();
    g_TalkMng.windows[2].open = 1;

    g_EventMng.RestartAfterStoryDefeat();
    EXPECT_EQ(wnd->mode, 7);
    EXPECT_EQ(g_Title.tick, 150);  // the logo skipped
    ExpectSame(GameState::Now(), fresh);
    EXPECT_EQ(g_EventMng.GetActionCount(), 0);
    EXPECT_EQ(g_TalkMng.windows[2].open, 0);
    EXPECT_EQ(g_EffectMng.fadeMode, 0);
    Frame();
    EXPECT_EQ(g_Title.state, BTitle::kFadeIn);
}
