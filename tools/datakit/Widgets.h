// Pieces of interface art shared by several areas: labelled buttons in their states, text
// labels, frames of boxes and the little class and grade badges.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ArtWriters.h"
#include "tools/datakit/Colours.h"
#include "tools/datakit/Paint.h"

enum class ButtonState { Normal, Hover, Pressed, Disabled };

// A w x h bevelled button with its word centred on it.
BPixmap Button(int w, int h, std::string_view label, ButtonState state, const KitFont& font, Ramp face = col::Brown);
// Normal, hover and pressed of one button, in that order.
std::vector<BPixmap> ButtonTriple(int w, int h, std::string_view label, const KitFont& font, Ramp face = col::Brown);
// A word on a transparent ground, cut to its size, with a dark ring.
BPixmap Label(std::string_view text, const KitFont& font, uint8_t colour, uint8_t ring = col::Black);
// A transparent w x h picture.
BPixmap Blank(int w, int h);

// The soldier classes 0 to 15: letter, Korean name and badge colour.
struct ClassInfo {
    char letter;
    const char* name;
    Ramp badge;
};
const ClassInfo& SoldierClass(int c);
// A round badge with the class letter (greyed when dim), size x size pixels.
BPixmap ClassBadge(int soldierClass, int size, bool dim = false);
// ".1", ".2" or ".3" on a small tag.
BPixmap GradeTag(int grade, int w, int h, bool lit = true);
