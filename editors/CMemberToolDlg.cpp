/*
 * Edits the records of the global g_MemberList through text, job and checkbox members that Body
 * binds to its controls. ShowMember copies the record at `current` into them, StoreMember builds a
 * record from them and puts it back, and FillList then rebuilds the rows. `current` is the record
 * being edited and `listRow` the highlighted row; a search moves only the latter, so the two can
 * differ. StoreMember writes to whatever `current` names at that moment, so edits are kept only if
 * it runs before `current` moves.
 */
#include "editors/CMemberToolDlg.h"

#include <cstdio>

#include "data/BMemberList.h"
#include "data/JobNames.h"
#include "editors/CNameDlg.h"
#include "editors/EditorCommon.h"
#include "platform/Gui.h"
#include "platform/Platform.h"

namespace gui = plat::gui;
using editors::Decimal;
using editors::Number;

namespace {

const char* const kFilter = "용병데이터 (*.mdb)|*.mdb||";
// Entry i labels leadFlags[i] and leadChecked[i]; another order would put the wrong names on the
// flags of existing records.
const char* const kLeadNames[10] = {"전사", "기마병", "창병", "철퇴", "궁수", "포병", "그리폰", "드래곤", "사이클", "고렘"};

// "%-20s": padded with spaces to 20 bytes.
std::string Padded(const std::string& s, size_t width) {
    // The size is tested first because the subtraction is unsigned: 25 bytes with width 20 would
    // wrap to a huge count. Longer text is returned whole, not cut.
    return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

// The path with its extension (after the last "." of the file name) replaced or added.
std::string WithExtension(const std::string& path, const std::string& ext) {
    const std::string name = editors::FileName(path);
    const size_t dot = name.rfind('.');
    // Dots in folder names are left alone. "d.x/unit.mdb" has 12 bytes, its name 8 and the dot is
    // at 4, so 12 - 8 + 4 = 8 bytes, "d.x/unit", are kept. `ext` is given without its dot.
    const std::string base = dot == std::string::npos ? path : path.substr(0, path.size() - name.size() + dot);
    return base + "." + ext;
}

}  // namespace

void CMemberToolDlg::SelectMember(int index) {
    // A negative index only ends the editing; the highlighted row and the controls stay as they
    // were.
    if (index < 0) {
        current = -1;
        return;
    }
    current = index;
    listRow = index;
    ShowMember();
}

void CMemberToolDlg::ShowMember() {
    const BMemberItem* m = g_MemberList.GetAt(current);
    // Without a record the controls keep their last contents.
    if (!m) return;
    nameText = m->name;
    secondNameText = m->secondName;
    apText = Number(m->ap);
    dpText = Number(m->dp);
    dxText = Number(m->dx);
    intText = Number(m->intel);
    loyaltyText = Number(m->loyalty);
    hireCostText = Number(m->hireCost);
    faceText = Number(m->face);
    fameToAppearText = Number(m->fameToAppear);
    fameToHireText = Number(m->fameToHire);
    remarkText = m->remark;
    hiredChecked = m->hired != 0;
    extraChecked = m->extra != 0;
    for (int i = 0; i < 10; ++i) leadChecked[i] = m->leadFlags[i] != 0;
    // A job outside the table becomes -1 here, and StoreMember writes -1 as 0, so such a value
    // does not survive a store.
    job = m->job >= 0 && m->job < kJobCount ? m->job : -1;
}

void CMemberToolDlg::StoreMember() {
    const BMemberItem* old = g_MemberList.GetAt(current);
    if (!old) return;
    BMemberItem m;
    m.name = nameText;
    m.secondName = secondNameText;
    m.face = Decimal(faceText);
    m.ap = Decimal(apText);
    m.dp = Decimal(dpText);
    m.dx = Decimal(dxText);
    m.intel = Decimal(intText);
    m.loyalty = Decimal(loyaltyText);
    m.hireCost = Decimal(hireCostText);
    m.fameToAppear = Decimal(fameToAppearText);
    m.fameToHire = Decimal(fameToHireText);
    m.remark = remarkText;
    m.job = job >= 0 ? job : 0;
    m.hired = hiredChecked;
    m.extra = extraChecked;
    for (int i = 0; i < 10; ++i) m.leadFlags[i] = leadChecked[i] ? 1 : 0;
    // Every other field becomes that of a new record, except the date, which the tool keeps.
    m.trainingStart = old->trainingStart;
    // The record is replaced whole. A field added to the editor must also be copied from its
    // control above, or every store resets it to the value of a new record.
    g_MemberList.SetAt(current, m);
    // Name and job are part of the row text, so the rows are stale after a store.
    FillList();
}

void CMemberToolDlg::FillList() {
    rows.clear();
    for (int i = 0; i < g_MemberList.GetSize(); ++i) {
        const BMemberItem* m = g_MemberList.GetAt(i);
        rows.push_back(Padded(m->name, 20) + " " + JobName(m->job));
    }
    // A highlight past the end is dropped when the roster has become shorter.
    if (listRow >= static_cast<int>(rows.size())) listRow = -1;
    ShowInfo();
}

void CMemberToolDlg::ShowInfo() {
    // `current` is printed as it is: counted from 0, and -1 when nobody is chosen.
    infoText = "총 " + std::to_string(g_MemberList.GetSize()) + " 명 등록됨 - " + std::to_string(current) + " 번째\r\n" +
               filePath;
}

void CMemberToolDlg::OnInit() {
    // Each run starts without a selection, so a caller finds -1 until a row has been chosen.
    current = -1;
    listRow = -1;
    FillList();
    ShowInfo();
}

void CMemberToolDlg::OnChooseRow(int row) {
    // The old member is stored while `current` still names it; after the next lines the same texts
    // would land in the newly chosen record.
    StoreMember();
    listRow = row;
    current = row;
    ShowMember();
    ShowInfo();
}

void CMemberToolDlg::OnAdd() {
    CNameDlg ask;
    if (ask.DoModal() != editors::kOk) return;
    // An empty and a duplicate name share one message, and the add ends there; the name is not
    // asked for again.
    if (ask.name.empty() || g_MemberList.Contains(ask.name)) {
        editors::Message("동일한 이름이 있거나, 이름을 입력하지 않았습니다. 다시 입력해주십시오.");
        return;
    }
    BMemberItem m;
    if (!m.Set(ask.name, 0, 70, 70, 70, 70, 60, 1000, 1)) {
        editors::Message("생성할 수 없습니다.");
        return;
    }
    if (!g_MemberList.Add(m)) return;
    // The shown member is stored before SelectMember fills the controls with the new one. This
    // happens only once the add has succeeded, so a refused add leaves the edits in the controls.
    StoreMember();
    SelectMember(g_MemberList.IndexOf(ask.name));
    // StoreMember's own refill ran with the old `current`; this one brings the info text to the
    // new member.
    FillList();
}

void CMemberToolDlg::OnDelete() {
    const BMemberItem* m = g_MemberList.GetAt(current);
    if (!m) return;
    const std::string text = m->name + "\n" + JobName(m->job) + "\n\n 용병을 삭제할까요?";
    if (editors::Ask(text, true) != plat::ID_YES) return;
    if (!g_MemberList.RemoveAt(current)) editors::Message("데이터를 삭제할 수 없습니다.");
    // The selection is dropped even if the removal failed.
    listRow = -1;
    FillList();
    current = -1;
    ShowMember();
}

void CMemberToolDlg::OnFind() {
    CNameDlg ask;
    if (ask.DoModal() != editors::kOk) return;
    const int n = static_cast<int>(rows.size());
    for (int k = 1; k <= n; ++k) {
        // The search starts after the current member, wraps round and tries that member last: with
        // 5 rows and current 2 the order is 3, 4, 0, 1, 2. With no current member it starts at row
        // 0. An empty list skips the loop, so the remainder is never taken by 0.
        const int row = ((current < 0 ? -1 : current) + k) % n;
        // Rows begin with the name, so this matches a prefix of it. Only the highlight moves; the
        // member in the controls is still the one edited.
        if (rows[static_cast<size_t>(row)].compare(0, ask.name.size(), ask.name) == 0) {
            listRow = row;
            return;
        }
    }
}

void CMemberToolDlg::OnLoad() {
    std::string path;
    if (!gui::OpenFileDialog(kFilter, path)) return;
    filePath = path;
    g_MemberList.Load(path);
    // The highlighted row is shown from the new roster if it exists there. This precedes FillList,
    // whose info text prints `current`.
    current = listRow >= 0 && listRow < g_MemberList.GetSize() ? listRow : -1;
    if (current < 0) listRow = -1;
    ShowMember();
    FillList();
    ShowInfo();
}

void CMemberToolDlg::OnSave() {
    std::string path;
    if (!gui::SaveFileDialog(kFilter, path)) return;
    // Must come before `current` takes over the highlighted row: after a search that may be
    // another member, who would receive these texts.
    StoreMember();
    current = listRow;
    filePath = path;
    g_MemberList.Save(path);
    // For "unit.mdb" the listing goes to "unit.txt" in the same folder.
    g_MemberList.DumpText(WithExtension(path, "txt"));
    filePath = WithExtension(filePath, "mdb");
    ShowMember();
    FillList();
    ShowInfo();
}

void CMemberToolDlg::Body() {
    gui::BeginColumns("members", 2, 260);
    // A copy is handed to the list box, so `listRow` changes only inside OnChooseRow, after the
    // store.
    int row = listRow;
    if (gui::ListBox("##members", row, rows, 18)) OnChooseRow(row);
    gui::InputText("##info", infoText, 600, gui::kReadOnly | gui::kMultiline, 40);
    gui::NextColumn();
    gui::BeginGroup("정보");
    gui::ItemWidth(140);
    gui::InputText("이름", nameText, 30);
    gui::ItemWidth(140);
    gui::InputText("##second", secondNameText, 63);
    std::vector<std::string> jobs;
    for (int i = 0; i < kJobCount; ++i) jobs.push_back(JobName(i));
    gui::ItemWidth(140);
    gui::Combo("직업", job, jobs);
    struct Field {
        const char* label;
        std::string* text;
    };
    const Field fields[] = {{"공격력", &apText},       {"방어력", &dpText},       {"반격률", &dxText},
                            {"지능", &intText},         {"충성도", &loyaltyText},  {"고용비용", &hireCostText},
                            {"얼굴컷", &faceText},      {"등장명성", &fameToAppearText}, {"고용명성", &fameToHireText}};
    int n = 0;
    for (const Field& f : fields) {
        // Odd positions join the line of the field before them, so the nine fields make four pairs
        // and a last one alone.
        if (n++ % 2) gui::SameLine(150);
        gui::ItemWidth(70);
        gui::InputText(f.label, *f.text, 10, gui::kNumber);
    }
    gui::Checkbox("고용여부", hiredChecked);
    gui::SameLine();
    gui::Checkbox("엑스트라", extraChecked);
    gui::EndGroup();
    gui::BeginGroup("통솔 가능");
    for (int i = 0; i < 10; ++i) {
        // Four boxes to a line: i = 1, 2, 3 sit at 86, 166 and 246, and i = 4 starts a new line.
        // Ten boxes give lines of 4, 4 and 2.
        if (i % 4) gui::SameLine(static_cast<float>(i % 4) * 80 + 6);
        gui::Checkbox(std::string(kLeadNames[i]) + "##lead", leadChecked[i]);
    }
    gui::EndGroup();
    gui::BeginGroup("비고");
    gui::InputText("##remark", remarkText, 255, gui::kMultiline, 34);
    gui::EndGroup();
    if (gui::Button("추가")) OnAdd();
    gui::SameLine();
    if (gui::Button("삭제")) OnDelete();
    gui::SameLine();
    if (gui::Button("찾기")) OnFind();
    if (gui::Button("저장")) OnSave();
    gui::SameLine();
    if (gui::Button("부르기")) OnLoad();
    gui::SameLine();
    if (gui::Button("Reset")) OnReset();
    gui::SameLine();
    if (gui::Button("종료")) gui::EndDialog(editors::kOk);
    gui::EndColumns();
}

int CMemberToolDlg::DoModal() {
    OnInit();
    return gui::RunDialog("배틀 툴 - 용병관리 툴", [this] { Body(); }, 630, 460);
}
