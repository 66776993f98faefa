// The talk windows: layout, placing lines, pages, closing, input, portraits and playing sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "data/BMemberItem.h"
#include "engine/GameRandom.h"

namespace {

constexpr int32_t kFree = 0x10000000;  // no forced window, last page held
constexpr int32_t kOrdinary = TalkStyle::kOrdinary;

// Numbered lines with CR LF between them but none after the last, so Lines(7) lays out as exactly
// seven lines.
std::string Lines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? "\r\n" : "") + std::to_string(i);
    return s;
}

// Drives the talk windows frame by frame. A test queues lines with AddTalk, and the frames place
// them in windows, which then open, type a page, show it, and either turn to the next page or
// hold, close or stay after the last. Most tests wait for a state instead of counting typing
// frames, so they count only the waits that matter.
class TalkWindows : public StoryFrameTest {
protected:
    // Frames until window i has shown its whole current page.
    int UntilPageShown(int i) {
        // Each page passes through this state, so a caller that wants a later page must first let
        // the current one turn.
        return FramesUntil([&] { return Window(i).state == BTalkWindow::kPageShown; });
    }
    int UntilHeld(int i) {
        // Needs a style that holds the last page; a line with kCloseAfterLast closes instead of
        // reaching this state.
        return FramesUntil([&] { return Window(i).state == BTalkWindow::kLastPageHeld; });
    }
};

}  // namespace

TEST(TalkLayout, LinesOfFewerThan600UnitsThatAlwaysAdvance) {
    const std::string x49(49, 'x'), x50(50, 'x'), x120(120, 'x');
    std::string korean;
    for (int i = 0; i < 30; ++i) korean += "가";
    // Starts are byte offsets. 49 x's fit on a line and the 50th does not, so 120 of them break
    // into 49, 49 and 22, starting at 0, 49 and 98. The Korean row breaks at 48, because a break
    // at 49 would cut a character in two. A line break becomes as many spaces as it had bytes,
    // which keeps the offsets valid for the changed text.
    struct Case {
        const char* what;
        std::string text;
        std::vector<int32_t> starts;
        std::string laidOut;
    } cases[] = {
        {"empty", "", {0}, ""},
        {"CR LF is two spaces and a new line", "a\r\nb", {0, 3}, "a  b"},
        {"a lone LF", "a\nb", {0, 2}, "a b"},
        {"no empty line after a last line break", "a\r\n", {0}, "a  "},
        {"empty lines", "\r\n\r\nb", {0, 2, 4}, "    b"},
        {"a word that would reach 600 starts the next line", x49 + " y", {0, 50}, x49 + " y"},
        {"a word too long for any line is broken", x50, {0, 49}, x50},
        {"and broken again", x120, {0, 49, 98}, x120},
        {"on a character boundary", korean, {0, 48}, korean},
        {"a zero byte ends the text", std::string("ab\0cd", 5), {0}, "ab"},
    };
    for (const Case& c : cases) {
        BTalkWindow w;
        w.text = c.text;
        // A leftover page number, to show that a new layout goes back to the first page.
        w.page = 5;
        w.Layout();
        EXPECT_EQ(w.lineStarts, c.starts) << c.what;
        EXPECT_EQ(w.lineCount, static_cast<int>(c.starts.size())) << c.what;
        EXPECT_EQ(w.text, c.laidOut) << c.what;
        EXPECT_EQ(w.page, 0) << c.what;
    }
    BTalkWindow many;
    many.text = Lines(120);
    many.Layout();
    EXPECT_EQ(many.lineCount, 120);
    // The last line is "120", three bytes long, so it starts three before the end. Asking for the
    // line after the last gives the end of the text, which lets the end of a short last page be
    // found in the same way as that of a full one.
    EXPECT_EQ(many.LineStart(119), static_cast<int>(many.text.size()) - 3);
    EXPECT_EQ(many.LineStart(120), static_cast<int>(many.text.size()));
}

