// The close-combat effects (".\charqz7\": blood, bombs, light, flames, arrows, the command
// menu, the seven spells with their hits and glows), the pictures of the opening, the ending
// and the step card, and the opening movie.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "melee/EffectResources.h"
#include "platform/Platform.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/Paint.h"
#include "tools/datakit/Widgets.h"

namespace {

constexpr double kPi = 3.14159265358979;

// ---------------------------------------------------------------- shapes

// A burst of rings: dark outside, light inside, `grow` 0..1 of its full size.
BPixmap Burst(int w, int h, Ramp ramp, double grow, KitRandom& rnd, int spikes = 9) {
    BPixmap p(w, h, col::Clear);
    // The radius is half the shorter side, so at grow 1 the star just fits its frame.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 * grow;
    std::vector<KitPoint> star;
    // The corners alternate between the full radius and 0.55 of it. The random turn of up to 0.2
    // must stay below the step between corners, or neighbours could swap and the outline cross
    // itself: 9 spikes give a step of 0.35 and 13 give 0.24, while 16 would be too many.
    for (int k = 0; k < spikes * 2; ++k) {
        const double a = k * kPi / spikes + rnd.Unit() * 0.2;
        const double rr = (k % 2 ? 0.55 : 1.0) * r;
        // The longer side stretches the star to the shape of the frame: at 360 x 260 it is about
        // 1.38 times as wide as it is high. The two discs inside stay round.
        star.push_back({cx + std::cos(a) * rr * w / std::min(w, h), cy + std::sin(a) * rr * h / std::min(w, h)});
    }
    paint::Polygon(p, star, ramp(ramp.count - 2));
    paint::Disc(p, cx, cy, r * 0.6, ramp(ramp.count / 2));
    paint::Disc(p, cx, cy, r * 0.3, ramp(0));
    return p;
}

// A soft cloud of discs.
BPixmap Cloud(int w, int h, Ramp ramp, double grow, KitRandom& rnd, int puffs = 9) {
    BPixmap p(w, h, col::Clear);
    for (int k = 0; k < puffs; ++k) {
        const double a = rnd.Unit() * 2 * kPi;
        // The distance is a share of the frame and the radius a share of its shorter side. Both
        // scale with grow, so a small cloud is also a tight one.
        const double d = rnd.Unit() * 0.35 * grow;
        const double r = (0.18 + rnd.Unit() * 0.14) * std::min(w, h) * grow;
        // The puffs cycle through the shades from 1 to count - 2 and leave out the two ends; a
        // ramp of 8 gives 1 to 6. The ramp must have more than two shades, since the remainder
        // would otherwise divide by zero.
        paint::Ellipse(p, w / 2.0 + std::cos(a) * d * w, h / 2.0 + std::sin(a) * d * h, r * 1.3, r, ramp(1 + k % (ramp.count - 2)));
    }
    return p;
}

// A zig-zag bolt from the top of the picture to its foot.
void Bolt(BPixmap& p, double x0, double x1, int segments, Ramp ramp, double width, KitRandom& rnd) {
    double x = x0, y = 0;
    for (int s = 1; s <= segments; ++s) {
        const double ny = p.height * s / static_cast<double>(segments);
        const double nx = x0 + (x1 - x0) * s / segments + rnd.Range(-14, 14);
        // The wider, darker stroke goes first and leaves a rim one pixel wide on both sides of the
        // bright one.
        paint::Line(p, x, y, nx, ny, ramp(3), width + 2);
        paint::Line(p, x, y, nx, ny, ramp(0), width);
        // The next piece starts at the shifted joint, which keeps the bolt unbroken.
        x = nx;
        y = ny;
    }
}

// A large soft aura of a colour, drawn through overlap tables by the casts.
// Rings and sparkles rather than a solid disc, since it is also drawn plainly once faded in.
BPixmap Glow(int w, int h, Ramp ramp) {
    BPixmap p(w, h, col::Clear);
    // The seed comes from the size and the ramp, so two glows of the same size but another colour,
    // like those of poison and ice, get different sparkles.
    KitRandom rnd(static_cast<uint64_t>(w * 1000 + h + ramp.first));
    // The rings have to go from the outside in: each is a filled ellipse with its middle cleared,
    // and a larger one drawn later would erase those inside it. Their radii are 1, 0.78, 0.56 and
    // 0.34 of the full size, each band 4 thick.
    for (int k = 0; k < 4; ++k) {
        const double rx = w / 2.0 * (1 - k * 0.22), ry = h / 2.0 * (1 - k * 0.22);
        paint::Ellipse(p, w / 2.0, h / 2.0, rx, ry, ramp(1 + k));
        paint::Ellipse(p, w / 2.0, h / 2.0, rx - 4, ry - 4, col::Clear);
    }
    // The number of sparkles grows with the area, 86 for 300 x 260 and 9 for 90 x 90. They follow
    // the rings because the clearing would remove them.
    for (int k = 0; k < w * h / 900; ++k) {
        const double a = rnd.Unit() * 2 * kPi, d = rnd.Unit();
        paint::Disc(p, w / 2.0 + std::cos(a) * d * w / 2, h / 2.0 + std::sin(a) * d * h / 2, 1.5 + rnd.Unit() * 2, ramp(rnd.Below(3)));
    }
    return p;
}

// Calls the painter once per frame, in order, with a time that runs from 0 to 1 and includes both
// ends: four frames get 0, 1/3, 2/3 and 1. A single frame gets 0, which avoids a division by zero.
// Painters that share a random generator across frames depend on this order.
std::vector<BPixmap> Run(int n, const std::function<BPixmap(double)>& frame) {
    std::vector<BPixmap> f;
    for (int i = 0; i < n; ++i) f.push_back(frame(n > 1 ? i / static_cast<double>(n - 1) : 0));
    return f;
}

// ---------------------------------------------------------------- the soldiers' effects

std::vector<BPixmap> Blood() {
    KitRandom rnd("blood");
    return Run(8, [&](double t) {
        BPixmap p(40, 34, col::Clear);
        // Seven drops fan out around straight up, 0.45 radians apart. They fly from 4 to 18 pixels
        // out while the squared time pulls them down by up to 10 and they shrink from radius 3.2
        // to 1.7.
        for (int k = 0; k < 7; ++k) {
            const double a = -kPi / 2 + (k - 3) * 0.45;
            const double d = 4 + t * 14;
            paint::Disc(p, 20 + std::cos(a) * d, 18 + std::sin(a) * d * 0.8 + t * t * 10, 3.2 - t * 1.5, col::Crimson(4 + k % 3));
        }
        // The splash in the middle shows on frames 0 to 3; frame 4 is at 4/7 and past the limit.
        if (t < 0.5) paint::Disc(p, 20, 18, 5 * (1 - t), col::Crimson(6));
        return p;
    });
}

std::vector<BPixmap> Bomb() {
    KitRandom rnd("bomb");
    return Run(12, [&](double t) {
        // With 12 frames the fire fills 0 to 6 and the smoke 7 to 11, as 6/11 is below 0.6 and
        // 7/11 above. Both are drawn on the same frame size, so the blast stays centred at the
        // change.
        if (t < 0.6) return Burst(360, 260, col::Fire, 0.25 + t * 1.2, rnd, 13);
        return Cloud(360, 260, col::Ash, 0.7 + t * 0.3, rnd, 14);
    });
}

std::vector<BPixmap> Light() {
    return Run(12, [](double t) {
        // The pillar widens from 30 to 53 and narrows again. Half the width goes to each side of
        // column 30, which keeps it centred in a frame of 60.
        const int w = 30 + static_cast<int>(std::sin(t * kPi) * 24);
        BPixmap p(60, 68, col::Clear);
        p.FillRect(30 - w / 2, 0, 30 + w / 2 - 1, 67, col::White);
        return p;
    });
}

std::vector<BPixmap> Defense() {
    return Run(8, [](double t) {
        BPixmap p(70, 90, col::Clear);
        paint::Ellipse(p, 35, 45, 20 + t * 12, 34 + t * 8, col::Water(2));
        // Clearing a smaller ellipse turns the first into a shell, 6 wide at the sides and growing
        // to 8. The middle line is drawn after it so that it is not erased.
        paint::Ellipse(p, 35, 45, 14 + t * 10, 27 + t * 7, col::Clear);
        paint::Line(p, 35, 18, 35, 72, col::Snow(1), 2);
        return p;
    });
}

std::vector<BPixmap> Lbomb() {
    KitRandom rnd("lbomb");
    // The burst grows from 0.3 to full size, and its points are drawn anew on each frame, so the
    // edge flickers.
    return Run(10, [&](double t) { return Burst(110, 80, col::Snow, 0.3 + t * 0.7, rnd); });
}

std::vector<BPixmap> ThunderBolt() {
    KitRandom rnd("thunder");
    return Run(6, [&](double t) {
        BPixmap p(80, 280, col::Clear);
        // The top moves by up to 10 on each frame while the foot aims at column 40, so the bolt
        // jumps about but keeps its target. It thickens from 2 to 4.
        Bolt(p, 40 + rnd.Range(-10, 10), 40, 7, col::Snow, 2 + t * 2, rnd);
        return p;
    });
}

std::vector<BPixmap> Fireball() {
    return Run(6, [](double t) {
        BPixmap p(70, 44, col::Clear);
        // The tail runs from left to right, its discs growing from 5 to 13 and moving down the
        // fire ramp from 6 to 1, each over the one before. The ball therefore heads right as drawn
        // here, and FireballLeft turns it round.
        for (int k = 0; k < 6; ++k) paint::Disc(p, 14 + k * 7, 22 + std::sin(t * 6 + k) * 3, 5 + k * 1.6, col::Fire(6 - k));
        paint::Disc(p, 52, 22, 8, col::Gold(0));
        return p;
    });
}

std::vector<BPixmap> FlameBurst() {
    KitRandom rnd("flame burst");
    return Run(14, [&](double t) {
        BPixmap p(110, 120, col::Clear);
        for (int k = 0; k < 8; ++k) {
            // Position and height are drawn anew for each tongue on each frame, which makes the
            // fire flicker, while the sine gives the whole fire its rise and fall.
            const double x = 20 + rnd.Unit() * 70, h = (30 + rnd.Unit() * 60) * std::sin(t * kPi + 0.2);
            paint::Polygon(p, {{x - 10, 118}, {x + 10, 118}, {x + rnd.Range(-6, 6), 118 - h}}, col::Fire(k % 4));
        }
        return p;
    });
}

std::vector<BPixmap> Arrows() {
    std::vector<BPixmap> f;
    // The loop makes two frames that differ in the colours of shaft and feathers; both point up
    // and to the right.
    for (int elf = 0; elf < 2; ++elf) {
        BPixmap p(44, 26, col::Clear);
        paint::Line(p, 2, 23, 40, 3, elf ? col::Lime(2) : col::Brown(3), 2);
        paint::Polygon(p, {{42, 2}, {33, 4}, {38, 10}}, col::Steel(1));
        paint::Line(p, 2, 23, 8, 16, elf ? col::Forest(2) : col::White, 2);
        f.push_back(p);
    }
    return f;
}

// ---------------------------------------------------------------- the command menu

// The panel of the four commands; the buttons lit in frames 5 to 8, the magic one greyed in 10,
// the caption asking for a target row in 14.
std::vector<BPixmap> CommandMenu() {
    static const char* const kLabels[4] = {"공격", "마법", "컴퓨터", "후퇴"};
    // The fifteen frames are set by number. The ones not filled below, 9 and 11 to 13, stay as
    // blanks.
    std::vector<BPixmap> f(15, Blank(2, 2));
    // Frame 0 is the panel shut: the scene draws it whenever the menu is closed, so it shows
    // nothing (and is no frame the checker asks to be drawn).
    f[0] = BPixmap(150, 135, col::Clear);
    // The panel unrolls over frames 1 to 4, its lower edge at row 55, 80, 105 and 130. The title
    // and buttons appear on the last one alone, since the shorter panels have no room for all of
    // them.
    for (int k = 1; k <= 4; ++k) {
        const int h = 30 + k * 25;
        BPixmap p(150, 135, col::Clear);
        paint::Bevel(p, 0, 0, 149, std::min(134, h), col::Brown, 3);
        if (k == 4) {
            Font15().DrawCentred(p, 75, 16, "명령", col::Gold(1), col::Black);
            for (int b = 0; b < 4; ++b) {
                const BPixmap button = Button(110, 21, kLabels[b], ButtonState::Normal, Font15());
                // The buttons stand in rows 35, 58, 81 and 104, and a left edge of 20 centres 110
                // in the width of 150.
                paint::Stamp(p, button, 20, 35 + 23 * b);
            }
        }
        f[static_cast<size_t>(k)] = p;
    }
    // The lit buttons have the same size and font as those stamped into the panel, so one laid
    // over its place covers it exactly. Button b is frame 5 + b.
    for (int b = 0; b < 4; ++b) f[static_cast<size_t>(5 + b)] = Button(110, 21, kLabels[b], ButtonState::Hover, Font15());
    f[10] = Button(110, 21, kLabels[1], ButtonState::Disabled, Font15());
    f[14] = Label("공격할 열을 고르십시오", Font19(), col::Gold(0));
    return f;
}

// The scroll icons of the magic list, by item id 19 to 25.
std::vector<BPixmap> ScrollIcons() {
    // The order is that of the item ids, so the icon of item 22 is frame 3, with the fire colour.
    const Ramp kinds[7] = {col::Lime, col::Water, col::Gold, col::Fire, col::Ash, col::Violet, col::Rock};
    std::vector<BPixmap> f;
    for (int k = 0; k < 7; ++k) {
        BPixmap p(28, 28, col::Clear);
        paint::Bevel(p, 4, 3, 23, 24, col::Sand, 1);
        paint::Disc(p, 14, 14, 6, kinds[k](2));
        paint::Outline(p, col::Black);
        f.push_back(p);
    }
    return f;
}

// ---------------------------------------------------------------- spells

std::vector<BPixmap> SpellCloud(const char* name, int n, int w, int h, Ramp ramp) {
    KitRandom rnd(name);
    // The size goes from 0.44 up to 1 near the middle and back to 0.38, so even the first and last
    // frames show a cloud. The name is the seed, which gives each spell its own puffs.
    return Run(n, [&](double t) { return Cloud(w, h, ramp, 0.3 + std::sin(t * kPi * 0.9 + 0.2) * 0.7, rnd, 12); });
}

std::vector<BPixmap> IceShard() {
    return Run(4, [](double t) {
        BPixmap p(22, 30, col::Clear);
        // The shard seems to turn: over a quarter turn the upper tip moves from x 15 to 11 and the
        // lower one from 7 to 11, until they stand in line.
        const double a = t * kPi / 2;
        paint::Polygon(p, {{11 + std::cos(a) * 4, 1}, {19, 15}, {11 - std::cos(a) * 4, 29}, {3, 15}}, col::Water(1));
        paint::Line(p, 11, 3, 11, 27, col::Snow(0));
        return p;
    });
}

std::vector<BPixmap> IceBlock() {
    return Run(14, [](double t) {
        BPixmap p(90, 110, col::Clear);
        // The block grows through the first half and then holds its full height of 104, its tip at
        // row 4. Of the 14 frames, 7 is the first past the half; from there the ice changes shade
        // and the crack shows.
        const double grow = t < 0.5 ? t * 2 : 1.0;
        const int h = static_cast<int>(100 * grow) + 4;
        paint::Polygon(p, {{15, 108}, {75, 108}, {82, 108.0 - h * 0.8}, {45, 108.0 - h}, {8, 108.0 - h * 0.7}}, col::Water(t > 0.5 ? 4 : 2));
        if (t > 0.5) paint::Line(p, 45, 108.0 - h, 30 + t * 30, 108, col::Snow(0), 2);  // the crack
        return p;
    });
}

std::vector<BPixmap> SkyBolts() {
    KitRandom rnd("sky bolts");
    // The time is not used: every frame is a fresh throw of the three bolts. Their tops start near
    // x 40, 150 and 260, up to 20 to either side, and they aim at 60, 160 and 260.
    return Run(4, [&](double) {
        BPixmap p(320, 240, col::Clear);
        for (int k = 0; k < 3; ++k) Bolt(p, 40 + k * 110 + rnd.Range(-20, 20), 60 + k * 100, 6, col::Gold, 2, rnd);
        return p;
    });
}

std::vector<BPixmap> Strike() {
    KitRandom rnd("strike");
    return Run(8, [&](double t) {
        BPixmap p(70, 170, col::Clear);
        // Bolt and ground flash follow the same sine, so both peak in the middle: the bolt goes
        // from width 2 to 5 and back, the flash from a half-width of 4 to nearly 24.
        Bolt(p, 35, 35, 6, col::Gold, 2 + 3 * std::sin(t * kPi), rnd);
        paint::Ellipse(p, 35, 160, 20 * std::sin(t * kPi) + 4, 8, col::Gold(1));
        return p;
    });
}

// The dragon of the dragon spell, wrapped in flames that grow on its later frames.
std::vector<BPixmap> Dragon() {
    KitRandom rnd("dragon");
    return Run(20, [&](double t) {
        BPixmap p(150, 110, col::Clear);
        // Three full wing beats fit into the run. The wing tips lie at row 20 less this value, so
        // they move between about 2 and 38.
        const double flap = std::sin(t * kPi * 6) * 18;
        paint::Polygon(p, {{60, 50}, {20, 20 - flap}, {45, 60}}, col::Crimson(6));
        paint::Polygon(p, {{80, 50}, {120, 20 - flap}, {95, 60}}, col::Crimson(6));
        paint::Ellipse(p, 70, 62, 34, 14, col::Crimson(4));
        paint::Ellipse(p, 112, 52, 14, 9, col::Crimson(3));
        paint::Disc(p, 116, 49, 2, col::Gold(0));
        // The flames at the mouth grow from radius 3 to 9 over the run, with a random height on
        // each frame.
        for (int k = 0; k < 5; ++k) paint::Disc(p, 130 + k * 3, 58 + rnd.Range(-3, 3), 3 + t * 6, col::Fire(k));
        paint::Outline(p, col::Black);
        return p;
    });
}

std::vector<BPixmap> Skeleton() {
    return Run(10, [](double t) {
        BPixmap p(60, 100, col::Clear);
        // The figure is up to its full height by the half of the run. All parts hang from top,
        // which goes from row 98 to 8, so at first the skull has its centre at row 108, below the
        // frame.
        const double rise = std::min(1.0, t * 2);
        const double top = 98 - 90 * rise;
        paint::Disc(p, 30, top + 10, 9, col::Snow(1));
        paint::Disc(p, 27, top + 9, 2, col::Black);
        paint::Disc(p, 33, top + 9, 2, col::Black);
        for (int r = 0; r < 4; ++r) paint::Line(p, 20, top + 26 + r * 8, 40, top + 26 + r * 8, col::Snow(2), 2);
        // The spine is cut off at row 98, so it does not reach below the ground while the figure
        // is still rising.
        paint::Line(p, 30, top + 20, 30, std::min(98.0, top + 70), col::Snow(2), 3);
        // The arm lifts by 20 against the body over the whole run, and so goes on moving after the
        // figure has stopped rising.
        paint::Line(p, 30, top + 30, 48, top + 20 - t * 20, col::Snow(2), 2);  // the blade arm
        return p;
    });
}

std::vector<BPixmap> Swirl(const char* name, int n, Ramp ramp) {
    (void)name;
    return Run(n, [&](double t) {
        BPixmap p(90, 90, col::Clear);
        for (int k = 0; k < 40; ++k) {
            // The dots lie on a spiral of a little over two turns, from radius 4 to 39, so with
            // their own radius of 3 they stay inside the frame of 90. The time turns the whole
            // spiral by 8 radians.
            const double a = k * 0.35 + t * 8, r = 4 + k * 0.9;
            paint::Disc(p, 45 + std::cos(a) * r, 45 + std::sin(a) * r * 0.7, 3, ramp(k % ramp.count));
        }
        return p;
    });
}

std::vector<BPixmap> Reaper() {
    return Run(10, [](double t) {
        BPixmap p(110, 120, col::Clear);
        // The shaft swings from -0.8 to 0.3 of a half circle about the middle of the frame, almost
        // 200 degrees in all.
        const double a = -kPi * 0.8 + t * kPi * 1.1;
        paint::Line(p, 55, 60, 55 + std::cos(a) * 50, 60 + std::sin(a) * 50, col::Ash(8), 3);
        // The blade starts at the end of the shaft and points 0.6 radians ahead in the swing, a
        // little nearer to the centre, which gives the hook.
        paint::Line(p, 55 + std::cos(a) * 50, 60 + std::sin(a) * 50, 55 + std::cos(a + 0.6) * 40, 60 + std::sin(a + 0.6) * 40, col::Steel(0), 3);
        return p;
    });
}

std::vector<BPixmap> RockPiece(int size) {
    return Run(4, [size](double t) {
        // The frame is the stone's diameter and 2 pixels more on each side, which leaves room for
        // the outline; size 6 gives 16 pixels and size 18 gives 40.
        BPixmap p(size * 2 + 4, size * 2 + 4, col::Clear);
        std::vector<KitPoint> pts;
        for (int k = 0; k < 6; ++k) {
            // Every second corner is pulled in to 0.8 for a rough shape, and the stone makes a
            // quarter turn over its four frames.
            const double a = k * kPi / 3 + t * kPi / 2;
            pts.push_back({size + 2 + std::cos(a) * size * (k % 2 ? 0.8 : 1.0), size + 2 + std::sin(a) * size * (k % 2 ? 0.8 : 1.0)});
        }
        paint::Polygon(p, pts, col::Rock(4));
        paint::Outline(p, col::Black);
        return p;
    });
}

std::vector<BPixmap> Quake() {
    KitRandom rnd("quake");
    return Run(8, [&](double t) {
        BPixmap p(300, 200, col::Clear);
        for (int k = 0; k < 16; ++k) {
            // At the start all the stones lie on row 190 with radius 6; by the end they are thrown
            // up to 60 higher and may reach radius 16.
            const double x = rnd.Unit() * 280 + 10, y = 200 - rnd.Unit() * 60 * t - 10;
            paint::Disc(p, x, y, 6 + rnd.Unit() * 10 * t, col::Rock(3 + k % 5));
        }
        return p;
    });
}

// ---------------------------------------------------------------- sequences

const std::vector<std::string>& OpeningLines() {
    // The list is static because a reference to it is returned; OpeningText makes one frame from
    // each line.
    static const std::vector<std::string> lines = {
        "대륙은 오랜 전쟁으로 지쳐 있었다.",
        "성주들은 서로를 믿지 못해 용병을 불렀고,",
        "용병들은 금화를 따라 길을 떠돌았다.",
        "소로스 평야의 작은 마을에서",
        "한 젊은이가 칼을 들고 일어선다.",
        "그의 이름 아래 모일 이들은 아직 없다.",
        "이제 용병단의 이야기가 시작된다.",
    };
    return lines;
}

const std::vector<std::string>& EndingLines() {
    // There are 14 lines and the check asks for at least 13 frames, so no more than one can be
    // dropped.
    static const std::vector<std::string> lines = {
        "마지막 싸움이 끝났다.", "성벽 위로 새벽이 밝아 온다.", "살아남은 이들은 고향으로 돌아가고,",
        "쓰러진 이들의 이름은 노래가 되었다.", "용병단의 깃발은 내려졌지만", "그들이 지킨 마을은 오늘도 평화롭다.",
        "길 위에서 만난 사람들,", "함께 웃고 함께 울었던 나날들.", "금화보다 귀한 것을 얻었다고",
        "단장은 훗날 말하곤 했다.", "대륙에는 다시 봄이 왔다.", "그리고 이야기는 전설이 되었다.",
        "용병단의 여정은 여기서 끝난다.", "고맙습니다.",
    };
    return lines;
}

std::vector<BPixmap> TextLines(const std::vector<std::string>& lines) {
    std::vector<BPixmap> f;
    for (const std::string& line : lines) f.push_back(Label(line, Font15(), col::Snow(0), col::Black));
    return f;
}

// The opening's lines all start at the same point; each frame holds its line lower than the
// one before, so they slide across the picture one under another. A line starts 20 pixels
// left of the screen, so its text begins after a clear margin a little wider than that.
std::vector<BPixmap> OpeningText() {
    constexpr int kMargin = 24;
    std::vector<BPixmap> f;
    int row = 0;
    for (const std::string& line : OpeningLines()) {
        const BPixmap label = Label(line, Font15(), col::Snow(0), col::Black);
        // The frame is taller by the empty rows above the text: the fourth line has 102 of them,
        // the seventh 204.
        BPixmap p(kMargin + label.width, label.height + 34 * row, col::Clear);
        // The row is counted up here, after the height has been taken from it, so both use the
        // same value.
        paint::Stamp(p, label, kMargin, 34 * row++);
        f.push_back(p);
    }
    return f;
}

// A landscape by a palette ramp for the sky: hills, a castle and a road.
BPixmap Landscape(const char* seed, Ramp sky, int skyFrom, int skyTo, Ramp land, bool castle, bool sun) {
    // Paints a 640 x 480 view from far to near. The hills follow from the seed alone, since
    // neither the sun nor the castle draws a random number.
    KitRandom rnd(seed);
    BPixmap p(640, 480, col::Black);
    // The sky ends at row 300. The farthest hill is held at or above that row and filled to the
    // bottom, so none of the black ground shows between them.
    paint::Gradient(p, 0, 0, 639, 300, sky, skyFrom, skyTo);
    if (sun) paint::Disc(p, 480, 120, 40, col::Gold(0));
    for (int layer = 0; layer < 3; ++layer) {
        std::vector<KitPoint> hill{{0, 480}};
        double y = 250 + layer * 50;
        for (int x = 0; x <= 640; x += 20) {
            y += rnd.Range(-12, 12);
            // Each layer keeps to its own band of 100 rows: 200 to 300, 250 to 350 and 300 to 400.
            // The layers overlap, and the nearer ones hide the feet of those behind.
            y = std::clamp(y, 200.0 + layer * 50, 300.0 + layer * 50);
            hill.push_back({static_cast<double>(x), y});
        }
        hill.push_back({640, 480});
        // Each nearer layer takes a shade three places down the ramp, so the ramp must have at
        // least seven.
        paint::Polygon(p, hill, land(land.count - 1 - layer * 3));
    }
    if (castle) {
        p.FillRect(120, 190, 230, 290, col::Ash(7));
        for (int t = 0; t < 3; ++t) {
            p.FillRect(110 + t * 55, 160, 135 + t * 55, 290, col::Ash(8));
            paint::Polygon(p, {{106.0 + t * 55, 160}, {139.0 + t * 55, 160}, {122.5 + t * 55, 128}}, col::Crimson(7));
        }
        p.FillRect(160, 250, 190, 290, col::Black);
    }
    // The road comes last and lies over all the hills; it narrows from 80 pixels at the lower edge
    // to 10 at row 330, which gives depth.
    paint::Polygon(p, {{300, 480}, {380, 480}, {335, 330}, {325, 330}}, col::Sand(3));
    return p;
}

std::vector<BPixmap> OpeningPicture() { return {Landscape("opening", col::Crimson, 8, 2, col::Forest, true, false)}; }

std::vector<BPixmap> EndingPictures() {
    return {Landscape("ending 1", col::Violet, 7, 2, col::Grass, true, false), Landscape("ending 2", col::Water, 2, 0, col::Grass, false, true)};
}

// The cards after the ending: a picture with a title each.
std::vector<BPixmap> StepCards() {
    static const char* const kTitles[6] = {"용병단의 길", "소로스 평야", "성을 지킨 이들", "떠나간 동료들", "다시 찾은 평화", "끝"};
    const Ramp skies[6] = {col::Water, col::Gold, col::Crimson, col::Violet, col::Teal, col::Ash};
    std::vector<BPixmap> f;
    for (int k = 0; k < 6; ++k) {
        // The title is also the seed, so a new wording changes the hills as well. Cards 0, 2 and 4
        // have grass and a castle, cards 1, 3 and 5 forest and no castle; the sun shows on card 4
        // alone.
        BPixmap p = Landscape(kTitles[k], skies[k], 6, 1, k % 2 ? col::Forest : col::Grass, k % 2 == 0, k == 4);
        paint::Bevel(p, 120, 380, 519, 440, col::Brown, 2);
        Font24().DrawCentred(p, 320, 410, kTitles[k], col::Gold(0), col::Black);
        f.push_back(p);
    }
    return f;
}

// The opening movie: the view runs along the opening's landscape at dusk while the company's
// name rises out of the dark.
std::vector<BPixmap> MovieFrames() {
    const BPixmap wide = Landscape("movie", col::Crimson, 8, 2, col::Forest, true, false);
    std::vector<BPixmap> f;
    constexpr int kFrames = 36;
    for (int i = 0; i < kFrames; ++i) {
        BPixmap p(320, 240, col::Black);
        // Multiplying before dividing keeps the slide even; 320 / 36 taken first would lose the
        // fraction. The last value is 311, so the window of 320 ends at column 630, inside the
        // picture of 640.
        const int left = i * 320 / kFrames;  // half the picture wide, sliding right
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) p.at(x, y) = wide.at(left + x, 120 + y);
        // The name appears at frame 18 in row 96 and climbs two rows a frame, to 62 on the last
        // one.
        if (i >= kFrames / 2) Font24().DrawCentred(p, 160, 60 + (kFrames - i) * 2, "용병단", col::Gold(0), col::Black);
        f.push_back(std::move(p));
    }
    return f;
}

