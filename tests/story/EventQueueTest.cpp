// The story's action queue: order, waiting for talk, and the actions that reach other screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "data/BDate.h"
#include "data/BMemberItem.h"
#include "engine/BEffectMng.h"

namespace {

// The ordinary line without a forced window: top first, then bottom.
constexpr int32_t kFree = 0x10000000;

// The recorders below write here. A test compares the whole list, which checks the order of the
// calls as well as their arguments.
std::vector<std::string> g_calls;
// Holds the latest request only; a battle that writes its request twice leaves the second one
// here.
BStoryBattle g_request;
// What loadBattleFiles returns; a test sets it to 0 to act out files that do not load.
int g_loadResult = 1;

void Record(const std::string& s) { g_calls.push_back(s); }

// Replaces the hooks to the world and battle with recorders, so that queue actions can run without
// those screens. The list and load result are reset too, as they outlive a single test.
void RecordingHooks() {
    g_calls.clear();
    g_loadResult = 1;
    g_StoryHooks.initPlayer = [](const std::string& town, int state, const std::string& leader) {
        Record("init " + town + " " + std::to_string(state) + " " + leader);
    };
    g_StoryHooks.leaveTown = [] { Record("leaveTown"); };
    g_StoryHooks.enterWorldMap = [] { Record("enterWorldMap"); };
    g_StoryHooks.setStateAndEnterTown = [](int state, const std::string& town) {
        Record("enterTown " + std::to_string(state) + " " + town);
    };
    g_StoryHooks.onCommand = [](int command) { Record("command " + std::to_string(command)); };
    g_StoryHooks.onEvent = [](WFMenuBox&, int message, int value) {
        Record("event " + std::to_string(message) + " " + std::to_string(value));
    };
    g_StoryHooks.endBattle = [](int result) { Record("endBattle " + std::to_string(result)); };
    g_StoryHooks.centerOnUnit = [](const std::string& name) { Record("center " + name); };
    g_StoryHooks.setBattleRequest = [](const BStoryBattle& r) {
        g_request = r;
        Record("request " + r.battleMap);
    };
    g_StoryHooks.loadBattleFiles = [] {
        Record("loadBattleFiles");
        return g_loadResult;
    };
    g_StoryHooks.openPartyBuilding = [](int mode, int teams) {
        Record("partyBuilding " + std::to_string(mode) + " " + std::to_string(teams));
    };
    g_StoryHooks.prepareBattle = [] { Record("prepareBattle"); };
    g_StoryHooks.startBattle = [] { Record("startBattle"); };
    // A fixed date, so that a battle request can be checked for it: year 3 and day 5.
    g_DataHooks.today = [](BDate& d) { d.Set(3, 4, 5, 6); };
}

// Drives the queue frame by frame, with the hooks recorded. One action at most leaves the head in
// a frame in these tests, so the number of frames decides how far the queue has come.
class EventQueue : public StoryFrameTest {
protected:
    void SetUp() override {
        StoryFrameTest::SetUp();
        // Comes after the base SetUp so that the recorders are the hooks in force.
        RecordingHooks();
        g_EffectMng = BEffectMng();
    }
    // The types still waiting, head first. In the expectations 1 is a talk line, 6 a message box,
    // 7 an effect or picture action and 9 a story battle.
    std::vector<int> Types() const {
        std::vector<int> out;
        for (const auto& a : g_EventMng.actions) out.push_back(a->type);
        return out;
    }
    // Enter on the newest window until every window has closed.
    void ReadAllTalk() {
        // The limit keeps a window that never closes from hanging the test; the assertion after
        // the loop then reports it.
        for (int i = 0; i < 2000 && g_TalkMng.NewestWindow() >= 0; ++i) {
            g_TalkMng.OnKeyDown(13);
            Frame();
        }
        ASSERT_LT(g_TalkMng.NewestWindow(), 0);
    }
};

}  // namespace