TEST_F(TalkWindows, TwoSpeakersGoToTheTopWindowThenTheBottomOne40FramesLater) {
    g_EventMng.AddTalk("레이반", "first", kFree);
    g_EventMng.AddTalk("프랭크", "second", kFree);
    Frame();
    EXPECT_TRUE(Window(0).open);
    EXPECT_EQ(Window(0).speaker, "레이반");
    EXPECT_EQ(Window(0).state, BTalkWindow::kOpening);
    // Opening a window starts the busy countdown, and the next line has to wait although a second
    // window is free. The 40 frames below are counted from this frame.
    EXPECT_EQ(g_TalkMng.busy, BTalkMng::kBusyFrames);
    EXPECT_EQ(FramesUntil([] { return g_TalkMng.windows[1].open != 0; }), 40);
    EXPECT_EQ(Window(1).speaker, "프랭크");
    // The serial counts lines placed, and so tells which window is the newest.
    EXPECT_EQ(Window(1).serial, 2);
    EXPECT_FALSE(Window(2).open);
}

TEST_F(TalkWindows, AThirdSpeakerWaitsUntilAWindowHoldsItsLastPage) {
    g_EventMng.AddTalk("a", Lines(7), kFree);
    g_EventMng.AddTalk("b", Lines(7), kFree);
    g_EventMng.AddTalk("c", "third", kFree);
    // One frame places the first line and 40 more the second, so both windows are now taken by
    // speakers other than "c".
    Frames(41);
    ASSERT_TRUE(Window(1).open);
    // The top window holds its last page after three pages of 53 frames; it is then closed to
    // make room, and the line goes into it on the next frame.
    const int placed = FramesUntil([] { return g_EventMng.actions.empty(); });
    // Three pages of 53 frames make 159, of which about 40 have passed, so some 119 remain. A
    // count under 100 would mean that the window was taken before its last page.
    EXPECT_GT(placed, 100);
    EXPECT_EQ(Window(0).speaker, "c");
    EXPECT_EQ(Window(0).state, BTalkWindow::kOpening);
    EXPECT_EQ(Window(1).speaker, "b");
    EXPECT_TRUE(Window(1).open);
    // This window opened 40 frames later and is still in the middle of its pages: it was neither
    // ready nor disturbed.
    EXPECT_NE(Window(1).state, BTalkWindow::kLastPageHeld);
}

TEST_F(TalkWindows, TheSameSpeakerGoesOnInItsWindowWithoutOpeningAgain) {
    g_EventMng.AddTalk("a", "one", kFree);
    g_EventMng.AddTalk("a", "two", kFree);
    Frame();
    const int placed = FramesUntil([] { return g_EventMng.actions.empty(); });
    EXPECT_GT(placed, 50);  // not before the first line's page has been held
    EXPECT_EQ(Window(0).text, "two");
    // The window goes straight to typing, since it is already open. The line still gets a serial
    // of its own, which makes the window the newest again.
    EXPECT_EQ(Window(0).state, BTalkWindow::kTyping);
    EXPECT_EQ(Window(0).serial, 2);
    EXPECT_FALSE(Window(1).open);
}

TEST_F(TalkWindows, SevenLinesMakePagesOfThreeThreeAndOneThatTurnOnThe51stFrame) {
    g_EventMng.AddTalk("a", Lines(7), kFree);
    Frame();
    ASSERT_EQ(Window(0).lineCount, 7);
    // The page is the index of its first line, so it moves on by three.
    for (int page : {0, 3, 6}) {
        EXPECT_EQ(Window(0).page, page);
        ASSERT_GT(UntilPageShown(0), 0);
        EXPECT_EQ(Window(0).PageEnd(), Window(0).LineStart(page + 3));
        Frames(50);
        EXPECT_EQ(Window(0).state, BTalkWindow::kPageShown);
        Frame();  // the 51st
        // After the 51st frame the first two pages give way to the typing of the next one, and the
        // last page goes on to being held.
        EXPECT_NE(Window(0).state, BTalkWindow::kPageShown);
    }
    EXPECT_EQ(Window(0).state, BTalkWindow::kLastPageHeld);
    EXPECT_EQ(Window(0).page, 6);
    Frames(200);
    EXPECT_TRUE(Window(0).open);  // held until the player closes it
}

