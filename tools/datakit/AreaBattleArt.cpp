// The battle map's shared sets (small soldiers by side colour, banners and map effects,
// markers and carts), the picture behind the map and the close-combat backgrounds. The trees
// come with the battle maps' tile sets.
#include <cmath>
#include <string>
#include <vector>

#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Figures.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/Paint.h"
#include "tools/datakit/Widgets.h"

namespace {

// Paints the battle art from shapes and colour ramps and hands it to the kit under the paths the
// game's data uses. Small helpers each draw one picture; SmallSoldiers, MapEffects and MapInfo put
// them into lists in which the position is the frame number, so order and gaps matter as much as
// the drawing. WriteBattleArtArea stores the lists and the backgrounds, and CheckBattleArtArea
// states the same paths with their frame counts, frame ranges and sizes. A change to a frame's
// place or a picture's size therefore has to be made on both sides.
constexpr double kPi = 3.14159265358979;

// Moves colours of one ramp to the matching place in another and leaves other colours alone. The
// offset is scaled so that both ends meet: from 8 colours to 4, offset 7 becomes 7 * 3 / 7 = 3.
// The source ramp needs at least two colours, or the division is by zero. The picture is taken by
// value, so the caller's copy stays as it was.
BPixmap Recoloured(BPixmap p, Ramp from, Ramp to) {
    paint::Recolour(p, [&](uint8_t c) {
        return c >= from.first && c < from.first + from.count ? to((c - from.first) * (to.count - 1) / (from.count - 1)) : c;
    });
    return p;
}

// ---------------------------------------------------------------- small soldiers

int SmallHeight(int c) {
    // Pixel heights indexed by class, 0 to 12; the index is not checked. Since the canvas is sized
    // from the height, frames of different classes differ in size.
    static const int kHeights[13] = {26, 30, 26, 26, 25, 20, 30, 38, 38, 32, 16, 26, 22};
    return kHeights[c];
}

// The canvas leaves 14 columns and 8 rows beyond the figure's height: class 0, 26 high, gets 40 by
// 34 with its anchor at (20, 32). The soldier is drawn first and recoloured afterwards, so
// whatever uses the ramp Cloth[0] takes the side's colour.
BPixmap SmallSoldier(int c, bool back, Pose pose, Ramp side) {
    const int h = SmallHeight(c);
    BPixmap p(h + 14, h + 8, col::Clear);
    DrawSoldier(p, c, pose, back, p.width / 2.0, p.height - 2, h);
    return Recoloured(p, col::Cloth[0], side);
}

// Frame v + class * 8 + phase: v 0 seen from the front, 4 from behind; then the shooting
// poses of cannons (104), archers (112) and elves (120).
std::vector<BPixmap> SmallSoldiers(Ramp side) {
    // The nesting of the loops makes the frame number: class 5 from behind in phase 2 lands at 5 *
    // 8 + 4 + 2 = 46. The 13 classes fill 104 frames.
    std::vector<BPixmap> f;
    for (int c = 0; c < 13; ++c)
        for (int v = 0; v < 2; ++v)
            for (int phase = 0; phase < 4; ++phase) f.push_back(SmallSoldier(c, v == 1, Pose{Action::Move, phase / 4.0}, side));
    // The order 5, 4, 11 is what puts the three groups at 104, 112 and 120; sorting it would swap
    // cannons and archers. The phases show the attack at 0.30, 0.42, 0.54 and 0.66, its middle
    // part. These 24 frames bring the list to 128.
    for (const int c : {5, 4, 11})
        for (int v = 0; v < 2; ++v)
            for (int phase = 0; phase < 4; ++phase) f.push_back(SmallSoldier(c, v == 1, Pose{Action::Attack, 0.3 + phase * 0.12}, side));
    return f;
}

// ---------------------------------------------------------------- map effects

BPixmap Banner(Ramp colour, int phase) {
    BPixmap p(24, 36, col::Clear);
    paint::Line(p, 3, 35, 3, 2, col::Brown(8), 2);
    // Six phases make one full wave, with shifts of about 0, 1.7, 1.7, 0, -1.7 and -1.7 pixels, so
    // the animation loops without a jump. Only the free edge takes the shift; the edge at the pole
    // stays fixed.
    const double w = std::sin(phase * kPi / 3) * 2;
    paint::Polygon(p, {{4, 3}, {22, 5 + w}, {22, 17 + w}, {4, 15}}, colour(1));
    paint::Line(p, 6, 9, 20, 11 + w, colour(3));
    paint::Outline(p, col::Black);
    return p;
}

// Three discs painted from the largest to the smallest, each covering the middle of the one
// before. The scale `grow` is the share of the half size, so 1.0 reaches the picture's edge. The
// ramp needs at least three colours for the indexes used here.
BPixmap Burst(int size, Ramp ramp, double grow) {
    BPixmap p(size, size, col::Clear);
    const double r = size / 2.0;
    paint::Disc(p, r, r, r * grow, ramp(ramp.count - 3));
    paint::Disc(p, r, r, r * grow * 0.7, ramp(2));
    paint::Disc(p, r, r, r * grow * 0.35, ramp(0));
    return p;
}

// Five overlapping discs, 72 degrees apart on a flattened ring. At a `grow` of 1 they reach 0.4 +
// 0.45 = 0.85 of the half size sideways, so the cloud stays inside its picture. Ramp places 2 to 4
// alternate to set the puffs apart.
BPixmap Cloud(int size, Ramp ramp, double grow) {
    BPixmap p(size, size, col::Clear);
    const double r = size / 2.0;
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * kPi / 5;
        paint::Disc(p, r + std::cos(a) * r * 0.4 * grow, r + std::sin(a) * r * 0.3 * grow, r * 0.45 * grow, ramp(2 + k % 3));
    }
    return p;
}

