#include "engine/BPopupDlg.h"

#include "platform/Platform.h"

BPopupDlg::BPopupDlg(CDDWnd*) {}

BPopupDlg::~BPopupDlg() = default;

int BPopupDlg::ShowMessage(const std::string& text, int styleArg) {
    mode = 1;
    style = styleArg;
    message = text;
    // Shown as a system message box until the game's own dialog is drawn.
    const int answer = plat::MessageBox(text, "Quorvantide", style == 4 ? plat::MB_YESNO : plat::MB_OK);
    mode = 0;
    return answer;
}

void BPopupDlg::Draw() {}
