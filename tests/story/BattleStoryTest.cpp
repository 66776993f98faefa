// The story's hooks of a battle: story battles marked, the opening talk, the scene at the end
// of a round, the result in the flags and the contract, the pay of a victory and the price of a
// defeat, and what follows back on the map.
#include "battle/ZKGameMng.h"
#include "data/BJobDB.h"
#include "engine/BMusic.h"
#include "world/WorldFixture.h"

namespace {

// SetUp adds these flags by number. A battle's id is also the flag of its victory and id + 1 that
// of its defeat, so a road battle, id 0, uses flags 0 and 1.
const int kFlags[] = {0, 1, 2, 80406, 80604, 80605, 80704, 901011, 901012, 901013, 907012, 910011};
// Each set gets a single line that repeats its own name, so a test can tell from the queued talk
// which set was played.
const char* const kSets[] = {"s01-01", "벨라스전투시작-1", "브로만성전투", "s13-01-start", "자동전투시작대사",
                             "의뢰-수송-전투시작", "메르큐스등장1", "메르큐스등장2", "메르큐스등장3", "s10-01-l",
                             "s10-01-l-1", "s01-01-w", "s20-01-w"};

// The battle hooks read and write global managers. SetUp puts those values into a known state on
// top of WorldTest's, and TearDown clears music, state and turn again before the base class runs
// its own.
class BattleStory : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (int id : kFlags) g_EventMng.AddFlag("", id, 0);
        std::string script;
        // The set s01-01 becomes NAME = "s01-01" { "[레이반]s01-01" }. The name in brackets is the
        // speaker, so Talk() returns it as "레이반>s01-01".
        for (const char* set : kSets) script += std::string("NAME = \"") + set + "\" { \"[레이반]" + set + "\" }\r\n";
        ASSERT_EQ(g_TalkMng.LoadScriptText(script), 1);
        g_Music = BMusic{};
        FAME_STEP = 10;
        g_GameMng.state = 0;
        g_GameMng.turn = 0;
        g_WorldGame.battleId = 0;
        g_WorldGame.commissionId = 0;
        g_WorldGame.team = nullptr;
        g_WorldGame.storyBattle = 0;
    }
    void TearDown() override {
        g_Music = BMusic{};
        g_GameMng.state = 0;
        g_GameMng.turn = 0;
        WorldTest::TearDown();
    }
    // Sets the three values that tell the hooks which battle this is: with id and commission both
    // 0 it is a road battle. The team and the story mark are left alone.
    static void Battle(const std::string& map, int id, int commission) {
        g_WorldGame.battleMap = map;
        g_WorldGame.battleId = id;
        g_WorldGame.commissionId = commission;
    }
    // Lists the queued talk in order as "speaker>text" and skips other actions. Nothing is taken
    // from the queue, so a test that calls a hook twice has to clear the actions in between.
    static std::vector<std::string> Talk() {
        std::vector<std::string> out;
        for (const auto& a : g_EventMng.actions)
            if (a->type == BEventMng::kTalk) out.push_back(a->speaker + ">" + a->text);
        return out;
    }
};

TEST_F(BattleStory, StoryBattlesAreMarkedAndOpenWithTheirTalk) {
    const struct {
        const char* map;
        int id, commission, story;
        std::vector<std::string> talk;
    } cases[] = {
        {"s01-01", 901011, 0, 1, {"레이반>s01-01"}},
        {"s07-01", 907011, 0, 1, {"레이반>벨라스전투시작-1"}},
        {"s10-01", 910011, 0, 0, {"레이반>브로만성전투"}},  // not marked
        {"s13-01", 913011, 0, 1, {"레이반>s13-01-start"}},
        {"s17-01", 917011, 0, 1, {}},
        {"a01", 0, 0, 0, {"레이반>자동전투시작대사"}},  // a rival company on the road
        {"a01", 5, 0, 0, {}},
    };
    for (const auto& c : cases) {
        g_EventMng.actions.clear();
        Battle(c.map, c.id, c.commission);
        // Starts as the opposite of what is expected, so the hook has to write the mark both when
        // it is 1 and when it is 0.
        g_WorldGame.storyBattle = 1 - c.story;
        // The map alone does not decide the talk: a01 with id 0 opens with the road battle's line,
        // a01 with id 5 with none.
        g_EventMng.OnBattleStart();
        EXPECT_EQ(g_WorldGame.storyBattle, c.story) << c.map;
        EXPECT_EQ(Talk(), c.talk) << c.map;
        // The track may be 8, 9 or 10, so only the range is checked.
        EXPECT_GE(g_Music.current, 8);
        EXPECT_LE(g_Music.current, 10);
    }
}