// The angle is in radians with y counted downwards, so a positive one points down to the right.
// The shaft runs 10 pixels to either side of the centre and the disc marks the head.
BPixmap ArrowPicture(double angle) {
    BPixmap p(24, 24, col::Clear);
    const double dx = std::cos(angle) * 10, dy = std::sin(angle) * 10;
    paint::Line(p, 12 - dx, 12 - dy, 12 + dx, 12 + dy, col::Brown(3), 1.5);
    paint::Disc(p, 12 + dx, 12 + dy, 1.5, col::Steel(2));
    return p;
}

std::vector<BPixmap> MapEffects() {
    // Starts with 2 by 2 blanks so that the fixed frame numbers hold: 6, 13 and 20 are never
    // filled and stay blank.
    std::vector<BPixmap> f(112, Blank(2, 2));
    for (int k = 0; k < 6; ++k) {
        f[static_cast<size_t>(k)] = Banner(col::Cloth[0], k);       // side colour 0
        f[static_cast<size_t>(7 + k)] = Banner(col::Cloth[3], k);   // side colour 2
        f[static_cast<size_t>(14 + k)] = Banner(col::Cloth[1], k);  // side colour 1
    }
    BPixmap ready(20, 20, col::Clear);  // 21
    paint::Polygon(ready, {{10, 19}, {2, 6}, {7, 6}, {7, 0}, {13, 0}, {13, 6}, {18, 6}}, col::Yellow);
    paint::Outline(ready, col::Black);
    f[21] = ready;
    // The divisor is the number of steps between the 14 frames, so the first has a scale of 0.3
    // and the last exactly 1.0. The poison below works the same way with 11 steps for 12 frames.
    for (int k = 22; k <= 35; ++k) f[static_cast<size_t>(k)] = Burst(60, col::Fire, 0.3 + 0.7 * (k - 22) / 13.0);  // explosion
    for (int k = 36; k <= 47; ++k) f[static_cast<size_t>(k)] = Cloud(56, col::Lime, 0.4 + 0.6 * (k - 36) / 11.0);  // poison
    for (int k = 48; k <= 52; ++k) f[static_cast<size_t>(k)] = Burst(10 + 2 * (k - 48), col::Rock, 1.0);           // shell
    f[53] = Cloud(30, col::Sand, 0.8);                                                                           // dust
    // The six heights fan out around a middle angle in steps of 0.15 radians, from -0.375 to
    // +0.375. Frame 54, the first of direction 0, is drawn at -0.5 - 0.375 = -0.875.
    for (int d = 0; d < 3; ++d)  // arrows flying in three directions, six heights each
        for (int k = 0; k < 6; ++k) f[static_cast<size_t>(54 + 6 * d + k)] = ArrowPicture((d == 0 ? -0.5 : d == 1 ? 0.5 : -2.6) + (k - 2.5) * 0.15);
    for (int k = 72; k <= 79; ++k) f[static_cast<size_t>(k)] = Cloud(70, col::Sand, 0.5 + 0.06 * (k - 72));  // charge dust
    for (int k = 80; k <= 88; ++k) f[static_cast<size_t>(k)] = Burst(30, col::Fire, 0.5 + 0.05 * (k - 80));  // fire
    for (int k = 89; k <= 92; ++k) f[static_cast<size_t>(k)] = Cloud(80, col::Ash, 0.5 + 0.15 * (k - 89));   // castle smoke
    // The scale falls here, from 1.0 in frame 93 to 0.23 in frame 104, so the glow shrinks as it
    // plays.
    for (int k = 93; k <= 104; ++k) f[static_cast<size_t>(k)] = Burst(40, col::Gold, 1.0 - 0.07 * (k - 93));  // item glow
    for (int k = 105; k <= 111; ++k) {  // bounty marker
        BPixmap m(24, 24, col::Clear);
        // The coin pulses through the radii 9, 10, 11, 12, 9, 10, 11; 12 is the most that the
        // 24-pixel picture holds.
        paint::Disc(m, 12, 12, 9 + (k - 105) % 4, col::Gold(1));
        Font12().DrawCentred(m, 12, 12, "$", col::Crimson(6));
        paint::Outline(m, col::Black);
        f[static_cast<size_t>(k)] = m;
    }
    return f;
}