TEST_F(TalkWindows, EnterWhileTypingShowsTheWholePageAndASecondEnterTurnsIt) {
    g_EventMng.AddTalk("a", Lines(7), kOrdinary);
    Frames(2);
    ASSERT_EQ(Window(0).state, BTalkWindow::kTyping);
    // 13 is Enter and 32 the space bar; both do the same. The first press only completes the page
    // being typed, so the player cannot skip text that has not yet appeared.
    EXPECT_EQ(g_TalkMng.OnKeyDown(13), 1);
    EXPECT_EQ(Window(0).state, BTalkWindow::kPageShown);
    EXPECT_EQ(Window(0).page, 0);
    EXPECT_EQ(g_TalkMng.OnKeyDown(32), 1);
    EXPECT_EQ(Window(0).state, BTalkWindow::kTyping);
    EXPECT_EQ(Window(0).page, 3);
    // Other keys and the right button give 0 and leave the window alone.
    EXPECT_EQ(g_TalkMng.OnKeyDown('A'), 0);
    EXPECT_EQ(g_TalkMng.OnRButtonDown(), 0);
}

TEST_F(TalkWindows, ClosingTheNewestWindowClosesTheOlderOnesButNotTheOtherWayRound) {
    g_EventMng.AddTalk("a", "old", kFree);
    g_EventMng.AddTalk("b", "new", kFree);
    Frames(45);
    ASSERT_TRUE(Window(0).open && Window(1).open);
    ASSERT_EQ(g_TalkMng.NewestWindow(), 1);
    // Window 0 is the older one, so closing it leaves the newer one open. CloseWindow only starts
    // the closing; the window is gone after the next frame.
    g_TalkMng.CloseWindow(0);
    Frame();
    EXPECT_FALSE(Window(0).open);
    EXPECT_TRUE(Window(1).open);

    g_TalkMng.Reset();
    g_EventMng.AddTalk("a", "old", kFree);
    g_EventMng.AddTalk("b", "new", kFree);
    Frames(41);
    // Window 0 started 40 frames earlier with an equally short line, so by now it holds its last
    // page as well.
    UntilHeld(1);
    ASSERT_TRUE(Window(0).open);
    // Enter goes to the newest window, and its closing takes the older one along in the same call,
    // before a frame has passed.
    EXPECT_EQ(g_TalkMng.OnKeyDown(13), 1);  // the newest holds its last page: closes it
    EXPECT_EQ(Window(0).state, BTalkWindow::kClosing);
    EXPECT_EQ(Window(1).state, BTalkWindow::kClosing);
    Frame();
    // NewestWindow is negative when no window is open.
    EXPECT_LT(g_TalkMng.NewestWindow(), 0);
    EXPECT_EQ(g_TalkMng.IsIdle(nullptr), 1);
}

TEST_F(TalkWindows, StyleBitsForClosing) {
    // The second row differs from the third only by kNoDismiss, which overrides the wish to close
    // after the last page.
    struct Case {
        const char* what;
        int32_t style;
        bool openAfterLastPage;  // after the last page has been shown for 51 frames
        bool openLater;          // 60 frames after that
    } cases[] = {
        {"held", kFree, true, true},
        {"closes after the last page", kFree | TalkStyle::kCloseAfterLast, false, false},
        {"cannot be dismissed: stays", kFree | TalkStyle::kCloseAfterLast | TalkStyle::kNoDismiss, true, true},
        {"held, then closes by itself on the 51st frame", kFree | TalkStyle::kAutoCloseHeld, true, false},
    };
    for (const Case& c : cases) {
        g_TalkMng.Reset();
        g_EventMng.AddTalk("a", "x", c.style);
        Frame();
        ASSERT_GT(UntilPageShown(0), 0) << c.what;
        // The page gives way on the 51st frame and a closing window needs one more to be gone,
        // hence 52.
        Frames(52);
        EXPECT_EQ(Window(0).open != 0, c.openAfterLastPage) << c.what;
        // Enough for the row that closes by itself: 51 frames of holding and one of closing fit
        // into 60.
        Frames(60);
        EXPECT_EQ(Window(0).open != 0, c.openLater) << c.what;
    }
}

