// The rival companies: types, stays and rests, placement at battle places, the meeting, the
// month step and the .tem file.
#include <algorithm>
#include <cstring>

#include "TestSupport.h"
#include "WorldFixture.h"
#include "engine/BScreen.h"
#include "platform/Platform.h"

namespace {

// Drives the global company manager by hand: a test sets companies, places and the date, calls
// Update or Negotiate, and reads the result from the companies, the random generator's state or
// the headless log.
class Rivals : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_TeamMng.InitTypes();
        plat::headless::SetRunLimitMs(60000);  // a page nobody answers fails instead of hanging
    }
    void TearDown() override {
        g_CurScreen->ClearRows(0, 1999);
        WorldTest::TearDown();
    }
    // Takes 1 to 22 only: GetTeam gives null for 0 and 23, and the result is dereferenced
    // unchecked.
    static WFTeamItem& Team(int n) { return *g_TeamMng.GetTeam(n); }
    static WFTownItem* Place(const std::string& name, int x, int y) {
        WFTownItem* t = Town(name, x, y);
        t->battlePlace = 1;
        return t;
    }
    // Puts a company in place without a draw and without the checks Update makes. The stay counts
    // from the current game date, so 5 days from 460-2-10 end on 460-2-15.
    static void Wait(int n, const WFTownItem& place, int days) {
        Team(n).shown = 1;
        Team(n).PlaceAt(place);
        Team(n).StayFor(days);
    }
    // Every company out of reach of the player's fame.
    static void NoneKnown() {
        for (int& v : StepTeam) v = 99;
    }
    // Tells how many draws a piece of code made: seed, run it, then compare GameRandState with the
    // state after n plain draws from the same seed. One draw more or less gives another state.
    static uint32_t StateAfterDraws(uint32_t seed, int n) {
        GameSrand(seed);
        for (int i = 0; i < n; ++i) GameRand();
        return GameRandState();
    }
};

TEST_F(Rivals, TypesNamesAndLeaders) {
    EXPECT_EQ(Team(1).type, 1);
    EXPECT_EQ(Team(1).fame, 200);
    EXPECT_EQ(Team(22).fame, 150);
    EXPECT_EQ(WFTeamMng::GetTeamName(10), "암흑천사의 죽음의 부대");
    EXPECT_EQ(WFTeamMng::GetTeamName(22), "켈리먼 도적단");
    EXPECT_EQ(WFTeamMng::GetTeamName(0), "");
    EXPECT_EQ(WFTeamMng::GetTeamName(23), "");
    EXPECT_EQ(g_TeamMng.GetTeam(0), nullptr);
    EXPECT_EQ(g_TeamMng.GetTeam(23), nullptr);

    // Leaders are found by their index in the member list, so the list has to reach past 139; each
    // name repeats its index.
    for (int i = 0; i <= 140; ++i) AddMember("m" + std::to_string(i));
    EXPECT_EQ(Team(1).GetLeaderName(), "m122");
    EXPECT_EQ(Team(10).GetLeaderName(), Team(14).GetLeaderName());  // both lead by 139
    g_MemberList.RemoveAll();
    // With no members left the index points at nothing, and the name comes back empty.
    EXPECT_EQ(Team(1).GetLeaderName(), "");

    WFTeamItem& t = Team(3);
    t.fame = 999;
    t.animation = 5;
    // SetType takes a number beyond the 22 companies, keeps the fame and restarts the animation.
    // Loading a file is stricter and refuses such a type.
    EXPECT_EQ(t.SetType(30), 1);
    EXPECT_EQ(t.type, 30);
    EXPECT_EQ(t.fame, 999);
    EXPECT_EQ(t.animation, 0);
}

