/*
 * Owns the four modeless tool dialogs and ties each to a window of the platform's GUI. OpenTool
 * prepares the dialog with OnInit and passes callbacks that run its Body and handle closing; the
 * window ids kept per tool let the other functions ask about or close it. The game-info dialog is
 * modal and keeps no state here.
 */
#include "editors/ToolDialogs.h"

#include "app/Modes.h"
#include "editors/CDebugDlg.h"
#include "editors/CGameInfoDlg.h"
#include "editors/CRouteEditDlg.h"
#include "editors/CTeamEditDlg.h"
#include "editors/CTileSelectDlg.h"
#include "platform/Gui.h"

namespace editors {
namespace {

struct Tools {
    CRouteEditDlg route;
    CTeamEditDlg team;
    CDebugDlg debug;
    CTileSelectDlg tiles;
    // Indexed by the Tool value, with 0 for no window. An id may outlive its window, so users also
    // ask IsWindowOpen.
    int windows[4] = {};
};

// The static object lives until the program ends, which the window callbacks need: they refer to
// it long after OpenTool has returned.
Tools& T() {
    static Tools t;
    return t;
}

// A tool dialog that closes tells its owner, which shows the battle-map editor view.
void Closed() {
    if (AppModes* modes = Modes()) modes->OnEditorToolClosed();
}

}  // namespace

void OpenTool(Tool tool) {
    Tools& t = T();
    const int k = static_cast<int>(tool);
    // A tool has at most one window. Opening it again leaves the running dialog and its unsaved
    // fields alone, because OnInit is not reached.
    if (t.windows[k] && plat::gui::IsWindowOpen(t.windows[k])) return;
    switch (tool) {
        case Tool::RouteEdit:
            t.route.OnInit();
            t.windows[k] = plat::gui::OpenWindow("도시와 경로 편집기", [&t] { return t.route.Body(); },
                                                 [&t] {
                                                     // The dialog stores its fields before the owner is
                                                     // told and changes the view.
                                                     t.route.OnClosed();
                                                     Closed();
                                                 },
                                                 10, 10, 620, 460);
            break;
        case Tool::Debug:
            t.debug.OnInit();
            t.windows[k] = plat::gui::OpenWindow("디버그용 윈도우", [&t] { return t.debug.Body(); }, Closed, 40, 40, 360, 0);
            break;
        case Tool::TileSelect:
            t.tiles.OnInit();
            t.windows[k] = plat::gui::OpenWindow("타일을 고르세요.", [&t] { return t.tiles.Body(); }, Closed, 300, 20, 0, 0);
            break;
        case Tool::TeamEdit:
            t.team.OnInit();
            t.windows[k] = plat::gui::OpenWindow("배틀 맵에 등장하는 Unit 설치", [&t] { return t.team.Body(); },
                                                 [&t] {
                                                     t.team.OnClosed();
                                                     Closed();
                                                 },
                                                 10, 10, 620, 440);
            break;
    }
}

bool IsToolOpen(Tool tool) {
    const int id = T().windows[static_cast<int>(tool)];
    return id && plat::gui::IsWindowOpen(id);
}

void CloseTool(Tool tool) {
    // A reference, so that the 0 set below clears the stored id and not a copy.
    int& id = T().windows[static_cast<int>(tool)];
    if (id) plat::gui::CloseWindow(id);
    id = 0;
}

int OpenGameInfo() {
    CGameInfoDlg dlg;
    return dlg.DoModal();
}

}  // namespace editors