// A cell's diamond, with `above` clear rows over it like the cell marks: the game draws the
// reach marks that much above the cell's top.
BPixmap Diamond(Ramp r, int level, int above) {
    BPixmap p(136, 68 + above, col::Clear);
    const double t = above, m = above + 34.0, b = above + 68.0;
    paint::Polygon(p, {{68, t}, {136, m}, {68, b}, {0, m}}, r(level));
    // Clears the inside and leaves a border. The inner corners move in by 16 pixels sideways but 8
    // in height, which keeps the cell's two-to-one slope and so an even border.
    paint::Polygon(p, {{68, t + 8}, {120, m}, {68, b - 8}, {16, m}}, col::Clear);
    return p;
}

// The outline of a cell's diamond, inset by `inset` pixels, with `above` clear rows over it (the
// game draws the marks that much above the cell's top); `cross` marks a cell nothing can enter.
BPixmap CellMark(uint8_t colour, int above, int inset, bool cross) {
    BPixmap p(136, 68 + above, col::Clear);
    // The inset counts double sideways to keep the edges parallel to the cell's. With `above` 6
    // and `inset` 8 the corners lie at x 16 and 120 and at y 14 and 66, around the middle row 40.
    const double l = inset * 2.0, r = 136 - inset * 2.0, t = above + inset, b = above + 68 - inset;
    const double m = above + 34.0;
    const KitPoint q[4] = {{68, t}, {r, m}, {68, b}, {l, m}};
    for (int k = 0; k < 4; ++k) paint::Line(p, q[k].x, q[k].y, q[(k + 1) % 4].x, q[(k + 1) % 4].y, colour, 1.5);
    if (cross) {
        paint::Line(p, 56, above + 28, 80, above + 40, colour, 2);
        paint::Line(p, 80, above + 28, 56, above + 40, colour, 2);
    }
    return p;
}