TEST_F(Rivals, AStayEndsOnTheDayAfterItsLastThenARestOfThreeDays) {
    WFTownItem* p = Place("전투1", 50, 50);
    NoneKnown();  // nobody else is placed
    Wait(1, *p, 5);  // last day: 460-2-15
    WFTeamItem& t = Team(1);
    g_WorldGame.date.Set(460, 2, 15, 23);
    g_TeamMng.Update();
    EXPECT_EQ(t.shown, 1);
    EXPECT_EQ(g_TeamMng.FindTeamAtTown("전투1"), &t);
    // The first hour of the 16th is past the last day, so the stay ends here. The rest runs to 16
    // + 3 = 19, that day included, and is over at the first hour of the 20th.
    g_WorldGame.date.Set(460, 2, 16, 0);
    g_TeamMng.Update();
    EXPECT_EQ(t.shown, 0);
    EXPECT_EQ(t.resting, 1);
    EXPECT_EQ(t.restDate.day, 19);
    EXPECT_EQ(g_TeamMng.FindTeamAtTown("전투1"), nullptr);
    g_WorldGame.date.Set(460, 2, 19, 23);
    g_TeamMng.Update();
    EXPECT_EQ(t.resting, 1);
    // Set by hand to show that the end of the rest clears it.
    t.groupDrawing = 1;
    g_WorldGame.date.Set(460, 2, 20, 0);
    g_TeamMng.Update();
    EXPECT_EQ(t.resting, 0);
    EXPECT_EQ(t.groupDrawing, 0);
}

TEST_F(Rivals, PlacementStopsAtSixAndMakesOneAttemptPerMissingCompany) {
    WFTownItem* p = Place("전투1", 50, 50);
    NoneKnown();
    for (int n = 1; n <= 6; ++n) Wait(n, *p, 10);
    GameSrand(3);
    // Six are waiting, so none is missing and the generator must not move at all.
    g_TeamMng.Update();
    EXPECT_EQ(GameRandState(), StateAfterDraws(3, 0));

    // Four waiting: two attempts, each one draw that finds nobody known.
    Team(5).shown = Team(6).shown = 0;
    GameSrand(3);
    g_TeamMng.Update();
    EXPECT_EQ(GameRandState(), StateAfterDraws(3, 2));
    EXPECT_EQ(g_TeamMng.CountShown(), 4);
}

TEST_F(Rivals, PlacedCompaniesWaitFiveToFourteenDaysAtBattlePlaces) {
    Town("마을", 5, 5);
    // Eight places for at most six companies: the limit, not a lack of places, ends the placing.
    for (int i = 0; i < 8; ++i) Place("전투" + std::to_string(i), 100 + 10 * i, 100);
    g_Player.StartNewGame("마을", 0);
    BDate today;
    g_WorldGame.GetDate(today);
    // The date stands still over these steps, so all stays count from the same day. One step may
    // place fewer than are missing, hence the many steps.
    for (int frame = 0; frame < 50; ++frame) g_TeamMng.Update();
    EXPECT_EQ(g_TeamMng.CountShown(), 6);
    for (const WFTeamItem& t : g_TeamMng.teams) {
        if (!t.shown) continue;
        // A company stores only a position, so its place is found again by exact coordinates.
        // FindTeamAtTown returns the first company in number order, so a second one at the same
        // place would fail the last check of this loop.
        const WFTownItem* at = g_WorldMap.FindTownAt(t.position.x, t.position.y);
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->battlePlace, 1);
        BDate first = today, last = today;
        first.AddDays(5);
        last.AddDays(14);
        EXPECT_GE(t.restDate.Compare(first), 0);
        EXPECT_LE(t.restDate.Compare(last), 0);
        // No two wait at one place.
        EXPECT_EQ(g_TeamMng.FindTeamAtTown(at->name), &t);
    }
}

