/*
 * Composes small interface pictures from the drawing helpers. Each function starts from a
 * transparent picture of the final size, lays down a bevel or disc and then centres ringed text
 * over it; Label has only the text and takes its size from the font. ClassBadge gets its letter
 * and colours from the SoldierClass table.
 */
#include "tools/datakit/Widgets.h"

#include <string>

BPixmap Blank(int w, int h) { return BPixmap(w, h, col::Clear); }

BPixmap Button(int w, int h, std::string_view label, ButtonState state, const KitFont& font, Ramp face) {
    BPixmap p(w, h, col::Clear);
    const bool pressed = state == ButtonState::Pressed;
    const Ramp ramp = state == ButtonState::Disabled ? col::Ash : face;
    // Lower ramp levels are the lighter ones, as Bevel's edges show, so hover brightens the face
    // and pressed darkens it.
    const int level = state == ButtonState::Hover ? 3 : pressed ? 7 : 5;
    paint::Bevel(p, 0, 0, w - 1, h - 1, ramp, level, pressed);
    const uint8_t text = state == ButtonState::Disabled ? col::Ash(5)
                         : state == ButtonState::Hover ? col::Yellow
                                                       : col::Gold(1);
    // The word moves one pixel right and down together with the sunken panel.
    const int shift = pressed ? 1 : 0;
    font.DrawCentred(p, w / 2 + shift, h / 2 + shift, label, text, col::Black);
    return p;
}

std::vector<BPixmap> ButtonTriple(int w, int h, std::string_view label, const KitFont& font, Ramp face) {
    return {Button(w, h, label, ButtonState::Normal, font, face), Button(w, h, label, ButtonState::Hover, font, face),
            Button(w, h, label, ButtonState::Pressed, font, face)};
}

BPixmap Label(std::string_view text, const KitFont& font, uint8_t colour, uint8_t ring) {
    // Leaves room for the ring: a 30 x 12 word gives 34 x 14, with the ring inside columns 1 to 32
    // and rows 0 to 13.
    BPixmap p(font.Width(text) + 4, font.Height() + 2, col::Clear);
    font.DrawRinged(p, 2, 1, text, colour, ring);
    return p;
}

const ClassInfo& SoldierClass(int c) {
    static const ClassInfo kClasses[16] = {
        {'F', "전사", col::Crimson},      {'K', "기마병", col::Cloth[0]}, {'S', "창병", col::Steel},
        {'M', "철퇴병", col::Rust},       {'A', "궁수", col::Grass},      {'C', "포병", col::Rock},
        {'G', "그리폰", col::Gold},       {'D', "드래곤", col::Forest},   {'Y', "사이클롭스", col::Skin},
        {'R', "고렘", col::Sand},         {'W', "늑대", col::Grey},       {'E', "엘프", col::Lime},
        {'N', "뱀족", col::Teal},         {'T', "도둑", col::Violet},     {'P', "수도승", col::Orange},
        {'Z', "마법사", col::Magic},
    };
    // A class outside 0 to 15 falls back to entry 0.
    return kClasses[c < 0 || c > 15 ? 0 : c];
}

BPixmap ClassBadge(int soldierClass, int size, bool dim) {
    BPixmap p(size, size, col::Clear);
    const ClassInfo& info = SoldierClass(soldierClass);
    const Ramp ramp = dim ? col::Ash : info.badge;
    const double r = size / 2.0;
    // The shaded ellipse is one pixel smaller in radius, so this disc remains as a black rim.
    paint::Disc(p, r, r, r, col::Black);
    paint::ShadedEllipse(p, r, r, r - 1, r - 1, ramp);
    const KitFont& font = size >= 26 ? Font15() : Font12();
    font.DrawCentred(p, size / 2, size / 2, std::string(1, info.letter), dim ? col::Ash(3) : col::White, col::Black);
    return p;
}

BPixmap GradeTag(int grade, int w, int h, bool lit) {
    BPixmap p(w, h, col::Clear);
    static const Ramp kGradeRamps[3] = {col::Steel, col::Crimson, col::Gold};
    // Grades count from 0, so grade 0 is steel and reads ".1".
    paint::Bevel(p, 0, 0, w - 1, h - 1, lit ? kGradeRamps[grade % 3] : col::Ash, lit ? 4 : 7);
    Font12().DrawCentred(p, w / 2, h / 2, "." + std::to_string(grade + 1), lit ? col::White : col::Ash(4), col::Black);
    return p;
}