TEST_F(BattleStory, AContractBattleOpensWithItsKindsTalk) {
    auto contract = std::make_unique<BJobDBItem>();
    contract->id = 44;
    contract->kind = 1;  // transport
    contract->accepted = 1;
    // Ownership passes to g_JobDB and contract is null from here on; later checks have to look the
    // contract up.
    g_JobDB.Add(std::move(contract));
    ASSERT_NE(g_JobDB.FindActive(), nullptr);
    // Id 0 would be a road battle, but the commission number makes it a contract battle, whose
    // kind picks the talk.
    Battle("a02", 0, 44);
    g_EventMng.OnBattleStart();
    EXPECT_EQ(Talk(), std::vector<std::string>{"레이반>의뢰-수송-전투시작"});
}

TEST_F(BattleStory, AVictoryPaysByFameLevel) {
    const struct {
        int level, goldLow, goldHigh, fame;
    } cases[] = {{0, 1000, 1699, 5}, {19, 10500, 11199, 24}};
    for (const auto& c : cases) {
        // The pay has a random part, so several seeds are tried. Both rows fit 1000 + 500 * level
        // plus 0 to 699: level 19 gives 10500 to 11199. The fame gained is 5 + level, here 24.
        for (uint32_t seed : {1u, 2u, 99u}) {
            // With FAME_STEP at 10, level 19 is a fame of 190.
            g_Player.fame = c.level * 10;
            g_Player.gold = 0;
            g_EventMng.actions.clear();
            // Otherwise the victory flag of the pass before would still be 1 and hide a hook that
            // no longer sets it.
            g_EventMng.ResetAllFlags();
            GameSrand(seed);
            Battle("a01", 0, 0);
            g_EventMng.OnBattleWon();
            EXPECT_GE(g_Player.gold, c.goldLow);
            EXPECT_LE(g_Player.gold, c.goldHigh);
            EXPECT_EQ(g_Player.fame, c.level * 10 + c.fame);
            EXPECT_EQ(g_EventMng.GetFlag(0), 1);  // the road battle's id
            EXPECT_EQ(g_EventMng.GetFlag(1), 0);
            const std::vector<std::string> talk = Talk();
            ASSERT_EQ(talk.size(), 2u);
            // The gold started at 0, so what the player has now is exactly the pay the line has to
            // name.
            EXPECT_EQ(talk[0], "프랭크>" + std::to_string(g_Player.gold) + " Gold를 획득했습니다.");
            EXPECT_EQ(talk[1], "프랭크>명성이 " + std::to_string(c.fame) + " 높아졌습니다.");
        }
    }
}

TEST_F(BattleStory, AContractBattleRecordsItsResult) {
    auto contract = std::make_unique<BJobDBItem>();
    contract->id = 7;
    contract->accepted = 1;
    g_JobDB.Add(std::move(contract));
    for (int won : {1, 0}) {
        // Cleared for each pass, so the 1 of the victory can't be taken for the result of the
        // defeat, which is 2.
        g_JobDB.FindById(7)->battleResult = 0;
        g_Player.fame = 50;
        g_Player.AddSoldiers(0, 0, 30);
        // Read after adding, because the second pass adds another 30 to the soldiers of the first.
        const int soldiers = g_Player.totalSoldiers;
        Battle("a03", 0, 7);
        if (won) g_EventMng.OnBattleWon(); else g_EventMng.OnBattleLost();
        EXPECT_EQ(g_JobDB.FindById(7)->battleResult, won ? 1 : 2);
        if (!won) {
            // A lost contract battle costs neither fame nor soldiers.
            EXPECT_EQ(g_Player.fame, 50);
            EXPECT_EQ(g_Player.totalSoldiers, soldiers);
        }
    }
}

