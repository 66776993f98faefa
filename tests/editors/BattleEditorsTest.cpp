/*
 * Drives the battle editors' dialogs with scripted input and checks the messages they show, the
 * global battle state they change and the files they write. Input is queued first through
 * `script::` calls and consumed only once a dialog runs, by `DoModal` or by `RunWindow` around
 * `Body`, so a test reads as a list of user actions, then the run, then the expectations. The
 * dialogs work on shared globals (`g_BattleInfo`, `g_ObjectMng`, `g_MemberList`), which the
 * fixture resets around each test. Saved files are loaded back to show that the values reached the
 * disk.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZkrinMapMng.h"
#include "data/BMemberList.h"
#include "editors/CBattleInfoDlg.h"
#include "editors/CGameInfoDlg.h"
#include "editors/CTeamEditDlg.h"

namespace script = plat::gui::script;

namespace {

// The globals outlive a test, so they are cleared both before and after; otherwise sides or battle
// properties left by one test would change the counts and names another expects.
class BattleEditors : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        g_BattleInfo = ZKBattleInfo{};
        g_ObjectMng.RemoveAllSides();
        g_MemberList.RemoveAll();
        // The single mercenary in the list, so row 0 of a member list is a known leader.
        BMemberItem m;
        m.Set("가렌", 0, 70, 70, 70, 70, 60, 1000, 1);
        g_MemberList.Add(m);
    }
    void TearDown() override {
        g_BattleInfo = ZKBattleInfo{};
        g_ObjectMng.RemoveAllSides();
        g_MemberList.RemoveAll();
        EditorTest::TearDown();
    }
};

}  // namespace

// Position 0 is the empty slot. Classes 0 to 9 take three positions each, class * 3 + grade + 1,
// so class 9 grade 2 gives 30. Classes 10 to 12 have one position each, 21 + class, so class 11
// gives 32.
TEST(SlotList, PositionsMapToClassesAndGradesAndBack) {
    const struct {
        int position, soldierClass, grade;
    } cases[] = {{0, -1, -1}, {1, 0, 0}, {3, 0, 2}, {4, 1, 0}, {30, 9, 2}, {31, 10, 0}, {32, 11, 0}, {33, 12, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(SlotClassOf(c.position), c.soldierClass) << c.position;
        EXPECT_EQ(SlotGradeOf(c.position), c.grade) << c.position;
        if (c.position > 0) {
            EXPECT_EQ(SlotPositionOf(c.soldierClass, c.grade), c.position);
        }
    }
    // A single-position class ignores the grade, while an unknown class or a grade past 2 in a
    // three-grade class falls back to the empty slot.
    EXPECT_EQ(SlotPositionOf(12, 2), 33);
    EXPECT_EQ(SlotPositionOf(13, 0), 0);
    EXPECT_EQ(SlotPositionOf(-1, -1), 0);
    EXPECT_EQ(SlotPositionOf(3, 3), 0);
}

TEST_F(BattleEditors, TheHubPassesANonNumericWidthOnAsZeroAndReportsTheFailedMap) {
    script::Click("새로 작성");
    script::SetText("X :", "abc");
    script::Click("OK");
    script::Click("OK");
    CGameInfoDlg hub;
    EXPECT_EQ(hub.DoModal(), 1);
    EXPECT_TRUE(Shown("맵을 재 생성할 수 없습니다."));
    EXPECT_EQ(g_BattleMap.grid.width, 0);
}

// The first LOAD must leave the hub open, or the second would never be handled and neither the
// message nor the logged caption would appear. The hub then returns 1 although the map is missing.
TEST_F(BattleEditors, LoadingAMapClosesTheHubWhetherItLoadedOrNotButACancelDoesNot) {
    script::QueueFile("");
    script::Click("LOAD");
    script::QueueFile(".\\ZKMap\\Missing.qvm");
    script::Click("LOAD");
    CGameInfoDlg hub;
    EXPECT_EQ(hub.DoModal(), 1);
    EXPECT_TRUE(Shown("*.QVM, *.MAS 파일이 모두 있는지 확인해주십시오."));
    EXPECT_TRUE(Logged("display.caption .\\ZKMap\\Missing.qvm"));
}

TEST_F(BattleEditors, TheHubReportsAMissingRulesFile) {
    script::Click("직업별 정보 갱신");
    script::Click("OK");
    CGameInfoDlg hub;
    hub.DoModal();
    EXPECT_TRUE(Shown("Member.inf 파일이 없습니다."));
}

TEST_F(BattleEditors, BattlePropertiesAreStoredAtOnceAndSaveAndLoadBack) {
    script::Click("변경");
    script::SetText("##name", "첫 전투");
    script::Click("OK");
    script::Choose("승리 조건", 2);
    // The count is entered while the limit is on, because its field is disabled once the limit is
    // off. Switching it off must keep the 30 typed before.
    script::SetCheck("턴 제한", 1);
    script::SetText("##turns", "30");
    script::SetCheck("턴 제한", 0);
    script::SetText("성 이름", "히엔성");
    // Number fields keep the leading digits: "7x" is stored as 7, and "abc" as 0.
    script::SetText("대장 ID", "7x");
    script::SetText("마차 ID", "abc");
    script::QueueFile(".\\ZKMap\\maps\\b01.qvm");
    script::Click("찾기");
    script::QueueFile(".\\ZKMap\\t01.bif");
    script::Click("저 장");
    script::Click("확인");
    CBattleInfoDlg dlg;
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(dlg.mapFileText, "b01.qvm");
    EXPECT_FALSE(script::Enabled("##turns"));
    // A separate object is loaded from the file, so the values checked come from the saved bytes
    // and not from `g_BattleInfo`.
    ZKBattleInfo again;
    ASSERT_EQ(again.LoadBytes(nullptr, 0), 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFile(".\\ZKMap\\t01.bif", bytes));
    ASSERT_EQ(again.LoadBytes(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(again.name, "첫 전투");
    EXPECT_EQ(again.victoryKind, 2);
    EXPECT_EQ(again.turnLimitOn, 0);
    EXPECT_EQ(again.turnCount, 30);
    EXPECT_EQ(again.castleName, "히엔성");
    EXPECT_EQ(again.leaderId, 7);
    EXPECT_EQ(again.wagonId, 0);
}

TEST_F(BattleEditors, ReloadBeforeAnyLoadGivesTheHintAndAMissingScriptIsReported) {
    script::Click("ReLoad");
    script::Click("스크립트");
    // One byte is too little for a battle file, so the load fails and `loaded` must stay 0.
    dir.Write("Bad.bif", std::string("x"));
    script::QueueFile(".\\Bad.bif");
    script::Click("부르기");
    script::Click("확인");
    CBattleInfoDlg dlg;
    dlg.DoModal();
    EXPECT_TRUE(Shown("먼저 게임 정보를 읽어들이던가, 제작 후 저장하여야합니다."));
    EXPECT_TRUE(Shown("스크립트 파일이 없습니다."));
    EXPECT_TRUE(Shown("Loading Failed."));
    EXPECT_EQ(g_BattleInfo.loaded, 0);
}

TEST_F(BattleEditors, SidesAndSquadsAreAddedEditedAndSavedAsATeamFile) {
    CTeamEditDlg dlg;
    dlg.OnInit();
    script::Click("Add##side");
    script::SetText("##name", "플레이어1");
    script::Click("OK");
    script::Click("Add##side");
    script::SetText("##name", "도적단");
    script::Click("OK");
    script::Choose("##sides", 1);
    script::Choose("##sidevalue", 1);
    script::Choose("##sides", 1);  // the behaviour list opens for an enemy side
    script::Click("Add##squad");
    script::SetText("##name", "도적1");
    script::Click("OK");
    script::Choose("##slot0", 32);  // E.1.엘프궁수
    script::Choose("##slot4", 30);  // R.3.고렘
    // The list row counts from 0 and the stored `aiType` from 1, so row 7 is expected as 8.
    script::Choose("##behaviour", 7);
    script::Click("용병 Dialog");
    script::Choose("##members", 0);
    script::Click("종료");
    script::Choose("##squads", 0);  // stores the squad
    // Side and squad names share one namespace, so this third side is refused and the count stays
    // at 2.
    script::Click("Add##side");
    script::SetText("##name", "도적1");  // taken by the squad
    script::Click("OK");
    script::QueueFile(".\\ZKMap\\t01.def");
    script::Click("SAVE");
    RunWindow("배틀 맵에 등장하는 Unit 설치", [&dlg] { return dlg.Body(); });
    EXPECT_TRUE(Shown("다른 용병단 이름이나 파티 이름과 겹치지 않는 유일한 이름을 지정해주십시오."));
    ASSERT_EQ(g_ObjectMng.GetSideCount(), 2);
    EXPECT_EQ(g_ObjectMng.GetSide(0)->GetValue(), 0);
    const ZKSide* bandits = g_ObjectMng.GetSide(1);
    EXPECT_EQ(bandits->GetValue(), 1);
    const ZKParty* squad = bandits->GetParty(0);
    ASSERT_NE(squad, nullptr);
    EXPECT_EQ(squad->Member(0).soldierClass, 11);
    EXPECT_EQ(squad->Member(0).grade, 0);
    EXPECT_EQ(squad->Member(4).soldierClass, 9);
    EXPECT_EQ(squad->Member(4).grade, 2);
    EXPECT_EQ(squad->aiType, 8);
    ASSERT_NE(squad->leader, nullptr);
    EXPECT_EQ(squad->leader->GetName(), "가렌");

    // The sides are emptied first, so what is found afterwards can only come from the saved file.
    g_ObjectMng.RemoveAllSides();
    ASSERT_EQ(g_ObjectMng.LoadDef(".\\ZKMap\\t01.def"), 1);
    ASSERT_EQ(g_ObjectMng.GetSideCount(), 2);
    EXPECT_EQ(g_ObjectMng.GetSide(1)->GetParty(0)->Member(4).soldierClass, 9);
}

// The side has value 0, for which the behaviour list stays disabled. The missing leader brings a
// warning but does not undo the selection: `squadRow` is still 0.
TEST_F(BattleEditors, ASquadWithoutLeaderIsWarnedOnEveryStoreAndTheBehaviourListFollowsTheSide) {
    g_ObjectMng.AddSide("플레이어1", 0);
    g_ObjectMng.GetSide(0)->AddParty("본대");
    CTeamEditDlg dlg;
    dlg.OnInit();
    script::Choose("##sides", 0);
    script::Choose("##squads", 0);
    RunWindow("배틀 맵에 등장하는 Unit 설치", [&dlg] { return dlg.Body(); });
    EXPECT_TRUE(Shown("플레이어1 의 본대 파티의 10 인장이 생략되었습니다.\n\n10 인장을 지정해주시기 바랍니다."));
    EXPECT_FALSE(script::Enabled("##behaviour"));
    EXPECT_EQ(dlg.squadRow, 0);
}

// A failed load must leave the existing sides alone, so the one added here is still counted
// afterwards.
TEST_F(BattleEditors, ABadTeamFileIsReportedAndKeepsTheSides) {
    g_ObjectMng.AddSide("플레이어1", 0);
    dir.Write("Bad.def", std::string("bad"));
    CTeamEditDlg dlg;
    dlg.OnInit();
    script::QueueFile(".\\Bad.def");
    script::Click("LOAD");
    RunWindow("배틀 맵에 등장하는 Unit 설치", [&dlg] { return dlg.Body(); });
    EXPECT_TRUE(Shown("Loading Failed."));
    EXPECT_EQ(g_ObjectMng.GetSideCount(), 1);
}
