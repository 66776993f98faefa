// The mercenary guild: its five lists, what marking costs, hiring and dismissing mercenaries and
// soldiers with the gold they take, the contract dialogue with the guild master through story
// callbacks, the give-up question, and what the rows draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "data/RuleTables.h"
#include "world/GuildDeals.h"
#include "world/GuildRows.h"
#include "world/ShopGuild.h"

namespace {

// Sets up one town with a guild and a player of known gold and fame, and drives the guild list by
// mouse positions as the game does. Offers live in the town's lists and only point at the member
// or contract they stand for, so those must outlive the entries.
class GuildTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        town = Town("벨라스", 10, 10);
        town->buildings[WFTownItem::kGuild] = 1;
        g_TownMng.town = town;
        g_TownMng.townName = town->name;
        g_Player.gold = 5000;
        g_Player.fame = 100;
        // Soldier prices start at 0, so only the entries a test fills in cost anything.
        std::fill(std::begin(SOLDIER_PAY), std::end(SOLDIER_PAY), 0);
    }
    void TearDown() override {
        // The rows point at goods that may belong to the town, so they are dropped first, and the
        // town manager's pointer is cleared before the base class takes the world down.
        guild.Clear();
        guild.open = 0;
        g_TownMng.town = nullptr;
        g_TownMng.townName.clear();
        std::fill(std::begin(SOLDIER_PAY), std::end(SOLDIER_PAY), 0);
        ScreenTest::TearDown();
    }

    // A guild mercenary offered by the town.
    BMemberItem& Offered(const std::string& name, int hireCost, int fameToAppear = 0, int fameToHire = 0) {
        BMemberItem& m = AddMember(name);
        m.hireCost = hireCost;
        m.fameToAppear = fameToAppear;
        m.fameToHire = fameToHire;
        // The entry is owned by the town's list once it is pushed; the returned reference is to
        // the member and not to the entry.
        auto g = std::make_unique<BGoods>();
        g->member = &m;
        g->name = name;
        g->amount = 1;
        town->lists[WFTownItem::kMembers].push_back(std::move(g));
        return m;
    }
    // An open contract offered at the town.
    BJobDBItem& Contract(int id, const std::string& title, int fameToAppear = 0) {
        auto c = std::make_unique<BJobDBItem>();
        c->Init(title, id);
        c->kind = BJobDBItem::kTransport;
        c->pay = 300;
        c->days = 10;
        c->destination = "히엔성";
        c->origin = "벨라스";
        c->fameToAppear = fameToAppear;
        // The database takes the contract over, so the pointer it returns is the one to use from
        // here on; the local unique_ptr is empty after the move.
        BJobDBItem& job = *g_JobDB.Add(std::move(c));
        auto g = std::make_unique<BGoods>();
        g->contract = &job;
        g->id = id;
        g->name = title;
        g->amount = 1;
        town->lists[WFTownItem::kCommissions].push_back(std::move(g));
        return job;
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> out;
        for (const auto& row : guild.rows) out.push_back(row->goods->name);
        return out;
    }
    // The centre of row i's cell on the first page.
    BPoint RowPoint(int i) const {
        // Rows fill a page from left to right. With two columns, row 3 is column 1 of the second
        // line. An index beyond columns times rowsPerPage lies outside the first page.
        return {guild.x + (i % guild.columns) * guild.cellWidth + guild.cellWidth / 2,
                guild.y + (i / guild.columns) * guild.cellHeight + guild.cellHeight / 2};
    }
    // A click is a press and a release over the same row, so both handlers run as they would for
    // the mouse.
    void Press(int i) {
        guild.OnLButtonDown(RowPoint(i));
        guild.OnLButtonUp(RowPoint(i));
    }
    void RightPress(int i) {
        guild.OnRButtonDown(RowPoint(i));
        guild.OnRButtonUp(RowPoint(i));
    }
    // Turns the event queue into text without running or removing anything. Talk becomes
    // speaker>text and a callback shows its message and value, so one comparison covers both
    // content and order.
    static std::vector<std::string> Queued() {
        std::vector<std::string> out;
        for (const auto& a : g_EventMng.actions) {
            if (a->type == BEventMng::kTalk)
                out.push_back(a->speaker + ">" + a->text);
            else if (a->type == BEventMng::kCallback)
                out.push_back("callback " + std::to_string(a->message) + " " + std::to_string(a->value));
            else if (a->type == BEventMng::kMessageBox)
                out.push_back(a->text);
            else
                out.push_back("type " + std::to_string(a->type));
        }
        return out;
    }

    WFTownItem* town = nullptr;
    ShopGuild guild;
};

