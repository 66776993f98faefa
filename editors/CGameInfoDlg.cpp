#include "editors/CGameInfoDlg.h"

#include "data/BMemberList.h"
#include "data/StepTables.h"
#include "editors/CEventListDlg.h"
#include "editors/CQuestEditDlg.h"
#include "editors/EditorCommon.h"
#include "platform/Gui.h"

namespace gui = plat::gui;

void CGameInfoDlg::OnReloadTables() {
    if (!g_MemberList.LoadRules(".\\Data\\Member.Inf")) editors::Message("Member.inf 파일이 없습니다.");
    LoadStepTables();
}

int CGameInfoDlg::DoModal() {
    return gui::RunDialog("게임 정보", [this] {
        gui::BeginGroup("배틀필드맵");
        // The battle map's buttons wait for the battle map itself.
        gui::BeginDisabled(true);
        gui::Button("새로 작성");
        gui::SameLine();
        gui::Button("LOAD");
        gui::SameLine();
        gui::Button("SAVE");
        gui::SameLine();
        gui::Button("배틀필드");
        gui::EndDisabled();
        gui::EndGroup();
        gui::BeginGroup("기타 정보창");
        if (gui::Button("의뢰")) {
            CQuestEditDlg dlg;
            dlg.DoModal();
        }
        gui::SameLine();
        if (gui::Button("이벤트 체크")) {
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