TEST_F(TalkWindows, AWindowThatClosesAllClosesNewerWindowsToo) {
    g_EventMng.AddTalk("a", "x", kFree | TalkStyle::kClosesAll);
    g_EventMng.AddTalk("b", "y", kFree);
    Frames(45);
    ASSERT_TRUE(Window(1).open);
    // The same call on an older window leaves the newer one open unless the window closed has
    // kClosesAll, as it has here.
    g_TalkMng.CloseWindow(0);
    Frame();
    EXPECT_LT(g_TalkMng.NewestWindow(), 0);
}

TEST_F(TalkWindows, EscapeClosesEverythingButIsNeverReportedHandled) {
    g_EventMng.AddTalk("a", "x", kOrdinary);
    Frames(2);
    // Escape gives 0 even though it has closed the window, so the result cannot tell a caller
    // whether it did something. The window is gone without another frame.
    EXPECT_EQ(g_TalkMng.OnKeyDown(27), 0);
    EXPECT_LT(g_TalkMng.NewestWindow(), 0);
    // With no window open, input is not taken and the countdown is cleared.
    g_TalkMng.busy = 30;
    EXPECT_EQ(g_TalkMng.OnKeyDown(13), 0);
    EXPECT_EQ(g_TalkMng.busy, 0);
    g_TalkMng.busy = 30;
    EXPECT_EQ(g_TalkMng.OnLButtonDown(), 0);
    EXPECT_EQ(g_TalkMng.busy, 0);
}

TEST_F(TalkWindows, ALineThePlayerCannotDismiss) {
    g_EventMng.AddTalk("a", "x", kOrdinary | TalkStyle::kNoDismiss);
    Frames(2);
    EXPECT_EQ(g_TalkMng.OnKeyDown(27), 0);
    EXPECT_TRUE(Window(0).open);
    // Enter still moves the line on through its states. Once the last page is held there is
    // nothing left for it to do, so both Enter and a click give 0 and the window stays.
    EXPECT_EQ(g_TalkMng.OnKeyDown(13), 1);  // typing -> page shown
    EXPECT_EQ(g_TalkMng.OnKeyDown(13), 1);  // -> held
    EXPECT_EQ(Window(0).state, BTalkWindow::kLastPageHeld);
    EXPECT_EQ(g_TalkMng.OnKeyDown(13), 0);
    EXPECT_EQ(g_TalkMng.OnLButtonDown(), 0);
    EXPECT_TRUE(Window(0).open);
}

TEST_F(TalkWindows, AClickOnTheLastPageClosesTheWindowAtOnce) {
    g_EventMng.AddTalk("a", "x", kOrdinary);
    Frames(2);
    EXPECT_EQ(g_TalkMng.OnLButtonDown(), 1);
    EXPECT_EQ(Window(0).state, BTalkWindow::kPageShown);
    // The second click finds the last page shown and closes the window within the call, with no
    // closing frame, and clears the countdown as well.
    EXPECT_EQ(g_TalkMng.OnLButtonDown(), 1);
    EXPECT_FALSE(Window(0).open);
    EXPECT_EQ(g_TalkMng.busy, 0);
}