// List 0 holds mercenaries, 1 soldiers and 2 contracts; the second argument picks hiring or
// dismissing. The same object is reopened without closing, so the checks after each Open also show
// that totals and selection start fresh.
TEST_F(GuildTest, ListsTheirCodesAndGrids) {
    const struct {
        int list, hire, code, columns, rows;
    } cases[] = {
        {0, 1, 0x50030000, 1, 2}, {0, 0, 0x50040000, 1, 2}, {1, 1, 0x50050000, 2, 2},
        {1, 0, 0x50060000, 2, 2}, {2, 1, 0x50070000, 1, 2},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(guild.Open(c.list, c.hire), 1);
        EXPECT_EQ(guild.open, 1);
        EXPECT_EQ(guild.menuCode, c.code);
        EXPECT_EQ(guild.columns, c.columns);
        EXPECT_EQ(guild.rowsPerPage, c.rows);
        EXPECT_EQ(guild.total, 0);
        EXPECT_EQ(guild.selectedRow, -1);
        EXPECT_EQ(guild.resultFlag, 0);
    }
}

TEST_F(GuildTest, HireListShowsOnlyFreeMercenariesTheCompanyIsKnownEnoughFor) {
    Offered("카론", 100);
    Offered("베인", 100, 200);  // appears only with 200 fame
    // His threshold equals the company's fame of 100, so this case shows that reaching the number
    // is enough.
    Offered("미르", 100, 100);
    g_MemberList.Find("미르")->hired = 0;
    Offered("타일", 100).hired = 1;
    guild.Open(0, 1);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"카론", "미르"}));
}

TEST_F(GuildTest, MarkingMercenariesTogglesAndPrices) {
    Offered("카론", 700);
    Offered("미르", 450);
    guild.Open(0, 1);
    Press(0);
    // The total follows the marks: 700, then 700 + 450 = 1150, then 450 once the first is
    // unmarked.
    EXPECT_EQ(guild.total, 700);
    EXPECT_EQ(guild.selectedRow, 0);
    RightPress(1);
    EXPECT_EQ(guild.total, 1150) << "a right click marks a mercenary too";
    Press(0);
    EXPECT_EQ(guild.total, 450) << "and a second click unmarks";
    EXPECT_EQ(Plays(11), 1);
}

TEST_F(GuildTest, HiringMercenariesTakesTheGoldOrNothingAtAll) {
    Offered("카론", 3000);
    Offered("미르", 2500);
    guild.Open(0, 1);
    Press(0);
    Press(1);
    // The company could pay for the first man alone, but a deal is made for all marks or for none.
    // The marks survive the refused OK, so unmarking one is enough to try again.
    ASSERT_EQ(guild.total, 5500);
    guild.OnOK();
    EXPECT_EQ(guild.open, 1) << "too little gold: OK does nothing";
    EXPECT_EQ(g_Player.gold, 5000);
    EXPECT_EQ(g_Player.CountHired(), 0);

    Press(1);  // unmark 미르
    guild.OnOK();
    EXPECT_EQ(guild.open, 0);
    EXPECT_EQ(guild.resultFlag, 1);
    EXPECT_EQ(guild.resultCode, 0x40020000);
    EXPECT_EQ(g_Player.gold, 2000);
    EXPECT_EQ(g_MemberList.IsHired("카론"), 1);
    EXPECT_EQ(g_MemberList.IsHired("미르"), 0);
    // The entry stays in the town's list with amount 0 instead of being erased, and the next Open
    // skips it. Its mark is cleared too, or it would carry over into a later list.
    EXPECT_EQ(town->lists[WFTownItem::kMembers][0]->amount, 0);
    EXPECT_EQ(town->lists[WFTownItem::kMembers][0]->chosen, 0);
    guild.Open(0, 1);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"미르"})) << "a hired mercenary is no longer offered";
}

TEST_F(GuildTest, HiringWithTheExactGoldLeavesNothing) {
    Offered("카론", 5000);
    guild.Open(0, 1);
    Press(0);
    // Gold equal to the total is enough; only a larger total stops the deal.
    guild.OnOK();
    EXPECT_EQ(g_Player.gold, 0);
    EXPECT_EQ(g_MemberList.IsHired("카론"), 1);
}

