// The story's hooks of the calendar and the world map: what each queues, shows and sets, by
// the rows of its table, in a world of the story's towns whose talk sets each say their name.
#include <algorithm>

#include "data/BJobDB.h"
#include "engine/BMusic.h"
#include "world/WorldFixture.h"

namespace {

// Buildings as they stand in the value of an enter action. Queued() prints them in decimal, so the
// tables pass them through to_string.
constexpr int kInn = 0x20040000, kPub = 0x20050000;

// The order matters: a town's place in this list gives its x on the map, from 10 in steps of 20,
// and the members' townIndex counts the same way, with 1 for 히엔성 and 2 for 벨라스.
const char* const kTowns[] = {"소로스 평야", "히엔성", "벨라스", "브로만 성", "클라노드", "프로테츠",
                              "에뮈즈",      "오즈본 마을", "훈트발룬", "에드란"};
// SetFlags() reports in this order, which is not fully numeric, and expected lists have to follow
// it. A flag that is missing here would be changed without any test noticing.
const int kFlags[] = {701,   702,   703,   704,   705,   706,   707,   708,   80101, 80102, 80305, 80306,
                      80401, 80402, 80405, 80501, 80601, 80602, 80603, 80604, 80606, 80607, 80701, 80702,
                      80703, 80705, 80801, 80802, 80803, 80901, 81001, 81002, 20001, 20003, 901013,
                      80302, 80303};
// Each set speaks its own name, so a queued line shows which set was played. A set that is missing
// here would queue nothing.
const char* const kSets[] = {"s01-01-rep", "벨라스마을초입", "브로만성방문", "티모스처음방문", "티모스로안가고있을때",
                             "프로테츠에도착", "프로테츠로안가면", "에뮈즈로들리자", "오즈본마을에들리다",
                             "훈트발룬으로진격", "수행후", "수행후1", "히엔성을나와서", "히엔성을나와서-2",
                             "벨라스전투시작", "브로만성나가자마자", "치러가자", "훈트발룬의동료소식", "80801",
                             "80801-1", "20001", "20003", "s13-01", "훈트발룬호위의뢰의성공"};

using Flags = std::vector<std::pair<int, int>>;
using Queue = std::vector<std::string>;

// Runs the story's hooks against a small world. Stand() puts the company in a place with given
// flags and fame, the test calls one hook or moves the clock, and Queued() and SetFlags() then
// turn the outcome into plain lists to compare. The hooks only queue their actions; no frames run
// here, so neither the battles nor the talks take place.
class WorldStory : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (size_t i = 0; i < std::size(kTowns); ++i) Town(kTowns[i], 10 + 20 * static_cast<int>(i), 10);
        // Gives the town a second name beside the one the tables use.
        g_WorldMap.FindTown("클라노드")->alias = "티모스마을";
        for (int id : kFlags) g_EventMng.AddFlag("", id, 0);
        std::string script;
        for (const char* set : kSets) script += std::string("NAME = \"") + set + "\" { \"[레이반]" + set + "\" }\r\n";
        ASSERT_EQ(g_TalkMng.LoadScriptText(script), 1);
        // Starts without a current track, so a number seen later was chosen by the code under
        // test.
        g_Music = BMusic{};
        // Makes a fame level worth ten points, which Stand() relies on when it multiplies.
        FAME_STEP = 10;
    }
    void TearDown() override {
        g_Music = BMusic{};
        WorldTest::TearDown();
    }
    // The company inside (or at) the town with the flags and the fame level.
    static void Stand(const std::string& town, int placeState, const Flags& flags, int fameLevel) {
        // Everything from the row before is wiped first: flags, then the queue. The rows of a
        // table therefore do not depend on each other.
        g_EventMng.ResetAllFlags();
        for (const auto& [id, value] : flags) g_EventMng.SetFlag(id, value);
        g_EventMng.actions.clear();
        // A failed ASSERT leaves only this helper, not the test that called it, and the fame would
        // then stay unset.
        ASSERT_EQ(g_Player.Init("레이반", town, placeState), 1);
        // Written after Init so that the row's value stands whatever Init puts there.
        g_Player.fame = fameLevel * 10;
    }
    // The queued story actions, one line each.
    static Queue Queued() {
        // Reads without emptying: a test that calls two hooks in a row must clear the actions
        // itself to see the second alone.
        Queue out;
        for (const auto& a : g_EventMng.actions) {
            switch (a->type) {
                case BEventMng::kTalk: out.push_back(a->speaker + ">" + a->text); break;
                case BEventMng::kEnterBuilding: out.push_back("enter " + a->town + " " + std::to_string(a->value)); break;
                case BEventMng::kEffect: out.push_back("effect " + std::to_string(a->effectKind) + " " + a->picturePath); break;
                case BEventMng::kStoryBattle:
                    // Map, battle id, party building and origin, as in "battle s18-01 918011 0
                    // 20".
                    out.push_back("battle " + a->mapName + " " + std::to_string(a->battleId) + " " +
                                  std::to_string(a->partyBuilding) + " " + std::to_string(a->requestOrigin));
                    break;
                // An action the tables do not expect still appears, by its number, and makes the
                // comparison fail.
                default: out.push_back("type " + std::to_string(a->type)); break;
            }
        }
        return out;
    }
    // The flags of the catalogue that are set.
    static std::vector<int> SetFlags() {
        std::vector<int> out;
        for (int id : kFlags)
            if (g_EventMng.GetFlag(id)) out.push_back(id);
        return out;
    }
    static std::string Talk(const std::string& set) { return "레이반>" + set; }
};

