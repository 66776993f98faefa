// The cursors, the title screen, the party-building screen, the guild rows' boards and icon
// cards, and the story's full pictures.
#include <cmath>
#include <string>
#include <vector>

#include "engine/BSprite.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/Paint.h"
#include "tools/datakit/Widgets.h"

namespace {

// ---------------------------------------------------------------- cursors

BPixmap Arrow(uint8_t fill, uint8_t edge) {
    BPixmap p(14, 21, col::Clear);
    // The tip lies on pixel (0, 0), the top left corner of the frame.
    paint::Polygon(p, {{0, 0}, {0, 17}, {4, 13}, {7, 20}, {10, 19}, {7, 12}, {12, 12}}, fill);
    paint::Outline(p, edge);
    return p;
}

// The order of the pushes is the frame number, and CheckInterfaceArea asks for frames 0 and 5 by
// meaning, so a new cursor belongs at the end.
std::vector<BPixmap> Cursors() {
    std::vector<BPixmap> f;
    f.push_back(Arrow(col::White, col::Black));  // 0: the game cursor
    BPixmap hand(16, 18, col::Clear);            // 1: pointing hand
    hand.FillRect(5, 0, 8, 10, col::Skin(2));
    hand.FillRect(2, 8, 13, 16, col::Skin(3));
    paint::Outline(hand, col::Black);
    f.push_back(hand);
    BPixmap wait(14, 18, col::Clear);  // 2: hourglass
    paint::Polygon(wait, {{1, 1}, {12, 1}, {7, 9}, {12, 16}, {1, 16}, {6, 9}}, col::Gold(2));
    paint::Outline(wait, col::Black);
    f.push_back(wait);
    // An odd size gives the cross a true middle: column and row 8 of 0 to 16, which is also the
    // centre of the square from 5 to 11.
    BPixmap cross(17, 17, col::Clear);  // 3: aim
    paint::Line(cross, 8, 0, 8, 16, col::Red);
    paint::Line(cross, 0, 8, 16, 8, col::Red);
    paint::Rect(cross, 5, 5, 11, 11, col::Yellow);
    f.push_back(cross);
    BPixmap no(15, 15, col::Clear);  // 4: refused
    paint::Disc(no, 7.5, 7.5, 7.5, col::Red);
    // The clear disc punches a hole into the red one and leaves a ring 2.5 thick. The bar has to
    // come after it, or the hole would wipe it out.
    paint::Disc(no, 7.5, 7.5, 5, col::Clear);
    paint::Line(no, 3, 3, 12, 12, col::Red, 2);
    f.push_back(no);
    f.push_back(Arrow(col::Gold(0), col::Navy));  // 5: the pop-up dialog's cursor
    return f;
}

// ---------------------------------------------------------------- title

void Sky(BPixmap& p, int y1, Ramp ramp, int a, int b) { paint::Gradient(p, 0, 0, p.width - 1, y1, ramp, a, b); }

// Draws a ridge as a random walk from left to right, closed through the two bottom corners so that
// everything below the line is filled. The ridge stays between base - height and base: with base
// 300 and height 90 it starts at 255, moves by at most 22 a step and keeps within 210 to 300.
void Mountains(BPixmap& p, KitRandom& rnd, int base, int height, uint8_t c) {
    std::vector<KitPoint> pts{{0, static_cast<double>(p.height)}};
    double y = base - height / 2.0;
    // The bound includes p.width so that a point falls on the right edge. That needs a width
    // divisible by 16, as 640 and 400 are; otherwise the ridge would slope from its last point
    // down to the corner.
    for (int x = 0; x <= p.width; x += 16) {
        y += rnd.Range(-height / 4, height / 4);
        // The clamped height is carried into the next step, so a walk that hits a limit continues
        // from there instead of drifting further outside.
        y = std::max<double>(base - height, std::min<double>(base, y));
        pts.push_back({static_cast<double>(x), y});
    }
    pts.push_back({static_cast<double>(p.width), static_cast<double>(p.height)});
    paint::Polygon(p, pts, c);
}

// All measures are multiples of the scale, with x at the left end of the wall and base at its foot
// row. On the title, x 120, base 330 and scale 8 give a wall from 120 to 232, towers from row 250
// and roof tips at row 218; the roofs reach out to 104 and 240.
void Castle(BPixmap& p, int x, int base, int scale, uint8_t wall, uint8_t roof) {
    const int s = scale;
    p.FillRect(x, base - 6 * s, x + 14 * s, base, wall);
    for (int t = 0; t < 3; ++t) {
        // The outer towers are moved one unit left while the middle one stays on its grid place:
        // with x 120 and scale 8 they start at 112, 168 and 208.
        const int tx = x + t * 6 * s - (t == 1 ? 0 : s);
        p.FillRect(tx, base - 10 * s, tx + 3 * s, base, wall);
        paint::Polygon(p, {{tx - 1.0 * s, base - 10.0 * s}, {tx + 1.5 * s, base - 14.0 * s}, {tx + 4.0 * s, base - 10.0 * s}}, roof);
    }
    // Windows and gate follow the towers because the tower rectangles run down to the base and
    // would cover them.
    for (int w = 0; w < 4; ++w) p.FillRect(x + s + w * 3 * s, base - 4 * s, x + s + w * 3 * s + s / 2, base - 3 * s, col::Gold(3));
    p.FillRect(x + 6 * s, base - 3 * s, x + 8 * s, base, col::Black);
}

// Paints from back to front, each layer hiding the foot of the one before: sky, sun, far ridge,
// near ridge, castle, meadow, grass and lettering. One random generator serves both ridges and the
// tufts, so an extra draw early on changes all that is drawn from it later.
BPixmap TitlePicture() {
    KitRandom rnd("title picture");
    BPixmap p(640, 480, 0);
    Sky(p, 300, col::Orange, 10, 0);
    paint::Disc(p, 470, 250, 60, col::Gold(0));
    Mountains(p, rnd, 300, 90, col::Violet(7));
    Mountains(p, rnd, 340, 70, col::Violet(8));
    Castle(p, 120, 330, 8, col::Violet(8), col::Black);
    // Both ridges are filled down to the bottom of the picture; the meadow covers them from row
    // 340.
    p.FillRect(0, 340, 639, 479, col::Forest(9));
    for (int i = 0; i < 400; ++i) {  // grass tufts in the foreground
        const int x = rnd.Below(640), y = rnd.Range(345, 479);
        paint::Line(p, x, y, x + rnd.Range(-2, 2), y - rnd.Range(2, 6), col::Forest(rnd.Range(6, 8)));
    }
    const std::string title = "VARNHEST";
    // Both above the pop-up dialog's panel (from y 147), so the quit question leaves them whole.
    Font40().DrawRinged(p, 320 - Font40().Width(title) / 2, 40, title, col::Gold(0), col::Crimson(11));
    const std::string sub = "용병단의 여정";
    Font24().DrawRinged(p, 320 - Font24().Width(sub) / 2, 100, sub, col::White, col::Black);
    return p;
}

BPixmap LogoPicture() {
    BPixmap p(640, 480, 0);
    // A shield with two crossed swords above the maker's name.
    paint::Polygon(p, {{260, 120}, {380, 120}, {380, 200}, {320, 260}, {260, 200}}, col::Steel(6));
    // The same shield drawn 10 pixels further in at the top and sides leaves the steel one showing
    // as a rim.
    paint::Polygon(p, {{270, 130}, {370, 130}, {370, 196}, {320, 246}, {270, 196}}, col::Navy);
    paint::Line(p, 280, 140, 360, 230, col::Steel(1), 5);
    paint::Line(p, 360, 140, 280, 230, col::Steel(1), 5);
    paint::Line(p, 290, 205, 305, 190, col::Gold(2), 6);
    paint::Line(p, 350, 205, 335, 190, col::Gold(2), 6);
    const std::string name = "QUORVANTIDE";
    Font40().DrawRinged(p, 320 - Font40().Width(name) / 2, 290, name, col::Steel(1), col::Navy);
    Font15().DrawCentred(p, 320, 350, "presents", col::Grey(3));
    return p;
}

// The options page: labels, bar troughs, the arrow buttons' arrows and the OK plate.
BPixmap OptionsPicture() {
    // Everything here is in the picture's own coordinates, while the rows and the x values in the
    // notes are screen positions. The two differ by 208 across and 46 down: the bar at screen x
    // 300 is column 92 here.
    BPixmap p(224, 279, col::Clear);
    paint::Bevel(p, 0, 0, 223, 278, col::Teal, 6);
    Font19().DrawCentred(p, 112, 22, "설정", col::Gold(0), col::Black);
    const struct {
        const char* label;
        int y;  // screen row of the bar
    } rows[] = {{"효과음", 127}, {"음악", 157}, {"화면 이동", 227}, {"키 이동", 257}};
    for (const auto& r : rows) {
        // Screen row 127 becomes row 81, so its trough runs from 79 to 93 and the arrows' points
        // lie at row 86.
        const int y = r.y - 46;
        Font12().DrawShadowed(p, 8, y - 1, r.label, col::White);
        p.FillRect(92, y - 2, 196, y + 12, col::Black);  // the trough under the bar (x 300 .. 400)
        paint::Polygon(p, {{80, y + 5.0}, {89, y - 1.0}, {89, y + 11.0}}, col::Gold(1));    // "-" at x 285
        paint::Polygon(p, {{208, y + 5.0}, {199, y - 1.0}, {199, y + 11.0}}, col::Gold(1));  // "+" at x 404
    }
    // This label heads the two lower rows and has no bar, so it is drawn apart from the table; row
    // 150 here is screen row 196, between the bars at 157 and 227.
    Font12().DrawShadowed(p, 8, 150, "전투 스크롤", col::Gold(2));
    return p;
}

// An unlit button is a bare frame, whatever the direction, because the options picture already
// carries the arrows. That is why TitleSprites needs two lit frames but a single unlit one.
BPixmap ArrowButton(bool right, bool lit) {
    BPixmap p(13, 15, col::Clear);
    paint::Rect(p, 0, 0, 12, 14, lit ? col::Yellow : col::Teal(2));
    if (lit) {
        if (right)
            paint::Polygon(p, {{3, 2}, {11, 7.5}, {3, 13}}, col::Yellow);
        else
            paint::Polygon(p, {{10, 2}, {2, 7.5}, {10, 13}}, col::Yellow);
    }
    return p;
}

// Builds the 20 frames in the fixed order that CheckInterfaceArea lists; an insertion anywhere but
// at the end would shift the numbers of those after it.
std::vector<BPixmap> TitleSprites() {
    std::vector<BPixmap> f;
    f.push_back(OptionsPicture());
    for (const char* label : {"새 게임", "설정", "불러오기", "끝내기"}) {
        // normal, hover, pressed: frames 1-3, 4-6, 7-9, 10-12
        const std::vector<BPixmap> t = ButtonTriple(144, 46, label, Font24(), col::Violet);
        f.push_back(t[0]);
        f.push_back(t[1]);
        f.push_back(t[2]);
    }
    // Two blanks fill frames 13 and 14, so that the OK plate starts at 15.
    f.push_back(Blank(2, 2));
    f.push_back(Blank(2, 2));
    f.push_back(Button(58, 24, "확인", ButtonState::Normal, Font15(), col::Teal));   // 15
    f.push_back(Button(58, 24, "확인", ButtonState::Pressed, Font15(), col::Teal));  // 16
    f.push_back(ArrowButton(false, true));                                           // 17
    f.push_back(ArrowButton(true, true));                                            // 18
    f.push_back(ArrowButton(false, false));                                          // 19
    return f;
}

// ---------------------------------------------------------------- party building

// An arrow button, 30 wide, pointing up or down.
BPixmap Updown(bool up, int h, bool pressed) {
    // The arrow is 14 high whatever the button's height, centred on m. At height 22 the middle is
    // 11, and an upward arrow runs from row 3 to row 17. A pressed button turns its bevel inwards
    // and moves the arrow one pixel right and down.
    BPixmap p(30, h, col::Clear);
    paint::Bevel(p, 0, 0, 29, h - 1, col::Steel, pressed ? 6 : 4, pressed);
    const double m = h / 2.0, s = pressed ? 1 : 0;
    if (up)
        paint::Polygon(p, {{5 + s, m + 6 + s}, {15 + s, m - 8 + s}, {25 + s, m + 6 + s}}, col::Gold(1));
    else
        paint::Polygon(p, {{5 + s, m - 6 + s}, {15 + s, m + 8 + s}, {25 + s, m - 6 + s}}, col::Gold(1));
    return p;
}

// 28 high, so that the free soldier counts drawn 29 below each button's top stay in sight.
BPixmap ClassButton(int c, bool pressed) {
    BPixmap p(38, 28, col::Clear);
    paint::Bevel(p, 0, 0, 37, 27, col::Steel, pressed ? 2 : 6, pressed);
    // The offsets centre a badge of 22 in the button: (38 - 22) / 2 is 8 and (28 - 22) / 2 is 3.
    paint::Stamp(p, ClassBadge(c, 22), 8, 3);
    return p;
}

// Fills 49 frames whose positions carry their meaning: 2 decorations, 20 class buttons, 12 arrows,
// 3 for confirm, 6 small arrows and 6 grade buttons. Blanks hold the unused places.
std::vector<BPixmap> PartySprites() {
    std::vector<BPixmap> f;
    BPixmap stats(86, 28, col::Clear);  // 0: at (104, Y + 57): attack, defence, dexterity, level, knowledge
    const KitFont tiny(9, false);
    const struct {
        const char* t;
        int x, y;
    } labels[] = {{"AP", 0, 2}, {"DP", 0, 10}, {"DX", 0, 18}, {"LV", 44, 10}, {"IN", 44, 18}};
    for (const auto& l : labels) tiny.Draw(stats, l.x, l.y, l.t, col::Gold(2));
    f.push_back(stats);
    BPixmap grid(30, 28, col::Clear);  // 1: at (192, Y + 57): frame of the formation miniature
    paint::Rect(grid, 1, 1, 27, 26, col::Rust(3));
    f.push_back(grid);
    // The pressed frame of a class lies 10 after its normal one: class 3 has frames 5 and 15.
    for (int c = 0; c < 10; ++c) f.push_back(ClassButton(c, false));  // 2-11
    for (int c = 0; c < 10; ++c) f.push_back(ClassButton(c, true));   // 12-21
    // 22-41: command buttons as (normal, pressed, spare) triples.
    const struct {
        bool up;
        int h;
    } arrows[] = {{true, 100}, {false, 100}, {true, 100}, {false, 90}};
    for (const auto& a : arrows) {  // 22 previous, 25 next mercenary; 28, 31 inventory
        // Four arrows of three frames each take 22 to 33, so arrow a starts at 22 + 3 * a. Leaving
        // out the blank would break that step.
        f.push_back(Updown(a.up, a.h, false));
        f.push_back(Updown(a.up, a.h, true));
        f.push_back(Blank(2, 2));
    }
    f.push_back(Button(100, 28, "확인", ButtonState::Normal, Font19(), col::Crimson));   // 34
    f.push_back(Button(100, 28, "확인", ButtonState::Pressed, Font19(), col::Crimson));  // 35
    // Frame 36 is the spare of the confirm triple and keeps the next arrows at 37.
    f.push_back(Blank(2, 2));
    for (bool up : {true, false}) {  // 37 and 40: previous and next mercenary over the panel
        BPixmap a = Updown(up, 22, false), b = Updown(up, 22, true);
        f.push_back(a);
        f.push_back(b);
        f.push_back(Blank(2, 2));
    }
    // 43-48: grade buttons (normal, pressed)
    for (int g = 0; g < 3; ++g) {
        // The grades come in pairs without a spare: grade g is frame 43 + 2 * g, pressed one
        // later.
        f.push_back(GradeTag(g, 33, 26, false));
        f.push_back(GradeTag(g, 33, 26, true));
    }
    return f;
}

BPixmap PartyBackground() {
    BPixmap p(640, 480, 0);
    // The gradient covers the whole picture first; the four panels, drawn sunken by the last
    // argument of Bevel, are then laid on it.
    paint::Gradient(p, 0, 0, 639, 479, col::Brown, 9, 11);
    paint::Bevel(p, 44, 34, 400, 244, col::Brown, 8, true);   // the mercenary list
    paint::Bevel(p, 44, 282, 400, 470, col::Brown, 8, true);  // the inventory
    paint::Bevel(p, 408, 30, 634, 340, col::Steel, 8, true);  // the selected mercenary
    paint::Bevel(p, 408, 348, 634, 476, col::Steel, 8, true); // soldiers
    Font15().DrawShadowed(p, 48, 14, "용병 목록", col::Gold(0));
    Font15().DrawShadowed(p, 48, 258, "소지품", col::Gold(0));
    // The 3 x 3 formation cells are 28 wide at a step of 29, which leaves one pixel between them;
    // the last one ends at (505, 297). SquadPanel steps its soldier cells by 29 as well.
    for (int line = 0; line < 3; ++line)
        for (int c = 0; c < 3; ++c) paint::Rect(p, 420 + 29 * c, 212 + 29 * line, 447 + 29 * c, 239 + 29 * line, col::Steel(3));
    const char* stats[] = {"공격", "방어", "민첩", "레벨", "지식"};
    for (int i = 0; i < 5; ++i) Font12().DrawShadowed(p, 540, 104 + 16 * i, stats[i], col::Steel(1));
    // Six boxes in two columns and three rows: s % 2 picks the column and s / 2 the row, so s = 3
    // is the right box of the second row, from (571, 231) to (607, 265).
    for (int s = 0; s < 6; ++s) paint::Rect(p, 516 + 55 * (s % 2), 192 + 39 * (s / 2), 552 + 55 * (s % 2), 226 + 39 * (s / 2), col::Steel(3));
    return p;
}

// ---------------------------------------------------------------- guild rows, icon cards

BPixmap Plate(int w, int h, Ramp ramp) {
    BPixmap p(w, h, col::Clear);
    paint::Bevel(p, 0, 0, w - 1, h - 1, ramp, 7);
    return p;
}

// Draws a parchment with a coloured seal, or a grey version of it if dim is set. An undimmed icon
// needs an item id of 19 or more, since the id less 19 indexes the ramps and a smaller one would
// give a negative index; JobCards passes 19 to 25.
BPixmap ScrollIcon(int itemId, bool dim) {
    BPixmap p(16, 16, col::Clear);
    static const Ramp kRamps[] = {col::Forest, col::Gold, col::Lime, col::Violet, col::Water, col::Ash, col::Rock};
    const Ramp r = dim ? col::Ash : kRamps[(itemId - 19) % 7];
    p.FillRect(2, 3, 13, 12, col::Sand(1));
    p.FillRect(1, 2, 14, 3, col::Sand(4));
    p.FillRect(1, 12, 14, 13, col::Sand(4));
    paint::Disc(p, 8, 8, 3.5, r(2));
    paint::Outline(p, col::Black);
    // The recolouring comes last so that parchment, rolled ends and seal all fall to one grey,
    // while the black outline keeps the shape readable.
    if (dim) paint::Recolour(p, [](uint8_t c) { return c == col::Black ? c : col::Ash(6); });
    return p;
}

// Frame 0: the battle's panel of a squad, 170 x 90: the leader's small face at (4, 4), his five
// bars from (12, 58) 6 apart, his name down the column at 62 and the 3 x 3 soldier icons from
// (83, 3), 29 apart.
BPixmap SquadPanel() {
    BPixmap p(170, 90, col::Clear);
    paint::Bevel(p, 0, 0, 169, 89, col::Steel, 7);
    paint::Bevel(p, 3, 3, 53, 54, col::Steel, 8, true);
    paint::Bevel(p, 3, 56, 56, 86, col::Steel, 8, true);
    // The lines lie at rows 59, 65, 71, 77 and 83, one below the top of each bar, and so within
    // the sunken field that ends at 86.
    for (int i = 0; i < 5; ++i) paint::Line(p, 12, 59 + 6 * i, 51, 59 + 6 * i, col::Steel(6));  // under the bars
    paint::Bevel(p, 58, 3, 78, 86, col::Steel, 8, true);
    // Each cell starts one pixel up and left of its icon, at (82, 2) for the icon at (83, 3), so
    // the bevel shows around it.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) paint::Bevel(p, 82 + 29 * c, 2 + 29 * r, 108 + 29 * c, 28 + 29 * r, col::Steel, 6, true);
    return p;
}

// Frames 29 and 30: what stands in a cart's and a castle's cells instead of soldiers.
BPixmap CartIcon() {
    BPixmap p(22, 22, col::Clear);
    p.FillRect(3, 5, 19, 14, col::Brown(4));
    paint::Rect(p, 3, 5, 19, 14, col::Brown(8));
    // The wheels come after the body so that they overlap its lower edge, and each hub after its
    // own wheel.
    for (const int x : {6, 16}) {
        paint::Disc(p, x, 16, 4, col::Brown(8));
        paint::Disc(p, x, 16, 1.5, col::Gold(3));
    }
    paint::Outline(p, col::Black);
    return p;
}

BPixmap CastleIcon() {
    BPixmap p(22, 22, col::Clear);
    p.FillRect(3, 8, 18, 20, col::Rock(3));
    // The loop gives three battlements, at x 3, 8 and 13, each 3 wide; the next step, 18, is past
    // the bound.
    for (int x = 3; x <= 16; x += 5) p.FillRect(x, 5, x + 2, 8, col::Rock(3));
    p.FillRect(9, 14, 12, 20, col::Black);
    paint::Line(p, 10.5, 5, 10.5, 0, col::Brown(8));
    p.FillRect(11, 0, 15, 2, col::Crimson(4));
    // The outline waits for the pole and flag, so that they are taken into the silhouette with the
    // walls.
    paint::Outline(p, col::Black);
    return p;
}

std::vector<BPixmap> JobCards() {
    // All 76 frames start as blanks and are then filled by number. Those with no picture, 1 to 12,
    // 23, 24 and 28, remain small blanks, and the check does not ask for them.
    std::vector<BPixmap> f(76, Blank(2, 2));
    f[0] = SquadPanel();
    f[29] = CartIcon();
    f[30] = CastleIcon();
    for (int c = 0; c < 10; ++c) f[static_cast<size_t>(13 + c)] = ClassBadge(c, 22);
    for (int g = 0; g < 3; ++g) f[static_cast<size_t>(25 + g)] = GradeTag(g, 16, 12);
    // The frames do not follow the class order. The table holds each number from 31 to 40 once, so
    // no two classes share a frame, and the second set lies 10 further on: class 1 has frames 35
    // and 45.
    static const int kLeadFrame[10] = {31, 35, 32, 34, 33, 36, 40, 39, 38, 37};  // by class
    for (int c = 0; c < 10; ++c) {
        f[static_cast<size_t>(kLeadFrame[c])] = ClassBadge(c, 16);
        f[static_cast<size_t>(kLeadFrame[c] + 10)] = ClassBadge(c, 16, true);
    }
    // The table gives the item for each frame, the reverse way round from kLeadFrame. Item 23
    // stands third, so it is frame 53, and its dimmed icon is frame 60.
    static const int kScrollItem[7] = {19, 20, 23, 22, 25, 21, 24};  // frames 51-57
    for (int k = 0; k < 7; ++k) {
        f[static_cast<size_t>(51 + k)] = ScrollIcon(kScrollItem[k], false);
        f[static_cast<size_t>(58 + k)] = ScrollIcon(kScrollItem[k], true);
    }
    // The position in this list is the contract kind, and its tag is frame 65 + kind; a kind added
    // in the middle would rename those behind it.
    const char* kinds[11] = {"배달", "수송", "호위", "용병단 사냥", "현상금 사냥", "정찰",
                             "성 점령", "성 방어", "마을 점령", "마을 방어", "아이템 의뢰"};
    for (int k = 0; k < 11; ++k) {
        BPixmap tag(96, 18, col::Clear);
        paint::Bevel(tag, 0, 0, 95, 17, col::Rust, 6);
        Font12().DrawCentred(tag, 48, 9, kinds[k], col::White, col::Black);
        f[static_cast<size_t>(65 + k)] = tag;
    }
    return f;
}

// ---------------------------------------------------------------- story pictures

BPixmap Scene(const char* seed, Ramp sky, int skyA, int skyB, bool moon) {
    // Prepares the 400 x 300 backdrop that StoryPictures puts its figures on. The seed sets the
    // ridge and, on a moonlit night, the stars, so scenes with different seeds get their own
    // skyline.
    KitRandom rnd(seed);
    BPixmap p(400, 300, 0);
    paint::Gradient(p, 0, 0, 399, 299, sky, skyA, skyB);
    if (moon) {
        // The stars come before the moon so that none shines through it, and before the ridge,
        // which covers those that fall behind it.
        for (int i = 0; i < 60; ++i) paint::Dot(p, rnd.Below(400), rnd.Below(180), col::White);
        paint::Disc(p, 300, 70, 28, col::Snow(0));
        // A second disc in the colour of the top of the sky, 10 to the right and 6 higher, covers
        // part of the moon and leaves a crescent.
        paint::Disc(p, 310, 64, 24, sky(skyA));
    }
    Mountains(p, rnd, 230, 60, col::Violet(8));
    // The ridge stays between rows 170 and 230 but is filled downwards, so no sky shows between it
    // and the meadow at 240.
    p.FillRect(0, 240, 399, 299, col::Forest(9));
    paint::Rect(p, 0, 0, 399, 299, col::Gold(3));
    return p;
}

// Sizes follow from the height h, with x the middle and base the foot row. For h 80 and base 265
// the cloak is 32 wide at the foot and 20 at the shoulders in row 205; the head has its centre at
// row 197 and radius 10.
void Figure(BPixmap& p, int x, int base, int h, uint8_t cloak) {
    paint::Polygon(p, {{x - h / 5.0, static_cast<double>(base)}, {x + h / 5.0, static_cast<double>(base)}, {x + h / 8.0, base - h * 0.75}, {x - h / 8.0, base - h * 0.75}}, cloak);
    paint::Disc(p, x, base - h * 0.85, h / 8.0, col::Skin(3));
    paint::Outline(p, col::Black);
}

// Pairs each picture with the path it is written under; WriteInterfaceArea goes through the list
// as it stands. CheckInterfaceArea repeats the paths by hand, so both must change together.
std::vector<std::pair<std::string, BPixmap>> StoryPictures() {
    std::vector<std::pair<std::string, BPixmap>> out;
    BPixmap v1 = Scene("V01", col::Crimson, 4, 10, false);  // the last battle
    // Nine figures stand 40 apart, from x 40 to 360, and take the four cloth colours in turn.
    for (int i = 0; i < 9; ++i) Figure(v1, 40 + i * 40, 270, 50, col::Cloth[i % 4](2));
    out.emplace_back(".\\Spr\\V01.pcx", v1);
    BPixmap v2 = Scene("V02", col::Water, 13, 9, true);  // a night under the moon
    Figure(v2, 140, 265, 70, col::Cloth[0](2));
    out.emplace_back(".\\Spr\\V02.pcx", v2);
    BPixmap v3 = Scene("V03", col::Orange, 2, 8, false);  // companions found again
    Figure(v3, 150, 265, 70, col::Cloth[1](2));
    Figure(v3, 250, 265, 70, col::Cloth[2](2));
    out.emplace_back(".\\Spr\\V03.pcx", v3);
    BPixmap v4 = Scene("V04", col::Gold, 0, 6, false);  // a won battle
    Figure(v4, 200, 265, 80, col::Cloth[3](2));
    // A figure 80 high on row 265 ends near row 187, so the pole, which starts at 180, stands
    // clear above the head.
    paint::Line(v4, 200, 180, 200, 110, col::Brown(8), 3);
    v4.FillRect(202, 110, 240, 130, col::Crimson(4));
    out.emplace_back(".\\Spr\\V04.pcx", v4);
    BPixmap v5 = Scene("V05", col::Violet, 5, 8, false);  // a dark figure appears
    Figure(v5, 200, 270, 110, col::Black);
    // The eyes fit a figure 110 high on row 270, whose head has its centre at row 176.5 and a
    // radius just under 14; they must move with it if either number changes.
    paint::Disc(v5, 195, 178, 2, col::Red);
    paint::Disc(v5, 205, 178, 2, col::Red);
    out.emplace_back(".\\Spr\\V05.pcx", v5);
    BPixmap v6 = Scene("V06", col::Teal, 2, 8, false);  // a new companion
    Figure(v6, 170, 265, 70, col::Cloth[0](2));
    Figure(v6, 240, 265, 74, col::Rust(5));
    // This path has a small v, unlike its five neighbours, and CheckInterfaceArea spells it the
    // same way.
    out.emplace_back(".\\Spr\\v06.pcx", v6);
    return out;
}

}  // namespace