TEST_F(GuildTest, AMercenaryWhoAsksMoreFameRefusesAndIsUnmarked) {
    // The two fame values are separate: with 0 to appear he is listed, and with 300 to hire he
    // turns down a company of 100.
    Offered("카론", 100, 0, 300);
    guild.Open(0, 1);
    Press(0);
    EXPECT_EQ(guild.rows[0]->goods->chosen, 0);
    EXPECT_EQ(guild.total, 0);
    ASSERT_EQ(g_EventMng.actions.size(), 1u);
    const BEventItem& line = *g_EventMng.actions[0];
    EXPECT_EQ(line.speaker, "카론");
    EXPECT_EQ(line.style, 0x10000100);
    bool known = false;
    // The line is one of five, so the test accepts each of them instead of fixing one.
    for (int n = 0; n < 5; ++n) known |= line.text == guild::RefusalLine(n);
    EXPECT_TRUE(known) << line.text;
    // Emptying the queue makes the final count of 1 belong to the right click alone.
    g_EventMng.actions.clear();
    RightPress(0);
    EXPECT_EQ(guild.rows[0]->goods->chosen, 0);
    EXPECT_EQ(g_EventMng.actions.size(), 1u) << "a right click asks him as well";
}

TEST_F(GuildTest, DismissListLeavesOutHeroesAndTraineesAndIsFree) {
    for (const char* name : {"레이반", "카론", "미르", "타일"}) {
        AddMember(name);
        g_Player.HireMember(name);
    }
    g_MemberList.Find("타일")->training = 1;
    AddMember("베인");  // not hired
    // Dismissing lists hired members, not the town's offers. One of the four hired here is left
    // out as a hero and one because he is in training, so row 1 is the third man.
    guild.Open(0, 0);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"카론", "미르"}));
    Press(1);
    EXPECT_EQ(guild.total, 0);
    guild.OnOK();
    EXPECT_EQ(g_Player.gold, 5000);
    EXPECT_EQ(g_MemberList.IsHired("미르"), 0);
    EXPECT_EQ(g_MemberList.IsHired("카론"), 1);
    EXPECT_EQ(guild.resultCode, 0x40020000);
    EXPECT_TRUE(guild.rows.empty()) << "the rows and their own entries are gone";
}

TEST_F(GuildTest, SoldierNamesAndPrices) {
    EXPECT_EQ(guild::SoldierEntryName(4, 2), "궁수-3");
    EXPECT_EQ(guild::SoldierEntryName(8, 0), "사이클롭스-1");
    EXPECT_EQ(guild::SoldierEntryName(15, 1), "마법사-2");
    // Prices lie three to a class, one for each level, at 3 * class + level: class 4, level 1 is
    // entry 13. Levels are counted from 0, while the names show them from 1.
    SOLDIER_PAY[3 * 4 + 1] = 75;
    PAY_SOLDIER[4] = 6;
    PAY_SOLDIER[12] = 9;
    EXPECT_EQ(guild::SoldierPrice(4, 1), 75);
    EXPECT_EQ(guild::SoldierWage(4, 1), 7);
    EXPECT_EQ(guild::SoldierWage(12, 0), 0) << "the company pays no wages for classes above 9";
    // Class 16 and level 3 lie just past the end. Level 3 of class 0 would otherwise land on entry
    // 3, which is the first price of class 1.
    EXPECT_EQ(guild::SoldierPrice(16, 0), 0);
    EXPECT_EQ(guild::SoldierPrice(0, 3), 0);
    // TearDown in this fixture resets only the prices, so the wages are put back here.
    PAY_SOLDIER[4] = PAY_SOLDIER[12] = 0;
}