TEST_F(EventQueue, ADarkenBehindATalkLineRunsOnTheNextFrameAndTheSecondLineWaitsForTheCountdown) {
    g_EventMng.AddTalk("레이반", "first", kFree);
    g_EventMng.AddDarken();
    g_EventMng.AddTalk("프랭크", "second", kFree);
    // The first frame takes only the talk line. The darken behind it is still queued and the fade
    // has not begun.
    Frame();
    EXPECT_TRUE(Window(0).open);
    EXPECT_EQ(Types(), (std::vector<int>{7, 1}));
    EXPECT_EQ(g_EffectMng.fadeMode, 0);
    Frame();
    EXPECT_EQ(g_EffectMng.fadeMode, 2);  // darkening while the window is still open
    EXPECT_EQ(Types(), (std::vector<int>{1}));
    // The second line goes in once the busy countdown of 40 frames from the first has run out.
    EXPECT_EQ(FramesUntil([] { return g_EventMng.actions.empty(); }), 39);
    // The first window is still open, so the second line goes to the other one.
    EXPECT_TRUE(Window(1).open);
    EXPECT_EQ(Window(1).speaker, "프랭크");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"center 레이반", "center 프랭크"}));
}

// No key is pressed during the 100 frames, so the window stays open and the message box keeps the
// head of the queue. It appears only after the talk has been read.
TEST_F(EventQueue, AMessageBoxWaitsUntilTheTalkWindowHasClosed) {
    auto boxes = [] {
        int n = 0;
        // rfind with position 0 can match only at the start of the line, so this counts the log
        // lines that begin with "popup".
        for (const std::string& line : plat::headless::Log()) n += line.rfind("popup", 0) == 0;
        return n;
    };
    plat::headless::QueueAnswer(plat::ID_OK);
    g_EventMng.AddTalk("레이반", "hello", kFree);
    g_EventMng.AddMessageBox("끝");
    Frames(100);
    EXPECT_EQ(Types(), (std::vector<int>{6}));
    EXPECT_TRUE(Window(0).open);  // the last page is held
    EXPECT_EQ(boxes(), 0);
    ReadAllTalk();
    Frame();
    EXPECT_TRUE(g_EventMng.actions.empty());
    EXPECT_EQ(boxes(), 1);
}

TEST_F(EventQueue, ActionsBehindAWaitingTalkLineWaitToo) {
    // A talk line that no window can take yet holds the head, and with it everything behind.
    g_EventMng.AddTalk("a", "x", kFree | 0x2);  // exclusive
    g_EventMng.AddTalk("b", "y", kFree);
    g_EventMng.AddDarken();
    // Well beyond the countdown of 40 frames, so it is the exclusive window that holds the second
    // line. The darken would not wait for talk itself, but it cannot pass the line ahead of it.
    Frames(200);
    EXPECT_EQ(Types(), (std::vector<int>{1, 7}));
    EXPECT_EQ(g_TalkMng.IsIdle(nullptr), 0);
}

TEST_F(EventQueue, BrightenAndHidePictureWaitForTalkWhileDarkenAndShowPictureDoNot) {
    g_EventMng.AddTalk("레이반", "hello", kFree);
    g_EventMng.AddShowPicture(".\\Spr\\V01.pcx");
    g_EventMng.AddHidePicture();
    g_EventMng.AddBrighten();
    // One frame opens the talk and the next shows the picture, although the window is still open.
    Frames(2);
    EXPECT_EQ(g_EffectMng.pictureActive, 1);
    Frames(100);
    // The two left are hiding the picture and brightening. Both have the same type as the actions
    // that did not wait, so whether to wait depends on the kind of effect and not on the type.
    EXPECT_EQ(Types(), (std::vector<int>{7, 7}));
    EXPECT_EQ(g_EffectMng.closing, 0);
    ReadAllTalk();
    // One frame each for the two effects, hiding first.
    Frames(2);
    EXPECT_TRUE(g_EventMng.actions.empty());
    EXPECT_EQ(g_EffectMng.closing, 1);
    EXPECT_EQ(g_EffectMng.fadeMode, 4);
}

