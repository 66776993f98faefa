/*
 * Turns a soldier class and a pose into a picture in two steps. MotionOf converts the action and
 * its progress t into a few body offsets, then a painter chosen by class lays shapes into the
 * pixmap with them, mostly far parts first because later shapes cover earlier ones. The painters
 * work facing left; DrawSoldier outlines the result and flips it for the back view. Separately,
 * PoseOfFrame looks a frame number up in the range tables, so frame numbering and drawing meet
 * only in a Pose. Nothing is remembered between calls.
 */
#include "tools/datakit/Figures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/datakit/Paint.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kDeg = kPi / 180;

// Idle, attack, move/fly, hit, wounded.
constexpr FrameSpan kBack[10][5] = {
    {{0, 8}, {9, 16}, {23, 28}, {17, 22}, {29, 37}},   {{0, 13}, {14, 32}, {33, 42}, {43, 46}, {48, 52}},
    {{0, 6}, {14, 25}, {7, 13}, {26, 32}, {33, 38}},   {{0, 8}, {9, 28}, {36, 42}, {30, 35}, {43, 51}},
    {{0, 7}, {8, 32}, {33, 39}, {40, 48}, {49, 56}},   {{0, 9}, {10, 21}, {-1, -1}, {22, 27}, {28, 35}},
    {{0, 7}, {26, 44}, {8, 44}, {45, 52}, {54, 61}},   {{0, 8}, {9, 42}, {9, 42}, {43, 47}, {48, 56}},
    {{0, 7}, {8, 20}, {21, 26}, {27, 32}, {33, 38}},   {{0, 13}, {14, 24}, {25, 28}, {29, 35}, {36, 41}},
};
// Ranges may overlap or leave gaps: row 6 has its attack 32-50 inside its move 12-50, row 7 uses
// 9-52 for both, and frames 8-11 of row 6 belong to no action. PoseOfFrame settles overlaps by its
// search order. A span of -1 means the row has no such action.
constexpr FrameSpan kFront[12][5] = {
    {{0, 8}, {9, 19}, {20, 25}, {35, 40}, {26, 34}},   {{0, 18}, {19, 35}, {36, 51}, {52, 58}, {59, 64}},
    {{0, 8}, {9, 17}, {18, 27}, {28, 34}, {35, 43}},   {{0, 6}, {7, 26}, {34, 40}, {28, 33}, {41, 49}},
    {{0, 7}, {16, 39}, {8, 15}, {40, 49}, {50, 57}},   {{0, 7}, {8, 19}, {-1, -1}, {20, 25}, {26, 32}},
    {{0, 7}, {32, 50}, {12, 50}, {51, 60}, {62, 70}},  {{0, 8}, {9, 52}, {9, 52}, {53, 59}, {60, 68}},
    {{0, 9}, {10, 25}, {26, 32}, {33, 39}, {40, 48}},  {{0, 16}, {17, 26}, {27, 34}, {35, 39}, {40, 45}},
    {{0, 8}, {9, 19}, {-1, -1}, {20, 24}, {25, 33}},   {{0, 7}, {8, 23}, {24, 34}, {44, 50}, {35, 43}},
};

// Where a figure stands and how big it is; it faces forward, which is -x (left). Angles are
// measured from forward, positive downwards.
struct Body {
    // A reference, so the second Body made for a rider or a gunner paints into the same picture.
    BPixmap& p;
    double cx, foot, h;
    // The sign of "forward" on the x axis. Offsets that mean ahead or behind are multiplied by it,
    // so a painter never needs to know which way the figure looks.
    double F = -1;
    double X(double forward) const { return cx + F * forward; }
    // Screen y grows downwards, so a positive angle points below the horizon: Dir(20 degrees, 10)
    // with F = -1 gives about (-9.4, 3.4), ahead and slightly down.
    KitPoint Dir(double a, double len) const { return {F * std::cos(a) * len, std::sin(a) * len}; }
};

struct Motion {
    // Bob, recoil and lift are fractions of the figure's size, lean and arm are radians, stride
    // swings between -1 and 1. Strike is above zero only in an attack after the wind-up, so the
    // painters also use it as the test for a thrust, a loosed arrow or a flash.
    double bob = 0, lean = 0, crouch = 0, stride = 0, arm = 20 * kDeg, recoil = 0, lift = 0, flap = 0, strike = 0;
};

// With a whole number of cycles the wave is zero at both t = 0 and t = 1, which lets a looping
// action join up with its own start.
double Wave(double t, double cycles = 1) { return std::sin(2 * kPi * cycles * t); }

