/*
 * Holds a fixed table of sprite frames that are allowed to be blank, and hands it out as a
 * read-only view. Each row gives a set's path, the first and last frame of a range, both included,
 * and the reason the range is not drawn. A set may have several rows when drawn frames lie between
 * its unused ones: in WField.qz7 frames 19, 22 and 25 stand alone, while 45 to 67 is one row.
 * Frames count from 0. When a screen starts to draw a listed frame, its row must shrink or go, or
 * a blank picture there would be accepted.
 */
#include "tools/datakit/UndrawnFrames.h"

namespace {

// Every frame of every sprite set not listed here is drawn by some screen and must be a picture
// (the checker's drawn-frame rule); these are the frames no screen draws.
constexpr UndrawnFrames kUndrawn[] = {
    {".\\Field\\WField.qz7", 12, 15, "between the box border and the figure shadow"},
    {".\\Field\\WField.qz7", 19, 19, "pressed look of the world map's menu, which has none"},
    {".\\Field\\WField.qz7", 22, 22, "pressed look of the world map's menu, which has none"},
    {".\\Field\\WField.qz7", 25, 25, "pressed look of the world map's menu, which has none"},
    {".\\Field\\WField.qz7", 28, 35, "after the world map's menu"},
    {".\\Field\\WField.qz7", 45, 67, "between the dialog buttons and the battle's command menu"},
    {".\\Field\\WField.qz7", 86, 111, "between the battle's command menu and the encounter page"},
    {".\\Spr\\BTitle.Qz7", 13, 14, "between the title buttons and the options buttons"},
    {".\\Spr\\BParty.qz7", 24, 24, "third look of a command button; the party screen uses two"},
    {".\\Spr\\BParty.qz7", 27, 27, "third look of a command button"},
    {".\\Spr\\BParty.qz7", 30, 30, "third look of a command button"},
    {".\\Spr\\BParty.qz7", 33, 33, "third look of a command button"},
    {".\\Spr\\BParty.qz7", 36, 36, "third look of a command button"},
    {".\\Spr\\BParty.qz7", 39, 39, "third look of a command button"},
    {".\\Spr\\BParty.qz7", 42, 42, "third look of a command button"},
    {".\\Spr\\JobCard.Qz7", 1, 12, "between the squad panel and the class icons"},
    {".\\Spr\\JobCard.Qz7", 23, 24, "after the ten class icons"},
    {".\\Spr\\JobCard.Qz7", 28, 28, "after the three grade icons"},
    {".\\Spr\\Item.Qz7", 71, 79, "after the animated item pictures"},
    {".\\Spr\\Item.Qz7", 85, 89, "after the poison trap's pictures"},
    {".\\Town\\ShopMenu.Qz7", 43, 51, "building options no building has"},
    {".\\Zkmapqz7\\ZKInfo.qz7", 0, 7, "before the reach markers"},
    {".\\Zkmapqz7\\ZKInfo.qz7", 26, 31, "between the blocked cell markers and the carts"},
    {".\\ZkmapQz7\\ZKEffect.qz7", 6, 6, "seventh banner phase; banners wave through six"},
    {".\\ZkmapQz7\\ZKEffect.qz7", 13, 13, "seventh banner phase"},
    {".\\ZkmapQz7\\ZKEffect.qz7", 20, 20, "seventh banner phase"},
    {".\\ZkmapQz7\\Borderb.qz7", 0, 0, "the map's edge starts at frame 1"},
    {".\\ZkmapQz7\\Borderd.qz7", 0, 0, "the map's edge starts at frame 1"},
    {".\\ZkmapQz7\\Borderf.qz7", 0, 0, "the map's edge starts at frame 1"},
    {".\\ZkmapQz7\\Borderr.qz7", 0, 0, "the map's edge starts at frame 1"},
    {".\\ZkmapQz7\\Borderw.qz7", 0, 0, "the map's edge starts at frame 1"},
    {".\\charqz7\\menu9x9.qz7", 0, 0, "the shut command panel: the scene draws it while the menu is closed, so it shows nothing"},
    {".\\charqz7\\menu9x9.qz7", 9, 9, "between the lit buttons and the disabled magic button"},
    {".\\charqz7\\menu9x9.qz7", 11, 13, "between the disabled magic button and the turn marker"},
    {".\\charqz7\\menu9x9m.qz7", 0, 1, "the close-combat scene loads this set and draws none of it"},
    {".\\charqz7\\ItemMenu.qz7", 0, 1, "the close-combat scene loads this set and draws none of it"},
};

}  // namespace

// The view points into a constant array that lasts for the whole program, so callers may keep it
// and need not copy the rows. Its length is taken from the array, so a row can be added or removed
// without a count to update. Rows for the same set are separate entries, so a lookup by path has
// to go on after the first match.
std::span<const UndrawnFrames> UndrawnFrameTable() { return kUndrawn; }
