/*
 * Edits the sides and squads held by g_ObjectMng through copies in the dialog's fields. Select
 * sets the two names that identify the current side and squad, ShowAll fills the lists and fields
 * from them, and StoreSquad writes the fields back. Handlers that move to another side or squad
 * call StoreSquad first, because Select overwrites the fields. Side and Squad look the objects up
 * by name at each call, so no pointer is kept between frames. Item counts bypass StoreSquad and
 * change in the squad at once.
 */
#include "editors/CTeamEditDlg.h"

#include "battle/ZKObjectMng.h"
#include "data/BItemDB.h"
#include "data/BMemberList.h"
#include "editors/CItemDBDlg.h"
#include "editors/CMemberToolDlg.h"
#include "editors/CNameDlg.h"
#include "editors/EditorCommon.h"
#include "platform/Gui.h"

namespace gui = plat::gui;

namespace {

const char* const kFilter = "파티 구성 (*.def)|*.def||";
const char* const kUnique = "다른 용병단 이름이나 파티 이름과 겹치지 않는 유일한 이름을 지정해주십시오.";
const char* const kNoSide = "먼저 용병단을 지정해주십시오.";

// Built once, on the first call. An entry's index must equal its slot position, because the combo
// boxes write the index straight into slotChoice: class 2 at grade 0 is entry 3 * 2 + 0 + 1 = 7,
// the text "S.1.창병".
const std::vector<std::string>& SlotNames() {
    static const std::vector<std::string> names = [] {
        const char letters[] = "FKSMACGDYR";
        const char* const classes[] = {"전사", "기마병", "창병", "철퇴병", "궁수", "포병", "그리폰", "드래곤", "사이클롭스", "고렘"};
        std::vector<std::string> v = {"NOTHING"};
        for (int c = 0; c < 10; ++c)
            for (int g = 1; g <= 3; ++g) v.push_back(std::string(1, letters[c]) + "." + std::to_string(g) + "." + classes[c]);
        v.push_back("W.1.늑대");
        v.push_back("E.1.엘프궁수");
        v.push_back("N.1.뱀족");
        return v;
    }();
    return names;
}

// The index is the side's value itself, 0 to 3.
const std::vector<std::string> kSideValues = {"플레이어", "적군", "아군", "기타"};
// The index is one less than the squad's aiType: "B.방어" at index 1 is stored as 2.
const std::vector<std::string> kBehaviours = {"A.배후", "B.방어",   "C.상성", "D.일반1", "E.저돌1", "F.저돌2",
                                              "G.장거리", "H.후퇴", "I.일반2", "J.속전", "S1.사수", "S2.공략"};

// The position must come first and end with a dot, since OnRemoveItem reads it back from the row's
// text. A position without an item gets an empty name.
std::string ItemRow(int position, int count) {
    const BItemObj* item = g_ItemDB.GetAt(position);
    return std::to_string(position) + "." + (item ? item->name : std::string()) + " - " + std::to_string(count);
}

}  // namespace

// Position 7 gives (7 - 1) / 3 = class 2, and 32 gives 32 - 21 = class 11. The empty slot 0 and
// positions out of range give -1.
int SlotClassOf(int p) {
    if (p >= 1 && p <= 30) return (p - 1) / 3;
    if (p >= 31 && p <= 33) return p - 21;
    return -1;
}

int SlotGradeOf(int p) {
    if (p >= 1 && p <= 30) return (p - 1) % 3;
    if (p >= 31 && p <= 33) return 0;
    return -1;
}

// The inverse of SlotClassOf and SlotGradeOf: class 2 with grade 1 gives 8, which they turn back
// into 2 and 1. Classes 10 to 12 have one position each, so their grade is lost and comes back as
// 0. A class or grade out of range counts as an empty slot.
int SlotPositionOf(int c, int g) {
    if (c < 0 || c > 12 || g < 0 || g > 2) return 0;
    return c < 10 ? 3 * c + g + 1 : c + 21;
}

ZKSide* CTeamEditDlg::Side() const { return g_ObjectMng.FindSide(sideName); }

ZKParty* CTeamEditDlg::Squad() const {
    ZKSide* side = Side();
    return side ? side->FindParty(squadName) : nullptr;
}