// Fields an action does not set keep their resting defaults. Only flyers get flap and lift; for
// the others both stay 0.
Motion MotionOf(const Pose& pose, bool flyer) {
    Motion m;
    const double t = pose.t;
    switch (pose.action) {
        case Action::Idle:
            m.bob = Wave(t) * 0.012;
            m.arm = (20 + 6 * Wave(t)) * kDeg;
            m.flap = flyer ? Wave(t) * 0.4 : 0;
            break;
        case Action::Attack:
            // Wind up, strike, recover.
            if (t < 0.45) {
                // The three phases each rescale t to u from 0 to 1, and the arm angles meet at the
                // joins: 20 to -110 degrees, -110 to 50, then 50 back to 20. For an 11-frame
                // attack, the fifth frame has t = 4/11, u = 0.81 and the arm near -85 degrees,
                // raised behind the head. Change an end angle in one phase and its neighbour must
                // follow, or the arm jumps.
                const double u = t / 0.45;
                m.arm = (20 - 130 * u) * kDeg;
                m.lean = -0.12 * u;
            } else if (t < 0.7) {
                const double u = (t - 0.45) / 0.25;
                m.arm = (-110 + 160 * u) * kDeg;
                m.lean = 0.22 * u;
                m.strike = u;
            } else {
                const double u = (t - 0.7) / 0.3;
                m.arm = (50 - 30 * u) * kDeg;
                m.lean = 0.22 * (1 - u);
                m.strike = 1 - u;
            }
            // Half a sine: the figure steps into the blow and is back in its stance at the end.
            m.stride = 0.5 * std::sin(kPi * t);
            m.flap = flyer ? Wave(t, 2) * 0.6 : 0;
            m.lift = flyer ? 0.15 * std::sin(kPi * t) : 0;
            break;
        case Action::Move:
            m.stride = Wave(t, 2);
            // The absolute value lifts the body whichever leg leads, so it rises twice in each
            // stride cycle and never sinks below its standing height.
            m.bob = std::abs(Wave(t, 2)) * 0.02;
            m.flap = flyer ? Wave(t, 3) * 0.8 : 0;
            m.lift = flyer ? 0.3 * std::sin(kPi * t) : 0;
            break;
        case Action::Hit:
            // The factor 1.5 finishes the push early: it peaks at t = 1/3 and is over at t = 2/3.
            // The min holds the sine at its zero from there; without it the sine would turn
            // negative and shove the figure forward. The lean works the same way, only slower.
            m.recoil = 0.1 * std::sin(kPi * std::min(1.0, t * 1.5));
            m.lean = -0.35 * std::sin(kPi * std::min(1.0, t * 1.2));
            m.arm = (60 - 80 * t) * kDeg;
            m.crouch = 0.3 * t;
            break;
        case Action::Wounded:
            m.crouch = 0.4;
            m.lean = 0.3;
            m.arm = (75 + 5 * Wave(t)) * kDeg;
            m.bob = Wave(t) * 0.01;
            m.flap = flyer ? -0.3 : 0;
            break;
    }
    return m;
}

enum class Weapon { Sword, Spear, Mace, Bow, Club, None, Lance };

struct HumanLook {
    Ramp clothes;
    Ramp skin;
    bool armour;
    bool helmet;
    bool shield;
    Weapon weapon;
    double build;  // width factor
    bool oneEye;
};

// The upward vector `up` (0, -len) tilted forward by a radians.
KitPoint Lean(KitPoint up, double a, double F) {
    // Only the length of `up` is used; its x is ignored. A positive angle tips it forward and a
    // negative one back: length 30 at 0.3 radians becomes 8.9 forward and 28.7 up.
    const double len = -up.y;
    return {F * std::sin(a) * len, -std::cos(a) * len};
}