// Its sound: a low chord that swells out of silence and dies away with the last picture.
std::vector<int16_t> MovieSound(int rate, double seconds) {
    // Three seconds at 22050 a second make 66150 samples.
    const size_t n = static_cast<size_t>(rate * seconds);
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Half a sine wave over the whole length, squared below, starts and ends at silence, so
        // the sound has no click at either end.
        const double swell = std::sin(kPi * t / seconds);
        const double chord = std::sin(2 * kPi * 65.41 * t) + 0.6 * std::sin(2 * kPi * 98.0 * t) + 0.4 * std::sin(2 * kPi * 130.8 * t);
        // The three tones add up to 2 at most, so half their sum stays within 1 and the sample
        // within 12000, well inside the 16-bit range.
        out[i] = static_cast<int16_t>(std::lround(chord / 2.0 * swell * swell * 12000));
    }
    return out;
}

// The movie compressed (MPEG-4 part 2 in AVI), with its sound, as a player's movie would be.
void WriteOpeningMovie(Kit& kit) {
    constexpr int kPicturesPerSecond = 12;
    plat::MovieMaterial m;
    m.picturesPerSecond = kPicturesPerSecond;
    // The pictures hold palette numbers while the encoder is given colours, so each pixel is
    // looked up and stored as three bytes, red first.
    const PaletteEntry* colours = SamplePalette();
    for (const BPixmap& f : MovieFrames()) {
        std::vector<uint8_t> rgb;
        rgb.reserve(f.pixels.size() * 3);
        for (uint8_t i : f.pixels) rgb.insert(rgb.end(), {colours[i].red, colours[i].green, colours[i].blue});
        // The size is set again for each picture and the last one counts, which relies on
        // MovieFrames making them all 320 x 240.
        m.width = f.width;
        m.height = f.height;
        m.pictures.push_back(std::move(rgb));
    }
    m.soundRate = 22050;
    // The length comes from the number of pictures, 36 at 12 a second, so the sound still ends
    // with the last one if the count changes.
    m.sound = MovieSound(m.soundRate, static_cast<double>(m.pictures.size()) / kPicturesPerSecond);
    std::vector<uint8_t> movie;
    std::string error;
    // A movie that cannot be encoded is noted among the kit's failures with its path, and no file
    // is written for it.
    if (plat::MovieEncode(m, movie, error))
        kit.Bytes(".\\AVI\\Opening.avi", movie);
    else
        kit.failures.push_back(".\\AVI\\Opening.avi: " + error);
}

