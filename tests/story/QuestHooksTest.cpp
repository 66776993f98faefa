// The story's contract hooks: accepting, the give-up question and its price, the report at the
// destination by kind, deadline and battle result, and the pay, fame and report lines queued.
#include "engine/BWaveSound.h"
#include "engine/UiFixtures.h"
#include "world/WorldFixture.h"

namespace {

using Queue = std::vector<std::string>;

// The queue must carry this number in its callback action. Queued() prints it in decimal, so it
// shows up there as 9437185.
constexpr int kGiveUpAnswer = 0x900001;

class QuestHooks : public WorldTest {
protected:
    // The base set-up runs first, then the world every test here shares: two towns, the company
    // standing in 벨라스, the five story flags at 0 and one talk set per hook.
    void SetUp() override {
        WorldTest::SetUp();
        // The alias lets a contract name the town in a second way, which
        // OnlyTheDestinationTownAndPlaceKindSettle relies on.
        Town("벨라스", 10, 10)->alias = "벨라스마을";
        Town("히엔성", 40, 10);
        g_TownMng.townName = "벨라스";
        for (int id : {11001, 11002, 11003, 80302, 80303}) g_EventMng.AddFlag("", id, 0);
        std::string script;
        // Each set holds a single line that repeats the set's own name, so a queued talk shows at
        // once which set the hook chose.
        for (const char* set : {"의뢰성공", "의뢰실패", "의뢰포기?", "의뢰포기!", "훈트발룬으로가야지"})
            script += std::string("NAME = \"") + set + "\" { \"[레이반]" + set + "\" }\r\n";
        ASSERT_EQ(g_TalkMng.LoadScriptText(script), 1);
        // All expected totals below build on these two values: a pay of 801 gives 1801 gold, a
        // fame penalty leaves 90.
        g_Player.gold = 1000;
        g_Player.fame = 100;
    }
    void TearDown() override {
        // The town name sits in a global that outlives the fixture, so it is emptied before the
        // next test.
        g_TownMng.townName.clear();
        WorldTest::TearDown();
    }

    // An accepted contract on the board, to be reported at the guild of 벨라스 by the deadline
    // the given number of days from today (negative: passed).
    static BJobDBItem& Active(int kind, int pay, int daysLeft, int battleResult = 0, int payInAdvance = 0) {
        auto c = std::make_unique<BJobDBItem>();
        c->Init("의뢰", 30001);
        c->kind = kind;
        c->pay = pay;
        // The reward differs from the fixed penalty of 10, so a success (100 to 107) cannot be
        // mistaken for any other change of fame.
        c->fameReward = 7;
        c->payInAdvance = payInAdvance;
        // Place kind 0 is the one CheckQuest(0) settles; a test that wants another place
        // overwrites it.
        c->placeKind = 0;
        c->destination = "벨라스";
        // The contract is marked as taken by hand, without Accept(), so the deadline below is free
        // to lie today or in the past.
        c->accepted = 1;
        c->battleResult = battleResult;
        g_WorldGame.GetDate(c->deadline);
        // With 0 the deadline is today, which already counts as late. Every negative number gives
        // the same date in the year before, so -1 and -30 mean the same.
        if (daysLeft >= 0)
            c->deadline.AddDays(daysLeft);
        else
            c->deadline.Set(c->deadline.year - 1, 0, 0, 0);
        // The board owns the contract from here on. The reference holds until the board is
        // cleared, so callers that loop must fetch a new one each turn.
        return *g_JobDB.Add(std::move(c));
    }