// The fame is in levels, not points. setAfter lists all catalogue flags set after the hook,
// including those the row began with: "벨라스 in trouble" starts with 702, 80101 and 80401, and only
// 80402 is new.
struct HookCase {
    const char* what;
    const char* town;
    Flags flags;
    int fameLevel;
    Queue queued;
    std::vector<int> setAfter;
};

TEST_F(WorldStory, TownEventsTakeTheFirstRowThatHolds) {
    // Some rows come in pairs around a condition. With 80702 set, arriving at 프로테츠 queues the talk
    // and the inn and sets 80705, while any other town gets a reminder and no new flag. 에뮈즈 needs
    // level 13, so 12 queues nothing. The escort's row also has 707, the flag of the march, yet
    // queues only its own talk.
    const HookCase cases[] = {
        {"the first visit of 히엔성 after the first battle", "히엔성", {}, 0, {Talk("s01-01-rep")}, {80102}},
        {"elsewhere nothing", "벨라스", {}, 0, {}, {}},
        {"벨라스 in trouble", "벨라스", {{702, 1}, {80401, 1}, {80101, 1}}, 0,
         {Talk("벨라스마을초입"), "enter 벨라스 " + std::to_string(kPub)}, {702, 80101, 80401, 80402}},
        {"the castle of 브로만", "브로만 성", {{704, 1}, {80601, 1}, {80101, 1}}, 0, {Talk("브로만성방문")},
         {704, 80101, 80601, 80602}},
        {"the first visit of 클라노드", "클라노드", {{705, 1}, {80101, 1}}, 0, {Talk("티모스처음방문")},
         {705, 80101, 80701}},
        {"not yet in 클라노드", "벨라스", {{705, 1}, {80701, 1}, {80101, 1}}, 0, {Talk("티모스로안가고있을때")},
         {705, 80101, 80701}},
        {"at 프로테츠", "프로테츠", {{80702, 1}, {80101, 1}}, 0,
         {Talk("프로테츠에도착"), "enter 프로테츠 " + std::to_string(kInn)}, {80101, 80702, 80705}},
        {"not at 프로테츠", "에뮈즈", {{80702, 1}, {80101, 1}}, 0, {Talk("프로테츠로안가면")}, {80101, 80702}},
        {"에뮈즈 when famous", "에뮈즈", {{706, 1}, {80101, 1}}, 13, {Talk("에뮈즈로들리자")}, {706, 80101}},
        {"에뮈즈 not famous enough", "에뮈즈", {{706, 1}, {80101, 1}}, 12, {}, {706, 80101}},
        {"오즈본 마을 when famous", "오즈본 마을", {{706, 1}, {80101, 1}}, 19, {Talk("오즈본마을에들리다")},
         {706, 80101}},
        {"the march on 훈트발룬", "훈트발룬", {{707, 1}, {80101, 1}}, 0,
         {Talk("훈트발룬으로진격"), "battle s18-01 918011 0 20"}, {707, 80101, 80901}},
        {"the last battle, from any town", "벨라스", {{708, 1}, {81001, 1}, {80101, 1}}, 0,
         {"battle s20-01 920011 1 20"}, {708, 80101, 81001, 81002}},
        {"the escort reaches 훈트발룬", "훈트발룬", {{80302, 1}, {707, 1}}, 0, {Talk("훈트발룬호위의뢰의성공")},
         {707, 80302}},
    };
    for (const HookCase& c : cases) {
        // These hooks run with the company inside the town; those for leaving below use kAtTown.
        Stand(c.town, WFObject::kInTown, c.flags, c.fameLevel);
        g_EventMng.OnTownEvents();
        EXPECT_EQ(Queued(), c.queued) << c.what;
        EXPECT_EQ(SetFlags(), c.setAfter) << c.what;
    }
}

