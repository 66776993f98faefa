/*
 * Lets the user pick one town from the world map and keeps its name and position for the caller.
 */
#include "editors/CCitySelectDlg.h"

#include <vector>

#include "editors/EditorCommon.h"
#include "platform/Gui.h"
#include "world/WFMapMng.h"

int CCitySelectDlg::DoModal() {
    namespace gui = plat::gui;
    std::vector<std::string> rows;
    for (int i = 0; i < g_WorldMap.GetTownCount(); ++i) rows.push_back(g_WorldMap.GetTown(i)->GetName());
    // Each opening starts without a choice, so OK can insist on one even when the object is used
    // again.
    row = -1;
    return gui::RunDialog("도시를 선택하세요.", [&] {
        if (gui::ListBox("##towns", row, rows, 14) && row >= 0 && row < static_cast<int>(rows.size())) {
            // The town is taken over when its row is picked, before OK, so callers should go by
            // the returned code.
            cityName = rows[static_cast<size_t>(row)];
            cityPos = g_WorldMap.GetTown(row)->position;
        }
        if (gui::Button("OK")) {
            if (row < 0)
                editors::Message("반드시 하나는 선택해야합니다.");
            else
                gui::EndDialog(editors::kOk);
        }
        gui::SameLine();
        if (gui::Button("Cancel")) gui::EndDialog(editors::kCancel);
    }, 260, 330);
}