TEST_F(Rivals, ARefusedPlaceHidesThePickedCompanyAtOnce) {
    WFTownItem* p = Place("전투1", 50, 50);
    Town("마을", 5, 5);
    const struct {
        const char* why;
        bool playerThere, contractThere, otherThere;
    } cases[] = {
        {"the company stands there", true, false, false},
        {"the current contract is fought there", false, true, false},
        {"another company waits there", false, false, true},
    };
    // Each case starts with a new manager and no contracts, since companies sent to rest by one
    // case would still be resting in the next.
    for (const auto& c : cases) {
        g_TeamMng = WFTeamMng();
        g_TeamMng.InitTypes();
        g_JobDB.Clear();
        g_Player.StartNewGame(c.playerThere ? "전투1" : "마을", 0);
        // Overwritten after StartNewGame has put the company in its town. The first case is
        // refused all the same, so the answer does not rest on these two fields.
        g_Player.placeState = WFObject::kOnRoad;  // what the company thinks; asking must not change it
        g_Player.townName = "somewhere";
        if (c.contractThere) {
            BJobDBItem* job = g_JobDB.Add(std::make_unique<BJobDBItem>());
            job->Init("job", 1);
            job->accepted = 1;
            job->targetPlace = "전투1";
        }
        int others = 0;
        if (c.otherThere) {
            // The stay of 10 days outlasts the loop, because the date does not move, so company 22
            // remains the one that is shown.
            Wait(22, *p, 10);
            others = 1;
        }
        for (int frame = 0; frame < 30; ++frame) {
            g_TeamMng.Update();
            // Checked after every step, as a refused company left visible until the next step
            // would be missed by a check at the end.
            EXPECT_EQ(g_TeamMng.CountShown(), others) << c.why;
        }
        EXPECT_EQ(g_Player.placeState, WFObject::kOnRoad) << c.why;
        EXPECT_EQ(g_Player.townName, "somewhere") << c.why;
        // A refused company goes to rest. Without this count the case would also pass if no
        // company had ever been picked.
        int resting = 0;
        for (const WFTeamItem& t : g_TeamMng.teams) resting += t.resting;
        EXPECT_GT(resting, 0) << c.why;
    }

    // Without battle places every pick is refused too.
    g_WorldMap.RemoveAllTowns();
    g_TeamMng = WFTeamMng();
    g_TeamMng.InitTypes();
    g_TeamMng.Update();
    EXPECT_EQ(g_TeamMng.CountShown(), 0);
}

TEST_F(Rivals, FindingAndPickingCompanies) {
    WFTownItem* p = Place("전투1", 50, 50);
    p->alias = "별칭";
    // 7 is placed before 3, so the order of placing cannot explain the result.
    Wait(7, *p, 10);
    Wait(3, *p, 10);  // the first in number order wins
    EXPECT_EQ(g_TeamMng.FindTeamAtTown("별칭"), &Team(3));
    EXPECT_EQ(g_TeamMng.FindTeamAtTown("없는곳"), nullptr);

    NoneKnown();
    EXPECT_EQ(g_TeamMng.PickKnownTeam(), nullptr);
    StepTeam[4] = 0;  // only company 5, shown or not
    // Resting does not keep a company from being picked; only its level against the player's fame
    // counts here.
    Team(5).resting = 1;
    for (int i = 0; i < 30; ++i) EXPECT_EQ(g_TeamMng.PickKnownTeam(), &Team(5));
    // The drawn company is looked at last: a draw of 4 (company 5) finds company 6 first.
    StepTeam[5] = 0;
    // The search starts after the drawn company and wraps round. With 5 and 6 known, a draw of 10
    // (company 11) goes on from 12, wraps to 1 and meets 5 first; a draw of 5 (company 6) does the
    // same from 7.
    for (uint32_t seed = 0; seed < 200; ++seed) {
        // The first seeding is to look at the coming draw, the second to let PickKnownTeam make
        // that same draw.
        GameSrand(seed);
        const int drawn = GameRand() % 22;
        GameSrand(seed);
        EXPECT_EQ(g_TeamMng.PickKnownTeam(), drawn == 4 ? &Team(6) : &Team(5)) << drawn;
    }
}

TEST_F(Rivals, NegotiationCasesAndButtons) {
    const struct {
        int player, rival;
        char kind;
        int flags[6];
    } cases[] = {
        {400, 100, 'B', {0, 0, 0, 1, 0, 1}},
        {0, 150, 'C', {0, 1, 0, 1, 0, 1}},
        {900, 140, 'A', {1, 0, 0, 1, 1, 0}},
        {300, 300, 'D', {0, 0, 1, 1, 0, 1}},
        {0, -500, 'D', {0, 0, 1, 1, 0, 1}},  // a rival's fame below 0 counts as 0
    };
    for (const auto& c : cases) {
        for (int button : {203, 205}) {
            g_Player.fame = c.player;
            Team(1).fame = c.rival;
            plat::headless::ClearLog();
            // The answer has to be queued before Negotiate, which does not return until its page
            // is answered.
            plat::headless::QueueAnswer(button);  // the encounter page ends with it
            // A marker: case B leaves the amount as the caller gave it, the other cases overwrite
            // it.
            int amount = 777;
            const int result = g_TeamMng.Negotiate(Team(1), amount);
            EXPECT_EQ(result, button == 205 ? WFTeamMng::kBattle : WFTeamMng::kPass) << c.kind;
            std::string page = "page 5 ";
            // Builds the line the page logs, for case B "page 5 000101 777". The amount is read
            // after the call, so a match shows it was settled before the page opened.
            for (int f : c.flags) page += static_cast<char>('0' + f);
            const std::vector<std::string>& log = plat::headless::Log();
            EXPECT_NE(std::find(log.begin(), log.end(), page + " " + std::to_string(amount)), log.end()) << c.kind;
            switch (c.kind) {
                case 'A': EXPECT_EQ(amount, 10000); break;
                case 'B': EXPECT_EQ(amount, 777); break;
                case 'C':
                    EXPECT_GE(amount, 10000);
                    EXPECT_LT(amount, 25000);
                    break;
                default:
                    EXPECT_GE(amount, 10000);
                    EXPECT_LT(amount, 15000);
                    break;
            }
        }
    }
}

