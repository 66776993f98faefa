/*
 * Two dialogs over global game state: the event-flag list and the company's figures. The flag list
 * edits one flag at a time in text boxes: ShowFlag fills them from the flag table and StoreFlag
 * writes them back. Handlers that move or use the selection store first, and FillList then
 * rebuilds the row texts. Those texts matter beyond display, because FindShown reads the flag's id
 * back out of them.
 */
#include "editors/CEventListDlg.h"

#include "editors/EditorCommon.h"
#include "engine/GameRandom.h"
#include "platform/Gui.h"
#include "platform/Platform.h"
#include "story/BEventMng.h"
#include "world/WFPlayer.h"

namespace gui = plat::gui;
using editors::Decimal;

namespace {
const char* const kFilter = "이벤트체커정보 (*.ecb)|*.ecb||";
}

int CEventListDlg::GetSelectedId() const {
    const BEventCheck* flag = g_EventMng.GetCheck(current);
    return flag ? flag->id : 0;
}

bool CEventListDlg::IsSelected() const {
    return listRow >= 0 && g_EventMng.GetCheckCount() > 0 && current >= 0;
}

void CEventListDlg::FillList() {
    rows.clear();
    for (int i = 0; i < g_EventMng.GetCheckCount(); ++i) {
        const BEventCheck* f = g_EventMng.GetCheck(i);
        // The id must come first, followed by a dash, for FindShown to read it.
        rows.push_back(std::to_string(f->id) + " - " + f->name + "  " + (f->value != 0 ? "Done" : ""));
    }
    if (listRow >= static_cast<int>(rows.size())) listRow = -1;
}

int CEventListDlg::FindShown() const {
    if (!IsSelected() || current >= static_cast<int>(rows.size())) return -1;
    const std::string& text = rows[static_cast<size_t>(current)];
    // For a row "12 - name" the part before the dash is "12 ", which is looked up as id 12. The
    // shown flag is thus found by id, not by its row position.
    return g_EventMng.IndexOfFlag(Decimal(text.substr(0, text.find('-'))));
}

void CEventListDlg::ShowFlag() {
    const BEventCheck* f = g_EventMng.GetCheck(FindShown());
    if (!f) return;
    flagName = f->name;
    flagIdText = editors::UnsignedText(f->id);
    doneChecked = f->value != 0 ? 1 : 0;
}

void CEventListDlg::StoreFlag() {
    BEventCheck* f = g_EventMng.GetCheck(FindShown());
    // With no flag shown there is nothing to write to, so the boxes' contents are ignored.
    if (!f) return;
    f->name = flagName;
    f->id = editors::Unsigned(flagIdText);
    f->value = doneChecked;
}

void CEventListDlg::OnChooseRow(int row) {
    // Must come before current changes, or the edits in the boxes would go into the newly chosen
    // flag.
    StoreFlag();
    listRow = row;
    current = row;
    if (row >= 0) {
        // ShowFlag needs current and listRow already set, as FindShown depends on both. FillList
        // then brings the row texts up to date with what was just stored.
        ShowFlag();
        FillList();
    }
}

void CEventListDlg::OnAdd() {
    StoreFlag();
    const std::string name = "이벤트" + std::to_string(GameRand());
    // Ids are drawn again while one is taken, so a new flag never hides behind an old one.
    int id = GameRand();
    // The new flag starts as not done. The selection isn't moved to it, so the boxes stay with the
    // flag chosen before.
    for (int tries = 0; tries < 100 && g_EventMng.IndexOfFlag(id) >= 0; ++tries) id = GameRand();
    g_EventMng.AddFlag(name, id, 0);
    FillList();
    ShowFlag();
}

void CEventListDlg::OnDelete() {
    StoreFlag();
    const int index = FindShown();
    if (const BEventCheck* f = g_EventMng.GetCheck(index)) {
        if (editors::Ask(f->name + ":" + std::to_string(f->id) + " 이벤트 체커를 없앨까요?") == plat::ID_YES) {
            g_EventMng.RemoveCheck(index);
            // Both selection fields are cleared. The boxes may still hold the deleted flag's
            // texts, but StoreFlag now finds no flag to put them in.
            current = -1;
            listRow = -1;
        }
    }
    FillList();
    ShowFlag();
}

void CEventListDlg::OnLoad() {
    std::string path;
    if (!gui::OpenFileDialog(kFilter, path)) return;
    if (!g_EventMng.LoadChecks(path)) editors::Message("Loading Failed.");
    FillList();
    // The old selection means nothing in a newly loaded table, so it is dropped and the boxes
    // can't overwrite a loaded flag.
    current = -1;
    listRow = -1;
    ShowFlag();
}

void CEventListDlg::OnSave() {
    // Puts the edits still in the boxes into the table, so that the file includes them.
    StoreFlag();
    std::string path;
    if (!gui::SaveFileDialog(kFilter, path)) return;
    if (!g_EventMng.SaveChecks(path)) editors::Message("Fail to Save...");
}

void CEventListDlg::OnOk() {
    StoreFlag();
    gui::EndDialog(editors::kOk);
}

void CEventListDlg::Body() {
    // The list box works on a copy, so OnChooseRow can still store the old flag before listRow
    // changes.
    int row = listRow;
    gui::BeginColumns("flags", 2);
    if (gui::ListBox("##flags", row, rows, 16)) OnChooseRow(row);
    gui::NextColumn();
    gui::BeginGroup("이벤트 정보");
    gui::InputText("명칭", flagName, 255);
    gui::InputText("ID", flagIdText, 10, gui::kDigits);
    gui::Checkbox("수행여부", doneChecked);
    gui::EndGroup();
    if (gui::Button("ADD")) OnAdd();
    gui::SameLine();
    if (gui::Button("DEL")) OnDelete();
    if (gui::Button("LOAD")) OnLoad();
    gui::SameLine();
    if (gui::Button("SAVE")) OnSave();
    gui::Spacing();
    if (gui::Button("OK")) OnOk();
    gui::EndColumns();
}

int CEventListDlg::DoModal() {
    FillList();
    // When the object is reopened, the flag chosen last is selected again. The rows must be filled
    // before this, since ShowFlag reads them.
    if (current >= 0 && current < g_EventMng.GetCheckCount()) listRow = current;
    ShowFlag();
    return gui::RunDialog("이벤트 리스트", [this] { Body(); }, 600, 400);
}

// ---------------------------------------------------------------- the company's figures

void CPlayerInfoDlg::OnInit() {
    fameText = std::to_string(g_Player.fame);
    stressText = std::to_string(g_Player.stress);
    goldText = std::to_string(g_Player.gold);
}

void CPlayerInfoDlg::OnOk() {
    // The figures change only here; until OK, typing affects just the dialog's texts.
    g_Player.fame = Decimal(fameText);
    g_Player.stress = Decimal(stressText);
    g_Player.gold = Decimal(goldText);
    gui::EndDialog(editors::kOk);
}

int CPlayerInfoDlg::DoModal() {
    OnInit();
    return gui::RunDialog("플레이어 정보 수정", [this] {
        gui::ItemWidth(120);
        gui::InputText("명성", fameText, 12, gui::kNumber);
        gui::ItemWidth(120);
        gui::InputText("돈", goldText, 12, gui::kNumber);
        gui::ItemWidth(120);
        gui::InputText("스트레스", stressText, 12, gui::kNumber);
        if (gui::Button("OK")) OnOk();
    });
}