BPixmap Cart(bool escort, bool back, int phase) {
    BPixmap p(60, 44, col::Clear);
    // Body, cover and the shaft's near end drop by one pixel in odd phases while the wheels stay,
    // which gives the jolting. The wheels are painted after the body so that they lie over it.
    const int bob = phase % 2;
    p.FillRect(12, 10 + bob, 50, 30 + bob, escort ? col::Violet(3) : col::Brown(4));
    if (escort) paint::Ellipse(p, 31, 10 + bob, 19, 9, col::Violet(2));
    for (const int x : {18, 44}) {
        paint::Disc(p, x, 34, 8, col::Brown(8));
        paint::Line(p, x - 7, 34, x + 7, 34, col::Brown(3));
        paint::Line(p, x, 27, x, 41, col::Brown(3));
    }
    paint::Line(p, 12, 26 + bob, 2, 30, col::Brown(8), 2);  // the shaft
    paint::Outline(p, col::Black);
    // The cart is drawn once with its shaft to the left; the other view is the finished picture
    // mirrored, outline included.
    return back ? paint::Mirror(p) : p;
}

std::vector<BPixmap> MapInfo() {
    // Numbers not assigned below, such as 0 to 7 and 26 to 31, stay 2 by 2 blanks and keep the
    // others in place.
    std::vector<BPixmap> f(48, Blank(2, 2));
    for (int k = 0; k < 3; ++k) f[static_cast<size_t>(8 + k)] = Diamond(col::Crimson, 2 + k, 10);  // in melee reach
    f[11] = Diamond(col::Gold, 3, 20);                                                          // in volley reach
    f[12] = Diamond(col::Fire, 4, 20);                                                          // in bombardment reach
    // 13: the ring round the squad being turned; 14-17: the arrow from its cell's middle to the
    // edge it will face (facings 2, 0, 1, 3). The game draws them 20 pixels above the cell's top.
    constexpr int kAbove = 20;
    const KitPoint mid{68, kAbove + 34};
    BPixmap acting(136, 68 + kAbove, col::Clear);
    // A filled ellipse with a smaller one cleared out of it leaves the ring.
    paint::Ellipse(acting, mid.x, mid.y, 46, 23, col::Yellow);
    paint::Ellipse(acting, mid.x, mid.y, 42, 20, col::Clear);
    f[13] = acting;
    const KitPoint edges[4] = {{-34, -17}, {34, -17}, {-34, 17}, {34, 17}};  // half the way to each neighbour
    for (int k = 0; k < 4; ++k) {
        BPixmap a(136, 68 + kAbove, col::Clear);
        // The tip sits at the middle of a cell edge, the base at 0.3 of the way there, and `side`
        // is the direction turned by a right angle. For the first edge the tip is (34, 37), the
        // base (57.8, 48.9) and `side` (4.25, -8.5).
        const KitPoint e = edges[k], base{mid.x + e.x * 0.3, mid.y + e.y * 0.3}, side{-e.y * 0.25, e.x * 0.25};
        paint::Polygon(a, {{mid.x + e.x, mid.y + e.y}, {base.x + side.x, base.y + side.y}, {base.x - side.x, base.y - side.y}},
                       col::Gold(1));
        paint::Outline(a, col::Black);
        f[static_cast<size_t>(14 + k)] = a;
    }
    // 18, 24: every cell of a shown range, open or blocked; 19, 25: the acting squad's cell, blinking.
    f[18] = CellMark(col::Lime(1), 10, 2, false);
    // Drawn with a deeper inset and fewer clear rows than frame 18, so it fits inside that mark;
    // 25 relates to 24 in the same way.
    f[19] = CellMark(col::Yellow, 6, 8, false);
    f[24] = CellMark(col::Crimson(3), 10, 2, true);
    f[25] = CellMark(col::Orange(1), 6, 8, true);
    BPixmap select(120, 8, col::Clear);  // 20: the frame of the move bar
    paint::Rect(select, 24, 1, 116, 6, col::Black);
    paint::Rect(select, 25, 2, 115, 5, col::Grey(4));
    f[20] = select;
    BPixmap panel(206, 28, col::Clear);  // 21: the turn panel
    paint::Rect(panel, 0, 0, 205, 27, col::Gold(3));
    paint::Rect(panel, 1, 1, 204, 26, col::Black);
    f[21] = panel;
    f[22] = Label("아군 차례", Font15(), col::Cloth[0](0));
    f[23] = Label("적군 차례", Font15(), col::Crimson(2));
    // A cart with a person, seen from behind in phase 2, is frame 40 + 4 + 2 = 46. Together the
    // two groups fill 32 to 47, the end of the list.
    for (int v = 0; v < 2; ++v)  // carts: 32 + v + phase and, carrying a person, 40 + v + phase
        for (int phase = 0; phase < 4; ++phase) {
            f[static_cast<size_t>(32 + 4 * v + phase)] = Cart(false, v == 1, phase);
            f[static_cast<size_t>(40 + 4 * v + phase)] = Cart(true, v == 1, phase);
        }
    return f;
}