TEST_F(EventQueue, CloseTalkDropsEveryTalkActionAndKeepsTheOthersInOrder) {
    g_EventMng.AddTalk("a", "1", kFree);
    g_EventMng.AddMessageBox("m");
    g_EventMng.AddTalk("b", "2", kFree);
    g_EventMng.AddStoryBattle("s07-01", 907011, nullptr, 0, 20);
    Frame();
    ASSERT_TRUE(Window(0).open);
    // Closes the open window and removes the line of "b" that is still queued; the message box and
    // the battle keep their order.
    g_EventMng.CloseTalk();
    EXPECT_EQ(Types(), (std::vector<int>{6, 9}));
    EXPECT_FALSE(Window(0).open);
    // An action of type 2 does the same when it reaches the head.
    auto close = std::make_unique<BEventItem>();
    close->type = BEventMng::kCloseTalk;
    // Put at the front by hand, because the Add functions append and it would otherwise wait
    // behind the message box.
    g_EventMng.actions.insert(g_EventMng.actions.begin(), std::move(close));
    g_EventMng.AddTalk("c", "3", kFree);
    // Running the head removes both the closing action itself and the line of "c" at the far end.
    g_EventMng.RunHead();
    EXPECT_EQ(Types(), (std::vector<int>{6, 9}));
}

// Six actions take six frames, including the two that are dropped without a call. Entering a
// building goes through the world map, then places the player with state 2, enters the town and
// sends the building's number as a command: 0x20030000 is 537067520.
TEST_F(EventQueue, StoryMovesReachTheWorldInTheOrderOfTheirHandlers) {
    g_EventMng.AddPlaceAtTown("히엔성");
    g_EventMng.AddEnterBuilding("에드란", 0x20030000);
    int box = 0;
    // The address of an int is enough for a box, as the recorder never looks at it; it only has to
    // be non-null.
    g_EventMng.AddCallback(reinterpret_cast<WFMenuBox*>(&box), 7, 2);
    g_EventMng.AddCallback(nullptr, 1, 1);  // no box: dropped without a call
    auto end = std::make_unique<BEventItem>();
    end->type = BEventMng::kEndBattle;
    end->battleResult = 1;
    g_EventMng.AddAction(std::move(end));
    g_EventMng.AddAction(std::make_unique<BEventItem>());  // type 0: dropped
    Frames(6);
    EXPECT_TRUE(g_EventMng.actions.empty());
    EXPECT_EQ(g_calls, (std::vector<std::string>{
                           "init 히엔성 0 레이반", "leaveTown",
                           "enterWorldMap", "init 에드란 2 레이반", "enterTown 2 에드란", "command 537067520",
                           "event 7 2", "endBattle 1"}));
}

// The fourth argument decides the way on: 0 prepares and starts the battle at once, 1 opens the
// party building first. The file name is cut at the first dot, so "s18-02.bif.old" gives "s18-02",
// not "s18-02.bif".
TEST_F(EventQueue, AStoryBattleRequestsTheMapNameBeforeItsFirstDot) {
    int team = 0;
    g_EventMng.AddStoryBattle("s18-02.bif.old", 918021, reinterpret_cast<WFTeamItem*>(&team), 0, 20);
    g_EventMng.AddStoryBattle("s01-01", 901011, nullptr, 1, 20);
    Frame();
    EXPECT_EQ(g_request.battleMap, "s18-02");
    EXPECT_EQ(g_request.battleId, 918021);
    EXPECT_EQ(g_request.team, reinterpret_cast<WFTeamItem*>(&team));
    EXPECT_EQ(g_request.requestOrigin, 20);
    EXPECT_EQ(g_request.partyBuildingFirst, 0);
    EXPECT_EQ(g_request.battleKind, 0);
    EXPECT_EQ(g_request.commissionId, 0);
    EXPECT_EQ(g_request.battleDate.year, 3);
    EXPECT_EQ(g_request.battleDate.day, 5);
    Frame();
    EXPECT_EQ(g_request.partyBuildingFirst, 1);
    // The request is written again once the battle file has given its victory kind.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"request s18-02", "loadBattleFiles", "request s18-02", "prepareBattle",
                                                 "startBattle", "request s01-01", "loadBattleFiles", "request s01-01",
                                                 "partyBuilding 1 9"}));
}

