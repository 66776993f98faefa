// The talk script: its grammar, speaker tags and the name tags of the texts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "StoryTestSupport.h"
#include "TestSupport.h"

namespace {

using Paragraphs = std::vector<std::vector<std::string>>;
using Sets = std::vector<std::pair<std::string, Paragraphs>>;

// Copies the talk manager's sets into nested vectors so that one EXPECT_EQ compares a whole load.
// Sets and paragraphs keep their stored order, so the comparison checks that order too, and two
// sets of one name stay two entries.
Sets Loaded() {
    Sets out;
    for (const auto& set : g_TalkMng.sets) {
        Paragraphs ps;
        for (const auto& unit : set->units) ps.push_back(unit->lines);
        out.emplace_back(set->GetName(), ps);
    }
    return out;
}

class TalkScript : public StoryTest {};

}  // namespace

TEST_F(TalkScript, Grammar) {
    // A result of 1 means the loader reached the end of the script, 0 that it stopped early. The
    // sets are compared in both cases, because whatever was read before the stop remains loaded.
    struct Case {
        const char* what;
        std::string script;
        int result;
        Sets sets;
    } cases[] = {
        {"a set of two paragraphs", "NAME = \"20001\"\r\n{\r\n\"[레이반]가자\"\r\n\"[프랭크]응\"\r\n}\r\n{ \"[아네스]셋\" }\r\n", 1,
         {{"20001", {{"[레이반]가자", "[프랭크]응"}, {"[아네스]셋"}}}}},
        {"a line before any brace is dropped; a paragraph opened inside another replaces it",
         "NAME = \"s\"\r\n\"dropped\"\r\n{\r\n{\r\n\"line\"\r\n}\r\n", 1, {{"s", {{"line"}}}}},
        {"Korean outside a string stops the load and keeps what was read",
         "NAME = \"가\"\r\n{ \"x\" }\r\n한글\r\nNAME = \"나\"\r\n{ \"y\" }\r\n", 0, {{"가", {{"x"}}}}},
        {"a string left open stops the load; its set was already made",
         "NAME = \"a\" { \"x\" }\r\nNAME = \"b\" { \"y\r\n\"z\" }\r\n", 0, {{"a", {{"x"}}}, {"b", {}}}},
        {"comments run to the end of the line, Korean included",
         "; 주석\r\nNAME = \"a\" ; 뒤의 주석\r\n{ \"x\" } ;\"not a line\"\r\n", 1, {{"a", {{"x"}}}}},
        {"identifiers and numbers are bad statements, skipped", "NAME = \"a\" { \"x\" 12 abc , \"y\" }", 1,
         {{"a", {{"x", "y"}}}}},
        {"quoted braces open and close paragraphs and a quoted closing brace is also a line",
         "NAME = \"a\"\r\n\"{\"\r\n\"x\"\r\n\"}\"\r\n", 1, {{"a", {{"x", "}"}}}}},
        {"a closing brace before any set leaves the paragraph open for the next set",
         "{ \"x\" }\r\nNAME = \"a\" }\r\n", 1, {{"a", {{"x"}}}}},
        {"a closing brace without a paragraph does nothing", "NAME = \"a\" } { \"x\" } }", 1, {{"a", {{"x"}}}}},
        {"a paragraph never closed is not kept", "NAME = \"a\" { \"x\"", 1, {{"a", {}}}},
        {"the keyword in lower case; a set name may repeat", "name = \"a\" { \"x\" } Name = \"a\"", 1,
         {{"a", {{"x"}}}, {"a", {}}}},
        {"an empty script", "", 1, {}},
        {"NAME at the very end makes a set without a name", "NAME", 1, {{"", {}}}},
    };
    for (const Case& c : cases) {
        // Loading adds to the sets already there, so without this each row would also see the sets
        // of the rows before it.
        g_TalkMng.sets.clear();
        EXPECT_EQ(g_TalkMng.LoadScriptText(c.script), c.result) << c.what;
        EXPECT_EQ(Loaded(), c.sets) << c.what;
    }
}

TEST_F(TalkScript, LoadingAppendsAndLookupsFindTheFirstSetOfAName) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    // The directory is still empty here: a script that cannot be found gives 0 and adds no set.
    EXPECT_EQ(g_TalkMng.LoadScript(".\\Data\\event.tlk"), 0);
    EXPECT_TRUE(g_TalkMng.sets.empty());
    dir.Write("Data/event.tlk", std::string("NAME = \"20001\" { \"first\" }\r\nNAME = \"20001\" { \"second\" }\r\n"));
    ASSERT_EQ(g_TalkMng.LoadScript(".\\Data\\event.tlk"), 1);
    ASSERT_EQ(g_TalkMng.LoadScript(".\\Data\\event.tlk"), 1);
    // Two loads of a script with two sets make four entries. Equal names are not merged, and the
    // lookup below returns the one at index 0.
    EXPECT_EQ(g_TalkMng.sets.size(), 4u);
    ASSERT_NE(g_TalkMng.FindSet("20001"), nullptr);
    EXPECT_EQ(g_TalkMng.FindSet("20001"), g_TalkMng.sets[0].get());
    EXPECT_EQ(g_TalkMng.HasSet("20001"), 1);
    // A lookup compares whole names, so the beginning of a name is no match.
    EXPECT_EQ(g_TalkMng.HasSet("2000"), 0);
    // The set has a single paragraph, so index 1 is past the end and gives null instead of
    // failing.
    EXPECT_EQ(g_TalkMng.FindSet("20001")->GetUnit(1), nullptr);
}

