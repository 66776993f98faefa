// The rumour tables: the talk-table loader, the budgets of a town visit, the choice of table and
// the tags filled from the current world.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "world/WorldFixture.h"
#include "story/BRumorDB.h"
#include "world/ShopPub.h"

namespace {

// The tests load and draw from a table set of their own. The global one is used only where the
// pub's functions are called, as those read g_RumorDB.
class RumorTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        db = BRumorDB();
        g_TeamMng.InitTypes();
    }
    void TearDown() override {
        // One test copies its tables into the global, so it is emptied again for the next.
        g_RumorDB = BRumorDB();
        WorldTest::TearDown();
    }
    // Every table of a group gets the one line.
    void FillGroup(int group, const std::string& line) {
        std::string text;
        // The numbers 0 to 39 run past the end of the groups on purpose. Lines under a number
        // without a table are dropped and the load still returns 1, so one loop serves every
        // group, with STEP as the selector for the step group.
        for (int n = 0; n < 40; ++n) text += std::string(group == BRumorDB::kStep ? "STEP" : "ID") + " = " + std::to_string(n) + "\r\n\"" + line + "\"\r\n";
        ASSERT_EQ(db.LoadGroupText(group, text), 1);
    }
    // The index counts from 0. For the team group it is one less than the number in the file, so
    // ID = 5 is read at index 4.
    const BRumorDB::Table& Lines(int group, int index) const { return db.GetGroup(group)[static_cast<size_t>(index)]; }

    BRumorDB db;
};

}  // namespace

TEST_F(RumorTest, SelectorsPickTheTablesTheLinesGoTo) {
    // Team numbers start at 1, so a line before any selector belongs to number 0 and is dropped,
    // as is 23, one past the last table. Both ID and name select, and a semicolon starts a remark
    // that runs to the end of the line.
    ASSERT_EQ(db.LoadGroupText(BRumorDB::kTeam, "; companies\r\n\"no company 0\"\r\nID = 5\r\n\"a\"\r\n\"b\" ; after\r\nname = 22\r\n\"c\"\r\nID = 23\r\n\"dropped\"\r\n"), 1);
    EXPECT_EQ(Lines(BRumorDB::kTeam, 4), (BRumorDB::Table{"a", "b"}));
    EXPECT_EQ(Lines(BRumorDB::kTeam, 21), (BRumorDB::Table{"c"}));
    for (int i : {0, 3, 5}) EXPECT_TRUE(Lines(BRumorDB::kTeam, i).empty()) << i;

    // Town numbers are used as they are: a line before any selector lands in table 0, ID 5 in
    // table 5, and 37 is out of range. The case of the selector does not matter.
    ASSERT_EQ(db.LoadGroupText(BRumorDB::kTown, "\"town 0\"\r\nId = 5\r\n\"town 5\"\r\nID = 37\r\n\"dropped\"\r\n"), 1);
    EXPECT_EQ(Lines(BRumorDB::kTown, 0), (BRumorDB::Table{"town 0"}));
    EXPECT_EQ(Lines(BRumorDB::kTown, 5), (BRumorDB::Table{"town 5"}));

    // The step table selects with STEP; ID there is an ordinary word.
    ASSERT_EQ(db.LoadGroupText(BRumorDB::kStep, "step = 2\r\n\"two\"\r\nID = 3\r\n\"still two\"\r\n"), 1);
    EXPECT_EQ(Lines(BRumorDB::kStep, 2), (BRumorDB::Table{"two", "still two"}));
    EXPECT_TRUE(Lines(BRumorDB::kStep, 3).empty());
}

TEST_F(RumorTest, ABadOrMissingFileKeepsTheTables) {
    ASSERT_EQ(db.LoadGroupText(BRumorDB::kPub, "ID = 3\r\n\"kept\"\r\n"), 1);
    // The first string is well formed and the error only comes after it, so this shows that
    // nothing is stored until the whole text has been read.
    EXPECT_EQ(db.LoadGroupText(BRumorDB::kPub, "ID = 3\r\n\"new\"\r\n\"unterminated\r\n"), 0);
    EXPECT_EQ(Lines(BRumorDB::kPub, 3), (BRumorDB::Table{"kept"}));
    EXPECT_EQ(db.LoadGroupText(BRumorDB::kPub, "ID = 3\r\n\"\x81\"\r\n"), 1);  // a lone lead byte inside a string is text
    EXPECT_EQ(db.LoadGroupText(BRumorDB::kPub, "ID = 3\r\n\x81\x41\r\n"), 0);  // outside a string it is a bad character
    // The failed load just above must leave the result of the last good one, which is the lone
    // lead byte and no longer "kept".
    EXPECT_EQ(Lines(BRumorDB::kPub, 3), (BRumorDB::Table{"\x81"}));
    EXPECT_EQ(db.LoadPubTalk(".\\Data\\none.tlk"), 0);
    EXPECT_EQ(Lines(BRumorDB::kPub, 3), (BRumorDB::Table{"\x81"}));
    // A new file replaces the whole group.
    ASSERT_EQ(db.LoadGroupText(BRumorDB::kPub, "ID = 4\r\n\"other\"\r\n"), 1);
    EXPECT_TRUE(Lines(BRumorDB::kPub, 3).empty());
}