TEST_F(WorldStory, TownEventsGoOnAfterTheFirstVisitToTheMembersBackFromTheTemple) {
    BMemberItem& monk = AddMember("monk");
    BMemberItem& other = AddMember("other");
    // Both began on the same date, so the town is the only thing that can decide who comes back.
    for (BMemberItem* m : {&monk, &other}) {
        m->training = 1;
        m->trainingStart = Date(459, 0, 0);
    }
    monk.townIndex = 1;   // 히엔성's temple
    other.townIndex = 2;  // another town's
    Stand("히엔성", WFObject::kInTown, {}, 0);
    g_EventMng.OnTownEvents();
    // The story row does not end the call: the members' return follows it. Its first line keeps
    // the set's own speaker, and the second is spoken by the member in place of the tag.
    EXPECT_EQ(Queued(), (Queue{Talk("s01-01-rep"), Talk("수행후"), "monk>수행후1"}));
    EXPECT_EQ(monk.training, 0);
    EXPECT_EQ(other.training, 1);
    EXPECT_EQ(g_Music.current, 2);  // 히엔성's own music
}

TEST_F(WorldStory, LeavingATownTakesTheFirstRowThatHolds) {
    // Leaving can start a battle by itself; those rows queue the talk first and the battle after
    // it, so the words come before the fight. The row for the famous sets no flag, unlike the ones
    // that move the story on. The last row has high fame but not 706, and so gets nothing.
    const HookCase cases[] = {
        {"out of 히엔성", "히엔성", {{80305, 1}}, 0, {Talk("히엔성을나와서"), Talk("히엔성을나와서-2")},
         {702, 80305, 80306}},
        {"out of 벨라스 into battle", "벨라스", {{80402, 1}}, 0,
         {Talk("벨라스전투시작"), "battle s07-01 907011 1 20"}, {80402, 80405}},
        {"out of 브로만 성 into battle", "브로만 성", {{80603, 1}}, 0,
         {Talk("브로만성나가자마자"), "battle s10-01 910011 1 20"}, {80603, 80604}},
        {"to fight when famous", "벨라스", {{706, 1}}, 13, {Talk("치러가자")}, {706}},
        {"the news of 훈트발룬", "벨라스", {{80801, 1}, {80802, 1}}, 0, {Talk("훈트발룬의동료소식")},
         {707, 80801, 80802, 80803}},
        {"nothing", "히엔성", {{80306, 1}}, 19, {}, {80306}},
    };
    for (const HookCase& c : cases) {
        Stand(c.town, WFObject::kAtTown, c.flags, c.fameLevel);
        g_EventMng.OnLeaveTown();
        EXPECT_EQ(Queued(), c.queued) << c.what;
        EXPECT_EQ(SetFlags(), c.setAfter) << c.what;
    }
}