TEST_F(GuildTest, HiringSoldiersCostsTheirPriceAndEmptiesTheStock) {
    SOLDIER_PAY[3 * 2 + 0] = 50;
    // The stock is kept twice, as a number in the town and as the amount of the offer. A deal must
    // lower both, and the end of the test checks that each went from 5 to 3.
    town->soldierStock[2][0] = 5;
    town->AddSoldierOffer(2, 0, 5);
    town->AddSoldierOffer(3, 1, 0);  // none left: no row
    g_Player.gold = 99;
    guild.Open(1, 1);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"창병-1"}));
    Press(0);
    Press(0);
    EXPECT_EQ(guild.total, 100);
    guild.OnOK();
    EXPECT_EQ(guild.open, 1) << "99 gold is not enough";
    EXPECT_EQ(g_Player.GetSoldiers(2, 0), 0);

    g_Player.gold = 100;
    const int before = g_Player.totalSoldiers;
    // The list is still open with both soldiers marked, so this OK repeats the same deal of 2 * 50
    // with one more gold.
    guild.OnOK();
    EXPECT_EQ(guild.open, 0);
    EXPECT_EQ(g_Player.gold, 0);
    EXPECT_EQ(g_Player.GetSoldiers(2, 0), 2);
    EXPECT_EQ(g_Player.totalSoldiers, before + 2);
    EXPECT_EQ(town->soldierStock[2][0], 3);
    EXPECT_EQ(town->lists[WFTownItem::kSoldiers][0]->amount, 3);
    EXPECT_EQ(town->lists[WFTownItem::kSoldiers][0]->chosen, 0);
}

TEST_F(GuildTest, SoldierRowsCountBetweenNoneAndTheAmount) {
    town->AddSoldierOffer(0, 0, 2);
    guild.Open(1, 1);
    RightPress(0);
    EXPECT_EQ(guild.rows[0]->goods->chosen, 0);
    EXPECT_EQ(Plays(11), 1) << "the click sounds even when nothing changes";
    // Four clicks on an offer of two stop at 2, and a right click takes one back. Below 0 a right
    // click changes nothing.
    for (int i = 0; i < 4; ++i) Press(0);
    EXPECT_EQ(guild.rows[0]->goods->chosen, 2);
    RightPress(0);
    EXPECT_EQ(guild.rows[0]->goods->chosen, 1);
}

TEST_F(GuildTest, DismissingSoldiersListsEveryClassAndLevelHeld) {
    g_Player.ResetForNewGame();  // 30 warriors, 20 archers, 12 horsemen of level 0
    g_Player.AddSoldiers(13, 2, 4);
    // The gold is set after the reset so that the final check does not depend on what a new game
    // starts with.
    g_Player.gold = 5000;
    guild.Open(1, 0);
    // Rows follow the class number and then the level, and classes without soldiers have no row.
    // The four rows just fill the page of two by two, so row 3 can still be clicked.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"전사-1", "기마병-1", "궁수-1", "도둑-3"}));
    EXPECT_EQ(guild.rows[0]->goods->amount, 30);
    auto* archers = static_cast<SItemSoldier*>(guild.rows[2].get());
    EXPECT_EQ(archers->soldierClass, 4);
    EXPECT_EQ(archers->level, 0);
    for (int i = 0; i < 3; ++i) Press(2);
    Press(3);
    EXPECT_EQ(guild.total, 0) << "dismissing is free";
    guild.OnOK();
    EXPECT_EQ(g_Player.GetSoldiers(4, 0), 17);
    EXPECT_EQ(g_Player.GetSoldiers(13, 2), 3);
    EXPECT_EQ(g_Player.GetSoldiers(0, 0), 30);
    EXPECT_EQ(g_Player.gold, 5000);
}

TEST_F(GuildTest, CancelUnmarksAndDealsNothing) {
    town->AddSoldierOffer(0, 0, 2);
    guild.Open(1, 1);
    Press(0);
    // The entry belongs to the town's list, so the pointer stays good after the guild has closed
    // and can show that the mark is gone.
    BGoods* entry = guild.rows[0]->goods;
    guild.OnCancel();
    EXPECT_EQ(entry->chosen, 0);
    EXPECT_EQ(g_Player.GetSoldiers(0, 0), 0);
    EXPECT_EQ(guild.open, 0);
    EXPECT_EQ(guild.resultFlag, 1);
    // Cancel closes with the same flag and code as OK, so a caller cannot tell from them whether a
    // deal was made.
    EXPECT_EQ(guild.resultCode, 0x40020000);
}