// Called last by Human, so the weapon covers the body. It starts from the hand position already
// worked out there, and the line widths have a floor in pixels so that thin shafts survive in
// small figures.
void Weaponry(Body& f, const HumanLook& L, const Motion& m, KitPoint hand, double h) {
    BPixmap& p = f.p;
    const double a = m.arm;
    switch (L.weapon) {
        case Weapon::Sword: {
            const KitPoint d = f.Dir(a - 10 * kDeg, 0.34 * h);
            paint::Line(p, hand.x, hand.y, hand.x + d.x, hand.y + d.y, col::Steel(1), std::max(1.5, h * 0.035));
            // The blade lies at a - 10 degrees, so a + 80 is square to it. Turning the blade means
            // turning the guard by the same amount.
            const KitPoint g = f.Dir(a + 80 * kDeg, 0.05 * h);
            paint::Line(p, hand.x - g.x, hand.y - g.y, hand.x + g.x, hand.y + g.y, col::Gold(3), std::max(1.5, h * 0.025));
            break;
        }
        case Weapon::Spear: {
            // The shaft follows only a quarter of the arm's swing and stays within 20 degrees of
            // level. At the top of the wind-up the arm is at -110, a quarter is -27.5, and the
            // clamp makes it -20. The blow itself comes from the strike term, which pushes the
            // point forward.
            const double sa = std::clamp(a * 0.25, -20 * kDeg, 20 * kDeg);
            const KitPoint d = f.Dir(sa, 1.0);
            const double back = 0.35 * h, front = 0.7 * h + m.strike * 0.15 * h;
            const KitPoint tail{hand.x - d.x * back, hand.y - d.y * back}, tip{hand.x + d.x * front, hand.y + d.y * front};
            paint::Line(p, tail.x, tail.y, tip.x, tip.y, col::Brown(5), std::max(1.5, h * 0.03));
            const KitPoint n = f.Dir(sa + 90 * kDeg, 0.035 * h);
            paint::Polygon(p, {{tip.x + d.x * 0.1 * h, tip.y + d.y * 0.1 * h}, {tip.x + n.x, tip.y + n.y}, {tip.x - n.x, tip.y - n.y}}, col::Steel(1));
            break;
        }
        case Weapon::Mace: {
            const KitPoint d = f.Dir(a, 0.24 * h);
            const KitPoint end{hand.x + d.x, hand.y + d.y};
            paint::Line(p, hand.x, hand.y, end.x, end.y, col::Brown(6), std::max(1.5, h * 0.035));
            for (int k = 0; k < 6; ++k) {
                // Six spikes, 60 degrees apart. They reach 0.085 h while the ball painted over
                // them has radius 0.06 h, so only their outer ends show.
                const double s = k * kPi / 3;
                paint::Line(p, end.x, end.y, end.x + std::cos(s) * 0.085 * h, end.y + std::sin(s) * 0.085 * h, col::Steel(5), 1.5);
            }
            paint::ShadedEllipse(p, end.x, end.y, 0.06 * h, 0.06 * h, col::Steel);
            break;
        }
        case Weapon::Bow: {
            // The bow stands in front of the hand; the string is drawn back while attacking.
            const double r = 0.26 * h;
            const KitPoint c{hand.x + f.F * 0.04 * h, hand.y};
            std::vector<KitPoint> arc;
            for (int k = -6; k <= 6; ++k) {
                // Thirteen points from -66 to 66 degrees, with the horizontal radius cut to 0.35
                // so the arc is tall and shallow like a bow.
                const double s = k * 11 * kDeg;
                arc.push_back({c.x + f.F * std::cos(s) * r * 0.35, c.y + std::sin(s) * r});
            }
            for (size_t k = 1; k < arc.size(); ++k)
                paint::Line(p, arc[k - 1].x, arc[k - 1].y, arc[k].x, arc[k].y, col::Brown(4), std::max(1.5, h * 0.03));
            // The backward lean doubles as the draw of the string: at the end of the wind-up it is
            // -0.12, which pulls the nock back 0.144 h. As soon as strike rises above zero the
            // string snaps straight and the arrow below is no longer drawn.
            const double pull = m.strike > 0 ? 0 : std::max(0.0, -m.lean) * 1.2 * h;
            const KitPoint nock{c.x - f.F * (pull + 0.02 * h), c.y};
            paint::Line(p, arc.front().x, arc.front().y, nock.x, nock.y, col::Snow(1));
            paint::Line(p, arc.back().x, arc.back().y, nock.x, nock.y, col::Snow(1));
            if (m.strike <= 0) paint::Line(p, nock.x, nock.y, nock.x + f.F * 0.38 * h, nock.y, col::Brown(2), 1.5);
            break;
        }
        case Weapon::Club: {
            const KitPoint d = f.Dir(a, 0.42 * h);
            paint::Line(p, hand.x, hand.y, hand.x + d.x, hand.y + d.y, col::Brown(7), std::max(2.0, h * 0.05));
            paint::Disc(p, hand.x + d.x, hand.y + d.y, 0.06 * h, col::Brown(8));
            break;
        }
        case Weapon::Lance: {
            // Carried upright at -40 degrees and levelled for the blow. The lean test also lowers
            // it for a wounded rider, whose lean is 0.3.
            const double la = m.strike > 0 || m.lean > 0.05 ? 5 * kDeg : -40 * kDeg;
            const KitPoint d = f.Dir(la, 1.0);
            paint::Line(p, hand.x - d.x * 0.2 * h, hand.y - d.y * 0.2 * h, hand.x + d.x * 0.9 * h, hand.y + d.y * 0.9 * h,
                        col::Gold(6), std::max(1.5, h * 0.03));
            break;
        }
        case Weapon::None: break;
    }
}