TEST_F(WorldStory, TwoHeroesLeaveAtEdranOnce) {
    for (const char* n : {"레이반", "아네스", "세르지오"}) AddMember(n).hired = 1;
    // These values satisfy two rows at once, the heroes' departure and the talk for the famous,
    // and the first one must win.
    Stand("에드란", WFObject::kAtTown, {{80606, 1}, {706, 1}}, 13);
    g_EventMng.OnLeaveTown();
    // The departure queues nothing; only the two members and flag 80607 change. 레이반 is hired as
    // well and must stay.
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(g_MemberList.IsHired("아네스"), 0);
    EXPECT_EQ(g_MemberList.IsHired("세르지오"), 0);
    EXPECT_EQ(g_MemberList.IsHired("레이반"), 1);
    EXPECT_EQ(g_EventMng.GetFlag(80607), 1);
    // The next departure from there reaches the rows after it.
    g_EventMng.OnLeaveTown();
    EXPECT_EQ(Queued(), (Queue{Talk("치러가자")}));
}

TEST_F(WorldStory, EnteringATownRestocksItOpensItsScreenAndTakesThreeHours) {
    Stand("히엔성", WFObject::kAtTown, {}, 0);
    WFTownItem* town = g_WorldMap.FindTown("히엔성");
    // A date in year 1 is long past, so the members are due for a restock, and the year 460 below
    // shows that it happened on entering.
    town->restockDates[WFTownItem::kMembers] = Date(1, 0, 0);
    g_WorldGame.EnterTown("히엔성");
    EXPECT_EQ(g_Player.placeState, WFObject::kInTown);
    EXPECT_EQ(g_Player.GetTownName(), "히엔성");
    EXPECT_EQ(g_TownMng.townName, "히엔성");
    EXPECT_EQ(g_TownMng.town, town);
    EXPECT_EQ(town->restockDates[WFTownItem::kMembers].year, 460);
    EXPECT_EQ(g_Music.current, 2);
    // Entering took the clock from 8 to 11.
    EXPECT_EQ(g_WorldGame.date.hour, 11);
    Stand("벨라스", WFObject::kAtTown, {}, 0);
    g_WorldGame.EnterTown("벨라스");
    // 벨라스 plays track 1, while 히엔성 has track 2 to itself.
    EXPECT_EQ(g_Music.current, 1);
}

TEST_F(WorldStory, BackOnTheMapTheWorldMusicPlays) {
    g_EventMng.OnReturnToWorld();
    EXPECT_EQ(g_Music.current, 7);
}