TEST_F(GuildTest, CommissionListOffersOpenContractsWithinTheFame) {
    Contract(30001, "편지 배달");
    // Needs fame 500 against the company's 100. The next three are left out because they are
    // completed, already fought or already accepted.
    Contract(30002, "성 방어", 500);
    Contract(30003, "보급품 수송").completed = 1;
    Contract(30004, "마차 호위").battleResult = 1;
    Contract(30005, "도적 사냥").accepted = 1;
    Contract(30006, "약초 구하기");
    guild.Open(2, 1);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"편지 배달", "약초 구하기"}));
}

// Acceptance takes three steps. The click queues the offer's talk and a callback, that callback
// asks yes or no and queues the answer's talk with another callback, and only the last one changes
// the contract. The test plays the queue's part by emptying it and calling OnEvent itself.
TEST_F(GuildTest, AcceptingAContractThroughTheMastersTalk) {
    GeneralSounds paySound({26}, 50);
    BJobDBItem& job = Contract(30001, "보급품 수송");
    job.payInAdvance = 1;
    job.AddTalkLine(BJobDBItem::kOfferTalk, "길드장", "수송 일이 있네.");
    job.AddTalkLine(BJobDBItem::kOfferTalk, "상인", "짐이 많소.");
    job.AddTalkLine(BJobDBItem::kAcceptedTalk, "상인", "잘 부탁하오.");
    guild.Open(2, 1);
    Press(0);
    EXPECT_EQ(guild.selectedRow, 0);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"길드장>수송 일이 있네.", "상인>짐이 많소.", "callback 4 2"}));
    // The guild master's lines have another style than those of the other speakers.
    EXPECT_EQ(g_EventMng.actions[0]->style, 0x10000006);
    EXPECT_EQ(g_EventMng.actions[1]->style, 0x10000000);
    // The callback names the guild as its target, so the guild must still exist when the queue
    // reaches it.
    EXPECT_EQ(g_EventMng.actions[2]->box, &guild);

    g_EventMng.actions.clear();
    // The answer has to be queued before the event, because the question is asked and answered
    // inside OnEvent.
    plat::headless::QueueAnswer(plat::ID_YES);
    guild.OnEvent(ShopGuild::kAfterOffer, 2);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"상인>잘 부탁하오.", "callback 6 2"}));
    EXPECT_EQ(guild.open, 1);

    g_EventMng.actions.clear();
    guild.OnEvent(ShopGuild::kAfterAcceptance, 2);
    EXPECT_EQ(job.accepted, 1);
    EXPECT_EQ(g_JobDB.FindActive(), &job);
    // The deadline counts from the day of acceptance: today's world date plus the contract's 10
    // days.
    BDate deadline;
    g_WorldGame.GetDate(deadline);
    deadline.AddDays(10);
    EXPECT_EQ(job.deadline.Compare(deadline), 0);
    EXPECT_EQ(g_Player.gold, 5300) << "paid in advance on acceptance";
    EXPECT_EQ(Queued(), (std::vector<std::string>{"300 Gold 를 보수로 받았습니다."}));
    EXPECT_EQ(guild.open, 0);
    EXPECT_EQ(guild.resultCode, 0x40020000);
}

TEST_F(GuildTest, RefusingAContractLeavesTheListOpenAndUnmarked) {
    Contract(30001, "편지 배달");
    guild.Open(2, 1);
    // This contract has no talk lines of its own, so the offer is a single line by the guild
    // master, followed by the callback.
    Press(0);
    ASSERT_EQ(g_EventMng.actions.size(), 2u) << "the board's offer line and the callback";
    EXPECT_EQ(g_EventMng.actions[0]->speaker, "길드장");
    EXPECT_EQ(g_EventMng.actions[0]->style, 0x10000100);
    EXPECT_EQ(guild.rows[0]->goods->chosen, 1);

    g_EventMng.actions.pop_back();  // the callback, as the queue runs it
    plat::headless::QueueAnswer(plat::ID_NO);
    // One offer line is still queued at this point. The refusal closes it and adds its own line
    // and callback; without the closing there would be three actions.
    guild.OnEvent(ShopGuild::kAfterOffer, 2);
    ASSERT_FALSE(g_EventMng.actions.empty());
    EXPECT_EQ(Queued().back(), "callback 7 2");
    EXPECT_EQ(g_EventMng.actions.size(), 2u) << "the offer's talk was closed";
    guild.OnEvent(ShopGuild::kAfterRefusal, 2);
    EXPECT_EQ(guild.rows[0]->goods->chosen, 0);
    EXPECT_EQ(guild.selectedRow, -1);
    EXPECT_EQ(guild.open, 1);
    EXPECT_EQ(g_JobDB.FindActive(), nullptr);
}