// A person standing on (cx, foot), h tall.
void Human(Body& f, const HumanLook& L, const Motion& m, bool back) {
    BPixmap& p = f.p;
    const double h = f.h;
    const double shift = -f.F * m.recoil * h;  // recoil moves backwards
    // Bob and crouch move the hip, while the feet below are placed from f.foot. The knees
    // therefore take up the difference and the soles stay on the ground.
    const double hipY = f.foot - h * 0.46 * (1 - 0.35 * m.crouch) - m.bob * h;
    const KitPoint hip{f.cx + shift, hipY};
    const KitPoint up = Lean({0, -0.3 * h}, m.lean, f.F);
    const KitPoint neck{hip.x + up.x, hip.y + up.y};
    const KitPoint headUp = Lean({0, -0.11 * h}, m.lean, f.F);
    const KitPoint head{neck.x + headUp.x, neck.y + headUp.y};
    const double w = h * 0.08 * L.build;
    // Legs: the far one first.
    for (int side : {1, -1}) {
        const double fx = f.cx + shift + f.F * side * m.stride * 0.12 * h;
        // Halfway between hip and foot, pushed forward so the leg bends the right way; crouching
        // pushes it further.
        const KitPoint knee{(hip.x + fx) / 2 + f.F * (0.05 + 0.1 * m.crouch) * h, (hip.y + f.foot) / 2};
        const uint8_t c = side > 0 ? L.clothes(3) : L.clothes(1);
        paint::Line(p, hip.x, hip.y, knee.x, knee.y, c, w * 1.1);
        paint::Line(p, knee.x, knee.y, fx, f.foot - 0.02 * h, c, w);
        paint::Line(p, fx - f.F * 0.01 * h, f.foot - 0.01 * h, fx + f.F * 0.05 * h, f.foot - 0.01 * h, col::Brown(9), std::max(1.5, 0.03 * h));
    }
    // Back arm behind the body.
    const KitPoint shoulder{neck.x, neck.y + 0.04 * h};
    const KitPoint far{shoulder.x - f.F * 0.05 * h, shoulder.y + 0.2 * h};
    paint::Line(p, shoulder.x, shoulder.y, far.x, far.y, L.clothes(3), w * 0.9);
    // Torso.
    paint::Line(p, hip.x, hip.y, neck.x, neck.y + 0.02 * h, L.clothes(L.armour ? 3 : 1), w * 2.3);
    // The plate starts 30 percent of the way up the trunk and is narrower than it, leaving cloth
    // visible at the waist and along the sides.
    if (L.armour) paint::Line(p, hip.x + up.x * 0.3, hip.y + up.y * 0.3, neck.x, neck.y + 0.03 * h, col::Steel(2), w * 1.8);
    if (back) {  // a cape over the back
        // Painted after the trunk and before the head, so it hides the back but not the head. Its
        // hem is wider than its collar and hangs below the hip.
        paint::Polygon(p, {{neck.x - 0.07 * h, neck.y}, {neck.x + 0.07 * h, neck.y}, {hip.x + 0.11 * h, hip.y + 0.08 * h}, {hip.x - 0.11 * h, hip.y + 0.08 * h}}, L.clothes(2));
    }
    // Head.
    const double r = 0.085 * h;
    paint::ShadedEllipse(p, head.x, head.y, r, r * 1.1, L.skin);
    if (back) {
        // Seen from behind, a cap of hair or helmet covers nearly the whole head, and the face is
        // skipped.
        paint::Ellipse(p, head.x, head.y - r * 0.1, r * 1.02, r * 1.05, L.helmet ? col::Steel(3) : col::Brown(7));
    } else {
        if (L.oneEye) {
            paint::Disc(p, head.x + f.F * r * 0.3, head.y - r * 0.1, r * 0.35, col::White);
            paint::Disc(p, head.x + f.F * r * 0.45, head.y - r * 0.1, r * 0.18, col::Crimson(6));
        } else {
            paint::Dot(p, static_cast<int>(head.x + f.F * r * 0.5), static_cast<int>(head.y - r * 0.1), col::Black);
        }
        if (L.helmet) paint::Ellipse(p, head.x, head.y - r * 0.45, r * 1.05, r * 0.65, col::Steel(3));
    }
    // Shield on the near side.
    if (L.shield) {
        const KitPoint s{neck.x + f.F * 0.08 * h, neck.y + 0.14 * h};
        paint::ShadedEllipse(p, s.x, s.y, 0.06 * h, 0.12 * h, col::Crimson);
        paint::Disc(p, s.x, s.y, 0.02 * h, col::Gold(2));
    }
    // Weapon arm and weapon.
    const KitPoint d = f.Dir(m.arm, 0.22 * h);
    // The hand hangs on the shoulder, which hangs on the leaning neck, so lean, crouch and recoil
    // carry the weapon along without further sums.
    const KitPoint hand{shoulder.x + d.x, shoulder.y + d.y};
    paint::Line(p, shoulder.x, shoulder.y, hand.x, hand.y, L.clothes(2), w * 0.9);
    paint::Disc(p, hand.x, hand.y, w * 0.55, L.skin(2));
    Weaponry(f, L, m, hand, h);
}

