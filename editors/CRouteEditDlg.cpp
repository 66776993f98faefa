/*
 * Edits one town of g_WorldMap at a time: ShowTown copies its data into the public fields, Body
 * draws those fields as widgets, and the handlers write changes back. Exits, battle file, battle
 * flag and alias reach the town through their own handlers, while the soldier boxes stay in the
 * dialog until StoreTown runs. The handlers find the town by townName, so it must change only
 * after the old town's boxes are stored.
 */
#include "editors/CRouteEditDlg.h"

#include "editors/CCitySelectDlg.h"
#include "editors/EditorCommon.h"
#include "platform/Gui.h"
#include "platform/Platform.h"
#include "world/WFMapMng.h"

namespace gui = plat::gui;

namespace {

const char* const kFilter = "Field TownInfo (*.twn)|*.twn||";

// The soldier boxes by class and grade, with the captions of the dialog's resource.
const char* const kSoldierCaptions[10][3] = {
    {"전사1", "전사1", "전사1"},       {"기사1", "기사2", "기사3"},       {"창병1", "창병2", "창병3"},
    {"철퇴1", "철퇴2", "철퇴3"},       {"궁수1", "궁수2", "궁수3"},       {"포병1", "포병2", "포병3"},
    {"그리핀1", "그리핀2", "그리핀3"}, {"용1", "용2", "용3"},             {"사이클1", "사이클2", "사이클3"},
    {"고렘1", "고렘2", "고렘3"},
};

// The exit boxes in the dialog's order: east, west, south, north.
struct ExitBox {
    int direction;
    const char* caption;
    const char* pick;
};
// The direction indexes exitChecks and exitNames, so the drawing order may differ from the stored
// order: the first box drawn, east, works on element 3.
const ExitBox kExitBoxes[4] = {{3, "동", "E"}, {2, "서", "W"}, {1, "남", "S"}, {0, "북", "N"}};

}  // namespace

CRouteEditDlg::CRouteEditDlg() = default;

void CRouteEditDlg::FillList() {
    rows.clear();
    for (int i = 0; i < g_WorldMap.GetTownCount(); ++i) rows.push_back(g_WorldMap.GetTown(i)->GetName());
}

// Needs both a known town and a list row that still shows its name, since a load can replace the
// towns while townName and listRow keep their old values.
bool CRouteEditDlg::IsTownSelected() const {
    return g_WorldMap.FindTown(townName) && listRow >= 0 && listRow < static_cast<int>(rows.size()) &&
           rows[static_cast<size_t>(listRow)] == townName;
}

// An unknown name changes nothing. If several rows carry the name, the last of them becomes
// listRow.
void CRouteEditDlg::SelectTown(const std::string& name) {
    const WFTownItem* town = g_WorldMap.FindTown(name);
    if (!town) return;
    townName = name;
    battleOnly = town->battlePlace != 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == name) listRow = static_cast<int>(i);
}

// Rebuilds the rows first, because a load may have changed them, then reads the town of the kept
// row. A row past the new end drops to -1; without a valid row the other fields keep what they
// showed.
void CRouteEditDlg::ShowTown() {
    const int row = listRow;
    FillList();
    if (rows.empty() || row < 0 || row >= static_cast<int>(rows.size())) {
        if (row >= static_cast<int>(rows.size())) listRow = -1;
        return;
    }
    listRow = row;
    townName = rows[static_cast<size_t>(row)];
    SelectTown(townName);
    const WFTownItem* town = g_WorldMap.FindTown(townName);
    if (!town) return;
    for (int d = 0; d < 4; ++d) {
        exitChecks[d] = town->HasExit(d) ? 1 : 0;
        exitNames[d] = exitChecks[d] ? town->GetExitName(d) : std::string();
    }
    infoText = "ID: " + std::to_string(row);
    battleFileText = town->GetBattleFile();
    aliasText = town->alias;
    for (int c = 0; c < 10; ++c)
        for (int g = 0; g < 3; ++g) soldierChecks[c][g] = town->soldierFlags[c][g] != 0;
}

// Does nothing when townName matches no town, so handlers may call it before a town is chosen.
void CRouteEditDlg::StoreTown() {
    WFTownItem* town = g_WorldMap.FindTown(townName);
    if (!town) return;
    for (int c = 0; c < 10; ++c)
        for (int g = 0; g < 3; ++g) town->soldierFlags[c][g] = soldierChecks[c][g];
}

void CRouteEditDlg::OnInit() {
    closing = false;
    ShowTown();
}

// The order matters: StoreTown still sees the old townName, so the boxes go to the town being
// left. After SelectTown they would overwrite the new one.
void CRouteEditDlg::OnChooseRow(int row) {
    StoreTown();
    listRow = row;
    if (row >= 0 && row < static_cast<int>(rows.size())) SelectTown(rows[static_cast<size_t>(row)]);
    ShowTown();
    pickArmed = 0;
}

