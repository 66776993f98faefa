// The story's hooks of the buildings: what entering each building queues, shows and sets, by
// the rows of its table; the keepers' greetings; the skill rise; the once-only talks.
#include <functional>

#include "data/BJobDB.h"
#include "engine/BMusic.h"
#include "engine/UiFixtures.h"
#include "world/WFMenuBox.h"
#include "world/WorldFixture.h"

namespace {

// SetUp passes each name to Town with 10 + 20 * index, so the numbers run 10, 30 and on to 130 for
// the seventh. A case that stands in a further town needs its name added here.
const char* const kTowns[] = {"소로스 평야", "히엔성", "벨라스", "브로만 성", "클라노드", "프로테츠", "에드란"};
// SetFlags reports in the order of this array, which is not numeric: the 2000x ids come after the
// 80xxx ones and 705 comes last. Expected lists must follow this order. An id that is not
// registered here ignores SetFlag and reads as 0, so a new flag has to be added before a case can
// use it.
const int kFlags[] = {701,   702,   703,   704,   706,   708,   80101, 80201, 80301, 80302, 80303, 80304, 80305, 80401,
                      80402, 80403, 80404, 80405, 80406, 80407, 80601, 80602, 80603, 80604, 80605, 80606, 80701, 80702,
                      80705, 80706, 80707, 80801, 81001, 20002, 20004, 20005, 20006, 20007, 901011, 705};
// SetUp turns every name into a talk set of one line whose text is the set's own name. The text
// found in the queue therefore tells which set a hook chose.
const char* const kSets[] = {
    "히엔성으로전달-메르큐스에게", "에트란의주점-편지배달", "에트란주점에서편지배달로찾어", "술집-주군이야!", "비싼의뢰",
    "비싼의뢰반복-에트란", "비싼의뢰반복", "모처럼온주점-벨라스", "벨라스주점재진입", "벨라스1", "벨라스2",
    "브로만성에서찾어", "브로만성으로와", "브로만성성으로오래", "로슈어딨어?", "로슈만남", "프로테츠로안가면", "81901",
    "81901-1", "히엔성성주찾어1", "히엔성성주찾어2", "꿈1", "꿈2", "프랭크달보다", "프랭크공상", "가라이어등장1",
    "가라이어등장2", "훈트발룬으로귀족호위", "벨라스에무슨일이-벨라스제외", "벨라스에무슨일이-벨라스제외-2",
    "길드에서내쫓다-벨라스", "길드에서내쫓다-벨라스-2", "20002", "20004", "20005", "20006", "20007", "히엔성성주의대사",
    "히엔성성주의대사1", "첫배틀후술집", "볼타사기극", "성에서거절1", "성에서거절2", "상점진입", "없어-상점", "용병고용",
    "없어-길드", "병사고용"};

using Flags = std::vector<std::pair<int, int>>;
using Queue = std::vector<std::string>;
using Hook = void (BEventMng::*)(WFMenuBox&);

// Fixture for calling building hooks directly. Stand puts the player and flags into a known state,
// the hook runs once, and Queued and SetFlags turn the outcome into plain values to compare. The
// queue is not run here, so what is checked is what the hook queued and what it changed at once.
class BuildingHooks : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (size_t i = 0; i < std::size(kTowns); ++i) Town(kTowns[i], 10 + 20 * static_cast<int>(i), 10);
        // Flags must exist before Stand can set them; they start at 0.
        for (int id : kFlags) g_EventMng.AddFlag("", id, 0);
        std::string script;
        // The speaker in every set is 레이반. When a queued line has another speaker, the hook has
        // replaced it.
        for (const char* set : kSets) script += std::string("NAME = \"") + set + "\" { \"[레이반]" + set + "\" }\r\n";
        ASSERT_EQ(g_TalkMng.LoadScriptText(script), 1);
        g_Music = BMusic{};
        // With a step of 10, the fame of fameLevel * 10 that Stand gives puts the player at that
        // level, for example 130 for level 13.
        FAME_STEP = 10;
        AddMember("로슈");
        AddMember("가라이어");
    }
    // The music state is global, so it is put back before the base fixture is taken down and no
    // track carries over into another test.
    void TearDown() override {
        g_Music = BMusic{};
        WorldTest::TearDown();
    }
    // Clears flags and queue before setting up the next situation, so cases in one loop do not
    // affect each other. Fame is written after Init so that the wanted value is the one in force
    // when the hook runs.
    static void Stand(const std::string& town, const Flags& flags, int fameLevel) {
        g_EventMng.ResetAllFlags();
        for (const auto& [id, value] : flags) g_EventMng.SetFlag(id, value);
        g_EventMng.actions.clear();
        ASSERT_EQ(g_Player.Init("레이반", town, WFObject::kInTown), 1);
        g_Player.fame = fameLevel * 10;
    }
    // Writes each queued action as one string, in queue order, so that a whole queue compares in a
    // single EXPECT_EQ with a readable difference.
    static Queue Queued() {
        Queue out;
        for (const auto& a : g_EventMng.actions) {
            switch (a->type) {
                case BEventMng::kTalk: out.push_back(a->speaker + ">" + a->text); break;
                case BEventMng::kPlaceAtTown: out.push_back("map " + a->town); break;
                case BEventMng::kEnterBuilding: out.push_back("enter " + a->town + " " + std::to_string(a->value)); break;
                case BEventMng::kMessageBox: out.push_back("message " + a->text); break;
                // With no picture the path is empty, which leaves the trailing space seen in the
                // expected "effect 2 ".
                case BEventMng::kEffect: out.push_back("effect " + std::to_string(a->effectKind) + " " + a->picturePath); break;
                case BEventMng::kStoryBattle: out.push_back("battle " + a->mapName + " " + std::to_string(a->battleId)); break;
                // A type without its own form still yields an entry, so an unexpected action makes
                // the comparison fail instead of vanishing.
                default: out.push_back("type " + std::to_string(a->type)); break;
            }
        }
        return out;
    }
    // Lists the ids with a nonzero value, including those a case set beforehand, not just the ones
    // the hook added.
    static std::vector<int> SetFlags() {
        std::vector<int> out;
        for (int id : kFlags)
            if (g_EventMng.GetFlag(id)) out.push_back(id);
        return out;
    }
    static std::string Talk(const std::string& set) { return "레이반>" + set; }
    // For lines that a keeper speaks: the text is still the set's name, only the speaker differs
    // from Talk.
    static std::string As(const std::string& speaker, const std::string& set) { return speaker + ">" + set; }
    // Counts hours with months of 30 days. Only differences are used, so a change of day does no
    // harm: from day 5, 23h to day 6, 2h is 146 - 143 = 3.
    static int Hours() {
        BDate d;
        g_WorldGame.GetDate(d);
        return ((d.year * 12 + d.month) * 30 + d.day) * 24 + d.hour;
    }

    WFMenuBox box;
};