// Four legs under a body; gait from the stride.
void Legs4(Body& f, KitPoint body, double len, double legLen, const Motion& m, Ramp r) {
    const double offs[4] = {0.32, 0.2, -0.22, -0.34};
    for (int k = 0; k < 4; ++k) {
        // Alternate legs swing opposite ways: 0 and 2 together, 1 and 3 against them. Only the
        // foot end moves; the top stays fixed under the body, which callers paint afterwards to
        // hide the joints.
        const double phase = (k % 2 ? 1 : -1) * m.stride * 0.12 * len;
        const double x = body.x + f.F * offs[k] * len;
        const uint8_t c = k == 1 || k == 3 ? r(6) : r(4);
        paint::Line(f.p, x, body.y, x + f.F * phase, body.y + legLen, c, std::max(1.5, len * 0.06));
    }
}

void Horse(Body& f, const Motion& m, double len) {
    const double legLen = 0.32 * len;
    // The trunk's centre sits 0.42 len above the ground at rest. The rider's height in DrawSoldier
    // depends on this figure.
    const KitPoint body{f.cx, f.foot - legLen - 0.1 * len - m.bob * len};
    Legs4(f, body, len, legLen + 0.05 * len, m, col::Brown);
    paint::Line(f.p, f.X(-0.42 * len), body.y - 0.05 * len, f.X(-0.55 * len), body.y + 0.2 * len, col::Brown(9), 3);  // tail
    paint::ShadedEllipse(f.p, body.x, body.y, 0.42 * len, 0.16 * len, col::Brown);
    const KitPoint neck{f.X(0.38 * len), body.y - 0.25 * len};
    paint::Line(f.p, f.X(0.3 * len), body.y, neck.x, neck.y, col::Brown(4), 0.12 * len);
    paint::ShadedEllipse(f.p, f.X(0.48 * len), neck.y + 0.02 * len, 0.12 * len, 0.06 * len, col::Brown);
    paint::Line(f.p, f.X(0.33 * len), neck.y - 0.02 * len, f.X(0.22 * len), body.y - 0.08 * len, col::Brown(10), 2);  // mane
}

void Wings(Body& f, KitPoint root, double span, double flap, Ramp r) {
    // A larger flap lowers the wing: 0 gives -60 degrees with the tip well above the root, 0.8
    // gives -20, nearly level, and -0.8 gives -100, straight up and a little past it.
    const double a = -60 * kDeg + flap * 50 * kDeg;
    for (int side : {1, 0}) {
        // Two layers make one wing: the full span first, then a copy at 0.8 of it in another step
        // of the ramp, which leaves a rim of the first showing.
        const double s = side ? span : span * 0.8;
        const KitPoint tip{root.x - f.F * std::cos(a) * s * 0.4, root.y + std::sin(a) * s};
        const KitPoint mid{root.x - f.F * s * 0.55, root.y + std::sin(a) * s * 0.4};
        paint::Polygon(f.p, {root, tip, mid, {root.x - f.F * s * 0.35, root.y + s * 0.15}}, side ? r(3) : r(6));
    }
}

void Griffon(Body& f, const Motion& m) {
    const double len = f.h * 1.0;
    const double lift = m.lift * f.h;
    const KitPoint body{f.cx, f.foot - 0.38 * f.h - lift - m.bob * f.h};
    // The far wing goes on before the body and the near one after it. The near one gets a slightly
    // different flap, so the two do not coincide. Root and legs hang on `body`, so lift raises the
    // whole animal.
    Wings(f, {body.x, body.y - 0.08 * len}, 0.55 * len, m.flap, col::Brown);
    Legs4(f, body, len * 0.7, 0.3 * f.h, m, col::Gold);
    paint::ShadedEllipse(f.p, body.x, body.y, 0.3 * len, 0.13 * len, col::Gold);
    paint::Line(f.p, f.X(-0.28 * len), body.y, f.X(-0.45 * len), body.y - 0.1 * len, col::Gold(6), 2);
    const KitPoint head{f.X(0.32 * len + m.strike * 0.06 * len), body.y - 0.2 * len};
    paint::ShadedEllipse(f.p, head.x, head.y, 0.1 * len, 0.09 * len, col::Snow);
    paint::Polygon(f.p, {{f.X(0.4 * len + m.strike * 0.06 * len), head.y - 0.03 * len}, {f.X(0.5 * len + m.strike * 0.06 * len), head.y + 0.03 * len}, {f.X(0.4 * len + m.strike * 0.06 * len), head.y + 0.05 * len}}, col::Gold(4));
    paint::Dot(f.p, static_cast<int>(f.X(0.36 * len)), static_cast<int>(head.y - 0.02 * len), col::Black);
    Wings(f, {body.x, body.y - 0.1 * len}, 0.5 * len, m.flap + 0.2, col::Gold);
}