TEST_F(TalkWindows, ForcedWindowsAndExclusiveLines) {
    // The bits 0x100, 0x200 and 0x400 force windows 0, 1 and 2. When two are set the higher wins:
    // 0x600 goes to window 2 and 0x300 to window 1. 0x800 ends in window 0, where a free line also
    // goes while all windows are closed.
    struct Case {
        int32_t style;
        int window;
    } cases[] = {{0x100, 0}, {0x200, 1}, {0x400, 2}, {0x600, 2}, {0x800, 0}, {0x300, 1}};
    int n = 0;
    for (const Case& c : cases) {
        g_TalkMng.Reset();
        // A new speaker each time: a closed window keeps its last speaker, who would go back there.
        g_EventMng.AddTalk("speaker" + std::to_string(n++), "x", kFree | c.style);
        Frame();
        EXPECT_TRUE(Window(c.window).open) << std::hex << c.style;
        EXPECT_EQ(g_TalkMng.NewestWindow(), c.window) << std::hex << c.style;
    }
    // A forced window that is busy makes the line wait; so does an exclusive line.
    g_TalkMng.Reset();
    g_EventMng.AddTalk("m1", Lines(7), kFree | 0x400);
    g_EventMng.AddTalk("m2", "x", kFree | 0x400);
    // Seven lines need three pages of 53 frames, so after 60 the first line still has its window
    // and the second is the one action left in the queue.
    Frames(60);
    EXPECT_EQ(g_EventMng.GetActionCount(), 1);
    // The waiting line sits in the event queue and would otherwise be counted in the exclusive
    // case.
    g_EventMng.actions.clear();
    g_TalkMng.Reset();
    g_EventMng.AddTalk("e1", Lines(7), kFree | TalkStyle::kExclusive);
    g_EventMng.AddTalk("e2", "x", kFree);
    Frames(60);
    EXPECT_EQ(g_EventMng.GetActionCount(), 1);
    // A second window is free and the countdown has run out, so only the exclusive line can be
    // what holds the other one back.
    EXPECT_FALSE(Window(1).open);
}

TEST_F(TalkWindows, Portraits) {
    BMemberItem hero;
    hero.name = "레이반";
    hero.face = 1;
    hero.hired = 0;
    g_MemberList.Add(hero);
    BMemberItem common;
    common.name = "하르트";
    common.face = 77;
    g_MemberList.Add(common);
    // The same object is changed and added again. The list keeps a copy of its own, so 레이반 remains
    // a hero who is not hired while 아네스 is one who is.
    hero.name = "아네스";
    hero.face = 7;
    hero.hired = 1;
    g_MemberList.Add(hero);
    auto item = std::make_unique<BItemObj>();
    item->Init("용의 검", 1);
    item->bigPicture = 91;
    item->littlePicture = 3;
    g_ItemDB.Add(std::move(item));

    ASSERT_EQ(g_MemberList.Find("레이반")->IsCommon(), 0);
    ASSERT_EQ(g_MemberList.Find("하르트")->IsCommon(), 1);
    // Hired heroes and common members show their own face. Names that end in 부하 share a face for
    // each side, 18 or 60, and an unknown speaker gets 27. With 0x100000 the speaker is the name
    // of an item, whose big picture is shown, or 0 if there is no such item.
    struct Case {
        std::string speaker;
        int32_t style;
        int face;
    } cases[] = {
        {"하르트", kFree, 77},
        {"아네스", kFree, 7},
        {"레이반", kFree, 18},  // a hero not hired
        {"레이반의 부하", kFree, 18},
        {"Layban's 부하", kFree, 18},
        {"적의 부하", kFree, 60},
        {"이름없는 자", kFree, 27},
        {"", kFree, 27},
        {"없는 물건", kFree | 0x100000, 0},
        {"용의 검", kFree | 0x100000, 91},
        {"하르트", kFree | 0x200000, 91},  // no portrait: the last number stays
    };
    for (const Case& c : cases) {
        BEventItem line;
        line.speaker = c.speaker;
        line.style = c.style;
        // The window is reused without a reset. The last row depends on that: its 91 is the number
        // left by the item in the row before, so these two rows must keep their order.
        g_TalkMng.OpenWindow(0, line);
        EXPECT_EQ(Window(0).portrait, c.face) << c.speaker;
    }
    for (const char* townsfolk : {"마을사람", "상인", "Merchant", "Villager"}) {
        BEventItem line;
        line.speaker = townsfolk;
        line.style = kFree;
        g_TalkMng.OpenWindow(0, line);
        // Townsfolk have no fixed face, so the test accepts the whole range from 34 to 45.
        EXPECT_GE(Window(0).portrait, 34) << townsfolk;
        EXPECT_LE(Window(0).portrait, 45) << townsfolk;
    }
}

