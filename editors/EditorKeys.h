// How a designer opens the editors: with VARNHEST_EDITORS=1 set, function keys in any mode.
// F2 the editor hub, F3 the unit placement editor, F4 the town and route editor, F5 the debug
// window, F6 the tile chooser, F7 the colour-table editor (mode 1), F8 the mercenary tool,
// F9 the item database. Without the setting the game's own keys are all there is.
#pragma once

namespace editors {

bool DesignerKeysEnabled();
// Opens the editor of a designer key; false when the key is not one (or the keys are off).
bool OnDesignerKey(int vk);

}  // namespace editors