// One row of the table test. Both queued and setAfter are complete lists: an extra action or flag
// fails the case just as a missing one does. The text in what is printed to identify the failing
// row.
struct HookCase {
    const char* what;
    Hook hook;
    const char* town;
    Flags flags;
    int fameLevel;
    Queue queued;
    std::vector<int> setAfter;
};

}  // namespace

TEST_F(BuildingHooks, EachHookTakesItsFirstRowThatHolds) {
    const std::string seek2 = "히엔성성주찾어2";
    // In these cases 80101 is what silences the talk about seeking the lord; without it, that talk
    // joins or replaces the others.
    const Flags lordFound{{80101, 1}};
    const auto pub = &BEventMng::OnPubEntered, inn = &BEventMng::OnInnEntered, guild = &BEventMng::OnGuildEntered,
               shop = &BEventMng::OnItemShopEntered, temple = &BEventMng::OnTempleEntered, castle = &BEventMng::OnCastleEntered;
    // Neighbouring rows differ in as little as possible. With 701, 80303 and 80101 set at level 3,
    // the pub at 에드란 queues the delivery and sets 80304, while at 벨라스 it queues another talk and
    // sets nothing. The place of the once-only talk also matters: the inn queues 20006 before the
    // lord's talk, the guild queues 20004 after it, and when an earlier guild row ends the hook,
    // 20004 stays unset.
    const HookCase cases[] = {
        {"pub: the lord not yet found", pub, "벨라스", {}, 0, {Talk(seek2)}, {}},
        {"pub: in 히엔성", pub, "히엔성", {}, 0, {Talk("히엔성성주찾어1")}, {}},
        {"pub: the letter delivered", pub, "히엔성", {{80304, 1}, {80101, 1}}, 0,
         {Talk("히엔성으로전달-메르큐스에게"), "map 히엔성"}, {80101, 80304, 80305}},
        {"pub: the letter at 에드란", pub, "에드란", {{701, 1}, {80303, 1}, {80101, 1}}, 3, {Talk("에트란의주점-편지배달")},
         {701, 80101, 80303, 80304}},
        {"pub: the letter elsewhere", pub, "벨라스", {{701, 1}, {80303, 1}, {80101, 1}}, 3, {Talk("에트란주점에서편지배달로찾어")},
         {701, 80101, 80303}},
        {"pub: the lord's news", pub, "벨라스", {{701, 1}, {80101, 1}}, 1, {Talk("술집-주군이야!")}, {701, 80101, 80201}},
        {"pub: to 브로만 and on", pub, "벨라스", {{80602, 1}, {80101, 1}}, 0, {As("술집주인", "브로만성성으로오래")}, {80101, 80602}},
        {"pub: 로슈 joins", pub, "프로테츠", {{80706, 1}, {80101, 1}}, 0,
         {Talk("로슈만남"), "message 로슈 베르크가 참여했습니다."}, {706, 80101, 80706, 80707}},
        {"inn: once-only first", inn, "벨라스", {}, 0, {Talk("20006"), As("여관주인", seek2)}, {20006}},
        {"inn: the dream", inn, "벨라스", {{20006, 1}, {80604, 1}, {80605, 1}, {80101, 1}}, 0,
         {Talk("꿈1"), Talk("꿈2"), "effect 2 "}, {80101, 80604, 80605, 80606, 20006, 705}},
        {"inn: 가라이어 appears", inn, "벨라스", {{20006, 1}, {706, 1}, {80101, 1}}, 13,
         {Talk("가라이어등장1"), "effect 1 ", Talk("가라이어등장2"), "battle s17-01 917011"}, {706, 80101, 80801, 20006}},
        {"guild: the lord, the once-only last", guild, "벨라스", {}, 0, {As("길드장", seek2), Talk("20004")}, {20004}},
        {"guild: a row ends the hook before the once-only", guild, "에드란", {{702, 1}, {80101, 1}}, 6,
         {Talk("벨라스에무슨일이-벨라스제외")}, {702, 80101, 80401}},
        {"guild: thrown out at 벨라스", guild, "벨라스", {{80402, 1}, {80101, 1}, {20004, 1}}, 0,
         {Talk("길드에서내쫓다-벨라스"), Talk("길드에서내쫓다-벨라스-2")}, {80101, 80402, 80404, 20004}},
        {"shop: once-only and the lord", shop, "벨라스", {}, 0, {Talk("20007"), As("상점주인", seek2)}, {20007}},
        {"shop: nothing more", shop, "벨라스", {{20007, 1}, {80101, 1}}, 0, {}, {80101, 20007}},
        {"temple: once-only and the lord", temple, "히엔성", {}, 0, {Talk("20005"), As("사제", "히엔성성주찾어1")}, {20005}},
        {"castle: 히엔성 before the first battle", castle, "히엔성", {}, 0, {}, {80101}},
        {"castle: 히엔성 after the first battle", castle, "히엔성", {{901011, 1}}, 0,
         {Talk("히엔성성주의대사"), "message 3000 골드를 받았습니다.", Talk("히엔성성주의대사1"),
          "enter 히엔성 " + std::to_string(0x20050000), Talk("첫배틀후술집")},
         {701, 80101, 901011}},
        {"castle: the fraud", castle, "브로만 성", {{80602, 1}, {80101, 1}}, 0, {Talk("볼타사기극"), "map 브로만 성"},
         {80101, 80602, 80603}},
        {"castle: turned away", castle, "벨라스", lordFound, 0, {As("병사", "성에서거절1")}, {80101}},
        {"castle: turned away, famous", castle, "벨라스", lordFound, 10, {As("병사", "성에서거절2")}, {80101}},
    };
    for (const HookCase& c : cases) {
        Stand(c.town, c.flags, c.fameLevel);
        // Read after Stand, so that only the time spent by the hook itself is measured.
        const int before = Hours();
        (g_EventMng.*c.hook)(box);
        EXPECT_EQ(Queued(), c.queued) << c.what;
        EXPECT_EQ(SetFlags(), c.setAfter) << c.what;
        // Every visit costs three hours, even one that queues nothing, as in the row "shop:
        // nothing more".
        EXPECT_EQ(Hours() - before, 3) << c.what;
    }
}