    // The queued actions, one line each: talk as speaker>text@style, messages as they read.
    static Queue Queued() {
        Queue out;
        for (const auto& a : g_EventMng.actions) {
            if (a->type == BEventMng::kTalk) {
                char style[16];
                // The style is printed as eight hex digits, which fit the buffer with their end
                // mark, so expectations can quote it as 10000100.
                std::snprintf(style, sizeof style, "%08X", static_cast<unsigned>(a->style));
                out.push_back(a->speaker + ">" + a->text + "@" + style);
            } else if (a->type == BEventMng::kMessageBox) {
                out.push_back(a->text);
            } else if (a->type == BEventMng::kCallback) {
                out.push_back("callback " + std::to_string(a->message) + " " + std::to_string(a->value));
            } else {
                // Any other type still leaves a line, so an action nobody expected makes the
                // comparison fail instead of going unseen.
                out.push_back("type " + std::to_string(a->type));
            }
        }
        return out;
    }
    static std::string Master(const std::string& set) { return "길드장>" + set + "@10000100"; }
    static std::string Paid(int n) { return std::to_string(n) + " Gold 를 보수로 받았습니다."; }
    static std::string Repaid(int n) { return std::to_string(n) + " Gold 를 배상했습니다."; }
    static std::string FameUp(int n) { return "명성이 " + std::to_string(n) + " 올랐습니다."; }
    // The loss is a fixed 10 and does not depend on the contract's fameReward.
    static std::string FameDown() { return "명성이 10 깍였습니다."; }
};

// One row of the report table: the contract handed to Active() and the state CheckQuest(0) must
// leave behind.
struct ReportCase {
    const char* what;
    int kind;
    int daysLeft;
    int battleResult;
    int payInAdvance;
    // Expected: settled (completed, no longer accepted) or left alone, gold, fame, queue.
    bool settled;
    int gold;
    int fame;
    std::vector<std::string> queued;
};

TEST_F(QuestHooks, ReportAtTheGuildByKindDeadlineAndBattleResult) {
    auto paid = [](int n) { return Paid(n); };
    // The odd pay of 801 shows the rounding: a late delivery earns 801 / 2 = 400. A failed battle
    // contract earns nothing, and an advance goes back in full, 1000 - 801 = 199. Battle result 1
    // is a win, 2 a defeat and 0 no battle yet, which leaves the contract open until its deadline
    // comes. A win already paid in advance adds neither gold nor fame.
    const ReportCase cases[] = {
        {"a delivery a day before its deadline", 0, 1, 0, 0, true, 1801, 107,
         {Master("의뢰성공"), paid(801), FameUp(7)}},
        {"a delivery on the deadline day is late: half the pay", 0, 0, 0, 0, true, 1400, 90,
         {Master("의뢰실패"), paid(400), FameDown()}},
        {"a delivery long after its deadline", 0, -1, 0, 0, true, 1400, 90,
         {Master("의뢰실패"), paid(400), FameDown()}},
        {"a battle contract reported before its battle", 3, 5, 0, 0, false, 1000, 100, {}},
        {"a battle won, reported in time", 6, 5, 1, 0, true, 1801, 107, {Master("의뢰성공"), paid(801), FameUp(7)}},
        {"a battle won and paid in advance: no second pay", 2, 5, 1, 1, true, 1000, 100, {Master("의뢰성공")}},
        {"a battle lost", 1, 5, 2, 0, true, 1000, 90, {Master("의뢰실패"), FameDown()}},
        {"a battle won but reported late, the advance paid back", 1, 0, 1, 1, true, 199, 90,
         {Master("의뢰실패"), Repaid(801), FameDown()}},
        {"a battle never fought, its deadline passed", 9, -1, 0, 0, true, 1000, 90, {Master("의뢰실패"), FameDown()}},
    };
    for (const ReportCase& c : cases) {
        // Each row needs an empty board and queue, as a settled contract stays on the board and
        // queued actions pile up.
        g_JobDB.Clear();
        g_EventMng.actions.clear();
        g_Player.gold = 1000;
        g_Player.fame = 100;
        BJobDBItem& job = Active(c.kind, 801, c.daysLeft, c.battleResult, c.payInAdvance);
        g_EventMng.CheckQuest(0);
        // The contract can still be read after it is settled, because CheckQuest changes its marks
        // and does not take it off the board.
        EXPECT_EQ(job.completed, c.settled ? 1 : 0) << c.what;
        EXPECT_EQ(job.accepted, c.settled ? 0 : 1) << c.what;
        EXPECT_EQ(g_Player.gold, c.gold) << c.what;
        EXPECT_EQ(g_Player.fame, c.fame) << c.what;
        EXPECT_EQ(Queued(), c.queued) << c.what;
    }
}

TEST_F(QuestHooks, OnlyTheDestinationTownAndPlaceKindSettle) {
    BJobDBItem& job = Active(BJobDBItem::kDelivery, 100, 3);
    // The contract now wants place kind 1, so the report at place 0 must be ignored although the
    // town is right.
    job.placeKind = 1;
    g_EventMng.CheckQuest(0);
    EXPECT_EQ(job.accepted, 1) << "the pub is where it is reported";
    // Now the place kind matches and only the town is wrong, so each refusal has a single cause.
    g_TownMng.townName = "히엔성";
    g_EventMng.CheckQuest(1);
    EXPECT_EQ(job.accepted, 1) << "another town";
    EXPECT_TRUE(g_EventMng.actions.empty());

    // The company stands in the town under its proper name while the contract names the alias; the
    // two must be taken as the same place.
    job.destination = "벨라스마을";  // the town's alias
    g_TownMng.townName = "벨라스";
    g_EventMng.CheckQuest(1);
    EXPECT_EQ(job.completed, 1);
    EXPECT_EQ(g_Player.gold, 1100);
}

TEST_F(QuestHooks, WithoutAnActiveContractNothingHappens) {
    BJobDBItem& job = Active(BJobDBItem::kDelivery, 100, 3);
    // Town, place and deadline all fit, so the missing acceptance alone keeps the contract from
    // being settled.
    job.accepted = 0;
    g_EventMng.CheckQuest(0);
    EXPECT_EQ(job.completed, 0);
    EXPECT_TRUE(g_EventMng.actions.empty());
    EXPECT_EQ(g_Player.gold, 1000);
}

TEST_F(QuestHooks, ItemRequestHandsTheItemsOverOrLosesThemLate) {
    AddItem(1, "약초");
    AddItem(2, "검");
    // Two days left is in time and 0 is late. Unlike a late delivery, a late item request pays no
    // half: gold stays at 1000 and fame drops to 90.
    for (int daysLeft : {2, 0}) {
        g_JobDB.Clear();
        g_EventMng.actions.clear();
        // The first turn leaves item 2 in the bag, which would spoil the count of the second.
        g_Player.inventory.clear();
        g_Player.gold = 1000;
        g_Player.fame = 100;
        for (int i = 0; i < 3; ++i) g_Player.AddItem(1);
        g_Player.AddItem(2);
        BJobDBItem& job = Active(BJobDBItem::kItemRequest, 300, daysLeft);
        // Slot 0 asks for item 1, so three herbs are due and the sword, item 2, must stay.
        job.itemCounts[0] = 3;
        g_EventMng.CheckQuest(0);
        EXPECT_EQ(job.completed, 1) << daysLeft;
        // This has to stop the test when it fails, since the next check reads the first slot of
        // the bag.
        ASSERT_EQ(g_Player.GetItemCount(), 1) << "the herbs are gone either way, " << daysLeft;
        EXPECT_EQ(g_Player.GetItemId(0), 2);
        if (daysLeft > 0) {
            EXPECT_EQ(g_Player.gold, 1300);
            EXPECT_EQ(Queued(), (Queue{Master("의뢰성공"), Paid(300), FameUp(7)}));
        } else {
            EXPECT_EQ(g_Player.gold, 1000);
            EXPECT_EQ(g_Player.fame, 90);
            EXPECT_EQ(Queued(), (Queue{Master("의뢰실패"), FameDown()}));
        }
    }
}

TEST_F(QuestHooks, ItemRequestWithoutEnoughItemsFailsInTime) {
    AddItem(1, "약초");
    g_Player.AddItem(1);
    BJobDBItem& job = Active(BJobDBItem::kItemRequest, 300, 5);
    // Two are asked and one is carried. Five days remain, yet the report closes the contract as
    // failed at once instead of leaving it open.
    job.itemCounts[0] = 2;
    g_EventMng.CheckQuest(0);
    EXPECT_EQ(job.completed, 1);
    EXPECT_EQ(g_Player.fame, 90);
    EXPECT_EQ(g_Player.GetItemCount(), 1) << "fewer pieces than asked are kept";
}

TEST_F(QuestHooks, ReportLinesOfTheContractReplaceTheMastersSet) {
    BJobDBItem& job = Active(BJobDBItem::kDelivery, 10, 3);
    job.AddTalkLine(BJobDBItem::kSuccessTalk, "상인", "고맙소.");
    job.AddTalkLine(BJobDBItem::kSuccessTalk, "레이반", "별말씀을.");
    job.AddTalkLine(BJobDBItem::kSuccessTalk, "상인", "또 부탁하오.");
    g_EventMng.CheckQuest(0);
    // The contract's own lines come in the order they were added. Those with another line after
    // them carry style 10000006 and the last one 10000000; the pay and fame messages follow the
    // talk.
    EXPECT_EQ(Queued(), (Queue{"상인>고맙소.@10000006", "레이반>별말씀을.@10000006", "상인>또 부탁하오.@10000000",
                               Paid(10), FameUp(7)}));
}

TEST_F(QuestHooks, FailureLinesOfTheContract) {
    // Battle result 2 fails the contract with three days still left, so the failure lines are used
    // without the deadline playing a part.
    BJobDBItem& job = Active(BJobDBItem::kEscort, 10, 3, 2);
    job.AddTalkLine(BJobDBItem::kFailureTalk, "상인", "실망이오.");
    g_EventMng.CheckQuest(0);
    EXPECT_EQ(Queued(), (Queue{"상인>실망이오.@10000000", FameDown()}));
}

TEST_F(QuestHooks, TheDeadlinePassesWhileTheClockRuns) {
    auto c = std::make_unique<BJobDBItem>();
    c->Init("편지 배달", 30002);
    c->kind = BJobDBItem::kDelivery;
    c->pay = 500;
    c->days = 3;
    c->destination = "벨라스";
    BJobDBItem& job = *g_JobDB.Add(std::move(c));
    // Accept() works out the deadline from days, so it falls three days after today; this is the
    // path that Active() skips.
    job.Accept();
    ASSERT_EQ(g_JobDB.FindActive(), &job);
    // Two days on, it is still in time; a day later the deadline day has come.
    g_WorldGame.date.AddDays(2);
    BDate today;
    g_WorldGame.GetDate(today);
    // A result of 1 means the deadline is still later than today.
    EXPECT_EQ(job.deadline.Compare(today), 1);
    // On the third day the deadline equals today and the delivery counts as late: 500 / 2 = 250 on
    // top of 1000 gold.
    g_WorldGame.date.AddDays(1);
    g_EventMng.CheckQuest(0);
    EXPECT_EQ(job.completed, 1);
    EXPECT_EQ(g_Player.gold, 1250);
    EXPECT_EQ(Queued(), (Queue{Master("의뢰실패"), Paid(250), FameDown()}));
}

TEST_F(QuestHooks, SuccessPlaysThePaySound) {
    // The sound has to be in place before the report, so that its play can be counted afterwards.
    GeneralSounds sounds({26}, 50);
    Active(BJobDBItem::kDelivery, 10, 3);
    g_EventMng.CheckQuest(0);
    EXPECT_EQ(plat::headless::GetSound(sounds.Id(26)).plays, 1);
}

TEST_F(QuestHooks, TheStoryEscortSucceedingSetsItsFlag) {
    BJobDBItem& job = Active(BJobDBItem::kEscort, 0, 3, 1);
    job.id = 90501;
    // The success hook is called directly, so only the contract's id decides: 90501 sets flag
    // 80303 and 90502 does not.
    g_EventMng.QuestSucceeded(job);
    EXPECT_EQ(g_EventMng.GetFlag(80303), 1);
    job.id = 90502;
    // The flag goes back to 0 first, otherwise the value left by the first call would hide what
    // the second one does.
    g_EventMng.SetFlag(80303, 0);
    g_EventMng.QuestSucceeded(job);
    EXPECT_EQ(g_EventMng.GetFlag(80303), 0);
}

struct GiveUpCase {
    const char* what;
    int kind;
    int pay;
    int payInAdvance;
    int gold;
    // Only the lines before the master's talk are listed here; the test adds the talk itself to
    // each row.
    std::vector<std::string> messages;
};

TEST_F(QuestHooks, GivingUpCostsFameAndAnyAdvance) {
    // A delivery earns half its pay and keeps any advance, while the other kinds pay the full
    // advance back. Gold may fall below zero: 1000 - 1500 = -500.
    const GiveUpCase cases[] = {
        {"a transport paid 800 in advance", BJobDBItem::kTransport, 800, 1, 200, {Repaid(800), FameDown()}},
        {"a delivery paying 801 earns half", BJobDBItem::kDelivery, 801, 0, 1400, {Paid(400), FameDown()}},
        {"a delivery paid in advance still earns half", BJobDBItem::kDelivery, 801, 1, 1400, {Paid(400), FameDown()}},
        {"a hunt without advance", BJobDBItem::kCompanyHunt, 800, 0, 1000, {FameDown()}},
        {"an advance above the gold leaves debts", BJobDBItem::kSiege, 1500, 1, -500, {Repaid(1500), FameDown()}},
    };
    for (const GiveUpCase& c : cases) {
        g_JobDB.Clear();
        g_EventMng.actions.clear();
        g_Player.gold = 1000;
        g_Player.fame = 100;
        // The contract starts with a won battle, so the check for battle result 0 further down
        // proves that giving up resets it.
        BJobDBItem& job = Active(c.kind, c.pay, 5, 1, c.payInAdvance);
        job.completed = 0;
        g_EventMng.OnQuestGivenUp(nullptr, job);
        EXPECT_EQ(g_Player.gold, c.gold) << c.what;
        EXPECT_EQ(g_Player.fame, 90) << c.what;
        Queue expected = c.messages;
        // Here the messages come before the master's talk, the reverse of a report, where the talk
        // leads.
        expected.push_back(Master("의뢰포기!"));
        EXPECT_EQ(Queued(), expected) << c.what;
        EXPECT_EQ(job.accepted, 0) << c.what;
        EXPECT_EQ(job.battleResult, 0) << "back on the board as if never taken: " << c.what;
        EXPECT_EQ(g_JobDB.FindActive(), nullptr) << c.what;
    }
}

TEST_F(QuestHooks, GoldNeverWraps) {
    // Paying back INT32_MAX from this value would pass the lower end of the range, so the gold
    // must stop at INT32_MIN. In the same way a pay of INT32_MAX on top of INT32_MAX - 1 stops at
    // INT32_MAX.
    g_Player.gold = INT32_MIN + 5;
    BJobDBItem& job = Active(BJobDBItem::kSiege, INT32_MAX, 5, 0, 1);
    g_EventMng.OnQuestGivenUp(nullptr, job);
    EXPECT_EQ(g_Player.gold, INT32_MIN);
    g_Player.gold = INT32_MAX - 1;
    BJobDBItem& next = Active(BJobDBItem::kDelivery, INT32_MAX, 5);
    g_EventMng.QuestSucceeded(next);
    EXPECT_EQ(g_Player.gold, INT32_MAX);
}

TEST_F(QuestHooks, TheGiveUpQuestionWaitsForTheMastersTalk) {
    int marker = 0;
    // The address only serves as a recognisable pointer and no menu box lies behind it, so the
    // hook may store it but must not read through it.
    auto* box = reinterpret_cast<WFMenuBox*>(&marker);
    g_EventMng.OnQuestGiveUpAsk(box);
    EXPECT_TRUE(g_EventMng.actions.empty()) << "no contract, no question";

    Active(BJobDBItem::kDelivery, 10, 5);
    g_EventMng.OnQuestGiveUpAsk(box);
    // The talk stands ahead of the callback in the queue, which is what makes the question wait
    // until the master has spoken.
    EXPECT_EQ(Queued(), (Queue{Master("의뢰포기?"), "callback " + std::to_string(kGiveUpAnswer) + " 2"}));
    EXPECT_EQ(g_EventMng.actions.back()->box, box);

    // While the story's escort runs, the company is sent on to 훈트발룬 instead.
    g_EventMng.actions.clear();
    // Flag 80302 set with 80303 still 0 is the state in which the refusal replaces the question;
    // setting 80303 below ends it.
    g_EventMng.SetFlag(80302, 1);
    g_EventMng.OnQuestGiveUpAsk(box);
    EXPECT_EQ(Queued(), (Queue{"레이반>훈트발룬으로가야지@10000100"}));
    g_EventMng.actions.clear();
    g_EventMng.SetFlag(80303, 1);
    g_EventMng.OnQuestGiveUpAsk(box);
    EXPECT_EQ(Queued().size(), 2u) << "after the escort the question is asked again";
}

TEST_F(QuestHooks, AcceptingSendsTheRivalAwayResetsTheBattleFlagsAndPaysTheAdvance) {
    GeneralSounds sounds({26}, 50);
    g_TeamMng.InitTypes();
    // All three flags start at 1, so the reset can be seen. The contract names only battle 11001,
    // yet 11002 and 11003 must fall to 0 as well.
    for (int id : {11001, 11002, 11003}) g_EventMng.SetFlag(id, 1);
    BJobDBItem& job = Active(BJobDBItem::kTransport, 600, 5, 0, 1);
    job.team = 4;
    job.battleEventId = 11001;
    g_EventMng.OnQuestAccepted(nullptr, job);
    const WFTeamItem& team = *g_TeamMng.GetTeam(4);
    EXPECT_EQ(team.resting, 1);
    BDate rest;
    g_WorldGame.GetDate(rest);
    // The rival's rest is counted from today's date and lasts 60 days.
    rest.AddDays(60);
    EXPECT_EQ(team.restDate.Compare(rest), 0);
    for (int id : {11001, 11002, 11003}) EXPECT_EQ(g_EventMng.GetFlag(id), 0) << id;
    // The advance is paid on acceptance: 1000 + 600. It queues the pay message alone, with no talk
    // and no fame.
    EXPECT_EQ(g_Player.gold, 1600);
    EXPECT_EQ(Queued(), (Queue{Paid(600)}));
    EXPECT_EQ(plat::headless::GetSound(sounds.Id(26)).plays, 1);
}

TEST_F(QuestHooks, HuntedCompaniesStayAndOtherBattlesKeepTheirFlags) {
    g_TeamMng.InitTypes();
    g_EventMng.SetFlag(11001, 1);
    // The first contract stays on the board during the second turn, which does no harm because the
    // hook is handed its contract directly.
    for (int kind : {BJobDBItem::kCompanyHunt, BJobDBItem::kBountyHunt}) {
        BJobDBItem& job = Active(kind, 600, 5);
        job.team = 2;
        // This battle is not 11001, so flag 11001 must keep the 1 it was given above.
        job.battleEventId = 12001;
        g_EventMng.OnQuestAccepted(nullptr, job);
        EXPECT_EQ(g_TeamMng.GetTeam(2)->resting, 0) << kind;
    }
    EXPECT_EQ(g_EventMng.GetFlag(11001), 1);
    EXPECT_EQ(g_Player.gold, 1000) << "paid on report";
    EXPECT_TRUE(g_EventMng.actions.empty());
}

}  // namespace