void WriteInterfaceArea(Kit& kit) {
    kit.Sprites(".\\Spr\\Intface.qz7", Cursors());
    kit.Sprites(".\\Spr\\BTitle.Qz7", TitleSprites());
    kit.Picture(".\\Spr\\Logo.Pcx", LogoPicture());
    kit.Picture(".\\Spr\\TitleBg.Pcx", TitlePicture());
    kit.Sprites(".\\Spr\\BParty.qz7", PartySprites());
    kit.Picture(".\\Spr\\BParty.pcx", PartyBackground());
    // The guild's rows fit their cells of 135 pixels: the member row down to his second line of
    // class cards, the contract row (drawn 10 lower) to its destination line. The save-slot and
    // company row is as wide as its cell allows: it ends before the next-page button in a town
    // (from 15 to 405, the button at 415) and on the title (from 55 to 445, the button at 460).
    kit.Sprites(".\\Spr\\Board.Qz7", {Plate(370, 120, col::Brown), Plate(370, 108, col::Rust), Plate(390, 62, col::Steel)});
    kit.Sprites(".\\Spr\\JobCard.Qz7", JobCards());
    std::vector<BPixmap> jobNames;
    // The frame number is the class number, 0 to 15.
    for (int c = 0; c < 16; ++c) jobNames.push_back(Label(SoldierClass(c).name, Font15(), col::Gold(1)));
    kit.Sprites(".\\Spr\\JobName.Qz7", jobNames);
    for (const auto& [path, picture] : StoryPictures()) kit.Picture(path, picture);
}

