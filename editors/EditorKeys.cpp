/*
 * Maps function keys to the editors, but only while an environment variable turns them on. The
 * switch is read again at each key, and a handled key is reported with true so that the caller can
 * tell it from the game's own keys.
 */
#include "editors/EditorKeys.h"

#include <cstdlib>
#include <cstring>

#include "app/Modes.h"
#include "editors/CItemDBDlg.h"
#include "editors/CMemberToolDlg.h"
#include "editors/ToolDialogs.h"
#include "platform/Platform.h"

namespace editors {

// Unset, empty and exactly "0" mean off; any other text, even "no", means on.
bool DesignerKeysEnabled() {
    const char* v = std::getenv("VARNHEST_EDITORS");
    return v && *v && std::strcmp(v, "0") != 0;
}

bool OnDesignerKey(int vk) {
    if (!DesignerKeysEnabled()) return false;
    switch (vk) {
        // The function keys have consecutive codes, so VK_F1 + 1 is F2.
        case plat::VK_F1 + 1: OpenGameInfo(); return true;
        case plat::VK_F1 + 2: OpenTool(Tool::TeamEdit); return true;
        case plat::VK_F1 + 3: OpenTool(Tool::RouteEdit); return true;
        case plat::VK_F1 + 4: OpenTool(Tool::Debug); return true;
        case plat::VK_F1 + 5: OpenTool(Tool::TileSelect); return true;
        case plat::VK_F1 + 6:
            if (AppModes* modes = Modes()) modes->SetMode(1);
            return true;
        case plat::VK_F1 + 7: {
            CMemberToolDlg dlg;
            // Modal, unlike the tool windows: the key handler returns only after the dialog ends.
            dlg.DoModal();
            return true;
        }
        case plat::VK_F1 + 8: {
            CItemDBDlg dlg;
            dlg.DoModal();
            return true;
        }
        default: return false;
    }
}

}  // namespace editors