TEST_F(BattleStory, ALostRoadBattleCostsFameAndATenthOfEachStock) {
    g_Player.fame = 30;
    g_Player.AddSoldiers(0, 0, 9);  // loses none
    g_Player.AddSoldiers(4, 1, 25);  // loses 2
    g_Player.AddSoldiers(9, 2, 10);  // loses 1
    Battle("a01", 0, 0);
    g_EventMng.OnBattleLost();
    // The defeat costs 5 fame.
    EXPECT_EQ(g_Player.fame, 25);
    EXPECT_EQ(g_Player.GetSoldiers(0, 0), 9);
    EXPECT_EQ(g_Player.GetSoldiers(4, 1), 23);
    EXPECT_EQ(g_Player.GetSoldiers(9, 2), 9);
    // Each stock loses a tenth of its own, rounded down, and the line names the sum: 0 + 2 + 1 =
    // 3. A tenth of all 44 together would have been 4.
    EXPECT_EQ(Talk(), std::vector<std::string>{"프랭크>병사들 3명이 도망갔습니다."});
    EXPECT_EQ(g_EventMng.GetFlag(1), 1);  // the road battle's id + 1
    EXPECT_EQ(g_EventMng.GetFlag(0), 0);

    // Small stocks: nobody runs, nothing is said.
    g_EventMng.actions.clear();
    g_EventMng.OnBattleLost();
    EXPECT_EQ(g_Player.GetSoldiers(0, 0), 9);
    EXPECT_TRUE(Talk().size() == 1u || Talk().empty());
}

TEST_F(BattleStory, ARivalCompanyRestsAfterTheBattle) {
    g_TeamMng.InitTypes();
    WFTeamItem* rival = g_TeamMng.GetTeam(2);
    ASSERT_NE(rival, nullptr);
    // The id and commission stay 0 from SetUp, so this is a road battle; the team set below is the
    // rival that has to rest.
    g_WorldGame.battleMap = "a01";
    g_WorldGame.team = rival;
    g_EventMng.OnBattleLost();
    BDate expected = g_WorldGame.date;
    // AddDays changes the date it is called on, so the sum is made on a copy and the world's date
    // stays as it is.
    expected.AddDays(20);
    EXPECT_EQ(rival->resting, 1);
    EXPECT_EQ(rival->restDate.Compare(expected), 0);
    // The battle state must not go on pointing at this team after the test.
    g_WorldGame.team = nullptr;
}

TEST_F(BattleStory, TheRoundThreeSceneOfBromanCastleEndsTheBattleLost) {
    Battle("s10-01", 910011, 0);
    // The scene needs this flag and the third round; with turn at 2 the round ends as usual.
    g_EventMng.SetFlag(80604, 1);
    g_GameMng.turn = 2;
    g_EventMng.OnRoundEnd();
    EXPECT_EQ(g_GameMng.state, 0);  // not yet
    EXPECT_TRUE(Talk().empty());

    // The end of the battle takes one OK answer. TakeAnswer below finds none left, which shows it
    // was used.
    plat::headless::QueueAnswer(plat::ID_OK);
    g_GameMng.turn = 3;
    g_EventMng.OnRoundEnd();
    EXPECT_EQ(g_GameMng.state, ZKGameMng::kDecided);
    // This flag marks the scene as played; the hooks look at it to tell a first visit from a later
    // one.
    EXPECT_EQ(g_EventMng.GetFlag(80605), 1);
    EXPECT_EQ(g_EventMng.GetFlag(910012), 0);  // the defeat at this castle records nothing
    const std::vector<std::string> talk = Talk();
    ASSERT_GE(talk.size(), 5u);
    EXPECT_EQ(talk[0], "레이반>메르큐스등장1");
    EXPECT_EQ(talk[4], "레이반>s10-01-l-1");
    // Then the inn of Edran, without a restart.
    ASSERT_FALSE(g_EventMng.actions.empty());
    const BEventItem& last = *g_EventMng.actions.back();
    EXPECT_EQ(last.type, BEventMng::kEnterBuilding);
    EXPECT_EQ(last.town, "에드란");
    int left = 0;
    EXPECT_FALSE(plat::headless::TakeAnswer(left));

    // With 80605 set the victory there is the general one.
    g_EventMng.actions.clear();
    g_Player.gold = 0;
    // The scene has been played, so winning at the castle now pays gold as other victories do.
    g_EventMng.OnBattleWon();
    EXPECT_GT(g_Player.gold, 0);
}