// ---------------------------------------------------------------- backgrounds

BPixmap MeleeGround(const std::string& seed, Ramp sky, Ramp ground, int variant) {
    // The seed is the picture's path, so hills and scatter vary from one background to the next.
    // Adding or dropping a random draw shifts the ones after it and changes the rest of the
    // picture.
    KitRandom rnd(seed);
    BPixmap p(640, 480, 0);
    paint::Gradient(p, 0, 0, 639, 150, sky, 1, 6);
    std::vector<KitPoint> hills{{0, 160}};
    // The ridge has a point every 32 pixels at 120, give or take 20, less 6 for each variant: 94
    // to 134 for variant 1, 76 to 116 for variant 4. The hills reach down to 160, and the ground
    // painted next from row 150 covers their foot, so no sky shows between them.
    for (int x = 0; x <= 640; x += 32) hills.push_back({static_cast<double>(x), 120.0 + rnd.Range(-20, 20) - variant * 6});
    hills.push_back({640, 160});
    paint::Polygon(p, hills, ground(8));
    paint::Gradient(p, 0, 150, 639, 479, ground, 5, 2);
    // The field between the two formations: a lighter band from lower left to upper right.
    paint::Polygon(p, {{0, 479}, {180, 479}, {639, 210}, {639, 150}, {520, 150}}, ground(1));
    for (int k = 0; k < 260; ++k) {
        // Starting at row 160 keeps the grass and stones on the ground, below the hills.
        const int x = rnd.Below(640), y = rnd.Range(160, 479);
        if (rnd.Chance(50))
            paint::Line(p, x, y, x + rnd.Range(-2, 2), y - rnd.Range(2, 5), ground(7));
        else
            paint::Ellipse(p, x, y, rnd.Range(2, 5), rnd.Range(1, 3), col::Rock(rnd.Range(4, 7)));
    }
    return p;
}

BPixmap BattleBackdrop() {
    BPixmap p(640, 480, 0);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) p.at(x, y) = ((x / 32 + y / 32) % 2) ? col::Rock(10) : col::Rock(11);
    return p;
}

// Pads numbers below 10 to two digits, as in back01.img. Writing, seeding and checking share this
// string, so changing it also changes the drawn grounds.
std::string MeleePath(int n) { return std::string(".\\backimg\\back") + (n < 10 ? "0" : "") + std::to_string(n) + ".img"; }

}  // namespace