namespace {

std::vector<std::string> g_leaders;
std::string g_teamLeader, g_hostile;

void SideHooks() {
    // Reports success even when there are no leaders, so a battle with an empty side can be told
    // from having no battle at all.
    g_StoryHooks.playerSquadLeaders = [](std::vector<std::string>& out) {
        out = g_leaders;
        return true;
    };
    // False stands for "no name known" and makes the resolver try the first hostile leader next.
    g_StoryHooks.requestTeamLeader = [](std::string& out) {
        out = g_teamLeader;
        return !g_teamLeader.empty();
    };
    g_StoryHooks.firstHostileLeader = [](std::string& out) {
        out = g_hostile;
        return !g_hostile.empty();
    };
}

}  // namespace

TEST_F(TalkWindows, SpeakerAliases) {
    SideHooks();
    // The letter is not a plain index into the leaders: with 레이반 and 로슈 both A and B give 레이반 and
    // C gives 로슈, while a 프랭크 in second place is taken for B. For 적대장 the team's leader comes
    // before the hostile one, and anything after the alias makes it that leader's 부하. An alias
    // that cannot be resolved stays as it is.
    struct Case {
        std::vector<std::string> leaders;
        std::string team, hostile, speaker, resolved;
    } cases[] = {
        {{"레이반", "로슈"}, "", "", "일행A", "레이반"},
        {{"레이반", "로슈"}, "", "", "일행B", "레이반"},
        {{"레이반", "로슈"}, "", "", "일행C", "로슈"},
        {{"레이반", "로슈"}, "", "", "일행D", "레이반의 부하"},
        {{"로슈", "프랭크"}, "", "", "일행A", "로슈"},
        {{"로슈", "프랭크"}, "", "", "일행B", "프랭크"},
        {{"레이반"}, "", "", "일행E", "일행E"},
        {{"레이반"}, "", "", "일행", "일행"},
        {{}, "", "", "일행A", "레이반의 부하"},
        {{}, "가라이어", "적장", "적대장", "가라이어"},
        {{}, "가라이어", "적장", "적대장2", "가라이어의 부하"},
        {{}, "", "적장", "적대장", "적장"},
        {{}, "", "적장", "적대장부하", "적장의 부하"},
        {{}, "", "", "적대장", "적대장"},
        {{}, "", "", "프랭크", "프랭크"},
    };
    for (const Case& c : cases) {
        g_leaders = c.leaders;
        g_teamLeader = c.team;
        g_hostile = c.hostile;
        std::string speaker = c.speaker;
        g_TalkMng.ResolveSpeaker(speaker);
        EXPECT_EQ(speaker, c.resolved) << c.speaker;
    }
    // Without any battle the party aliases fall back to the leader's men.
    g_StoryHooks = BStoryHooks();
    std::string speaker = "일행B";
    g_TalkMng.ResolveSpeaker(speaker);
    EXPECT_EQ(speaker, "레이반의 부하");
}