void CTeamEditDlg::Select(const std::string& side, const std::string& squad) {
    sideName = side;
    squadName = squad;
    ShowAll();
}

// Lists only positions with a positive count, so a row number is not an item position. The
// selection is dropped because the rows may have shifted.
void CTeamEditDlg::FillItems(const ZKParty& squad) {
    itemRows.clear();
    itemRow = -1;
    for (int i = 0; i < ZKParty::kItemCounts; ++i)
        if (squad.itemCounts[static_cast<size_t>(i)] > 0) itemRows.push_back(ItemRow(i, squad.itemCounts[static_cast<size_t>(i)]));
}

// Rows are matched by name, and a name that is not found leaves its row at -1. Without a side the
// function stops after emptying the squad list; without a squad the squad's own fields keep their
// old contents, which StoreSquad does not write while Squad finds nothing.
void CTeamEditDlg::ShowAll() {
    sideRows.clear();
    sideRow = -1;
    for (int i = 0; i < g_ObjectMng.GetSideCount(); ++i) {
        sideRows.push_back(g_ObjectMng.GetSide(i)->GetName());
        if (sideRows.back() == sideName) sideRow = i;
    }
    ZKSide* side = Side();
    squadRows.clear();
    squadRow = -1;
    if (!side) return;
    for (int i = 0; i < side->GetPartyCount(); ++i) {
        squadRows.push_back(side->GetParty(i)->GetName());
        if (squadRows.back() == squadName) squadRow = i;
    }
    sideNameText = side->GetName();
    if (ZKParty* squad = side->FindParty(squadName)) {
        for (int k = 0; k < 9; ++k) {
            const ZKMember& m = squad->Member(k);
            slotChoice[k] = SlotPositionOf(m.soldierClass, m.grade);
        }
        squadNameText = squad->GetName();
        // An aiType of 1 to 12 becomes index 0 to 11. Other values show as -1, which StoreSquad
        // skips, so a value the list cannot show survives an edit.
        behaviour = squad->aiType - 1 >= 0 && squad->aiType - 1 < static_cast<int>(kBehaviours.size()) ? squad->aiType - 1 : -1;
        leaderText = squad->leader ? squad->leader->GetName() : std::string();
        FillItems(*squad);
    }
    sideValue = side->GetValue() >= 0 && side->GetValue() <= 3 ? side->GetValue() : -1;
}

// Needs both a side and a squad, otherwise nothing is written, not even the side's name. It may
// open message and chooser dialogs when the leader is missing, so callers can be held up here
// until the user answers.
void CTeamEditDlg::StoreSquad() {
    ZKSide* side = Side();
    ZKParty* squad = Squad();
    if (!side || !squad) return;
    // Slot k is row k / 3 and column k % 3, so slot 5 is row 1, column 2. Slots with choice 0 or
    // -1 stay cleared.
    for (int k = 0; k < 9; ++k) squad->ClearMember(k / 3, k % 3);
    for (int k = 0; k < 9; ++k)
        if (slotChoice[k] > 0) squad->InitMember(k / 3, k % 3, SlotClassOf(slotChoice[k]), SlotGradeOf(slotChoice[k]));
    squad->name = squadNameText;
    side->name = sideNameText;
    if (sideValue >= 0) side->value = sideValue;
    if (behaviour >= 0) squad->aiType = behaviour + 1;
    if (leaderText.empty()) {
        editors::Message(side->GetName() + " 의 " + squad->GetName() +
                         " 파티의 10 인장이 생략되었습니다.\n\n10 인장을 지정해주시기 바랍니다.");
        // Fills leaderText if a member is chosen. After a cancel it stays empty and the store goes
        // on.
        OnChooseLeader();
    }
    // A leader must be in the member list and not yet have a party anywhere. Otherwise the squad
    // silently keeps the leader it had.
    if (g_MemberList.Contains(leaderText) && !g_ObjectMng.HasPartyAnywhere(leaderText))
        squad->leader = g_MemberList.Find(leaderText);
}

void CTeamEditDlg::OnInit() {
    closing = false;
    sideName.clear();
    squadName.clear();
    ShowAll();
}