TEST_F(GuildTest, CallbacksOfOtherValuesOrForAClosedListAreIgnored) {
    BJobDBItem& job = Contract(30001, "편지 배달");
    guild.Open(2, 1);
    Press(0);
    // Acceptance has a matching message but the wrong value here, and the next call has a matching
    // value but an unknown message. Both must fit before the guild acts.
    guild.OnEvent(ShopGuild::kAfterAcceptance, 1);
    guild.OnEvent(99, 2);
    EXPECT_EQ(job.accepted, 0);
    EXPECT_EQ(guild.open, 1);
    // The list closed while the offer was read: the dialogue has nothing left to answer.
    guild.OnCancel();
    g_EventMng.actions.clear();
    guild.OnEvent(ShopGuild::kAfterOffer, 2);
    guild.OnEvent(ShopGuild::kAfterAcceptance, 2);
    EXPECT_EQ(job.accepted, 0);
    EXPECT_TRUE(g_EventMng.actions.empty());
    int answer = 0;
    EXPECT_FALSE(plat::headless::TakeAnswer(answer)) << "no question was asked";
}

TEST_F(GuildTest, GivingUpTheCurrentContract) {
    g_TalkMng.LoadScriptText("NAME = \"의뢰포기!\" { \"[길드장]아쉽군.\" }\r\n");
    // Both answers run in one fixture, so town list, contracts, queue and fame are set back for
    // each. Yes drops the contract and costs 10 fame but keeps the list open; No changes nothing
    // and closes it.
    for (int answer : {plat::ID_YES, plat::ID_NO}) {
        // The board's entries point into the contracts: they go together.
        town->ClearList(WFTownItem::kCommissions);
        g_JobDB.Clear();
        g_EventMng.actions.clear();
        g_Player.fame = 100;
        BJobDBItem& job = Contract(30001, "편지 배달");
        job.kind = BJobDBItem::kDelivery;
        // The contract is made active directly, without the talk, since giving up only needs a
        // current one.
        job.Accept();
        guild.Open(2, 1);
        plat::headless::QueueAnswer(answer);
        guild.OnEvent(ShopGuild::kGiveUpQuestion, 2);
        if (answer == plat::ID_YES) {
            EXPECT_EQ(job.accepted, 0);
            EXPECT_EQ(g_Player.fame, 90);
            EXPECT_EQ(guild.open, 1) << "the list stays for another choice";
            EXPECT_EQ(Queued().back(), "길드장>아쉽군.");
        } else {
            EXPECT_EQ(job.accepted, 1);
            EXPECT_EQ(g_Player.fame, 100);
            EXPECT_EQ(Queued(), (std::vector<std::string>{"길드장>맡은 일이나 끝내고 나서 얘기하도록 하자고."}));
            EXPECT_EQ(guild.open, 0);
            EXPECT_EQ(guild.resultCode, 0x40020000);
        }
    }
}

TEST_F(GuildTest, WrappingBreaksBetweenWordsOnly) {
    // Every byte 10 pixels wide, lines 16 high.
    auto measure = [](std::string_view t) { return BSize{static_cast<int>(t.size()) * 10, 16}; };
    using Lines = std::vector<std::pair<std::string, int>>;
    auto wrap = [&](const std::string& text) {
        Lines out;
        for (const WrappedLine& l : WrapWords(text, measure)) out.emplace_back(l.text, l.dy);
        return out;
    };
    EXPECT_EQ(wrap("짧은 제목"), (Lines{{"짧은 제목", 0}}));
    const std::string a(20, 'a'), b(20, 'b');
    // Both words and the space measure 410 pixels and must break. The space stays at the end of
    // the first line, and the next line lies 17 lower, the height of 16 plus one.
    EXPECT_EQ(wrap(a + " " + b), (Lines{{a + " ", 0}, {b, 17}}));
    const std::string wide(40, 'w');
    // The wide word does not fit even on the empty first line, so it moves down to 17 and leaves
    // that line blank. The space before x is kept, as only the very first line drops one.
    EXPECT_EQ(wrap(wide + " x"), (Lines{{wide, 17}, {" x", 34}})) << "a word wider than the line stands alone";
    EXPECT_EQ(wrap("  앞"), (Lines{{"앞", 0}})) << "no space starts the first line";
    // Two-byte characters stay whole even at an odd end.
    const std::string korean = "가나다라마바사아자차카타파하가나다라";  // 36 bytes
    // These 36 bytes fit in a line while one more space does not, which puts the limit between 360
    // and 369 pixels. The space therefore gets a line to itself.
    EXPECT_EQ(wrap(korean + " " + korean), (Lines{{korean, 0}, {" ", 17}, {korean, 34}}));
    EXPECT_TRUE(wrap("").empty());
}