TEST_F(TalkWindows, PlayingSetsQueuesOneTalkLinePerLine) {
    SideHooks();
    g_leaders = {"레이반", "프랭크"};
    ASSERT_EQ(g_TalkMng.LoadScriptText("NAME = \"s\"\r\n{ \"[일행B]하나\" \"둘<태그>\" }\r\n{ \"셋\" }\r\nNAME = \"empty\"\r\n"), 1);
    // Empties the queue after reading it, so each check sees only what its own call has queued.
    auto queued = [] {
        std::vector<std::string> out;
        for (const auto& a : g_EventMng.actions) out.push_back(a->speaker + ":" + a->text + ":" + std::to_string(a->style));
        g_EventMng.actions.clear();
        return out;
    };
    // Aliases and tags are worked out when the line is queued: 일행B becomes 프랭크, and the unknown
    // <태그> loses its brackets.
    g_TalkMng.PlaySet("s", 7);
    // An untagged line keeps the paragraph's speaker; a new paragraph starts with none.
    EXPECT_EQ(queued(), (std::vector<std::string>{"프랭크:하나:7", "프랭크:둘태그:7", ":셋:7"}));
    // The given speaker replaces every tag of the set and is queued as given, without resolving
    // the alias.
    g_TalkMng.PlaySetAs("일행A", "s", 8);
    EXPECT_EQ(queued(), (std::vector<std::string>{"일행A:하나:8", "일행A:둘태그:8", "일행A:셋:8"}));
    // Seeding twice with the same number tells in advance which paragraph will be drawn. This
    // holds only while the choice is the first random number PlayRandom takes. The first paragraph
    // has two lines and the second has one, so the count shows which was played.
    GameSrand(1);
    const int pick = GameRand() % 2;
    GameSrand(1);
    g_TalkMng.PlayRandom("s", 9);
    EXPECT_EQ(queued().size(), pick == 0 ? 2u : 1u);
    GameSrand(1);
    g_TalkMng.PlayRandomAs("상인", "s", 9);
    EXPECT_EQ(queued().front().substr(0, std::string("상인:").size()), "상인:");
    // A set without paragraphs and a name without a set both queue nothing. The first needs care,
    // since a draw among zero paragraphs would divide by zero.
    for (const char* name : {"empty", "none"}) {
        g_TalkMng.PlaySet(name, 1);
        g_TalkMng.PlayRandom(name, 1);
        g_TalkMng.PlayRandomAs("a", name, 1);
        EXPECT_TRUE(queued().empty()) << name;
    }
}

TEST_F(TalkWindows, IdleMeansNoWindowOpenAndNoTalkLineAtOrBeforeTheAction) {
    g_EventMng.AddMessageBox("m");
    g_EventMng.AddTalk("a", "x", kFree);
    // The message box stands before the talk line, so nothing is being said as far as it is
    // concerned. The talk line counts itself, and null asks about the whole queue.
    EXPECT_EQ(g_TalkMng.IsIdle(g_EventMng.GetAction(0)), 1);
    EXPECT_EQ(g_TalkMng.IsIdle(g_EventMng.GetAction(1)), 0);
    EXPECT_EQ(g_TalkMng.IsIdle(nullptr), 0);
    g_EventMng.actions.clear();
    EXPECT_EQ(g_TalkMng.IsIdle(nullptr), 1);
    BEventItem line;
    line.speaker = "a";
    // Opened directly, with an empty queue: an open window alone is enough to be busy. Closing by
    // speaker ignores other names and takes effect without a frame.
    g_TalkMng.OpenWindow(2, line);
    EXPECT_EQ(g_TalkMng.IsIdle(nullptr), 0);
    g_TalkMng.CloseSpeakerWindow("b");
    EXPECT_EQ(g_TalkMng.IsIdle(nullptr), 0);
    g_TalkMng.CloseSpeakerWindow("a");
    EXPECT_EQ(g_TalkMng.IsIdle(nullptr), 1);
}

TEST_F(TalkWindows, UpdateCountsTheBusyCountdownDown) {
    // The result tells whether any countdown is left: 2 drops to 1 and gives 1, then 1 drops to 0
    // and gives 0.
    g_TalkMng.busy = 2;
    EXPECT_EQ(g_TalkMng.Update(), 1);
    EXPECT_EQ(g_TalkMng.Update(), 0);
    EXPECT_EQ(g_TalkMng.Update(), 0);
    EXPECT_EQ(screen.rows[BTalkMng::kDrawRow].used, 0);  // nothing open, nothing queued
    BEventItem line;
    g_TalkMng.OpenWindow(0, line);
    g_TalkMng.Update();
    EXPECT_EQ(screen.rows[BTalkMng::kDrawRow].used, 1);
    // Takes the drawn window out of the screen's rows again before the test ends.
    screen.ClearRows(0, 1999);
}