TEST_F(RumorTest, TheBudgetsOfAVisit) {
    // Seeding makes each pair of draws repeatable. The loop checks the bounds only, 3 to 5 for the
    // pub and 3 to 6 for the townsfolk, not that every value turns up.
    for (uint32_t seed = 1; seed < 40; ++seed) {
        GameSrand(seed);
        db.SetTown("마을");
        EXPECT_EQ(db.currentTown, "마을");
        EXPECT_GE(db.pubBudget, 3);
        EXPECT_LE(db.pubBudget, 5);
        EXPECT_GE(db.townsfolkBudget, 3);
        EXPECT_LE(db.townsfolkBudget, 6);
    }
}

TEST_F(RumorTest, FourSpecificRumoursFromABudgetOfThreeThenTheKeepersOwn) {
    Town("마을", 1, 1);
    // Every table outside the pub group says "specific", so the text alone tells which kind of
    // rumour was drawn, whatever the random choice.
    FillGroup(BRumorDB::kTeam, "specific");
    FillGroup(BRumorDB::kTown, "specific");
    FillGroup(BRumorDB::kStep, "specific");
    ASSERT_EQ(db.LoadGroupText(BRumorDB::kPub, "ID = 3\r\n\"generic\"\r\n"), 1);
    db.pubBudget = 3;
    for (int n = 0; n < 4; ++n) {
        std::string text;
        ASSERT_EQ(db.MakePubRumor(text), 1);
        EXPECT_EQ(text, "specific") << n;
    }
    // The budget is used at 3, 2, 1 and 0, which makes four rumours, and ends at -1. From there on
    // the keeper's own table 3 answers and the budget falls no further.
    EXPECT_EQ(db.pubBudget, -1);
    for (int n = 0; n < 3; ++n) {
        std::string text;
        ASSERT_EQ(db.MakePubRumor(text), 1);
        EXPECT_EQ(text, "generic");
    }
    EXPECT_EQ(db.pubBudget, -1);
}

TEST_F(RumorTest, NoLineFromEmptyTables) {
    std::string text;
    // A spent budget leads straight to the pub's own table, and a budget of 3 to the other groups,
    // so both paths are tried with nothing loaded.
    db.pubBudget = -1;
    EXPECT_EQ(db.MakePubRumor(text), 0);
    EXPECT_EQ(text, "");
    db.pubBudget = 3;
    // The table is picked at random, so the call is repeated to reach the different choices.
    for (int n = 0; n < 20; ++n) EXPECT_EQ(db.MakePubRumor(text), 0);  // without towns too
    std::string speaker;
    EXPECT_EQ(db.MakeTownsfolkTalk(speaker, text), 0);
    // The pub then queues nothing.
    g_RumorDB = db;
    // Both functions draw from the global tables, which is why the empty set was copied there
    // first.
    ShopPub::PubRumour();
    ShopPub::TownsfolkTalk();
    EXPECT_EQ(g_EventMng.GetActionCount(), 0);
}

TEST_F(RumorTest, TownsfolkSpeakersAndTheirSpentBudget) {
    ASSERT_EQ(db.LoadGroupText(BRumorDB::kPub, "ID = 0\r\n\"zero\"\r\nID = 1\r\n\"one\"\r\nID = 5\r\n\"five\"\r\n"), 1);
    // As in the pub, a budget of 1 is good for two talks, at 1 and at 0. They come from pub table
    // 0 or 1, and every later one from table 5.
    db.townsfolkBudget = 1;
    std::set<std::string> speakers, texts;
    for (int n = 0; n < 40; ++n) {
        std::string speaker, text;
        ASSERT_EQ(db.MakeTownsfolkTalk(speaker, text), 1);
        speakers.insert(speaker);
        if (n < 2) {
            texts.insert(text);
        } else {
            EXPECT_EQ(text, "five") << n;
        }
    }
    // Forty talks give each of the three speakers ample chance to appear at least once.
    EXPECT_EQ(speakers, (std::set<std::string>{"마을사람", "상인", "마을상인"}));
    for (const std::string& t : texts) EXPECT_TRUE(t == "zero" || t == "one") << t;
}