TEST_F(Rivals, NegotiationQuestionsAndChances) {
    g_Player.fame = 400;
    Team(1).fame = 100;  // case B: no draw before the page
    // Paying or refusing to pay; the question names the amount.
    const struct {
        int button;
        const char* question;
    } questions[] = {{201, "5000 의 금액을 지불해야합니다. 지불할까요?"}, {202, "5000 골드는 지불해야할 것 같은데요. 지불할까요?"}};
    for (const auto& q : questions)
        for (int answer : {plat::ID_YES, plat::ID_NO}) {
            plat::headless::ClearLog();
            plat::headless::QueueAnswer(q.button);
            // Answers are used in the order queued: the first ends the page, the second answers
            // the question it leads to.
            plat::headless::QueueAnswer(answer);
            int amount = 5000;
            const int expected = answer == plat::ID_YES ? WFTeamMng::kPlayerPays : WFTeamMng::kBattle;
            EXPECT_EQ(g_TeamMng.Negotiate(Team(1), amount), expected);
            const std::vector<std::string>& log = plat::headless::Log();
            EXPECT_NE(std::find(log.begin(), log.end(), "popup 4 " + plat::Cp949ToUtf8(q.question)), log.end());
        }
    // 204: one in three passes. 206: one in three the rival pays, else the question.
    for (uint32_t seed = 0; seed < 30; ++seed) {
        // Looks at the draw first, then seeds again before each call. This works only because case
        // B draws nothing before the page.
        GameSrand(seed);
        const bool lucky = GameRand() % 3 == 0;
        int amount = 0;
        GameSrand(seed);
        plat::headless::QueueAnswer(204);
        EXPECT_EQ(g_TeamMng.Negotiate(Team(1), amount), lucky ? WFTeamMng::kPass : WFTeamMng::kBattle);
        GameSrand(seed);
        plat::headless::QueueAnswer(206);
        // Queued only when the question will be asked; an answer left over would be taken by the
        // next page as its button.
        if (!lucky) plat::headless::QueueAnswer(seed % 2 ? plat::ID_YES : plat::ID_NO);
        const int expected = lucky ? WFTeamMng::kRivalPays : seed % 2 ? WFTeamMng::kPass : WFTeamMng::kBattle;
        EXPECT_EQ(g_TeamMng.Negotiate(Team(1), amount), expected) << seed;
    }
    // Any other answer: the company passes.
    plat::headless::QueueAnswer(0);
    int amount = 0;
    EXPECT_EQ(g_TeamMng.Negotiate(Team(1), amount), WFTeamMng::kPass);
}

TEST_F(Rivals, MonthlyStepOfTheWaitingCompanies) {
    // Company 1's leader is member 122, who has to exist to gain experience.
    for (int i = 0; i <= 140; ++i) AddMember("m" + std::to_string(i));
    WFTownItem* p = Place("전투1", 50, 50);
    Wait(1, *p, 10);
    Team(2).fame = INT32_MAX;
    Wait(2, *p, 10);
    const int before1 = Team(1).fame, before3 = Team(3).fame;
    const int exp = g_MemberList.GetAt(122)->exp;
    g_TeamMng.MonthlyUpdate();
    // A month moves a waiting company's fame by -20 to +29.
    EXPECT_GE(Team(1).fame, before1 - 20);
    EXPECT_LE(Team(1).fame, before1 + 29);
    EXPECT_EQ(Team(3).fame, before3);  // not waiting
    // A sum that wrapped round would be far below zero and fail here.
    EXPECT_GE(Team(2).fame, INT32_MAX - 20);  // no overflow
    // The leader of a waiting company gains 3; member 120 gains nothing.
    EXPECT_EQ(g_MemberList.GetAt(122)->exp, exp + 3);
    EXPECT_EQ(g_MemberList.GetAt(120)->exp, 0);
}