void WriteBattleArtArea(Kit& kit) {
    // The three files differ only in the cloth ramp, and the ramps 0, 1 and 3 are the ones the
    // banners in MapEffects use.
    kit.Sprites(".\\Zkmapqz7\\ZKCharB.qz7", SmallSoldiers(col::Cloth[0]));
    kit.Sprites(".\\Zkmapqz7\\ZKCharR.qz7", SmallSoldiers(col::Cloth[1]));
    kit.Sprites(".\\Zkmapqz7\\ZKCharY.qz7", SmallSoldiers(col::Cloth[3]));
    kit.Sprites(".\\ZkmapQz7\\ZKEffect.qz7", MapEffects());
    kit.Sprites(".\\Zkmapqz7\\ZKInfo.qz7", MapInfo());
    kit.Picture(".\\Backimg\\ZKMainBg.pcx", BattleBackdrop());
    // The variant runs from 1 within each group of grounds, so the numbers 11 and 21 have 10 and
    // 20 taken off.
    for (int n = 1; n <= 4; ++n) kit.Pictures(MeleePath(n), {MeleeGround(MeleePath(n), col::Water, col::Grass, n)});
    for (int n = 11; n <= 13; ++n) kit.Pictures(MeleePath(n), {MeleeGround(MeleePath(n), col::Orange, col::Sand, n - 10)});
    for (int n = 21; n <= 23; ++n) kit.Pictures(MeleePath(n), {MeleeGround(MeleePath(n), col::Steel, col::Snow, n - 20)});
}

void CheckBattleArtArea(Checker& check) {
    const std::vector<FrameRange> soldiers = {{0, 103, "soldiers of classes 0-12, front and back"},
                                              {104, 127, "shooting cannons, archers and elves"}};
    // The number after each path counts the whole list, blanks included, while the ranges name
    // frames that carry a picture; the blanks at 6, 13 and 20 of the effects fall between ranges.
    const SpriteNeed sprites[] = {
        {".\\Zkmapqz7\\ZKCharB.qz7", 128, soldiers},
        {".\\Zkmapqz7\\ZKCharR.qz7", 128, soldiers},
        {".\\Zkmapqz7\\ZKCharY.qz7", 128, soldiers},
        {".\\ZkmapQz7\\ZKEffect.qz7",
         112,
         {{0, 5, "banner, side colour 0"}, {7, 12, "banner, side colour 2"}, {14, 19, "banner, side colour 1"},
          {21, 21, "ready marker"}, {22, 35, "explosion"}, {36, 47, "poison cloud"}, {48, 52, "shell"}, {53, 53, "dust"},
          {54, 71, "arrows"}, {72, 79, "charge dust"}, {80, 86, "fire"}, {89, 92, "castle smoke"}, {93, 104, "item glow"},
          {105, 111, "bounty marker"}}},
        {".\\Zkmapqz7\\ZKInfo.qz7",
         48,
         {{8, 12, "reach markers"}, {13, 17, "acting squad and facing arrows"}, {18, 19, "cell markers"},
          {20, 23, "bar frame and turn panel"}, {24, 25, "blocked cell markers"},
          {32, 47, "carts"}}},
    };
    check.Sprites(sprites);
    const PictureNeed backdrop[] = {{".\\Backimg\\ZKMainBg.pcx", 640, 480, true}};
    check.Pictures(backdrop);
    std::vector<std::string> paths;
    std::vector<PictureSetNeed> melee;
    // The paths are complete before the next loop takes pointers into them with c_str(). Filling
    // both lists in one loop could move the strings as the vector grows and leave earlier pointers
    // dangling; `paths` must also live until the check is done.
    for (const int n : {1, 2, 3, 4, 11, 12, 13, 21, 22, 23}) paths.push_back(MeleePath(n));
    for (const std::string& path : paths) melee.push_back({path.c_str(), 1, 640, 480});
    check.PictureSets(melee);
}