void Dragon(Body& f, const Motion& m) {
    const double len = f.h;
    const double lift = m.lift * f.h;
    const KitPoint body{f.cx, f.foot - 0.3 * f.h - lift - m.bob * f.h};
    Wings(f, {body.x, body.y - 0.1 * len}, 0.6 * len, m.flap, col::Forest);
    // Tail.
    paint::Line(f.p, f.X(-0.2 * len), body.y, f.X(-0.5 * len), body.y + 0.12 * len, col::Forest(5), 0.07 * len);
    Legs4(f, body, len * 0.6, 0.24 * f.h, m, col::Forest);
    paint::ShadedEllipse(f.p, body.x, body.y, 0.28 * len, 0.15 * len, col::Forest);
    // Neck as a chain of discs up to the head.
    const double reach = m.strike * 0.08 * len;
    KitPoint head{f.X(0.3 * len + reach), body.y - 0.38 * len + m.strike * 0.1 * len};
    for (int k = 0; k <= 6; ++k) {
        const double u = k / 6.0;
        // At u = 1 the disc lands exactly on the head's centre: 0.15 + 0.15 len plus reach ahead,
        // and 0.05 + 0.33 len up, less the dip of the strike. If the head's position changes,
        // these numbers must change with it or the neck comes loose.
        paint::Disc(f.p, f.X(0.15 * len + u * (0.15 * len + reach)), body.y - 0.05 * len - u * (0.33 * len - m.strike * 0.1 * len), 0.055 * len, col::Forest(3));
    }
    paint::ShadedEllipse(f.p, head.x, head.y, 0.11 * len, 0.07 * len, col::Forest);
    paint::Polygon(f.p, {{head.x - f.F * 0.02 * len, head.y - 0.05 * len}, {head.x - f.F * 0.1 * len, head.y - 0.14 * len}, {head.x - f.F * 0.06 * len, head.y - 0.04 * len}}, col::Sand(2));
    paint::Dot(f.p, static_cast<int>(head.x + f.F * 0.03 * len), static_cast<int>(head.y - 0.02 * len), col::Fire(2));
    if (m.strike > 0.2) {  // fire breath
        // The flame grows with the strike, up to 0.35 len at its peak. The inner tongue is 0.7 as
        // long and is painted over the outer one.
        const double r = m.strike * 0.35 * len;
        paint::Polygon(f.p, {{f.X(0.38 * len + reach), head.y}, {f.X(0.38 * len + reach + r), head.y - 0.1 * len}, {f.X(0.38 * len + reach + r), head.y + 0.14 * len}}, col::Fire(4));
        paint::Polygon(f.p, {{f.X(0.38 * len + reach), head.y + 0.01 * len}, {f.X(0.38 * len + reach + r * 0.7), head.y - 0.04 * len}, {f.X(0.38 * len + reach + r * 0.7), head.y + 0.07 * len}}, col::Fire(1));
    }
    Wings(f, {body.x, body.y - 0.12 * len}, 0.55 * len, m.flap + 0.15, col::Forest);
}

void Golem(Body& f, const Motion& m, bool back) {
    const double h = f.h;
    const double shift = -f.F * m.recoil * h;
    const double hipY = f.foot - 0.42 * h * (1 - 0.3 * m.crouch) - m.bob * h;
    const double x = f.cx + shift;
    for (int side : {1, -1}) {
        const double fx = x + f.F * side * m.stride * 0.08 * h;
        f.p.FillRect(static_cast<int>(fx - 0.06 * h), static_cast<int>(hipY), static_cast<int>(fx + 0.06 * h), static_cast<int>(f.foot), side > 0 ? col::Sand(6) : col::Sand(4));
    }
    const double topY = hipY - 0.36 * h;
    // Stone does not bend, so the lean only slides the top edge of the trunk sideways: at 0.22 it
    // moves 0.022 h. Head and shoulder use the same shift to stay attached.
    const double lean = f.F * m.lean * 0.1 * h;
    paint::Polygon(f.p, {{x - 0.16 * h, hipY}, {x + 0.16 * h, hipY}, {x + 0.19 * h + lean, topY}, {x - 0.19 * h + lean, topY}}, col::Sand(3));
    paint::Line(f.p, x - 0.1 * h + lean, topY + 0.12 * h, x + 0.05 * h, topY + 0.2 * h, col::Sand(6), 1.5);  // cracks
    const double hx = x + lean * 1.3;
    f.p.FillRect(static_cast<int>(hx - 0.08 * h), static_cast<int>(topY - 0.14 * h), static_cast<int>(hx + 0.08 * h), static_cast<int>(topY), col::Sand(2));
    if (!back) {
        // The extra 1 keeps the eyes at least a pixel in radius on small figures.
        paint::Disc(f.p, hx + f.F * 0.03 * h, topY - 0.08 * h, 0.018 * h + 1, col::Fire(2));
        paint::Disc(f.p, hx - f.F * 0.03 * h, topY - 0.08 * h, 0.018 * h + 1, col::Fire(2));
    }
    const KitPoint shoulder{x + f.F * 0.12 * h + lean, topY + 0.04 * h};
    const KitPoint d = f.Dir(m.arm + 10 * kDeg, 0.3 * h);
    paint::Line(f.p, shoulder.x, shoulder.y, shoulder.x + d.x, shoulder.y + d.y, col::Sand(5), 0.09 * h);
    paint::ShadedEllipse(f.p, shoulder.x + d.x, shoulder.y + d.y, 0.07 * h, 0.07 * h, col::Sand);
}