TEST_F(WorldStory, ABirthdayIsWishedByTheCompanionsHiredAndTheChapterWaits) {
    AddMember("아네스").hired = 1;
    // Added but not hired, so no wish may come from this one.
    AddMember("세르지오");
    AddMember("프랭크").hired = 1;
    STRESS[1] = 3;
    Stand("히엔성", WFObject::kAtTown, {{703, 1}}, 8);
    // One hour before midnight, so that AddHours(1) begins the birthday. Months and days count
    // from 0.
    g_WorldGame.date.Set(460, 1, 14, 23);
    g_WorldGame.AddHours(1);
    // Flag 703 and fame level 8 would also start the chapter today, but only the wishes are
    // queued.
    EXPECT_EQ(Queued(), (Queue{"아네스>오늘 레이반 생일아냐? 생일 축하해, 레이반.",
                               "프랭크>야아, 생일이란 말이지? 레이반 몇살이지?",
                               "레이반>그랬던가? 아...고마워. 이제 8 살이지.."}));
    // The value put into STRESS[1] above is what the player ends up with.
    EXPECT_EQ(g_Player.stress, 3);
    // The next day the chapter goes on.
    g_EventMng.actions.clear();
    g_WorldGame.AddDays(1);
    // The talks are framed by two effects, the first with a picture to show and the last without
    // one. Flags 704 and 80501 are new, and the day after queues nothing more.
    EXPECT_EQ(Queued(), (Queue{"effect 3 .\\Town\\TownBg4.pcx", Talk("80801"), Talk("80801-1"), "effect 4 "}));
    EXPECT_EQ(SetFlags(), (std::vector<int>{703, 704, 80501}));
    // Not again.
    g_EventMng.actions.clear();
    g_WorldGame.AddDays(1);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(WorldStory, TheBoardIsRefilledOnEveryFifthDay) {
    g_TeamMng.InitTypes();
    // Each row starts at 23 hours, and the day that begins an hour later decides. Days count from
    // 0, and the board is refilled when the new day divides by 5: day 4 leads to 5 and refills,
    // day 5 to 6 and does not. A new month begins at day 0, so day 30 of month 0 and day 27 of
    // month 1 refill too.
    const struct {
        int month, day;
        bool refills;
    } cases[] = {{2, 4, true}, {2, 5, false}, {2, 9, true}, {0, 29, true}, {0, 30, true}, {1, 27, true}, {2, 0, false}};
    // Two of the rows cross the end of a month, and each of those brings up one message that needs
    // an answer.
    for (int i = 0; i < 2; ++i) plat::headless::QueueAnswer(plat::ID_OK);  // the wages at each month's end
    for (const auto& c : cases) {
        // Empties the board, so that any job found afterwards comes from this midnight.
        g_JobDB.Clear();
        g_WorldGame.date.Set(460, c.month, c.day, 23);
        g_WorldGame.AddHours(1);
        EXPECT_EQ(g_JobDB.GetCount() > 0, c.refills) << c.month << " " << c.day;
    }
}

TEST_F(WorldStory, TheChapterWaitsForFame) {
    // One level below the 8 with which the chapter starts in the birthday test; everything else is
    // the same.
    Stand("히엔성", WFObject::kAtTown, {{703, 1}}, 7);
    g_WorldGame.AddDays(1);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(WorldStory, TheMonthPaysTheWagesAndAShortMonthCountsAsUnpaid) {
    BMemberItem& m = AddMember("m");
    m.hired = 1;
    // With SALARY at 100 the wage equals the hire cost, 300, which is more than the 200 gold at
    // hand.
    m.hireCost = 300;
    SALARY = 100;
    g_Player.gold = 200;
    plat::headless::QueueAnswer(plat::ID_OK);
    // Month 3 has 30 days, so the next hour begins a new month.
    g_WorldGame.date.Set(460, 3, 29, 23);
    g_WorldGame.AddHours(1);
    EXPECT_EQ(Popups(), (std::vector<std::string>{Utf8("300 골드의 월급이 지불되었습니다.")}));
    // The speaker is still the alias; it is not resolved when the line is queued.
    EXPECT_EQ(Queued(), (Queue{"일행B>용병들과 병사들의 월급을 지불했습니다."}));
    // The wages are paid in full even without the money, 200 less 300, and the month is counted as
    // unpaid besides.
    EXPECT_EQ(g_Player.gold, -100);
    EXPECT_EQ(g_Player.unpaidMonths, 1);
}

TEST_F(WorldStory, OnceOnlyTalksAndTheBattleBegunFlag) {
    g_EventMng.FirstTravelTalk();
    // The second call must add nothing, since the first has set flag 20003.
    g_EventMng.FirstTravelTalk();
    g_EventMng.FirstPartyBuildingTalk();
    EXPECT_EQ(Queued(), (Queue{Talk("20003"), Talk("20001")}));
    // Without a battle id nothing may be set; battle 901011 then sets 901013. One comparison at
    // the end covers both calls.
    g_WorldGame.battleId = 0;
    g_EventMng.OnBattleBegun();
    g_WorldGame.battleId = 901011;
    g_EventMng.OnBattleBegun();
    EXPECT_EQ(SetFlags(), (std::vector<int>{20001, 20003, 901013}));
}

// ---------------------------------------------------------------- arriving at a place

class Arrival : public WorldStory {
protected:
    void SetUp() override {
        WorldStory::SetUp();
        g_TeamMng.InitTypes();
        // A battle place of its own, whose file name appears in the requests without its ending.
        field = Town("전투_벨라스-1", 300, 300);
        field->battlePlace = 1;
        field->battleFile = "field02.bif";
        Stand("전투_벨라스-1", WFObject::kAtTown, {}, 0);
        // A leftover map name. An arrival without a battle must clear it, so a hook that does
        // nothing would fail the tests that expect an empty request.
        g_WorldGame.battleMap = "old";
    }
    // The company's one contract, accepted.
    static BJobDBItem& Contract(int kind, int team) {
        // The terms are all different from zero, so a request shows at once whether they were
        // taken from the contract or left out. The database owns the contract; the reference
        // returned lets a test change it between arrivals.
        auto c = std::make_unique<BJobDBItem>();
        c->Init("contract", 30001);
        c->accepted = 1;
        c->kind = kind;
        c->team = team;
        c->victoryKind = 4;
        c->wagons = 2;
        c->turnLimit = 12;
        c->battleEventId = 11001;
        return *g_JobDB.Add(std::move(c));
    }
    // The battle request: map, victory kind, carts, turns, team file, origin, battle id, rival
    // company number, contract.
    static std::string Request() {
        const WFGameMng& w = g_WorldGame;
        // An empty map name means that no battle was requested, and the other fields are then left
        // unchecked.
        if (w.battleMap.empty()) return "";
        // Checked on each request with a battle, though not part of the text: the party building
        // comes first and the battle is dated now.
        EXPECT_EQ(w.partyBuildingFirst, 1);
        EXPECT_EQ(w.battleDate.Compare(g_WorldGame.date), 0);
        return w.battleMap + " " + std::to_string(w.battleKind) + " " + std::to_string(w.carts) + " " +
               std::to_string(w.turnLimit) + " " + std::to_string(w.enemyTeamFile) + " " + std::to_string(w.requestOrigin) +
               " " + std::to_string(w.battleId) + " " + std::to_string(w.team ? w.team->type : 0) + " " +
               std::to_string(w.commissionId);
    }
    WFTownItem* field = nullptr;
};

TEST_F(Arrival, TheHuntedCompanyIsFoughtWithoutTalks) {
    Contract(BJobDBItem::kCompanyHunt, 3);
    g_EventMng.OnArriveAtPlace(*field, g_TeamMng.GetTeam(3));
    // Victory kind 4, 2 carts and 12 turns come from the contract, then team file 1, origin 12,
    // the contract's battle id, company 3 and the contract's number. There is no encounter page,
    // so no answer is queued.
    EXPECT_EQ(Request(), "field02 4 2 12 1 12 11001 3 30001");
    EXPECT_TRUE(Popups().empty());
}

TEST_F(Arrival, AnotherCompanyIsMetAndTheMeetingDecides) {
    // The contract hunts company 3 but company 5 is met, so its terms must not enter the battle:
    // kind, carts, turns, battle id and contract number are all 0.
    Contract(BJobDBItem::kBountyHunt, 3);
    WFTeamItem& met = *g_TeamMng.GetTeam(5);
    met.shown = 1;
    // Enough to pay a toll, which is at least 10000.
    g_Player.gold = 50000;
    const struct {
        // Button 205 leads to a fight, 203 passes without one and 201 asks for a toll. Paying it
        // lets both sides go, refusing it ends in the same battle as 205.
        int button, answer;
        std::string request, popup;
        bool rests;
    } cases[] = {
        {205, 0, "field02 0 0 0 1 12 0 5 0", "전투를 시작합니다.", false},
        {203, 0, "", "무사히 통과했습니다.", true},
        {201, plat::ID_YES, "", " 의 통행료를 지불했습니다.", true},
        {201, plat::ID_NO, "field02 0 0 0 1 12 0 5 0", "전투를 시작합니다.", false},
    };
    for (const auto& c : cases) {
        plat::headless::ClearLog();
        // Answers are used in the order in which they are queued: the page first, then yes or no
        // if a toll is asked, and last the closing message.
        plat::headless::QueueAnswer(c.button);  // the encounter page
        if (c.answer) plat::headless::QueueAnswer(c.answer);
        plat::headless::QueueAnswer(plat::ID_OK);
        met.shown = 1;
        // A company that let the player pass is left resting, so this has to be undone before the
        // next row.
        met.resting = 0;
        g_WorldGame.battleMap = "old";
        const int gold = g_Player.gold;
        g_EventMng.OnArriveAtPlace(*field, &met);
        EXPECT_EQ(Request(), c.request) << c.button;
        ASSERT_FALSE(Popups().empty()) << c.button;
        EXPECT_NE(Popups().back().find(Utf8(c.popup)), std::string::npos) << c.button;
        EXPECT_EQ(met.resting, c.rests ? 1 : 0) << c.button;
        if (c.answer == plat::ID_YES) {
            // The toll said in the message is what was paid.
            EXPECT_EQ(Popups().back(), Utf8(std::to_string(gold - g_Player.gold) + " 의 통행료를 지불했습니다."));
            EXPECT_GE(gold - g_Player.gold, 10000);
        }
    }
}

TEST_F(Arrival, ContractBattlesAtTheirPlaces) {
    BJobDBItem& c = Contract(BJobDBItem::kTransport, 7);
    // Carts are attacked at any battle place, by the contract's company, which shows itself.
    g_EventMng.OnArriveAtPlace(*field, nullptr);
    // Battles from a contract have origin 20, where those with a company on the road have 12. No
    // company was met here; 7 comes from the contract.
    EXPECT_EQ(Request(), "field02 4 2 12 1 20 11001 7 30001");
    EXPECT_EQ(g_TeamMng.GetTeam(7)->shown, 1);
    // The company is moved to where the carts are, the field at x 300.
    EXPECT_EQ(g_TeamMng.GetTeam(7)->position.x, 300);
    // At its target, a contract with a battle file of its own fights there without a team file.
    WFTownItem& target = *g_WorldMap.FindTown("에드란");
    // The target has a file of its own to fall back on once the contract's file is cleared below.
    target.battleFile = "field01.bif";
    c.kind = BJobDBItem::kTownDefence;
    c.targetPlace = "에드란";
    c.battleFile = "s99-01.bif";
    g_EventMng.OnArriveAtPlace(target, nullptr);
    // Only the battle id and the contract's number remain. Kind, carts, turns, team file and
    // company are 0, although the contract still has values for them.
    EXPECT_EQ(Request(), "s99-01 0 0 0 0 20 11001 0 30001");
    c.battleFile.clear();
    g_EventMng.OnArriveAtPlace(target, nullptr);
    // With no file of its own the contract uses the target's, and all its terms apply again.
    EXPECT_EQ(Request(), "field01 4 2 12 1 20 11001 7 30001");
    // Elsewhere, or once fought: no battle.
    g_EventMng.OnArriveAtPlace(*field, nullptr);
    EXPECT_EQ(Request(), "");
    // A result that is not 0 marks the contract as fought, so even the target brings no battle.
    c.battleResult = 1;
    g_EventMng.OnArriveAtPlace(target, nullptr);
    EXPECT_EQ(Request(), "");
    EXPECT_TRUE(Popups().empty());
}

TEST_F(Arrival, TheStoryBattleAtABattlePlaceComesBeforeTheContract) {
    Contract(BJobDBItem::kEscort, 7);
    // Repeats the fixture's place, this time with the flags that make the story's battle due.
    Stand("전투_벨라스-1", WFObject::kAtTown, {{80701, 1}, {80702, 1}}, 0);
    g_EventMng.OnArriveAtPlace(*field, nullptr);
    // The story's battle goes through the event queue, so the request stays empty and the contract
    // has to wait.
    EXPECT_EQ(Request(), "");
    EXPECT_EQ(Queued(), (Queue{Talk("s13-01"), "battle s13-01 913011 1 20"}));
    g_EventMng.actions.clear();
    // The same arrival again: the story's battle has had its turn, and now the contract's is
    // requested with all its terms.
    g_EventMng.OnArriveAtPlace(*field, nullptr);
    EXPECT_EQ(Request(), "field02 4 2 12 1 20 11001 7 30001");
    EXPECT_TRUE(Queued().empty());
}

}  // namespace