TEST_F(Rivals, TemFileLayoutAndDamage) {
    Team(4).fame = -12345;
    Team(4).shown = 1;
    Team(4).position = BPoint{7, 8};
    Team(4).restDate.Set(461, 3, 4, 5);
    Team(9).resting = 1;
    Team(9).groupDrawing = 1;
    Team(9).animation = 42;
    const std::vector<uint8_t> bytes = g_TeamMng.SaveBytes();
    // Records start every 304 bytes, but hold 48 bytes of data followed by 256 zeros. The last has
    // no such tail: 21 * 304 + 48 = 6432.
    ASSERT_EQ(bytes.size(), 6432u);
    for (int k = 0; k < 22; ++k) {
        int32_t fame, type;
        std::memcpy(&fame, &bytes[304 * k + 32], 4);
        std::memcpy(&type, &bytes[304 * k + 4], 4);
        EXPECT_EQ(fame, Team(k + 1).fame);
        EXPECT_EQ(type, k + 1);
    }
    for (size_t i = 48; i < 304; ++i) EXPECT_EQ(bytes[i], 0);

    TempDir dir;
    ScopedDataRoot root(dir.path());
    ASSERT_EQ(g_TeamMng.Save(".\\Save\\1.tem"), 1);
    // An empty manager takes over first, so the equal bytes below can only come from the file.
    g_TeamMng = WFTeamMng();
    ASSERT_EQ(g_TeamMng.Load(".\\Save\\1.tem"), 1);
    EXPECT_EQ(g_TeamMng.SaveBytes(), bytes);
    EXPECT_EQ(Team(4).restDate.month, 3);
    EXPECT_EQ(Team(9).animation, 42);

    // A bad file changes nothing.
    const auto changed = [&bytes](size_t at, int32_t v) {
        std::vector<uint8_t> b = bytes;
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    const std::vector<uint8_t> shortFile(bytes.begin(), bytes.end() - 1);
    // The damaged copies still hold -12345 for company 4, so a load that stopped half way would
    // show.
    Team(4).fame = 1;
    // A type of no company, or a position too far out to draw.
    for (const std::vector<uint8_t>& b : {shortFile, changed(304 * 5 + 4, 0), changed(304 * 21 + 4, 23),
                                          changed(304 * 2 + 8, INT32_MAX), changed(12, -(1 << 25))}) {
        // Offsets count within a record: 4 is the type, 8 and 12 the position. So 304 * 5 + 4
        // gives company 6 type 0, and 12 moves company 1.
        EXPECT_EQ(g_TeamMng.LoadBytes(b.data(), b.size()), 0);
        EXPECT_EQ(Team(4).fame, 1);
    }
    EXPECT_EQ(g_TeamMng.Load(".\\Save\\none.tem"), 0);
}

TEST_F(Rivals, AppearingCompaniesKeepTheirDate) {
    WFTownItem* p = Place("전투1", 50, 50);
    WFTeamItem& t = Team(8);
    // Sets the date that Appear must leave alone. Months 2 and 3 have 61 days together, so day 10
    // + 60 becomes day 9 of month 4.
    t.Rest(60);
    t.animation = 9;
    t.Appear(*p);
    EXPECT_EQ(t.shown, 1);
    EXPECT_EQ(t.resting, 0);
    EXPECT_EQ(t.animation, 0);
    EXPECT_EQ(t.groupDrawing, 1);
    EXPECT_EQ(t.restDate.Compare(Date(460, 4, 9)), 0);  // 460-2-10 + 60 days
    EXPECT_EQ(g_TeamMng.FindTeamAtTown("전투1"), &t);

    // One whose date has passed rests at its next step.
    t.restDate = Date(460, 2, 9);
    // The date is one day before today, so this step ends the stay at once.
    t.Update();
    EXPECT_EQ(t.shown, 0);
    EXPECT_EQ(t.resting, 1);
}

}  // namespace