void Cannon(Body& f, const Motion& m) {
    const double h = f.h;
    const double recoil = -f.F * m.strike * 0.1 * h;
    // A gunner behind the barrel.
    Body crew{f.p, f.cx - f.F * 0.3 * h, f.foot, h * 0.9, f.F};
    // The gunner gets a copy of the motion with the arm held at 40 degrees, so he does not swing
    // at a blow he is not striking. The gun's recoil is kept out of his position as well.
    Motion cm = m;
    cm.arm = 40 * kDeg;
    Human(crew, {col::Cloth[0], col::Skin, false, false, false, Weapon::None, 1.0, false}, cm, false);
    const KitPoint axle{f.cx + f.F * 0.08 * h + recoil, f.foot - 0.16 * h};
    // Measured from the axle, so barrel, wheel and flash roll back together.
    const KitPoint muzzle{axle.x + f.F * 0.5 * h, axle.y - 0.18 * h};
    paint::Line(f.p, axle.x - f.F * 0.1 * h, axle.y + 0.04 * h, muzzle.x, muzzle.y, col::Rock(8), 0.13 * h);
    paint::Line(f.p, axle.x, axle.y, muzzle.x, muzzle.y, col::Rock(5), 0.05 * h);
    paint::Disc(f.p, axle.x, axle.y, 0.15 * h, col::Brown(8));
    paint::Disc(f.p, axle.x, axle.y, 0.1 * h, col::Brown(5));
    paint::Disc(f.p, axle.x, axle.y, 0.03 * h, col::Black);
    if (m.strike > 0.3) {
        paint::Disc(f.p, muzzle.x + f.F * 0.1 * h, muzzle.y - 0.03 * h, 0.12 * h * m.strike, col::Fire(4));
        paint::Disc(f.p, muzzle.x + f.F * 0.1 * h, muzzle.y - 0.03 * h, 0.06 * h * m.strike, col::Fire(1));
    }
}

void Wolf(Body& f, const Motion& m) {
    const double len = f.h * 1.6;
    // The whole animal springs forward. Body, legs and head take the lunge through their centres,
    // while the points given through f.X add it by hand; a new part needs it too.
    const double lunge = m.strike * 0.12 * len;
    const KitPoint body{f.cx + f.F * lunge, f.foot - 0.45 * f.h - m.bob * f.h};
    Legs4(f, body, len * 0.8, 0.42 * f.h, m, col::Grey);
    paint::Line(f.p, f.X(-0.3 * len + lunge), body.y - 0.05 * len, f.X(-0.48 * len + lunge), body.y - 0.12 * len, col::Grey(5), 0.05 * len);
    paint::ShadedEllipse(f.p, body.x, body.y, 0.3 * len, 0.1 * len, col::Grey);
    const KitPoint head{f.X(0.32 * len + lunge), body.y - 0.1 * len};
    paint::ShadedEllipse(f.p, head.x, head.y, 0.09 * len, 0.07 * len, col::Grey);
    paint::Polygon(f.p, {{head.x + f.F * 0.05 * len, head.y - 0.02 * len}, {head.x + f.F * 0.16 * len, head.y + 0.02 * len}, {head.x + f.F * 0.05 * len, head.y + 0.04 * len}}, col::Grey(3));
    paint::Polygon(f.p, {{head.x - f.F * 0.02 * len, head.y - 0.05 * len}, {head.x - f.F * 0.04 * len, head.y - 0.13 * len}, {head.x - f.F * 0.07 * len, head.y - 0.04 * len}}, col::Grey(6));
    paint::Dot(f.p, static_cast<int>(head.x + f.F * 0.04 * len), static_cast<int>(head.y - 0.02 * len), col::Fire(2));
}

void Snake(Body& f, const Motion& m) {
    const double h = f.h;
    for (int k = 0; k < 10; ++k) {
        const double u = k / 9.0;
        const double x = f.cx - f.F * (0.3 - 0.5 * u) * h;
        // The stride shifts the phase of the wave, so the body ripples while moving or attacking
        // and lies still when idle. Discs run from the tail, 0.3 h behind and 0.1 h thick in
        // radius, to the head, 0.2 h ahead and 0.06 h.
        const double y = f.foot - 0.05 * h - u * 0.5 * h + std::sin(u * 6 + m.stride) * 0.04 * h;
        paint::Disc(f.p, x, y, (0.1 - 0.04 * u) * h, col::Teal(2 + k % 3));
    }
    paint::Dot(f.p, static_cast<int>(f.cx + f.F * 0.22 * h), static_cast<int>(f.foot - 0.56 * h), col::Fire(2));
}

}  // namespace