TEST_F(GuildTest, AMercenaryRowGreysHisFaceUntilMarked) {
    BMemberItem& m = Offered("카론", 100);
    m.face = 1;
    m.leadFlags[0] = 1;
    std::vector<BPixmap> faces = SolidFrames(2, 10, 10);
    faces[1] = BPixmap(10, 10, 40);
    ASSERT_TRUE(MakeSprite(g_sprFace, faces, -1));
    std::vector<BPixmap> cards = SolidFrames(30, 8, 8);
    for (int c = 0; c < 10; ++c) cards[static_cast<size_t>(13 + c)] = BPixmap(8, 8, 50);
    ASSERT_TRUE(MakeSprite(g_sprJobCard, cards, -1));
    // Each lookup table is filled with one colour, so a pixel tells how it was drawn: 7 for the
    // greyed face, 9 for the card of a class he does not lead, and the sprite's own 40 or 50 when
    // no table is used.
    FillTable(3, 7);
    FillTable(53, 9);
    guild.Open(0, 1);
    Frame([&] { guild.Update(); });
    const int left = guild.x, top = guild.y;
    EXPECT_EQ(At(left + 5, top + 8), 7) << "grey while not marked";
    EXPECT_EQ(At(left + 141, top + 71), 50) << "he leads warriors";
    EXPECT_EQ(At(left + 167, top + 71), 9) << "but not horsemen";
    Press(0);
    Frame([&] { guild.Update(); });
    EXPECT_EQ(At(left + 5, top + 8), 40);
    // These sprites are global and are emptied here so that later tests do not draw them.
    g_sprFace.Clear();
    g_sprJobCard.Clear();
}

TEST_F(GuildTest, OnlyMarkedSoldiersMove) {
    std::vector<BPixmap> frames;
    // Each frame has its own colour from 60 up, so the pixel on the screen shows which frame was
    // drawn.
    for (int k = 0; k < 9; ++k) frames.emplace_back(4, 4, static_cast<uint8_t>(60 + k));
    ASSERT_TRUE(MakeSprite(g_sprCharFront[0], frames, -1));
    town->AddSoldierOffer(0, 0, 3);
    guild.Open(1, 1);
    auto* row = static_cast<SItemSoldier*>(guild.rows[0].get());
    const BPoint c = RowPoint(0);
    for (int i = 0; i < 3; ++i) Frame([&] { guild.Update(); });
    EXPECT_EQ(row->animation, 0);
    EXPECT_EQ(At(c.x - 100 + 1, c.y - 70 + 1), 60);
    Press(0);
    std::vector<int> seen;
    for (int i = 0; i < 10; ++i) {
        Frame([&] { guild.Update(); });
        seen.push_back(row->animation);
    }
    // The step is taken before the drawing: after ten updates the count has gone past 8, back to 0
    // and on to 1, and the pixel is 61.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 1}));
    EXPECT_EQ(At(c.x - 100 + 1, c.y - 70 + 1), 61);
    g_sprCharFront[0].Clear();
}

TEST_F(GuildTest, ThePanelShowsTheGoldAfterTheDeal) {
    town->AddSoldierOffer(0, 0, 3);
    SOLDIER_PAY[0] = 40;
    // The marked soldier costs 40 against 30 gold, and the digit checked below is a 3, so the
    // panel draws the gold undiminished and not 30 - 40.
    g_Player.gold = 30;
    guild.Open(1, 1);
    Press(0);
    EXPECT_EQ(guild.total, 40);
    Frame([&] { guild.Update(); });
    // Frame 0 of the shop menu (colour 100) is the plate at (433, 131).
    EXPECT_EQ(At(433, 131), 100);
    // The gold, 30, in the menu font's digits (colour 200 + digit).
    EXPECT_EQ(At(511, 171), 203);
}

}  // namespace
