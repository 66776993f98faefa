// The pub's list of known rival companies, the pub's talk options and the castle's box.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "data/StepTables.h"
#include "story/BRumorDB.h"
#include "world/ShopPub.h"
#include "world/WFTownMng.h"

namespace {

// Opens the pub's list against fame levels set by each test. The rows come from the global tables
// and managers, which outlive a test, so what a test fills in has to be put back.
class PubTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_TeamMng.InitTypes();
        // With a step of 10, a fame of 20 is level 2, and the list shows the companies whose
        // StepTeam value is not above that level.
        FAME_STEP = 10;
    }
    void TearDown() override {
        pub.Clear();
        // The rumours are global, unlike the pub itself, so the lines loaded by one test would
        // still be there in the next.
        g_RumorDB = BRumorDB();
        ScreenTest::TearDown();
    }
    static std::vector<int> Numbers(const ShopPub& box) {
        std::vector<int> out;
        // The cast is unchecked: it holds only while each row of the box is an SItemTeam.
        for (const auto& row : box.rows) out.push_back(static_cast<const SItemTeam&>(*row).number);
        return out;
    }

    ShopPub pub;
};

}  // namespace

TEST_F(PubTest, WithTooLittleFameTheListIsEmptyAndOKIsTheWayBack) {
    for (int& v : StepTeam) v = 3;
    g_Player.fame = 20;  // level 2
    pub.Open();
    EXPECT_EQ(pub.RowCount(), 0);
    EXPECT_EQ(pub.menuCode, 0x500F0000);
    EXPECT_EQ(pub.buttons.Find(WFMenuBox::kCancel), nullptr);
    const BButton* ok = pub.buttons.Find(WFMenuBox::kOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->left, 490);
    EXPECT_EQ(ok->top, 339);
    EXPECT_EQ(ok->normalFrame, 42);
    EXPECT_EQ(pub.buttons.Find(WFMenuBox::kNextPage)->left, 415);
    pub.OnCancel();  // no Cancel button; the operation reports nothing
    EXPECT_EQ(pub.resultFlag, 0);
    // Opened again so that the flag and code read below come from OK alone, with the cancel behind
    // them.
    pub.Open();
    Click(pub, BPoint{492, 341});  // the new OK
    EXPECT_EQ(pub.open, 0);
    EXPECT_EQ(pub.resultFlag, 1);
    EXPECT_EQ(pub.resultCode, 0x40060000);
}

TEST_F(PubTest, KnownCompaniesInTheirOrderFourToAPage) {
    for (int& v : StepTeam) v = 20;
    // Companies count from 1 and the table from 0. Company 2 gets level 2, 3 gets 0 and 13 gets 1,
    // all within reach, while the rest stay at 20.
    for (int t : {2, 3, 5, 8, 9, 13, 17, 21, 22}) StepTeam[t - 1] = t % 3;  // levels 0 to 2
    g_Player.fame = 20;
    pub.Open();
    EXPECT_EQ(Numbers(pub), (std::vector<int>{2, 3, 5, 8, 9, 13, 17, 21, 22}));
    // Nine rows at four to a page fill two pages and leave one row for the third.
    EXPECT_EQ(pub.pageCount, 3);
    EXPECT_EQ(pub.cellHeight, 270 / 4);
    // A click on a company does nothing.
    pub.OnLButtonDown(BPoint{20, 110});
    pub.OnLButtonUp(BPoint{20, 110});
    EXPECT_EQ(pub.open, 1);
    EXPECT_EQ(pub.RowCount(), 9);
}

TEST_F(PubTest, TheKeeperAndTheTownsfolkSpeakTheirLines) {
    // IDs 0 and 1 carry the same text, so the townsfolk's line is known whichever of them is used.
    ASSERT_EQ(g_RumorDB.LoadGroupText(BRumorDB::kPub, "ID = 0\r\n\"chatter\"\r\nID = 1\r\n\"chatter\"\r\nID = 3\r\n\"keeper\"\r\n"), 1);
    g_RumorDB.pubBudget = -1;
    ShopPub::PubRumour();
    ShopPub::TownsfolkTalk();
    ASSERT_EQ(g_EventMng.GetActionCount(), 2);
    EXPECT_EQ(g_EventMng.GetAction(0)->speaker, "술집주인");
    EXPECT_EQ(g_EventMng.GetAction(0)->text, "keeper");
    EXPECT_EQ(g_EventMng.GetAction(0)->style, 0x10000100);
    EXPECT_EQ(g_EventMng.GetAction(1)->text, "chatter");
    const std::string speaker = g_EventMng.GetAction(1)->speaker;
    EXPECT_TRUE(speaker == "마을사람" || speaker == "상인" || speaker == "마을상인");
}

TEST_F(PubTest, TheCastleBoxOpensAndClosesItselfOverSomeFrames) {
    ShopCastle castle;
    EXPECT_EQ(castle.phase, ShopCastle::kOpening);
    castle.Setup(0, 1, 1);
    for (int f = 0; f < 7; ++f) Frame([&] { castle.Update(); });
    EXPECT_EQ(castle.phase, ShopCastle::kShown);
    castle.OnCancel();
    EXPECT_EQ(castle.phase, ShopCastle::kClosing);
    EXPECT_EQ(castle.counter, 0);
    // Closing starts again from counter 0 and takes seven steps: the box is still open after six
    // and goes with the seventh.
    for (int f = 0; f < 6; ++f) {
        Frame([&] { castle.Update(); });
        EXPECT_EQ(castle.open, 1) << f;
    }
    Frame([&] { castle.Update(); });
    EXPECT_EQ(castle.open, 0);
    EXPECT_EQ(castle.resultFlag, 0);
}