// The kind is known only after loading, so it arrives with the second request, the one g_request
// keeps. Without this hook the kind stays 0, as in the test before.
TEST_F(EventQueue, AStoryBattleIsFoughtByItsBattleFilesVictoryKind) {
    g_StoryHooks.battleFileVictoryKind = [] { return 2; };
    g_EventMng.AddStoryBattle("s20-01", 920011, nullptr, 1, 20);
    Frame();
    EXPECT_EQ(g_request.battleMap, "s20-01");
    EXPECT_EQ(g_request.battleKind, 2);
}

TEST_F(EventQueue, WhatLeavesTheBattleWaitsUntilTheBattleHasHandedBack) {
    // Static, so that the lambda can read it without a capture and the test can change it later.
    // It keeps its value between runs, hence the separate assignment.
    static int running;
    running = 1;
    g_StoryHooks.battleRunning = [] { return running; };
    g_EventMng.AddEnterBuilding("벨라스", 0x20050000);
    g_EventMng.AddPlaceAtTown("히엔성");
    g_EventMng.AddStoryBattle("s18-02", 918021, nullptr, 1, 20);
    g_EventMng.AddEnding();
    Frames(50);
    EXPECT_TRUE(g_calls.empty());
    // Not one of the four has been dropped while waiting. Once the battle is over, four frames run
    // them in order.
    EXPECT_EQ(g_EventMng.GetActionCount(), 4);
    running = 0;
    Frames(4);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"enterWorldMap", "init 벨라스 2 레이반", "enterTown 2 벨라스",
                                                 "command 537198592", "init 히엔성 0 레이반", "leaveTown",
                                                 "request s18-02", "loadBattleFiles", "request s18-02",
                                                 "partyBuilding 1 9"}));
    EXPECT_EQ(g_EventMng.GetActionCount(), 0);  // the ending ran too (no main window here)
}

// Covers both ways on, with and without the party building. After a failed load there is neither a
// second request nor a start, but the action still leaves the queue and so does not block the
// next.
TEST_F(EventQueue, AStoryBattleWhoseFilesDoNotLoadGoesNoFurther) {
    g_loadResult = 0;
    g_EventMng.AddStoryBattle("s07-01", 907011, nullptr, 1, 20);
    g_EventMng.AddStoryBattle("s18-01", 918011, nullptr, 0, 20);
    Frames(2);
    EXPECT_TRUE(g_EventMng.actions.empty());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"request s07-01", "loadBattleFiles", "request s18-01", "loadBattleFiles"}));
}

TEST_F(EventQueue, WorldActionsWaitForOpenTalkWindows) {
    g_EventMng.AddTalk("레이반", "hello", kFree);
    g_EventMng.AddPlaceAtTown("히엔성");
    // The only call so far comes from showing the line; the move waits for as long as nobody reads
    // the talk.
    Frames(200);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"center 레이반"}));
    ReadAllTalk();
    Frame();
    // leaveTown is the last call of placing the player at a town, so seeing it means the move ran
    // to its end.
    EXPECT_EQ(g_calls.back(), "leaveTown");
}

// The notice is shown directly by the call, without passing through the queue or needing a frame.
// The log is in UTF-8, so the expected text is converted before the search.
TEST_F(EventQueue, TheDepartureNoticeShowsTheMercenarysName) {
    BMemberItem m;
    m.name = "로슈";
    plat::headless::QueueAnswer(plat::ID_OK);
    g_EventMng.MemberLeftNotice(m);
    ASSERT_GE(plat::headless::Log().size(), 1u);
    EXPECT_NE(plat::headless::Log()[0].find(plat::Cp949ToUtf8("로슈 용병이 용병단을 떠났습니다.")), std::string::npos)
        << plat::headless::Log()[0];
}

TEST_F(EventQueue, GetAndDropActionAreGuarded) {
    g_EventMng.AddMessageBox("a");
    EXPECT_EQ(g_EventMng.GetAction(1), nullptr);
    EXPECT_EQ(g_EventMng.GetAction(-1), nullptr);
    // An index outside the queue is ignored and the entry at 0 stays.
    g_EventMng.DropAction(5);
    EXPECT_EQ(g_EventMng.GetActionCount(), 1);
    g_EventMng.DropAction(0);
    EXPECT_EQ(g_EventMng.GetActionCount(), 0);
    g_EventMng.RunHead();  // an empty queue does nothing
}