// The ranges name the frames that must carry a picture and pass over the blanks, such as 13 and 14
// of the title or 24 and 27 of the party screen. The count beside them covers the whole file, so
// BTitle needs 20 frames although its ranges skip two. An entry with no ranges asks for the count
// alone.
void CheckInterfaceArea(Checker& check) {
    const SpriteNeed sprites[] = {
        {".\\Spr\\Intface.qz7", 6, {{0, 0, "the game cursor"}, {5, 5, "the pop-up dialog's cursor"}}},
        {".\\Spr\\BTitle.Qz7",
         20,
         {{0, 0, "the options picture"}, {1, 12, "the title buttons"}, {15, 16, "options OK"}, {17, 19, "option arrows"}}},
        {".\\Spr\\BParty.qz7",
         49,
         {{0, 1, "row decorations"}, {2, 21, "class buttons"}, {22, 23, "previous mercenary"}, {25, 26, "next mercenary"},
          {28, 29, "previous inventory entry"}, {31, 32, "next inventory entry"}, {34, 35, "confirm"},
          {37, 38, "previous mercenary"}, {40, 41, "next mercenary"}, {43, 48, "grade buttons"}}},
        {".\\Spr\\Board.Qz7", 3, {{0, 0, "member row"}, {1, 1, "contract row"}, {2, 2, "company or save-slot row"}}},
        {".\\Spr\\JobCard.Qz7",
         76,
         {{0, 0, "battle squad panel"}, {13, 22, "class icons"}, {25, 27, "grade icons"}, {29, 30, "cart and castle icons"},
          {31, 50, "lead icons"}, {51, 64, "scroll icons"},
          {65, 75, "contract kinds 0-10"}}},
        {".\\Spr\\JobName.Qz7", 1, {}},
        {".\\Spr\\BPFont1.qz7", 10, {}},
    };
    check.Sprites(sprites);
    // The party screen draws the free soldier counts 29 below the top of each class button.
    if (const BSprite* party = check.Sprite(".\\Spr\\BParty.qz7"))
        for (int f = 2; f <= 21 && f < party->frameCount; ++f)
            check.Expect(party->FrameHeight(f) <= 29, ".\\Spr\\BParty.qz7",
                         "class button " + std::to_string(f) + " leaves the count below it in sight");
    // The story pictures are listed with 16 x 16 and false although Scene draws them 400 x 300, so
    // a new size for them needs no change here; the three full screens are listed at their real
    // size.
    const PictureNeed pictures[] = {
        {".\\Spr\\Logo.Pcx", 640, 480, true},  {".\\Spr\\TitleBg.Pcx", 640, 480, true},
        {".\\Spr\\BParty.pcx", 640, 480, true}, {".\\Spr\\V01.pcx", 16, 16, false},
        {".\\Spr\\V02.pcx", 16, 16, false},     {".\\Spr\\V03.pcx", 16, 16, false},
        {".\\Spr\\V04.pcx", 16, 16, false},     {".\\Spr\\V05.pcx", 16, 16, false},
        {".\\Spr\\v06.pcx", 16, 16, false},
    };
    check.Pictures(pictures);
}