void CTeamEditDlg::OnClosed() {
    StoreSquad();
    closing = false;
}

void CTeamEditDlg::OnAddSide() {
    CNameDlg ask;
    if (ask.DoModal() != editors::kOk) return;
    if (!g_ObjectMng.IsNameFree(ask.name)) {
        editors::Message(kUnique);
        return;
    }
    if (g_ObjectMng.AddSide(ask.name, ZKSide::kAlly)) {
        OnSideValue();
        StoreSquad();
        ShowAll();
    } else {
        editors::Message("용병단을 추가할 수 없습니다.");
    }
}

void CTeamEditDlg::OnRemoveSide() {
    if (!Side()) {
        editors::Message("먼저 삭제할 용병단을 지정해주십시오.");
        return;
    }
    StoreSquad();
    if (g_ObjectMng.RemoveSide(sideName))
        Select("", "");
    else
        editors::Message("용병단을 삭제할 수 없습니다.");
}

void CTeamEditDlg::OnAddSquad() {
    ZKSide* side = Side();
    if (!side) {
        editors::Message(kNoSide);
        return;
    }
    StoreSquad();
    CNameDlg ask;
    if (ask.DoModal() != editors::kOk) return;
    if (!g_ObjectMng.IsNameFree(ask.name)) {
        editors::Message(kUnique);
        return;
    }
    // Looked up again, as StoreSquad and the name dialog have run since the first lookup.
    side = Side();
    if (side && side->AddParty(ask.name))
        Select(sideName, ask.name);
    else
        editors::Message("파티 객체를 생성할 수 없습니다.");
}

void CTeamEditDlg::OnRemoveSquad() {
    if (!Side() || !Squad()) {
        editors::Message("먼저 용병단과 파티를 지정해주십시오.");
        return;
    }
    StoreSquad();
    ZKSide* side = Side();
    if (side && side->RemoveParty(squadName))
        Select(sideName, "");
    else
        editors::Message("파티 객체를 삭제할 수 없습니다.");
}

// The side is fetched by row and not by name, because StoreSquad may just have renamed it. Its
// first squad is selected with it, or none if it has no squads. The behaviour box is then enabled
// for an enemy side only.
void CTeamEditDlg::OnChooseSide(int row) {
    StoreSquad();
    const ZKSide* side = g_ObjectMng.GetSide(row);
    if (!side) return;
    Select(side->GetName(), side->GetPartyCount() > 0 ? side->GetParty(0)->GetName() : std::string());
    behaviourEnabled = side->GetValue() == ZKSide::kEnemy;
}

void CTeamEditDlg::OnChooseSquad(int row) {
    ZKSide* side = Side();
    if (!side) {
        editors::Message(kNoSide);
        return;
    }
    StoreSquad();
    side = Side();
    const ZKParty* squad = side ? side->GetParty(row) : nullptr;
    if (squad) Select(sideName, squad->GetName());
}

void CTeamEditDlg::OnSideValue() {
    ZKSide* side = Side();
    if (!side) {
        editors::Message(kNoSide);
        return;
    }
    if (sideValue >= 0) side->value = sideValue;
}

// Only warns when no side is chosen. The new behaviour stays in the field until StoreSquad writes
// it.
void CTeamEditDlg::OnBehaviour() {
    if (!Side()) editors::Message(kNoSide);
}

void CTeamEditDlg::OnChooseLeader() {
    CMemberToolDlg tool;
    if (tool.DoModal() != editors::kOk || tool.current < 0) return;
    if (const BMemberItem* m = g_MemberList.GetAt(tool.current)) leaderText = m->GetName();
}

// Asks for the item first and then for its count, using the name dialog as a number box.
// Cancelling either one changes nothing. The typed count replaces the squad's old count and is not
// added to it.
void CTeamEditDlg::OnAddItem() {
    ZKParty* squad = Squad();
    if (!squad) return;
    CItemDBDlg items;
    if (items.DoModal() != editors::kOk) return;
    CNameDlg count;
    if (count.DoModal() != editors::kOk || items.current < 0) return;
    // A squad keeps counts for the first thirty item positions only.
    if (items.current >= ZKParty::kItemCounts) return;
    squad = Squad();
    if (!squad) return;
    squad->itemCounts[static_cast<size_t>(items.current)] = editors::Decimal(count.name);
    itemRows.push_back(ItemRow(items.current, squad->itemCounts[static_cast<size_t>(items.current)]));
}