// The checkbox has already flipped exitChecks[d] when this runs. A tick asks for the destination,
// and only a city other than this town returns early, with the exit set and a pick armed for it.
// An untick, a cancelled chooser or the same city falls through to ClearExit and the reset below.
void CRouteEditDlg::OnExitCheck(int d) {
    if (!IsTownSelected()) {
        editors::Message("먼저 경로를 편집할 도시를 골라야합니다.");
    } else {
        WFTownItem* town = g_WorldMap.FindTown(townName);
        if (exitChecks[d]) {
            CCitySelectDlg chooser;
            if (chooser.DoModal() == editors::kOk) {
                if (chooser.GetCityName() != townName) {
                    town->SetExit(d, chooser.GetCityName(), chooser.cityPos);
                    exitNames[d] = chooser.GetCityName();
                    pickArmed = 1;
                    pickExit = d;
                    return;
                }
                editors::Message("출발지와 동일한 도시는 안됩니다.");
            }
        }
        town->ClearExit(d);
    }
    // Also reached when no town is selected, so that the tick just made is taken back.
    exitNames[d].clear();
    exitChecks[d] = 0;
    pickArmed = 0;
}

void CRouteEditDlg::OnBattleOnly() {
    if (WFTownItem* town = g_WorldMap.FindTown(townName)) town->battlePlace = battleOnly;
}

void CRouteEditDlg::OnBattleFile() {
    WFTownItem* town = g_WorldMap.FindTown(townName);
    if (townName.empty() || !town) return;
    std::string path;
    if (!gui::OpenFileDialog("Battle file (*.bif)|*.bif||", path)) return;
    battleFileText = editors::FileName(path);
    town->battleFile = battleFileText;
}

void CRouteEditDlg::OnAlias() {
    if (WFTownItem* town = g_WorldMap.FindTown(townName)) town->alias = aliasText;
}

void CRouteEditDlg::OnPick(int direction) {
    if (!g_WorldMap.FindTown(townName)) return;
    pickArmed = 1;
    pickExit = direction;
}

void CRouteEditDlg::OnLoad() {
    std::string path;
    if (!gui::OpenFileDialog(kFilter, path)) return;
    if (!g_WorldMap.LoadTowns(path)) editors::Message("Loading Failed.");
    ShowTown();
}

// The boxes are stored before the file dialog opens, so they stay in the town even if the save is
// cancelled.
void CRouteEditDlg::OnSave() {
    StoreTown();
    std::string path;
    if (!gui::SaveFileDialog(kFilter, path)) return;
    if (!g_WorldMap.SaveTowns(path)) editors::Message("Fail to Save...");
}

void CRouteEditDlg::OnClosed() {
    StoreTown();
    closing = false;
}

void CRouteEditDlg::OnOk() {
    StoreTown();
    closing = true;
}

bool CRouteEditDlg::Body() {
    if (rows.size() != static_cast<size_t>(g_WorldMap.GetTownCount())) FillList();
    gui::BeginColumns("route", 2);
    // The list box works on a copy, so that a click changes listRow only inside OnChooseRow, after
    // the old town is stored.
    int row = listRow;
    if (gui::ListBox("##towns", row, rows, 16)) OnChooseRow(row);
    gui::InputText("##info", infoText, 40, gui::kReadOnly);
    gui::NextColumn();
    gui::BeginGroup("경로 정보");
    for (const ExitBox& box : kExitBoxes) {
        if (gui::Checkbox(box.caption, exitChecks[box.direction])) OnExitCheck(box.direction);
        gui::SameLine(50);
        gui::ItemWidth(120);
        gui::InputText(std::string("##exit") + box.caption, exitNames[box.direction], 64, gui::kReadOnly);
        gui::SameLine();
        if (gui::Button(box.pick)) OnPick(box.direction);
    }
    gui::EndGroup();
    gui::BeginGroup("도시 정보");
    gui::ItemWidth(120);
    gui::InputText("##battlefile", battleFileText, 255, gui::kReadOnly);
    gui::SameLine();
    if (gui::Button("찾기")) OnBattleFile();
    if (gui::Checkbox("전투 전용장소 ", battleOnly)) OnBattleOnly();
    // The town file keeps the alias in a field of 48 bytes.
    gui::ItemWidth(120);
    gui::InputText("##alias", aliasText, WFTownItem::kAliasMax);
    gui::SameLine();
    if (gui::Button("!")) OnAlias();
    gui::EndGroup();
    if (gui::Button("저장")) OnSave();
    gui::SameLine();
    if (gui::Button("부르기")) OnLoad();
    gui::SameLine();
    gui::Button("스크립트");  // a town has no script file of its own
    gui::SameLine();
    if (gui::Button("확인")) OnOk();
    gui::EndColumns();
    gui::BeginGroup("출현 병사");
    for (int c = 0; c < 10; ++c) {
        for (int g = 0; g < 3; ++g) {
            if (g) gui::SameLine();
            // The class and grade digits after ## tell apart boxes with equal captions, such as
            // the three of the first class.
            gui::Checkbox(std::string(kSoldierCaptions[c][g]) + "##s" + std::to_string(c) + std::to_string(g),
                          soldierChecks[c][g]);
        }
        // Even classes leave the line open for the next one, giving five lines of two: classes 0
        // and 1, then 2 and 3, up to 8 and 9.
        if (c % 2 == 0) gui::SameLine(300);
    }
    gui::EndGroup();
    if (closing) {
        closing = false;
        return false;
    }
    return true;
}
