/*
 * Paints the battle command buttons, each command in its normal, hover and pressed look. An icon
 * is drawn from geometric strokes on a transparent square, then stamped on a button face with the
 * command's word beside it. Strokes cover what was painted before them, so their order within an
 * icon matters.
 */
#include "tools/datakit/CommandIcons.h"

#include <cmath>

#include "tools/datakit/Colours.h"
#include "tools/datakit/Paint.h"
#include "tools/datakit/Widgets.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kWidth = 112, kHeight = 32, kIcon = 26;

enum class Command { Charge, Cancel, Melee, Volley, Bombard, Turn };

// Runs from the hilt (x0, y0) to the point (x1, y1), which must differ because the direction is
// divided by its length. (ux, uy) points along the blade and (-uy, ux) across it, so one set of
// offsets serves any angle.
void Sword(BPixmap& p, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    const double gx = x0 + ux * 6, gy = y0 + uy * 6;  // the guard, a quarter from the hilt
    paint::Line(p, gx, gy, x1, y1, col::Steel(1), 2.6);
    paint::Line(p, gx + ux, gy + uy, x1 - ux, y1 - uy, col::Snow(0));
    paint::Line(p, gx - uy * 4, gy + ux * 4, gx + uy * 4, gy - ux * 4, col::Gold(2), 2);
    paint::Line(p, x0, y0, gx, gy, col::Brown(6), 2.2);
}

void ArrowShape(BPixmap& p, double x0, double y0, double x1, double y1, uint8_t shaft) {
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    // The shaft stops 3 pixels short of the tip, inside the 6-pixel head painted over it, so its
    // blunt end does not show.
    paint::Line(p, x0, y0, x1 - ux * 3, y1 - uy * 3, shaft, 1.6);
    paint::Polygon(p, {{x1, y1}, {x1 - ux * 6 - uy * 3, y1 - uy * 6 + ux * 3}, {x1 - ux * 6 + uy * 3, y1 - uy * 6 - ux * 3}}, col::Steel(1));
    paint::Line(p, x0, y0, x0 + ux * 3 - uy * 2, y0 + uy * 3 + ux * 2, col::Snow(1), 1.4);  // fletching
    paint::Line(p, x0, y0, x0 + ux * 3 + uy * 2, y0 + uy * 3 - ux * 2, col::Snow(1), 1.4);
}

BPixmap Picture(Command c) {
    BPixmap p(kIcon, kIcon, col::Clear);
    switch (c) {
        case Command::Melee:  // two crossed swords
            Sword(p, 4, 22, 22, 4);
            Sword(p, 22, 22, 4, 4);
            break;
        case Command::Charge:  // a lance levelled forward, with the rush behind it
            paint::Line(p, 1, 7, 9, 7, col::White);
            paint::Line(p, 0, 13, 7, 13, col::White);
            paint::Line(p, 1, 19, 9, 19, col::White);
            paint::Line(p, 6, 16, 19, 12, col::Brown(4), 3);
            paint::Polygon(p, {{17, 7.5}, {25, 11}, {18.5, 16.5}}, col::Steel(1));
            paint::Polygon(p, {{9, 10}, {13, 9}, {14, 18}, {10, 19}}, col::Crimson(3));  // the pennant
            break;
        case Command::Volley:  // three arrows in flight
            // The arrows are parallel, each 3 pixels right of and 7 above the last: the first runs
            // from (2, 25) to (17, 19), the third from (8, 11) to (23, 5).
            for (int k = 0; k < 3; ++k) ArrowShape(p, 2 + k * 3, 21 - k * 7 + 4, 17 + k * 3, 9 - k * 7 + 4 + 6, col::Brown(3));
            break;
        case Command::Bombard:  // a cannon and its shot
            paint::Line(p, 3, 20, 15, 12, col::Rock(7), 5);
            paint::Line(p, 3, 19, 14, 12, col::Rock(4), 1.5);
            paint::Disc(p, 8, 20, 4.5, col::Brown(7));
            paint::Disc(p, 8, 20, 1.5, col::Gold(3));
            paint::Disc(p, 20, 7, 4, col::Black);
            paint::Disc(p, 19, 6, 1.3, col::Rock(3));
            // Five sparks, 36 degrees apart, from radius 5 to 7, just clear of the shot's radius
            // of 4.
            for (int k = 0; k < 5; ++k) {
                const double a = -kPi / 2 + k * kPi / 5;
                paint::Line(p, 20 + std::cos(a) * 5, 7 + std::sin(a) * 5, 20 + std::cos(a) * 7, 7 + std::sin(a) * 7, col::Orange(1));
            }
            break;
        case Command::Turn: {  // a round arrow
            // The discs lie about 1.6 pixels apart with a radius of 1.7, so they merge into a
            // solid band over three quarters of a circle.
            for (int k = 0; k <= 24; ++k) {
                const double a = kPi * 0.3 + k * kPi * 1.5 / 24;
                paint::Disc(p, 13 + std::cos(a) * 8, 13 + std::sin(a) * 8, 1.7, col::Gold(1));
            }
            // The angle of the last disc, 0.3 + 1.5 = 1.8 pi; the arrowhead sits there and must
            // move with the arc.
            const double a = kPi * 1.8;
            const double ex = 13 + std::cos(a) * 8, ey = 13 + std::sin(a) * 8;
            paint::Polygon(p, {{ex + 5, ey - 1}, {ex - 2, ey - 4}, {ex, ey + 5}}, col::Gold(1));
            break;
        }
        case Command::Cancel:  // a cross
            paint::Line(p, 6, 6, 20, 20, col::Crimson(3), 4);
            paint::Line(p, 20, 6, 6, 20, col::Crimson(3), 4);
            // The thin highlights come after both broad strokes; otherwise the second broad stroke
            // would cut the first highlight.
            paint::Line(p, 7, 7, 19, 19, col::Rose(2));
            paint::Line(p, 19, 7, 7, 19, col::Rose(2));
            break;
    }
    // Runs after the switch, so it works on the finished shape of any command.
    paint::Outline(p, col::Black);
    return p;
}

BPixmap MenuButton(Command c, const char* word, ButtonState state) {
    // The button gets no word of its own because the word has to be centred beside the icon, not
    // on the whole face.
    BPixmap p = Button(kWidth, kHeight, "", state, Font15(), c == Command::Cancel ? col::Rust : col::Brown);
    const int shift = state == ButtonState::Pressed ? 1 : 0;
    paint::Stamp(p, Picture(c), 4 + shift, (kHeight - kIcon) / 2 + shift);
    const uint8_t text = state == ButtonState::Hover ? col::Yellow : col::Gold(1);
    // Centres the word between x = 32 and the right edge, at 72. When pressed, icon and word both
    // move one pixel right and down.
    Font15().DrawCentred(p, (kIcon + 6 + kWidth) / 2 + shift, kHeight / 2 + shift, word, text, col::Black);
    return p;
}

}  // namespace

// Callers get 18 pictures, three in a row per command, so command i in state s is at i * 3 + s:
// Bombard pressed is 4 * 3 + 2 = 14.
std::vector<BPixmap> CommandMenuButtons() {
    const struct {
        Command c;
        const char* word;
    } kCommands[] = {{Command::Charge, "돌격"},     {Command::Cancel, "취소"}, {Command::Melee, "근접전"},
                     {Command::Volley, "일제 사격"}, {Command::Bombard, "포격"}, {Command::Turn, "방향 전환"}};
    std::vector<BPixmap> f;
    for (const auto& k : kCommands)
        for (const ButtonState s : {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed}) f.push_back(MenuButton(k.c, k.word, s));
    return f;
}