void CTeamEditDlg::OnRemoveItem() {
    ZKParty* squad = Squad();
    if (!squad || itemRow < 0 || itemRow >= static_cast<int>(itemRows.size())) return;
    const std::string& text = itemRows[static_cast<size_t>(itemRow)];
    // The position is read from the row's text, because rows skip items with no count: with counts
    // at positions 2 and 7 only, row 1 begins with "7." and clears count 7. It must be read before
    // FillItems empties the rows that text refers to.
    const int position = editors::Decimal(text.substr(0, text.find('.')));
    if (position >= 0 && position < ZKParty::kItemCounts) squad->itemCounts[static_cast<size_t>(position)] = 0;
    FillItems(*squad);
}

void CTeamEditDlg::OnLoad() {
    std::string path;
    if (!gui::OpenFileDialog(kFilter, path)) return;
    if (!g_ObjectMng.LoadDef(path)) editors::Message("Loading Failed.");
    // The selection is dropped even after a failed load, since the old side may be gone.
    sideName.clear();
    ShowAll();
}

void CTeamEditDlg::OnSave() {
    std::string path;
    if (!gui::SaveFileDialog(kFilter, path)) return;
    if (!g_ObjectMng.SaveDef(path)) editors::Message("Fail to Save...");
}

bool CTeamEditDlg::Body() {
    gui::BeginColumns("team", 2, 230);
    gui::BeginGroup("등장 용병단 정보");
    // The list boxes work on a copy of the row, so that sideRow and squadRow change only when the
    // handlers rebuild the lists.
    int row = sideRow;
    if (gui::ListBox("##sides", row, sideRows, 6)) OnChooseSide(row);
    if (gui::Button("Add##side")) OnAddSide();
    gui::SameLine();
    if (gui::Button("Delete##side")) OnRemoveSide();
    gui::ItemWidth(120);
    if (gui::Combo("##sidevalue", sideValue, kSideValues)) OnSideValue();
    gui::EndGroup();
    gui::BeginGroup("용병단 내 Unit");
    row = squadRow;
    if (gui::ListBox("##squads", row, squadRows, 6)) OnChooseSquad(row);
    if (gui::Button("Add##squad")) OnAddSquad();
    gui::SameLine();
    if (gui::Button("Delete##squad")) OnRemoveSquad();
    gui::BeginDisabled(!behaviourEnabled);
    gui::ItemWidth(120);
    if (gui::Combo("##behaviour", behaviour, kBehaviours)) OnBehaviour();
    gui::EndDisabled();
    gui::EndGroup();
    gui::NextColumn();
    gui::ItemWidth(150);
    gui::InputText("용병단 이름", sideNameText, 30);
    gui::ItemWidth(150);
    gui::InputText("파티 이름", squadNameText, 30);
    gui::BeginGroup("멤버 구성");
    for (int k = 0; k < 9; ++k) {
        if (k % 3) gui::SameLine();
        gui::ItemWidth(110);
        // A choice changes only slotChoice; the squad's members change when StoreSquad runs.
        gui::Combo("##slot" + std::to_string(k), slotChoice[k], SlotNames());
    }
    gui::EndGroup();
    gui::ItemWidth(150);
    gui::InputText("##leader", leaderText, 20, gui::kReadOnly);
    gui::SameLine();
    if (gui::Button("용병 Dialog")) OnChooseLeader();
    gui::ListBox("##items", itemRow, itemRows, 4);
    if (gui::Button("ADD ITEM")) OnAddItem();
    gui::SameLine();
    if (gui::Button("DEL ITEM")) OnRemoveItem();
    if (gui::Button("LOAD")) OnLoad();
    gui::SameLine();
    if (gui::Button("SAVE")) OnSave();
    gui::SameLine();
    if (gui::Button("돌아가기")) closing = true;
    gui::EndColumns();
    if (closing) {
        closing = false;
        return false;
    }
    return true;
}
