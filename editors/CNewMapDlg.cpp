/*
 * Collects the choices for a new map in its own members, which the dialog's controls edit directly
 * and the getters read afterwards.
 */
#include "editors/CNewMapDlg.h"

#include <vector>

#include "editors/EditorCommon.h"
#include "platform/Gui.h"

int CNewMapDlg::GetWidth() const { return editors::Decimal(widthText); }
int CNewMapDlg::GetHeight() const { return editors::Decimal(heightText); }

int CNewMapDlg::DoModal() {
    namespace gui = plat::gui;
    // The position in each list is the number the caller gets, so the order matters.
    static const std::vector<std::string> kTerrains = {"초원(흰색성)", "초원(황토성)", "초원(흑색성)", "설원", "사막"};
    static const std::vector<std::string> kBorders = {"깊은물", "얕은물", "초원", "사막", "흑색"};
    // Every run starts from these defaults, whatever the members held before.
    widthText = heightText = "16";
    terrainKind = borderKind = 0;
    return gui::RunDialog("새로운 맵의 스타일을 결정해주세요.", [&] {
        gui::BeginGroup("폭과 높이 지정");
        gui::ItemWidth(60);
        gui::InputText("X :", widthText, 5);
        gui::SameLine();
        gui::ItemWidth(60);
        gui::InputText("Y :", heightText, 5);
        gui::EndGroup();
        gui::BeginGroup("타일 종류");
        gui::ItemWidth(140);
        gui::Combo("타일", terrainKind, kTerrains);
        gui::ItemWidth(140);
        gui::Combo("테두리", borderKind, kBorders);
        gui::EndGroup();
        if (gui::Button("OK")) gui::EndDialog(editors::kOk);
    });
}