// The gold is added while the hook runs, not when the queued message is shown: 10 + 3000 = 3010
// with the queue never run.
TEST_F(BuildingHooks, TheCastleRewardIsPaidOnceWithItsSound) {
    GeneralSounds sounds({26}, 50);
    Stand("히엔성", {{901011, 1}}, 0);
    g_Player.gold = 10;
    g_EventMng.OnCastleEntered(box);
    EXPECT_EQ(g_Player.gold, 3010);
    // Only the queue is emptied. The flags from the first visit stay, and they are what keeps the
    // second visit from paying again.
    g_EventMng.actions.clear();
    g_EventMng.OnCastleEntered(box);
    EXPECT_EQ(g_Player.gold, 3010);
    EXPECT_EQ(g_Music.current, 2);
    // One play over both visits shows that the sound belongs to the payment and not to entering.
    EXPECT_EQ(plat::headless::GetSound(sounds.Id(26)).plays, 1);
}

// Two windows are open, one of the innkeeper and one of the priest. Entering the inn may close
// only the one whose speaker is the inn's own keeper.
TEST_F(BuildingHooks, EnteringClosesTheKeepersOldWindowFirst) {
    Stand("벨라스", {{20006, 1}, {80101, 1}}, 0);
    g_TalkMng.windows[1].open = 1;
    g_TalkMng.windows[1].speaker = "여관주인";
    g_TalkMng.windows[2].open = 1;
    g_TalkMng.windows[2].speaker = "사제";
    g_EventMng.OnInnEntered(box);
    EXPECT_EQ(g_TalkMng.windows[1].open, 0);
    EXPECT_EQ(g_TalkMng.windows[2].open, 1);
}

