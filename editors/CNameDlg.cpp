/*
 * Runs a modal one-line prompt on a copy of `name`, which takes over the typed text only when OK
 * is pressed, so Cancel leaves it unchanged.
 */
#include "editors/CNameDlg.h"

#include "editors/EditorCommon.h"
#include "platform/Gui.h"

int CNameDlg::DoModal() {
    namespace gui = plat::gui;
    std::string text = name;
    const int result = gui::RunDialog("이름을 입력하세요.", [&] {
        gui::ItemWidth(260);
        gui::InputText("##name", text, 255);
        if (gui::Button("OK")) {
            name = text;
            gui::EndDialog(editors::kOk);
        }
        gui::SameLine();
        if (gui::Button("Cancel")) gui::EndDialog(editors::kCancel);
    });
    return result;
}
