// The mercenary guild played in the real main window on the sample data set: the company walks
// into 히엔성, opens the guild and hires a mercenary and soldiers, dismisses them again, and
// takes a contract from the guild master, then gives it up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MainWindowPlay.h"
#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "platform/Headless.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/ShopGuild.h"
#include "world/WFCamera.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTownMng.h"


namespace {

// Option buttons of the guild's menu, by their top-left corner at x 31.
constexpr BPoint kHireMembers{51, 147}, kDismissMembers{51, 189}, kHireSoldiers{51, 231}, kCommissions{51, 273};
constexpr BPoint kOK{485, 320}, kCancel{547, 320};

class GuildPlay : public MainWindowPlay {
protected:
    void SetUp() override {
        MainWindowPlay::SetUp();
        if (HasFatalFailure()) return;
        Frame();
        ASSERT_EQ(wnd->mode, 7);
        g_EventMng.NewGame();
        ASSERT_EQ(wnd->EnterWorldMap(), 1);
        ASSERT_EQ(g_Player.Init("레이반", "히엔성", WFObject::kAtTown), 1);
        g_Player.fame = 1000;
        g_Player.gold = 20000;
        // The first battle is behind the company, so the town's story rows are quiet.
        g_EventMng.SetFlag(80101, 1);
        g_EventMng.SetFlag(80102, 1);
        plat::headless::SetCursor(320, 200);
    }
    // Every talk window read away, a click on each page, and the story's queue run empty.
    void ReadTalk() {
        for (int i = 0; i < 3000 && (!g_TalkMng.IsIdle(nullptr) || !g_EventMng.actions.empty()); ++i) {
            Frame();
            if (g_TalkMng.NewestWindow() >= 0) Click(BPoint{320, 240});
        }
        ASSERT_TRUE(g_TalkMng.IsIdle(nullptr));
    }
    // Into the town, then the guild's option menu.
    void EnterGuild() {
        Frames(2);
        Click(g_WorldCamera.WorldToScreen(g_Player.position));
        for (int i = 0; i < 40 && g_WorldGame.state != WFGameMng::kInTown; ++i) Frame();
        ASSERT_EQ(g_WorldGame.state, WFGameMng::kInTown);
        Frames(8);
        ReadTalk();
        Click(BPoint{45, 310});  // the guild's button comes first
        Frame();
        ReadTalk();
    }
    // An option of the guild's menu, its greeting read.
    void Option(BPoint p) {
        Click(p);
        Frame();
        ReadTalk();
        Frames(2);
    }
    ShopGuild& Guild() { return g_TownMng.guild; }
    // The centre of row i of the guild's list on the first page.
    BPoint Row(int i) const {
        const ShopGuild& g = g_TownMng.guild;
        return {g.x + (i % g.columns) * g.cellWidth + g.cellWidth / 2, g.y + (i / g.columns) * g.cellHeight + g.cellHeight / 2};
    }
};

TEST_F(GuildPlay, HiringAndDismissingAMercenary) {
    ASSERT_NO_FATAL_FAILURE(EnterGuild());
    ASSERT_EQ(g_TownMng.panel, &g_TownMng.options);
    Shot("guild-menu");
    Option(kHireMembers);
    ASSERT_EQ(g_TownMng.panel, &Guild());
    ASSERT_EQ(Guild().menuCode, ShopGuild::kHireMembers);
    ASSERT_GT(Guild().RowCount(), 0) << "히엔성 offers mercenaries";
    const std::string name = Guild().rows[0]->goods->name;
    const int cost = g_MemberList.Find(name)->hireCost;
    Shot("guild-hire-members");
    Click(Row(0));
    Frames(2);
    EXPECT_EQ(Guild().total, cost);
    Shot("guild-hire-marked");
    Click(kOK);
    Frames(2);
    EXPECT_EQ(g_MemberList.IsHired(name), 1);
    EXPECT_EQ(g_Player.gold, 20000 - cost);
    ASSERT_EQ(g_TownMng.panel, &g_TownMng.options) << "back at the guild's menu";
    ReadTalk();

    Option(kDismissMembers);
    ASSERT_EQ(Guild().menuCode, ShopGuild::kDismissMembers);
    int row = -1;
    for (int i = 0; i < Guild().RowCount(); ++i)
        if (Guild().rows[i]->goods->name == name) row = i;
    ASSERT_GE(row, 0);
    ASSERT_LT(row, 2) << "on the first page";
    Click(Row(row));
    Frames(2);
    Shot("guild-dismiss-members");
    Click(kOK);
    Frames(2);
    EXPECT_EQ(g_MemberList.IsHired(name), 0);
}

TEST_F(GuildPlay, HiringSoldiers) {
    ASSERT_NO_FATAL_FAILURE(EnterGuild());
    Option(kHireSoldiers);
    ASSERT_EQ(Guild().menuCode, ShopGuild::kHireSoldiers);
    ASSERT_GT(Guild().RowCount(), 0) << "히엔성 trains soldiers";
    const BGoods& entry = *Guild().rows[0]->goods;
    const int cls = entry.soldierClass, grade = entry.soldierGrade;
    const int before = g_Player.GetSoldiers(cls, grade);
    for (int i = 0; i < 3; ++i) Click(Row(0));
    for (int i = 0; i < 4; ++i) Frame();
    Shot("guild-hire-soldiers");
    const int total = Guild().total;
    EXPECT_GT(total, 0);
    Click(kOK);
    Frames(2);
    EXPECT_EQ(g_Player.GetSoldiers(cls, grade), before + 3);
    EXPECT_EQ(g_Player.gold, 20000 - total);
}

TEST_F(GuildPlay, TakingAContractAndGivingItUp) {
    // A contract offered at 히엔성 before the company comes in.
    // The board read its reward table before the data folder was chosen.
    ASSERT_EQ(g_JobDB.LoadIni(".\\Data\\Job.ini"), 1);
    auto c = std::make_unique<BJobDBItem>();
    c->Init("", 31001);
    g_JobDB.SetupJob(*c, BJobDBItem::kDelivery, "히엔성");
    c->payInAdvance = 0;
    BJobDBItem& job = *g_JobDB.Add(std::move(c));
    ASSERT_NO_FATAL_FAILURE(EnterGuild());
    Option(kCommissions);
    ASSERT_EQ(Guild().menuCode, ShopGuild::kCommissionList);
    int row = -1;
    for (int i = 0; i < Guild().RowCount(); ++i)
        if (Guild().rows[i]->goods->contract == &job) row = i;
    ASSERT_GE(row, 0);
    Shot("guild-commissions");

    // Page to the contract, click it: the offer, then the question, answered Yes.
    while (row >= 2) {
        Click(BPoint{400, 343});
        row -= 2;
    }
    plat::headless::QueueAnswer(plat::ID_YES);
    Click(Row(row));
    for (int i = 0; i < 8; ++i) Frame();
    Shot("guild-offer");
    ReadTalk();
    Frames(2);
    EXPECT_EQ(job.accepted, 1);
    EXPECT_EQ(g_JobDB.FindActive(), &job);
    EXPECT_NE(g_TownMng.panel, &Guild()) << "the guild closed with the contract taken";

    // Back to the list: the guild master asks whether to give it up; Yes costs fame, and the
    // delivery still pays half, each told in a message.
    const int fame = g_Player.fame;
    const int gold = g_Player.gold;
    Frames(2);
    for (int answer : {plat::ID_YES, plat::ID_OK, plat::ID_OK}) plat::headless::QueueAnswer(answer);
    Option(kCommissions);
    ReadTalk();
    Frames(2);
    Shot("guild-given-up");
    EXPECT_EQ(job.accepted, 0);
    EXPECT_EQ(g_Player.fame, fame - 10);
    EXPECT_EQ(g_Player.gold, gold + job.pay / 2);
    int answer = 0;
    EXPECT_FALSE(plat::headless::TakeAnswer(answer));
}

TEST_F(GuildPlay, ADeliveryReportedAtTheGuildIsPaid) {
    ASSERT_EQ(g_JobDB.LoadIni(".\\Data\\Job.ini"), 1);
    auto c = std::make_unique<BJobDBItem>();
    c->Init("", 31002);
    g_JobDB.SetupJob(*c, BJobDBItem::kDelivery, "에드란");
    c->destination = "히엔성";
    c->placeKind = 0;
    c->payInAdvance = 0;
    BJobDBItem& job = *g_JobDB.Add(std::move(c));
    job.Accept();
    ASSERT_GT(job.pay, 0);
    const int gold = g_Player.gold, fame = g_Player.fame;
    // The pay and the fame are each told in a message once the report is read.
    for (int i = 0; i < 2; ++i) plat::headless::QueueAnswer(plat::ID_OK);
    ASSERT_NO_FATAL_FAILURE(EnterGuild());
    Shot("guild-report");
    EXPECT_EQ(job.completed, 1);
    EXPECT_EQ(job.accepted, 0);
    EXPECT_EQ(g_Player.gold, gold + job.pay);
    EXPECT_EQ(g_Player.fame, fame + job.fameReward);
    EXPECT_EQ(g_JobDB.FindActive(), nullptr);
    int answer = 0;
    EXPECT_FALSE(plat::headless::TakeAnswer(answer)) << "both messages were shown";
}

}  // namespace
