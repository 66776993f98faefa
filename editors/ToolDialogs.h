// The four modeless tool dialogs of the main window and the editor hub. Each tool dialog is
// drawn over the game while it is open; closing one tells the main window (which then shows
// the battle-map editor view).
#pragma once

namespace editors {

enum class Tool { TeamEdit, RouteEdit, Debug, TileSelect };

void OpenTool(Tool tool);
bool IsToolOpen(Tool tool);
void CloseTool(Tool tool);
// The editor hub, modal.
int OpenGameInfo();

}  // namespace editors