TEST_F(BuildingHooks, GreetingsDependOnWhetherTheListHasRows) {
    // The greetings depend only on whether rows is empty, so a row with empty handlers is enough
    // to stand for a filled list.
    struct Row : SItem {
        void Draw(int, int) override {}
        void OnLeftClick() override {}
        void OnRightClick() override {}
    };
    const struct {
        void (BEventMng::*hook)(WFMenuBox&);
        bool rows;
        const char* line;
    } cases[] = {
        {&BEventMng::OnShopGreeting, true, "상점주인>상점진입"},        {&BEventMng::OnShopGreeting, false, "상점주인>없어-상점"},
        {&BEventMng::OnHireMercenaryGreeting, true, "길드장>용병고용"}, {&BEventMng::OnHireMercenaryGreeting, false, "길드장>없어-길드"},
        {&BEventMng::OnHireSoldierGreeting, true, "길드장>병사고용"},   {&BEventMng::OnHireSoldierGreeting, false, "길드장>없어-길드"},
    };
    for (const auto& c : cases) {
        g_EventMng.actions.clear();
        // The box is shared by the whole loop; without this a row from the case before would make
        // an empty list look filled.
        box.rows.clear();
        if (c.rows) box.rows.push_back(std::make_unique<Row>());
        (g_EventMng.*c.hook)(box);
        EXPECT_EQ(Queued(), Queue{c.line});
        ASSERT_EQ(g_EventMng.GetActionCount(), 1);
        EXPECT_EQ(g_EventMng.GetAction(0)->style, TalkStyle::kOrdinary);
    }
}

// Checks the sum of two rises, for example 10 to 14 for ap, and that each call shows its own
// popup.
TEST_F(BuildingHooks, TwoSkillRisesRaiseAttackDefenceAndDexterityByFour) {
    BMemberItem& m = AddMember("용병가");
    m.ap = 10;
    m.dp = 20;
    m.dx = 30;
    // Each rise opens a message box that takes an answer, so two are queued before the calls.
    plat::headless::QueueAnswer(plat::ID_OK);
    plat::headless::QueueAnswer(plat::ID_OK);
    g_EventMng.OnSkillUp(m);
    g_EventMng.OnSkillUp(m);
    EXPECT_EQ(m.ap, 14);
    EXPECT_EQ(m.dp, 24);
    EXPECT_EQ(m.dx, 34);
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_NE(popups[0].find(Utf8("용병가의 Skill이 증가했습니다.")), std::string::npos);
    int leftover = 0;
    // Takes out answers that were not used, so that none is left for a popup of a later test.
    while (plat::headless::TakeAnswer(leftover)) {
    }
}

// The queue is not cleared between the calls, so a second talk would show up as a second entry.
// Flag 20002 is what remembers that the talk has played.
TEST_F(BuildingHooks, TheCommandMenuTalkPlaysOnce) {
    g_EventMng.FirstCommandMenuTalk();
    g_EventMng.FirstCommandMenuTalk();
    EXPECT_EQ(Queued(), Queue{Talk("20002")});
    EXPECT_EQ(g_EventMng.GetFlag(20002), 1);
}