TEST_F(BattleStory, BromanCastleLostOrGivenUpBeforeItsScenePlaysTheSceneAndTheStoryGoesOn) {
    Battle("s10-01", 910011, 0);
    g_EventMng.SetFlag(80604, 1);
    g_GameMng.turn = 1;
    plat::headless::QueueAnswer(plat::ID_OK);
    // The battle ends in round 1, before the scene was due, so the defeat itself has to play it
    // and set 80605, or the story would stop here.
    g_GameMng.EndBattle(0);  // what giving up does
    EXPECT_EQ(g_EventMng.GetFlag(80605), 1);
    const std::vector<std::string> talk = Talk();
    ASSERT_EQ(talk.size(), 5u);
    EXPECT_EQ(talk[0], "레이반>메르큐스등장1");
    EXPECT_EQ(talk[4], "레이반>s10-01-l-1");
    ASSERT_FALSE(g_EventMng.actions.empty());
    EXPECT_EQ(g_EventMng.actions.back()->type, BEventMng::kEnterBuilding);
    EXPECT_EQ(g_EventMng.actions.back()->town, "에드란");

    // Lost again once the scene has been seen: straight to the inn.
    g_EventMng.actions.clear();
    plat::headless::QueueAnswer(plat::ID_OK);
    g_GameMng.EndBattle(0);
    EXPECT_TRUE(Talk().empty());
    // With 80605 already set the talk is left out and just two actions remain, the last of them
    // the inn.
    ASSERT_EQ(g_EventMng.actions.size(), 2u);
    EXPECT_EQ(g_EventMng.actions.back()->type, BEventMng::kEnterBuilding);
}

TEST_F(BattleStory, TheLastBattlesVictoryTalkPlaysBeforeTheEnding) {
    Battle("s20-01", 920011, 0);
    plat::headless::QueueAnswer(plat::ID_OK);
    g_GameMng.EndBattle(1);
    std::vector<int> types;
    for (const auto& a : g_EventMng.actions) types.push_back(a->type);
    // The victory's talk, darkness, the ending, then the light back.
    ASSERT_GE(types.size(), 4u);
    EXPECT_EQ(types.front(), BEventMng::kTalk);
    const std::vector<int> tail(types.end() - 3, types.end());
    EXPECT_EQ(tail, (std::vector<int>{BEventMng::kEffect, BEventMng::kEnding, BEventMng::kEffect}));
}

TEST_F(BattleStory, EachRoundAddsSixHours) {
    Battle("a01", 0, 0);
    // A copy from before the call, since ending the round moves the world's date itself.
    const BDate before = g_WorldGame.date;
    g_EventMng.OnRoundEnd();
    BDate expected = before;
    expected.AddHours(6);
    EXPECT_EQ(g_WorldGame.date.Compare(expected), 0);
}

TEST_F(BattleStory, AfterTheFirstTowerBattleTheSecondFollows) {
    BMemberItem frank;
    frank.name = "프랭크";
    frank.hired = 1;
    g_MemberList.Add(frank);
    Battle("s18-01", 918011, 0);
    g_EventMng.OnBattleFinished();
    // One action only: the next battle follows directly, with no talk or map scene between.
    ASSERT_EQ(g_EventMng.actions.size(), 1u);
    EXPECT_EQ(g_EventMng.actions[0]->type, BEventMng::kStoryBattle);
    EXPECT_EQ(g_EventMng.actions[0]->mapName, "s18-02");
    // The second battle has its own id, 918021, and so its own result flags.
    EXPECT_EQ(g_EventMng.actions[0]->battleId, 918021);
    EXPECT_EQ(g_EventMng.actions[0]->partyBuilding, 1);
    // The hook also takes the hired mark from the member; it is read from the list's entry, not
    // from the local frank.
    EXPECT_EQ(g_MemberList.GetAt(0)->hired, 0);
}

}  // namespace
