/*
 * Runs the editor's main dialog, whose buttons create, load and save the global battle map or open
 * the other editors. Each sub-dialog is a local object run to its end inside the hub's own draw
 * function, so the hub continues once it closes. Reloading the rule tables is also done from here.
 */
#include "editors/CGameInfoDlg.h"

#include "battle/BQTCamera.h"
#include "battle/ZKRange.h"
#include "battle/ZkrinMapMng.h"
#include "data/BMemberList.h"
#include "editors/CBattleInfoDlg.h"
#include "editors/CNewMapDlg.h"
#include "platform/Platform.h"
#include "story/BRumorDB.h"
#include "data/StepTables.h"
#include "editors/CEventListDlg.h"
#include "editors/CQuestEditDlg.h"
#include "editors/EditorCommon.h"
#include "platform/Gui.h"

namespace gui = plat::gui;

namespace {
const char* const kMapFilter = "QuarterView Map (*.qvm)|*.qvm||";
}

void CGameInfoDlg::OnNewMap() {
    CNewMapDlg ask;
    // Cancelling leaves the present map as it is; Create runs only with confirmed size and terrain
    // settings.
    if (ask.DoModal() != editors::kOk) return;
    if (!g_BattleMap.Create(BSize{ask.GetWidth(), ask.GetHeight()}, ask.GetTerrainKind(), ask.GetBorderKind()))
        editors::Message("맵을 재 생성할 수 없습니다.");
}

void CGameInfoDlg::OnLoadMap() {
    std::string path;
    // Cancelling the file choice returns before EndDialog, so the hub stays open.
    if (!gui::OpenFileDialog(kMapFilter, path)) return;
    if (g_BattleMap.Load(path)) {
        g_BattleMap.AttachCamera(&g_QTCamera);
        // The range grid must match the loaded map's cells, so it is resized from the map's own
        // width and height after a successful load.
        g_Range.Resize(g_BattleMap.grid.width, g_BattleMap.grid.height);
    } else {
        editors::Message("*.QVM, *.MAS 파일이 모두 있는지 확인해주십시오.");
    }
    plat::DisplaySetCaption(path);
    gui::EndDialog(editors::kOk);
}

void CGameInfoDlg::OnSaveMap() {
    std::string path;
    if (gui::SaveFileDialog(kMapFilter, path)) g_BattleMap.Save(path);
}

void CGameInfoDlg::OnReloadTables() {
    if (!g_MemberList.LoadRules(".\\Data\\Member.Inf")) editors::Message("Member.inf 파일이 없습니다.");
    // Runs even when Member.inf couldn't be read. The step loader passes its own results to
    // CheckDataFile, so no message is needed here.
    LoadStepTables();
    g_RumorDB.LoadAll();
}

int CGameInfoDlg::DoModal() {
    return gui::RunDialog("게임 정보", [this] {
        gui::BeginGroup("배틀필드맵");
        if (gui::Button("새로 작성")) OnNewMap();
        gui::SameLine();
        if (gui::Button("LOAD")) OnLoadMap();
        gui::SameLine();
        if (gui::Button("SAVE")) OnSaveMap();
        gui::SameLine();
        if (gui::Button("배틀필드")) {
            CBattleInfoDlg dlg;
            dlg.DoModal();
        }
        gui::EndGroup();
        gui::BeginGroup("기타 정보창");
        if (gui::Button("의뢰")) {
            CQuestEditDlg dlg;
            dlg.DoModal();
        }
        gui::SameLine();
        if (gui::Button("이벤트 체크")) {
            // A new object starts with no flag chosen, so each opening begins without a selection.
            CEventListDlg dlg;
            dlg.DoModal();
        }
        gui::SameLine();
        if (gui::Button("플레이어 정보")) {
            CPlayerInfoDlg dlg;
            dlg.DoModal();
        }
        gui::SameLine();
        if (gui::Button("직업별 정보 갱신")) OnReloadTables();
        gui::EndGroup();
        if (gui::Button("OK")) gui::EndDialog(editors::kOk);
    });
}
