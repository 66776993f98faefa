// The buttons of the battle's command menu (the menu opened on a squad or on an enemy beside
// it): a picture of the command and its word, in normal, hover and pressed looks.
#pragma once

#include <vector>

#include "engine/ArtWriters.h"

// Frames 68 to 85 of the world-field set, three per command (normal, hover, pressed): charge,
// cancel, melee, volley, bombard, turn.
std::vector<BPixmap> CommandMenuButtons();