// One row per effect file: its number, the painter and the least number of frames
// CheckMeleeEffectArea accepts. The painter is a plain function pointer without arguments, so
// painters that take some are wrapped in small functions.
struct EffectArt {
    int index;
    std::vector<BPixmap> (*frames)();
    int minFrames;  // what the effects' runs need
};

std::vector<BPixmap> Poison1() { return SpellCloud("poison cloud", 14, 300, 200, col::Lime); }
std::vector<BPixmap> Poison2() { return SpellCloud("poison hit", 10, 70, 90, col::Lime); }
std::vector<BPixmap> Poison3() { return {Glow(300, 260, col::Lime)}; }
std::vector<BPixmap> Ice2() { return IceBlock(); }
std::vector<BPixmap> Ice3() { return {Glow(300, 260, col::Water)}; }
std::vector<BPixmap> Dragon3() { return {Glow(120, 90, col::Fire)}; }
std::vector<BPixmap> Skel3() { return {Glow(420, 300, col::Ash)}; }
std::vector<BPixmap> Death1() { return Swirl("death", 16, col::Violet); }
std::vector<BPixmap> Death3() { return {Glow(90, 90, col::Violet)}; }
// The five stones have radii from 6 to 18 in steps of 3, in frames of 16, 22, 28, 34 and 40
// pixels.
std::vector<BPixmap> Rock11() { return RockPiece(6); }
std::vector<BPixmap> Rock12() { return RockPiece(9); }
std::vector<BPixmap> Rock13() { return RockPiece(12); }
std::vector<BPixmap> Rock14() { return RockPiece(15); }
std::vector<BPixmap> Rock15() { return RockPiece(18); }
std::vector<BPixmap> Rock3() { return {Glow(300, 260, col::Rock)}; }
std::vector<BPixmap> Strikes() { return Strike(); }
std::vector<BPixmap> Spare() { return {Blank(2, 2), Blank(2, 2)}; }