// Outline and Mirror take the whole pixmap, so p should hold this figure alone, and a cx off the
// middle ends up on the other side in a back view. The order of the class numbers here must match
// the range tables and the grade ramps.
void DrawSoldier(BPixmap& p, int c, const Pose& pose, bool back, double cx, double foot, double height) {
    Body f{p, cx, foot, height, -1};
    const Motion m = MotionOf(pose, c == 6 || c == 7);
    switch (c) {
        case 0: Human(f, {col::Cloth[0], col::Skin, true, true, true, Weapon::Sword, 1.0, false}, m, back); break;
        case 1: {
            Horse(f, m, height * 1.1);
            // Seat height worked out against the horse: its back is at 0.638 of the height (1.1
            // times 0.58), and the rider's hip at 0.42 + 0.62 x 0.46 x 0.79 = 0.645, just on top.
            // Changing either size or the crouch lifts him off or sinks him in.
            Body rider{p, cx - f.F * 0.02 * height, foot - height * 0.42, height * 0.62, f.F};
            Motion rm = m;
            // The horse does the walking, so the rider's legs must not swing with the same stride.
            rm.stride = 0;
            rm.crouch = 0.6;
            Human(rider, {col::Cloth[0], col::Skin, true, true, false, Weapon::Lance, 1.0, false}, rm, back);
            break;
        }
        case 2: Human(f, {col::Cloth[0], col::Skin, false, true, false, Weapon::Spear, 0.9, false}, m, back); break;
        case 3: Human(f, {col::Cloth[0], col::Skin, true, false, false, Weapon::Mace, 1.2, false}, m, back); break;
        case 4: Human(f, {col::Cloth[0], col::Skin, false, false, false, Weapon::Bow, 0.9, false}, m, back); break;
        case 5: Cannon(f, m); break;
        case 6: Griffon(f, m); break;
        case 7: Dragon(f, m); break;
        case 8: Human(f, {col::Skin, col::Skin, false, false, false, Weapon::Club, 1.5, true}, m, back); break;
        case 9: Golem(f, m, back); break;
        case 10: Wolf(f, m); break;
        case 11: Human(f, {col::Lime, col::Skin, false, false, false, Weapon::Bow, 0.8, false}, m, back); break;
        default: Snake(f, m); break;
    }
    paint::Outline(p, col::Black);
    if (back) p = paint::Mirror(p);
}

// Each answer has to name a ramp that the class's painter really uses, since recolouring looks for
// that ramp: repaint the golem in something other than Sand and its case here must follow.
Ramp GradeSource(int c) {
    switch (c) {
        case 6: return col::Gold;
        case 7: return col::Forest;
        case 8: return col::Skin;
        case 9: return col::Sand;
        default: return col::Steel;  // the clothes are the side's livery
    }
}

Ramp GradeTarget(int c, int grade) {
    const bool third = grade >= 3;
    switch (c) {
        case 6: return third ? col::Snow : col::Rust;
        case 7: return third ? col::Violet : col::Crimson;
        case 8: return third ? col::Violet : col::Grass;
        case 9: return third ? col::Steel : col::Rock;
        default: return third ? col::Gold : col::Rust;
    }
}

// Clamping keeps the index inside the table: a back view of class 10 or above borrows row 9, and
// in the front table class 12 borrows row 11.
const FrameSpan* BackRanges(int c) { return kBack[std::clamp(c, 0, 9)]; }
const FrameSpan* FrontRanges(int c) { return kFront[std::clamp(c, 0, 11)]; }

Pose PoseOfFrame(const FrameSpan* ranges, int frame) {
    // The attack range is looked at before move so that flyers, whose flight and attack share
    // frames, swing while they are over the enemy.
    static const Action kOrder[5] = {Action::Idle, Action::Attack, Action::Hit, Action::Wounded, Action::Move};
    // Columns of the tables in the order of kOrder. The two arrays are read in step, so an entry
    // moved in one must move in the other.
    static const int kIndex[5] = {0, 1, 3, 4, 2};
    for (int k = 0; k < 5; ++k) {
        const FrameSpan& s = ranges[kIndex[k]];
        // The first range that holds the frame wins. In front row 6, frame 20 is a move at t =
        // 8/39, but frame 35 lies in both spans and becomes an attack at t = 3/19.
        if (s.first < 0 || frame < s.first || frame > s.last) continue;
        const int n = s.last - s.first + 1;
        // Dividing by the count, not the count less one, keeps t below 1, so a loop does not show
        // its first pose twice.
        return Pose{kOrder[k], n > 1 ? static_cast<double>(frame - s.first) / n : 0.0};
    }
    return Pose{};
}
