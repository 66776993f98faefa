/*
 * Edits the global battle record in place through an immediate-mode dialog. Refresh copies the
 * record into the text members the widgets show, and Body writes each changed widget straight
 * back, so closing needs no separate store step. The name and map file are read-only boxes,
 * changed through their own buttons. An action that replaces record data from outside the widgets
 * must call Refresh, or the boxes go on showing the old values.
 */
#include "editors/CBattleInfoDlg.h"

#include <vector>

#include "battle/ZKBattleInfo.h"
#include "editors/CNameDlg.h"
#include "editors/EditorCommon.h"
#include "platform/Gui.h"
#include "platform/Platform.h"

namespace gui = plat::gui;
using editors::Decimal;

namespace {
const char* const kFilter = "Battle GameInfo (*.bif)|*.bif||";
// The position in this list is the value stored as victoryKind, so reordering the labels would
// change the meaning of saved battles.
const std::vector<std::string> kVictoryKinds = {"일반 적 전멸", "적 대장 살해", "성 함락", "성 방어", "수송/호위"};
}  // namespace

void CBattleInfoDlg::Refresh() {
    const ZKBattleInfo& r = g_BattleInfo;
    leaderIdText = std::to_string(r.leaderId);
    wagonIdText = std::to_string(r.wagonId);
    turnLimitChecked = r.turnLimitOn != 0;
    castleNameText = r.castleName;
    nameText = r.name;
    // Only the file name is shown; the record keeps the path as chosen.
    mapFileText = editors::FileName(r.mapFile);
    turnCountText = std::to_string(r.turnCount);
    // A kind outside the five labels shows as no choice. The record keeps its own value until the
    // user picks one.
    victoryKind = r.victoryKind >= 0 && r.victoryKind <= 4 ? r.victoryKind : -1;
}

void CBattleInfoDlg::OnRename() {
    CNameDlg ask;
    if (ask.DoModal() == editors::kOk) g_BattleInfo.name = ask.name;
    Refresh();
}

void CBattleInfoDlg::OnChooseMap() {
    std::string path;
    if (gui::OpenFileDialog("QuarterView Map (*.qvm)|*.qvm||", path)) g_BattleInfo.mapFile = path;
    Refresh();
}

void CBattleInfoDlg::OnLoad() {
    std::string path;
    // Load runs only after a file was chosen, so cancelling gives no failure message. Refresh
    // follows in every case, so the boxes match whatever the record now holds.
    if (gui::OpenFileDialog(kFilter, path) && !g_BattleInfo.Load(path)) editors::Message("Loading Failed.");
    Refresh();
}

void CBattleInfoDlg::OnSave() {
    std::string path;
    if (!gui::SaveFileDialog(kFilter, path)) return;
    if (!g_BattleInfo.Save(path)) editors::Message("Fail to Save...");
}

void CBattleInfoDlg::OnReload() {
    if (g_BattleInfo.loaded) {
        // The path is copied first because Load refills the very record it comes from.
        const std::string path = g_BattleInfo.path;
        g_BattleInfo.Load(path);
        Refresh();
        editors::Message("등록된 게임 정보를 전부 읽었습니다.");
    } else {
        editors::Message("먼저 게임 정보를 읽어들이던가, 제작 후 저장하여야합니다.");
        Refresh();
    }
}

void CBattleInfoDlg::OnScript() {
    if (g_BattleInfo.HasScript()) {
        std::string path;
        g_BattleInfo.GetScriptPath(path);
        plat::ShellOpen(path);
    } else {
        editors::Message("스크립트 파일이 없습니다.");
    }
}

void CBattleInfoDlg::Body() {
    ZKBattleInfo& r = g_BattleInfo;
    const float w = 150;
    gui::BeginGroup("배틀 필드 정보");
    gui::ItemWidth(w);
    gui::InputText("배틀 이름", nameText, 255, gui::kReadOnly);
    gui::SameLine();
    if (gui::Button("변경")) OnRename();
    gui::ItemWidth(w);
    gui::InputText("사용 맵", mapFileText, 255, gui::kReadOnly);
    gui::SameLine();
    if (gui::Button("찾기")) OnChooseMap();
    gui::EndGroup();
    gui::BeginGroup("배틀의 규칙");
    gui::ItemWidth(w);
    if (gui::Combo("승리 조건", victoryKind, kVictoryKinds)) r.victoryKind = victoryKind;
    if (gui::Checkbox("턴 제한", turnLimitChecked)) r.turnLimitOn = turnLimitChecked;
    gui::SameLine();
    // Switching the limit off only locks the turn count; its value stays in the record and returns
    // when the limit is switched on again.
    gui::BeginDisabled(!turnLimitChecked);
    gui::ItemWidth(60);
    if (gui::InputText("##turns", turnCountText, 10)) r.turnCount = Decimal(turnCountText);
    gui::EndDisabled();
    gui::ItemWidth(w);
    if (gui::InputText("성 이름", castleNameText, 255)) r.castleName = castleNameText;
    gui::ItemWidth(w);
    if (gui::InputText("대장 ID", leaderIdText, 255)) r.leaderId = Decimal(leaderIdText);
    gui::ItemWidth(w);
    if (gui::InputText("마차 ID", wagonIdText, 255)) {
        r.wagonId = Decimal(wagonIdText);
        // Rewrites the boxes from the record, so the wagon id appears as the number that was
        // stored and not as it was typed.
        Refresh();
    }
    gui::EndGroup();
    gui::BeginGroup("정보창");
    gui::InputText("##info", descriptionText, 1024, gui::kReadOnly | gui::kMultiline, 40);
    gui::EndGroup();
    if (gui::Button("부르기")) OnLoad();
    gui::SameLine();
    if (gui::Button("저 장")) OnSave();
    gui::SameLine();
    if (gui::Button("ReLoad")) OnReload();
    gui::SameLine();
    if (gui::Button("스크립트")) OnScript();
    gui::SameLine();
    if (gui::Button("확인")) {
        Refresh();
        gui::EndDialog(editors::kOk);
    }
}

int CBattleInfoDlg::DoModal() {
    Refresh();
    return gui::RunDialog("배틀 전체 특성 지시", [this] { Body(); });
}