// Sets that fly: stored heading left, as side B shoots them; side A draws them mirrored.
std::vector<BPixmap> HeadingLeft(std::vector<BPixmap> frames) {
    // The painters draw these sets heading right, so each frame is mirrored once here; the order
    // of the frames stays.
    for (BPixmap& f : frames) f = paint::Mirror(f);
    return frames;
}
std::vector<BPixmap> FireballLeft() { return HeadingLeft(Fireball()); }
std::vector<BPixmap> DragonLeft() { return HeadingLeft(Dragon()); }

// Frame counts: a light pillar covers 0..11 of Light, strikes after frame 4 of Lbomb, 11 of
// Flame2, 11 of Poison1, 17 of Dragon1 and 7 of Death2, and loops Death1 from frame 8.
const EffectArt kArt[kEffectSpriteCount] = {
    {0, Blood, 5},         {1, Bomb, 5},          {2, Light, 12},        {3, Defense, 1},       {4, Lbomb, 5},
    {5, ThunderBolt, 1},   {6, FireballLeft, 1},      {7, FlameBurst, 12},   {8, CommandMenu, 15},  {9, Spare, 1},
    {10, Spare, 1},        {11, Arrows, 2},       {12, ScrollIcons, 7},  {13, Poison1, 12},     {14, Poison2, 7},
    {15, Poison3, 1},      {16, IceShard, 1},     {17, Ice2, 8},         {18, Ice3, 1},         {19, SkyBolts, 1},
    {20, Strikes, 1},      {21, DragonLeft, 18},      {22, Dragon3, 1},      {23, Skeleton, 7},     {24, Skel3, 1},
    {25, Death1, 9},       {26, Reaper, 8},       {27, Death3, 1},       {28, Rock11, 1},       {29, Rock12, 1},
    {30, Rock13, 1},       {31, Rock14, 1},       {32, Rock15, 1},       {33, Quake, 1},        {34, Rock3, 1},
};

}  // namespace