// GetLine takes the tags out wherever they stand and joins the rest: "a[X]b[Y]c" gives the text
// "abc", and the last tag, Y, names the speaker. A tag ends at the first closing bracket, and an
// opening bracket without one stays in the text.
TEST_F(TalkScript, SplittingALineIntoSpeakerAndText) {
    struct Case {
        std::string line, speaker, text;
    } cases[] = {
        {"[레이반]안녕하세요.", "레이반", "안녕하세요."},
        {"a[X]b[Y]c", "Y", "abc"},
        {"no tag", "before", "no tag"},  // keeps the caller's speaker
        {"[unclosed tag", "before", "[unclosed tag"},
        {"[]empty", "", "empty"},
        {"[가]]", "가", "]"},
        {"ab\xB0", "before", "ab\xB0"},  // a lead byte cut off at the end
    };
    for (const Case& c : cases) {
        BTalkUnit unit;
        unit.AddLine(c.line);
        // Both start with a value so that the rows can tell "left alone" from "set to empty": a
        // line without a tag keeps "before", while "[]" clears it. The text must be replaced in
        // either case.
        std::string speaker = "before", text = "old";
        EXPECT_EQ(unit.GetLine(speaker, text, 0), 1);
        EXPECT_EQ(speaker, c.speaker) << c.line;
        EXPECT_EQ(text, c.text) << c.line;
    }
    BTalkUnit empty;
    std::string speaker, text = "old";
    // A paragraph without lines gives 0 and still clears the caller's text.
    EXPECT_EQ(empty.GetLine(speaker, text, 0), 0);
    EXPECT_EQ(text, "");
}

namespace {

std::string g_place, g_team, g_leader;
std::vector<std::string> g_towns, g_companies;

// The hooks read the globals at the time of each call, so a test may change a name or a list after
// installing them.
void NameHooks() {
    g_StoryHooks.encounterTown = [] { return g_place; };
    g_StoryHooks.teamName = [] { return g_team; };
    g_StoryHooks.leaderName = [] { return g_leader; };
    g_StoryHooks.townCount = [] { return static_cast<int>(g_towns.size()); };
    // at() throws on a bad index, so a draw outside the count fails the test.
    g_StoryHooks.townName = [](int i) { return g_towns.at(static_cast<size_t>(i)); };
    g_StoryHooks.companyCount = [] { return static_cast<int>(g_companies.size()); };
    g_StoryHooks.companyName = [](int i) { return g_companies.at(static_cast<size_t>(i)); };
}

}  // namespace

TEST_F(TalkScript, TagsTakeNamesFromTheBattleRequestTheTownsAndTheCompanies) {
    NameHooks();
    // A battle place loses the leading "전투_" and a trailing number such as "-2" and gains " 근방"; a
    // plain town name is used as it is. An unknown tag loses only its angle brackets.
    struct Case {
        std::string place, text, expanded;
    } cases[] = {
        {"전투_히엔성-2", "<출현장소>에서 만나자", "히엔성 근방에서 만나자"},
        {"전투_에드란", "<전투지역>", "에드란 근방"},
        {"에드란", "<출현지역>, <전투장소>", "에드란, 에드란"},
        {"전투", "<출현장소>", " 근방"},  // a place name shorter than the part the tag cuts
        {"전투_", "<출현장소>", " 근방"},
        {"", "<적용병단이름>의 <적대장이름>", "붉은 늑대의 가라이어"},
        {"", "<모르는태그>!", "모르는태그!"},
        {"", "a<unclosed", "a<unclosed"},
        {"", "<>", ""},
        {"", "가<나>다", "가나다"},
    };
    g_team = "붉은 늑대";
    g_leader = "가라이어";
    for (const Case& c : cases) {
        g_place = c.place;
        std::string text = c.text;
        g_TalkMng.ExpandTags(text);
        EXPECT_EQ(text, c.expanded) << c.text;
    }
}

TEST_F(TalkScript, RandomNamesDifferFromTheBattlesOwn) {
    NameHooks();
    g_towns = {"히엔성", "에드란", "벨라스"};
    g_companies = {"붉은 늑대", "검은 매"};
    g_place = "히엔성";
    g_team = "붉은 늑대";
    // Twenty rounds make a missing exclusion show: an even draw from all three towns would avoid
    // 히엔성 every time with a chance of (2/3)^20, about 0.0003. Only one company is left to draw, so
    // its name is compared exactly.
    for (int i = 0; i < 20; ++i) {
        std::string town = "<임의장소>", company = "<아무용병단이름>";
        g_TalkMng.ExpandTags(town);
        g_TalkMng.ExpandTags(company);
        EXPECT_TRUE(town == "에드란 근방" || town == "벨라스 근방") << town;
        EXPECT_EQ(company, "검은 매");
    }
    // With no other name to draw, any will do; with none at all the tag keeps its text.
    g_towns = {"히엔성"};
    // g_place is still 히엔성, so the only town in the list is the one normally left out.
    std::string town = "<임의장소>";
    g_TalkMng.ExpandTags(town);
    EXPECT_EQ(town, "히엔성 근방");
    g_towns.clear();
    // With no hooks installed, the two random tags keep their inner text, while the battle place
    // becomes empty.
    g_StoryHooks = BStoryHooks();
    std::string both = "<임의장소>/<아무용병단이름>/<출현장소>";
    g_TalkMng.ExpandTags(both);
    EXPECT_EQ(both, "임의장소/아무용병단이름/");
}