TEST_F(RumorTest, TheActiveContractsKindChoosesTheTownsfolksTable) {
    ASSERT_EQ(db.LoadGroupText(BRumorDB::kJob, "ID = 1\r\n\"transport\"\r\n"), 1);
    ASSERT_EQ(db.LoadGroupText(BRumorDB::kPub, "ID = 0\r\n\"chatter\"\r\nID = 1\r\n\"chatter\"\r\n"), 1);
    BJobDBItem& c = *g_JobDB.Add(std::make_unique<BJobDBItem>());
    c.Init("운송", 1);
    c.kind = 1;
    c.accepted = 1;
    ASSERT_EQ(g_JobDB.FindActive(), &c);
    // More than 150 of 200 talks must come from the contract's table although the budget is only
    // 10, so a spent budget does not silence that table.
    db.townsfolkBudget = 10;
    int transport = 0, chatter = 0;
    for (int n = 0; n < 200; ++n) {
        std::string speaker, text;
        db.MakeTownsfolkTalk(speaker, text);
        (text == "transport" ? transport : chatter) += text == "transport" || text == "chatter";
    }
    // Nine in ten would be about 180 of 200, so the limit leaves room for chance.
    EXPECT_GT(transport, 150);  // nine in ten
    EXPECT_GT(chatter, 5);
}

TEST_F(RumorTest, TagsNameAMercenaryForHireAndTheTownThatOffersHim) {
    // A battle place is no town to hire in, so its name must not appear in any of the texts.
    Town("전투-1", 1, 1)->battlePlace = 1;
    WFTownItem* a = Town("가마을", 2, 2);
    WFTownItem* b = Town("나마을", 3, 3);
    AddMember("용병가").leadFlags[4] = 1;
    AddMember("용병나").leadFlags[4] = 1;
    // Each town offers one mercenary of its own, which makes a wrong pairing of name and town
    // visible.
    for (WFTownItem* t : {a, b}) {
        auto g = std::make_unique<BGoods>();
        g->name = t == a ? "용병가" : "용병나";
        g->amount = 1;
        t->lists[WFTownItem::kMembers].push_back(std::move(g));
    }
    for (uint32_t seed = 1; seed < 20; ++seed) {
        GameSrand(seed);
        std::string text = "<용병이름>은 <용병대기장소>에서 <통솔가능직업>을 이끈다";
        db.ExpandTags(text);
        // Name and town must belong together for every seed. The particles after the tags stay as
        // written, hence 용병가은.
        EXPECT_TRUE(text == "용병가은 가마을에서 궁수을 이끈다" || text == "용병나은 나마을에서 궁수을 이끈다") << Utf8(text);
    }
}

TEST_F(RumorTest, SoldierTagsAndUnknownTags) {
    // Warriors of grade 1 are on offer in this town alone, which fixes the town the third tag must
    // name.
    Town("가마을", 2, 2)->soldierFlags[0][0] = 1;
    // Fame level 0 reaches only grade 1 of the warriors.
    for (int& v : StepPJ) v = 5;
    StepPJ[0] = 0;
    for (uint32_t seed = 1; seed < 10; ++seed) {
        GameSrand(seed);
        // An unknown tag loses its brackets and keeps its word, while a tag that is never closed
        // stays as it was typed.
        std::string text = "<직업명> <직업레벨> <직업출현도시명> <없는태그> <미완";
        db.ExpandTags(text);
        EXPECT_EQ(text, "전사 1 가마을 없는태그 <미완");
    }
    // Grades reached give levels 1 to 3.
    for (int& v : StepPJ) v = 0;
    std::set<std::string> levels;
    for (uint32_t seed = 1; seed < 30; ++seed) {
        GameSrand(seed);
        std::string text = "<직업레벨>";
        db.ExpandTags(text);
        levels.insert(text);
    }
    // With all thresholds at 0 the highest level, 3, comes out for each of the 29 seeds.
    EXPECT_EQ(levels, (std::set<std::string>{"3"}));
}

TEST_F(RumorTest, CompanyTagsNameTheActiveContractsRival) {
    Town("가마을", 2, 2);
    BJobDBItem& c = *g_JobDB.Add(std::make_unique<BJobDBItem>());
    c.Init("격퇴", 1);
    c.kind = 3;
    c.team = 4;
    c.accepted = 1;
    std::string text = "<용병단>/<상대용병단>/<다른용병단>";
    db.ExpandTags(text);
    const std::string name = WFTeamMng::GetTeamName(g_TeamMng.GetTeam(4)->type);
    // An empty name would make the two comparisons below meaningless.
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(text.substr(0, 2 * name.size() + 1), name + "/" + name);
    // The first two names and the slash between them take 2n + 1 bytes and the next slash one
    // more, so the third name starts at 2n + 2. It must be some other company.
    EXPECT_NE(text.substr(2 * name.size() + 2), name);
}

TEST_F(RumorTest, FuzzSeedsLoad) {
    const std::filesystem::path dir = std::filesystem::path(SourceDir()) / "fuzz" / "seeds" / "rumour";
    int seeds = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream f(e.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        // The first byte of a seed picks the group, taken modulo the number of groups, and the
        // rest is the text. The unsigned cast keeps bytes above 127 from giving a negative group.
        EXPECT_EQ(db.LoadGroupText(static_cast<unsigned char>(bytes[0]) % BRumorDB::kGroups, std::string_view(bytes).substr(1)), 1) << e.path();
        ++seeds;
    }
    // The exact count catches a seed that was lost, and also one added without updating this
    // number.
    EXPECT_EQ(seeds, 5);
}