void WriteMeleeEffectArea(Kit& kit) {
    // Every row is called without a test, so kArt has to fill all kEffectSpriteCount rows: a
    // missing one would be zeroed and its painter a null pointer.
    for (const EffectArt& a : kArt) kit.Sprites(EffectSpritePath(a.index), a.frames());
    kit.Sprites(".\\charqz7\\open.qz7", OpeningText());
    kit.Sprites(".\\charqz7\\open2.qz7", OpeningPicture());
    kit.Sprites(".\\charqz7\\End.qz7", TextLines(EndingLines()));
    kit.Sprites(".\\charqz7\\End2.qz7", EndingPictures());
    kit.Sprites(".\\charqz7\\Step.qz7", StepCards());
    WriteOpeningMovie(kit);
}

void CheckMeleeEffectArea(Checker& check) {
    std::vector<std::string> paths;
    // The needs keep pointers into these strings. Without the reserve a growing vector could move
    // the strings and leave earlier pointers dangling; for the same reason paths has to live until
    // check.Sprites has run.
    paths.reserve(kEffectSpriteCount);
    std::vector<SpriteNeed> needs;
    for (const EffectArt& a : kArt) {
        paths.push_back(EffectSpritePath(a.index));
        std::vector<FrameRange> frames{{0, a.minFrames - 1, EffectSpriteName(a.index)}};
        // The menu's list leaves out the shut panel, frame 0, and the blanks 9 and 11 to 13, which
        // show nothing by design.
        if (a.index == kSetMenu9x9) frames = {{1, 8, "the command panel opening and its lit buttons"}, {10, 10, "the greyed magic button"}, {14, 14, "the target-row caption"}};
        // These sets are held to their frame count alone, with no frame that must show a picture.
        if (a.index == kSetMenu9x9m || a.index == kSetItemMenu) frames.clear();
        needs.push_back({paths.back().c_str(), a.minFrames, frames});
    }
    // The ending's second picture comes with its twelfth line, so it needs more than twelve.
    needs.push_back({".\\charqz7\\open.qz7", 2, {{0, 1, "opening lines"}}});
    needs.push_back({".\\charqz7\\open2.qz7", 1, {{0, 0, "the opening picture"}}});
    needs.push_back({".\\charqz7\\End.qz7", 13, {{0, 12, "ending lines"}}});
    needs.push_back({".\\charqz7\\End2.qz7", 2, {{0, 1, "the two ending pictures"}}});
    needs.push_back({".\\charqz7\\Step.qz7", 6, {{0, 5, "the six step cards"}}});
    check.Sprites(needs);
    // The pictures fill the screen they fade over.
    for (const char* path : {".\\charqz7\\open2.qz7", ".\\charqz7\\End2.qz7", ".\\charqz7\\Step.qz7"})
        if (const BSprite* set = check.Sprite(path))
            for (int i = 0; i < set->frameCount; ++i)
                check.Expect(set->FrameWidth(i) == 640 && set->FrameHeight(i) == 480, path, "picture " + std::to_string(i) + " is 640 x 480");
    // The movie as the platform's player reads it: pictures at a pace, and its sound.
    std::vector<uint8_t> movie;
    if (check.Read(".\\AVI\\Opening.avi", movie)) {
        plat::MovieFacts facts;
        std::string error;
        const char* path = ".\\AVI\\Opening.avi";
        if (check.Expect(plat::MovieInspect(movie.data(), movie.size(), facts, error), path, "a movie that plays (" + error + ")")) {
            check.Expect(facts.broken.empty(), path, "a whole stream (" + facts.broken + ")");
            // Multiplying by the number of pictures avoids a division: for the 36 pictures made
            // here the length must lie between 360 and 36000 milliseconds, and it is about 3000.
            check.Expect(facts.pictures > 1 && facts.lengthMs >= facts.pictures * 10 && facts.lengthMs <= facts.pictures * 1000, path,
                         "pictures at a pace between 1 and 100 a second");
            check.Expect(facts.soundTrack && facts.soundMs > 0, path, "a sound track");
        }
    }
}
