// The world map: the painted picture with its land, water, hills, forests, roads and towns
// where the world layout puts them, and the sprite sets drawn over it (box pieces, buttons,
// the company, the rival companies, clouds, the status bar and the place labels).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/CommandIcons.h"
#include "tools/datakit/Figures.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/Paint.h"
#include "tools/datakit/Widgets.h"
#include "tools/datakit/WorldLayout.h"

namespace {

constexpr double kPi = 3.14159265358979;

// ---------------------------------------------------------------- the painted map

// Smooth value noise in [0, 1] with a lattice of `cell` pixels.
class Noise {
public:
    explicit Noise(uint32_t seed) : seed(seed) {}
    // Mixes the four lattice values round the point, first along x and then along y. floor keeps
    // the cells even for negative positions. With cell 40 and x 50, ix is 1 and the fraction 0.25,
    // which Smooth turns into 0.156.
    double At(double x, double y, double cell) const {
        const double fx = x / cell, fy = y / cell;
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        const double tx = Smooth(fx - ix), ty = Smooth(fy - iy);
        const double a = Lattice(ix, iy), b = Lattice(ix + 1, iy), c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
    }
    // The weights add up to 1, so the result stays in [0, 1] and the thresholds in Terrain can
    // count on that range. The uneven divisors keep the finer lattices from lining up regularly
    // with the coarse one.
    double Fractal(double x, double y, double cell) const {
        return 0.55 * At(x, y, cell) + 0.3 * At(x, y, cell / 2.3) + 0.15 * At(x, y, cell / 5.1);
    }

private:
    // The slope is 0 at both ends, so neighbouring cells join without a visible crease.
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    // Hashes the lattice point and the seed with unsigned arithmetic, which wraps by definition,
    // so the same seed paints the same world on any machine. Both 0 and 1 can come out.
    double Lattice(int x, int y) const {
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
    }
    uint32_t seed;
};

// A round patch that is strongest at its centre and fades to nothing at radius r.
struct Blob {
    double x, y, r;  // tiles
};

// Where the named country lies, in tiles.
const Blob kMountains[] = {{240, 105, 70}, {575, 125, 55}, {50, 290, 35}, {600, 50, 45}, {455, 265, 30}, {575, 225, 30}};
const Blob kForests[] = {{130, 250, 65}, {120, 160, 45}, {500, 175, 40}, {125, 365, 30}, {228, 240, 25}, {330, 420, 30}};
// Terrain makes water where the strength passes 0.25. With the edge noise at its middle value a
// radius of 16 therefore gives a lake reaching 12 tiles from its centre.
const Blob kLakes[] = {{300, 165, 16}, {455, 340, 13}};

// Gives 1 at a blob's centre, falling evenly to 0 at its radius and beyond. Where blobs overlap
// the strongest counts, not the sum. At 35 tiles from the centre of a blob of radius 70 the result
// is 0.5.
double Near(const Blob* blobs, size_t n, double tx, double ty) {
    double best = 0;
    for (size_t i = 0; i < n; ++i) {
        const double d = std::hypot(tx - blobs[i].x, ty - blobs[i].y) / blobs[i].r;
        best = std::max(best, 1 - d);
    }
    return best;
}

enum Ground : uint8_t { Sea, Lake, Coast, Grass, Snowy, Desert };

struct WorldMaps {
    // All three vectors are indexed by row times tiles across plus column, as TileOf computes it.
    std::vector<uint8_t> ground;  // per tile
    // Scores rather than flags: they stay 0 on water and coast, can be negative on land, and are
    // compared with thresholds in Scatter.
    std::vector<double> hills, woods;
};

// Squared distance in tiles from each tile to the nearest town or road point, capped.
std::vector<int> SettledDistance() {
    const int tw = kWorldWidth / kTilePixels, th = kWorldHeight / kTilePixels;
    // The start value stands for "far from everything"; its root, 32768, is beyond all the
    // distances Terrain compares with.
    std::vector<int> d(static_cast<size_t>(tw) * th, 1 << 30);
    // Visits a square of tiles round the point, clipped to the world, and keeps the smaller value,
    // so the order of the calls does not matter. It saves measuring every tile against every road
    // point.
    auto mark = [&](int x, int y, int r) {
        for (int yy = std::max(0, y - r); yy <= std::min(th - 1, y + r); ++yy)
            for (int xx = std::max(0, x - r); xx <= std::min(tw - 1, x + r); ++xx) {
                int& cell = d[static_cast<size_t>(yy) * tw + xx];
                cell = std::min(cell, (xx - x) * (xx - x) + (yy - y) * (yy - y));
            }
    };
    // Towns reach 30 tiles because Terrain raises the land up to that distance. Road points reach
    // 12, enough to keep their way dry and free of hills and trees.
    for (const KitTown& t : KitTowns()) mark(t.x, t.y, 30);
    for (const KitRoad& r : KitRoads())
        for (const BPoint& p : RoadPoints(r)) mark(p.x, p.y, 12);
    return d;
}

// The terrain of every world tile (the map is painted in tiles of 3 x 3 pixels).
WorldMaps Terrain() {
    // Separate seeds keep the fields independent, so forests do not follow the hills or the coast.
    // Changing one seed redraws that feature over the whole world.
    const Noise land(11), hill(23), wood(37), edge(41);
    const std::vector<int> settled = SettledDistance();
    const int tw = kWorldWidth / kTilePixels, th = kWorldHeight / kTilePixels;
    WorldMaps m;
    const size_t n = static_cast<size_t>(tw) * th;
    m.ground.assign(n, Grass);
    m.hills.assign(n, 0);
    m.woods.assign(n, 0);
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) {
            const size_t i = static_cast<size_t>(ty) * tw + tx;
            // The middle pixel of the 3 x 3 tile stands for the whole tile.
            const int x = tx * kTilePixels + 1, y = ty * kTilePixels + 1;
            const double near = std::sqrt(static_cast<double>(settled[i]));
            // Land: noise that falls off towards the edges of the world, always kept near places.
            const double ex = std::min(x, kWorldWidth - 1 - x) / 160.0, ey = std::min(y, kWorldHeight - 1 - y) / 160.0;
            // 0 at the picture's edge and 1 from 160 pixels inwards.
            const double falloff = std::min(1.0, std::min(ex, ey));
            // Below 0 is sea. At the very edge the noise must pass 0.5625 to make land; where the
            // falloff is 1, anything over 0.125 is enough.
            double h = land.Fractal(x, y, 260) * 0.8 + 0.35 * falloff - 0.45;
            // A floor under the height: 0.12 at the place itself, 0.03 at 22.5 tiles and 0 at 30.
            // A town in open sea thus gets an island of grass with a ring of coast.
            if (near < 30) h = std::max(h, 0.12 - near * 0.004);
            const double lake = Near(kLakes, std::size(kLakes), tx, ty) + (edge.At(x, y, 40) - 0.5) * 0.3;
            Ground g = h < 0 ? Sea : h < 0.03 ? Coast : Grass;
            // Lakes replace grass alone and stay more than 4 tiles from towns and road points, so
            // no road is flooded.
            if (g == Grass && lake > 0.25 && near > 4) g = Lake;
            if (g == Grass) {
                // The noise shifts the snow line by up to 20 tiles either way, so it wanders
                // between rows 75 and 115. The desert's edge varies likewise between 55 and 95
                // tiles from its centre.
                const double north = ty + (edge.At(x, y, 90) - 0.5) * 40;
                const double desert = std::hypot(tx - 560, ty - 420) + (edge.At(x, y, 70) - 0.5) * 40;
                if (north < 95) g = Snowy;
                if (desert < 75) g = Desert;
            }
            m.ground[i] = g;
            if (g == Grass || g == Snowy || g == Desert) {
                // Nothing grows within 6 tiles of a place or road; the scores then rise to full
                // strength at 14 tiles, with 0.5 at 10.
                const double keepClear = near < 6 ? 0 : std::min(1.0, (near - 6) / 8.0);
                // At full strength a mountain's centre scores at least 0.37, just over the 0.35
                // Scatter asks for. Away from the blobs the noise alone must pass about 0.85,
                // which leaves a few stray hills.
                m.hills[i] = keepClear * (Near(kMountains, std::size(kMountains), tx, ty) * 1.3 + (hill.Fractal(x, y, 120) - 0.62) * 1.5);
                // The same balance for trees: a forest's centre scores at least 0.376 against a
                // threshold of 0.3, and open land needs noise above about 0.83.
                m.woods[i] = keepClear * (Near(kForests, std::size(kForests), tx, ty) * 1.4 + (wood.Fractal(x, y, 90) - 0.64) * 1.6);
            }
        }
    return m;
}

// Takes pixels, not tiles, and has no bounds check, so callers must stay inside the picture.
size_t TileOf(int x, int y) {
    return static_cast<size_t>(y / kTilePixels) * (kWorldWidth / kTilePixels) + static_cast<size_t>(x / kTilePixels);
}

void Base(BPixmap& p, const WorldMaps& m) {
    const Noise tint(53);
    for (int y = 0; y < kWorldHeight; ++y)
        for (int x = 0; x < kWorldWidth; ++x) {
            const size_t i = TileOf(x, y);
            // Broad patches of shade; the ramps give a few flat levels that compress well.
            const int t = static_cast<int>(tint.At(x - x % kTilePixels, y - y % kTilePixels, 70) * 3);
            uint8_t c = 0;
            // t is 0, 1 or 2, and 3 only where the noise is exactly 1. It was read at the tile's
            // first pixel, so a tile has one flat colour. Lakes halve it and so use two levels, 5
            // and 6.
            switch (m.ground[i]) {
                case Sea: c = col::Water(8 + t); break;
                case Lake: c = col::Water(5 + t / 2); break;
                case Coast: c = col::Sand(1 + t); break;
                case Grass: c = col::Grass(3 + t); break;
                case Snowy: c = col::Snow(1 + t); break;
                case Desert: c = col::Sand(2 + t); break;
            }
            p.pixels[static_cast<size_t>(y) * kWorldWidth + x] = c;
        }
    // Waves on the water.
    KitRandom rnd("waves");
    // These are tries, not waves: the ones that fall on land are dropped. Only the starting point
    // is tested, so a wave near the shore may run a few pixels onto the coast.
    for (int k = 0; k < 1800; ++k) {
        const int x = rnd.Below(kWorldWidth), y = rnd.Below(kWorldHeight);
        const uint8_t g = m.ground[TileOf(x, y)];
        if (g != Sea && g != Lake) continue;
        paint::Line(p, x, y, x + 4, y - 1, col::Water(3));
        paint::Line(p, x + 4, y - 1, x + 8, y, col::Water(3));
    }
}

// (x, y) is the middle of the foot and s half its width. The first triangle is the whole mountain;
// the second covers it up to just right of the middle, which leaves the right face in the first
// colour.
void Mountain(BPixmap& p, int x, int y, int s, bool snow) {
    paint::Polygon(p, {{x - s * 1.0, static_cast<double>(y)}, {static_cast<double>(x), y - s * 1.1}, {x + s * 1.0, static_cast<double>(y)}}, col::Rock(7));
    paint::Polygon(p, {{x - s * 1.0, static_cast<double>(y)}, {static_cast<double>(x), y - s * 1.1}, {x + s * 0.15, static_cast<double>(y)}}, col::Rock(4));
    const uint8_t cap = snow ? col::Snow(0) : col::Rock(2);
    // The cap follows the slopes: at 0.7 s above the foot the mountain is still 0.364 s wide on
    // either side, and the cap's base is 0.36 s.
    paint::Polygon(p, {{x - s * 0.36, y - s * 0.7}, {static_cast<double>(x), y - s * 1.1}, {x + s * 0.36, y - s * 0.7}}, cap);
    paint::Line(p, x - s * 1.0, y, x + s * 1.0, y, col::Rock(9));
}

// The trunk goes first so that the crown hides its upper end. Snowy ground gets a pointed tree
// with a white tip, other ground a round crown with a second disc set up and left.
void Tree(BPixmap& p, int x, int y, int s, bool snow) {
    paint::Line(p, x, y, x, y - s * 0.4, col::Brown(8), 2);
    if (snow) {
        paint::Polygon(p, {{x - s * 0.5, y - s * 0.3}, {static_cast<double>(x), y - s * 1.4}, {x + s * 0.5, y - s * 0.3}}, col::Forest(6));
        paint::Polygon(p, {{x - s * 0.25, y - s * 0.95}, {static_cast<double>(x), y - s * 1.4}, {x + s * 0.25, y - s * 0.95}}, col::Snow(0));
    } else {
        paint::Disc(p, x, y - s * 0.8, s * 0.55, col::Forest(7));
        paint::Disc(p, x - s * 0.15, y - s * 0.9, s * 0.35, col::Forest(4));
    }
}

// Drops at most one mark in each 11-pixel cell, at a random place inside it, which spreads the
// marks evenly without a visible grid. They are collected first because they must be drawn in
// another order.
void Scatter(BPixmap& p, const WorldMaps& m) {
    struct Mark {
        int x, y, s;
        bool mountain, snow;
    };
    std::vector<Mark> marks;
    KitRandom rnd("scatter");
    for (int gy = 0; gy < kWorldHeight; gy += 11)
        for (int gx = 0; gx < kWorldWidth; gx += 11) {
            // The last cells can reach past the right and bottom edges, so the place is held
            // inside before TileOf uses it.
            const int x = std::min(gx + rnd.Below(11), kWorldWidth - 1), y = std::min(gy + rnd.Below(11), kWorldHeight - 1);
            const size_t i = TileOf(x, y);
            const bool snow = m.ground[i] == Snowy;
            // Mountains are wider than a cell, so they take every second cell, like the dark
            // squares of a chessboard. The cells left out stay empty, as a tree needs a hill score
            // below 0.3. A score of 0.5 allows sizes from 10 to 18.
            if (m.hills[i] > 0.35 && (gx / 11 + gy / 11) % 2 == 0)
                marks.push_back({x, y, rnd.Range(10, 12 + static_cast<int>(m.hills[i] * 12)), true, snow});
            else if (m.woods[i] > 0.3 && m.hills[i] < 0.3 && m.ground[i] != Desert)
                marks.push_back({x, y, rnd.Range(8, 11), false, snow});
        }
    // Drawing from top to bottom lets nearer marks cover those behind. The stable sort keeps marks
    // on the same row in grid order, so the picture does not depend on the library's sort.
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.y < b.y; });
    for (const Mark& k : marks) {
        if (k.mountain)
            Mountain(p, k.x, k.y, k.s, k.snow);
        else
            Tree(p, k.x, k.y, k.s, k.snow);
    }
}

// All the dark borders are laid before the light fills; in one pass the border of a later point
// would cut across the fill of an earlier one, above all at crossings. Neighbouring points are at
// most 4.3 pixels apart, so even the smaller discs run together.
void Roads(BPixmap& p) {
    for (int pass = 0; pass < 2; ++pass)
        for (const KitRoad& r : KitRoads())
            for (const BPoint& t : RoadPoints(r)) {
                const double x = t.x * kTilePixels + 1, y = t.y * kTilePixels + 1;
                if (pass == 0)
                    paint::Disc(p, x, y, 3.6, col::Brown(6));
                else
                    paint::Disc(p, x, y, 2.3, col::Sand(2));
            }
}

// (x, y) is the middle of the ground line and the house rises from it; the keep, the temple and
// the signpost are placed the same way.
void House(BPixmap& p, int x, int y, uint8_t roof) {
    p.FillRect(x - 5, y - 6, x + 5, y, col::Sand(1));
    paint::Polygon(p, {{x - 7.0, y - 6.0}, {static_cast<double>(x), y - 12.0}, {x + 7.0, y - 6.0}}, roof);
    p.FillRect(x - 1, y - 3, x + 1, y, col::Brown(8));
    paint::Rect(p, x - 5, y - 6, x + 5, y, col::Brown(9));
}

void Keep(BPixmap& p, int x, int y) {
    p.FillRect(x - 14, y - 12, x + 14, y, col::Rock(3));
    // Left edges of the two side towers. Each is 4 wide, so they end flush with the wall at -14
    // and 14.
    for (int t : {-14, 10}) {
        p.FillRect(x + t, y - 20, x + t + 4, y, col::Rock(2));
        paint::Polygon(p, {{x + t - 2.0, y - 20.0}, {x + t + 2.0, y - 27.0}, {x + t + 6.0, y - 20.0}}, col::Crimson(5));
    }
    p.FillRect(x - 4, y - 24, x + 4, y - 12, col::Rock(2));
    paint::Polygon(p, {{x - 6.0, y - 24.0}, {static_cast<double>(x), y - 32.0}, {x + 6.0, y - 24.0}}, col::Crimson(5));
    p.FillRect(x - 3, y - 7, x + 3, y, col::Black);
    paint::Rect(p, x - 14, y - 12, x + 14, y, col::Rock(9));
    paint::Line(p, x, y - 32, x, y - 40, col::Brown(9));
    p.FillRect(x + 1, y - 40, x + 8, y - 36, col::Cloth[0](1));
}

void Temple(BPixmap& p, int x, int y) {
    p.FillRect(x - 12, y - 10, x + 12, y, col::Snow(0));
    for (int c = -10; c <= 10; c += 5) p.FillRect(x + c, y - 10, x + c + 1, y, col::Rock(5));
    paint::Polygon(p, {{x - 15.0, y - 10.0}, {static_cast<double>(x), y - 20.0}, {x + 15.0, y - 10.0}}, col::Gold(3));
    paint::Rect(p, x - 12, y - 10, x + 12, y, col::Rock(8));
}

// Centred on the point, with no ground line, so Places passes the position without an offset.
void Camp(BPixmap& p, int x, int y) {
    paint::Line(p, x - 6, y - 6, x + 6, y + 6, col::Steel(1), 2);
    paint::Line(p, x + 6, y - 6, x - 6, y + 6, col::Steel(1), 2);
    paint::Disc(p, x, y, 2.5, col::Crimson(3));
}

void Signpost(BPixmap& p, int x, int y) {
    paint::Line(p, x, y, x, y - 14, col::Brown(8), 2);
    p.FillRect(x - 7, y - 14, x + 7, y - 9, col::Brown(3));
    paint::Rect(p, x - 7, y - 14, x + 7, y - 9, col::Brown(9));
}

// These numbers are positions in KitTowns(), as are those in Town() and the 17 in Places.
// Inserting or moving a town in the layout means renumbering all three.
bool CastleTown(int index) { return index == 1 || index == 6 || index == 8 || index == 10 || index == 13 || index == 36; }
bool Town(int index) { return index == 3 || index == 4 || index == 5 || index == 7 || index == 11 || index == 12 || index == 35; }

void Places(BPixmap& p) {
    const auto towns = KitTowns();
    for (size_t i = 0; i < towns.size(); ++i) {
        const KitTown& t = towns[i];
        const int x = t.x * kTilePixels + 1, y = t.y * kTilePixels + 1;
        const int index = static_cast<int>(i);
        // Battle places get crossed swords and no name, and skip the rest.
        if (t.battlePlace) {
            Camp(p, x, y);
            continue;
        }
        // The small offsets down put the building's body, rather than its foot, near the town's
        // point. A town on none of the lists becomes a signpost.
        if (CastleTown(index))
            Keep(p, x, y + 6);
        else if (Town(index)) {
            House(p, x - 8, y + 4, col::Crimson(5));
            House(p, x + 8, y + 4, col::Cloth[0](2));
            House(p, x, y - 2, col::Rust(4));
        } else if (index == 17)
            Temple(p, x, y + 5);
        else
            Signpost(p, x, y + 4);
        // Names near the picture's edge move inward rather than run off it.
        const std::string name = t.name;
        const int w = Font12().Width(name);
        // A name 60 wide at x 10 would start at -20 and is moved to 2. The limits are valid as
        // long as the name is narrower than the picture less 4 pixels.
        Font12().DrawRinged(p, std::clamp(x - w / 2, 2, kWorldWidth - w - 2), y + 9, name, col::White, col::Black);
    }
}

// The layers go from the ground up: roads cover hills and trees, and buildings and names cover
// roads. Terrain is computed once so that the ground and the marks on it agree.
BPixmap WorldPicture() {
    BPixmap p(kWorldWidth, kWorldHeight, 0);
    const WorldMaps m = Terrain();
    Base(p, m);
    Scatter(p, m);
    Roads(p);
    Places(p);
    return p;
}

// ---------------------------------------------------------------- sprites over the map

BPixmap Corner() {
    BPixmap p(7, 7, col::Clear);
    paint::Disc(p, 3.5, 3.5, 3.5, col::Gold(4));
    paint::Disc(p, 3.5, 3.5, 2, col::Gold(0));
    return p;
}

// A piece 8 long and 3 thick with a different shade along its middle line, lying or standing.
BPixmap Edge(bool horizontal) {
    BPixmap p(horizontal ? 8 : 3, horizontal ? 3 : 8, col::Gold(3));
    if (horizontal)
        for (int x = 0; x < 8; ++x) p.at(x, 1) = col::Gold(0);
    else
        for (int y = 0; y < 8; ++y) p.at(1, y) = col::Gold(0);
    return p;
}

// Has the same 32 x 40 frame as Walker, whose soldier stands at (16, 37), so the shadow fits under
// the feet when both are drawn at one position.
BPixmap Shadow() {
    BPixmap p(32, 40, col::Clear);
    paint::Ellipse(p, 16, 36, 12, 4, col::Black);
    return p;
}

BPixmap Bullet() {
    BPixmap p(10, 10, col::Clear);
    paint::Polygon(p, {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, col::Gold(1));
    paint::Outline(p, col::Black);
    return p;
}

BPixmap FameIcon() {
    BPixmap p(32, 32, col::Clear);
    paint::Polygon(p, {{16, 1}, {20, 11}, {31, 12}, {22, 19}, {25, 30}, {16, 24}, {7, 30}, {10, 19}, {1, 12}, {12, 11}}, col::Gold(1));
    paint::Outline(p, col::Black);
    return p;
}

// A sprite's place in this list is the number it is drawn by, so nothing may be inserted or closed
// up. CheckWorldArtArea lists the same numbers and has to change with them.
std::vector<BPixmap> FieldSprites() {
    // Numbers not filled below, such as 12 to 15 or 19, keep this tiny blank so that the later
    // ones hold their places.
    std::vector<BPixmap> f(126, Blank(2, 2));
    for (int i = 0; i < 4; ++i) {
        BPixmap dot(8, 8, col::Clear);
        paint::Disc(dot, 4, 4, 3.5, col::Cloth[i](1));
        paint::Outline(dot, col::Black);
        f[static_cast<size_t>(i)] = dot;
    }
    for (int i = 0; i < 4; ++i) f[static_cast<size_t>(4 + i)] = Corner();
    // The horizontal pieces are 8 and 11, the vertical ones 9 and 10.
    f[8] = Edge(true);
    f[9] = Edge(false);
    f[10] = Edge(false);
    f[11] = Edge(true);
    f[16] = Shadow();
    const char* menu[4] = {"부대 편성", "정보", "의뢰", "설정"};
    for (int k = 0; k < 4; ++k) {  // 17/18, 20/21, 23/24, 26/27: normal and hover
        f[static_cast<size_t>(17 + 3 * k)] = Button(100, 34, menu[k], ButtonState::Normal, Font15(), col::Brown);
        f[static_cast<size_t>(18 + 3 * k)] = Button(100, 34, menu[k], ButtonState::Hover, Font15(), col::Brown);
    }
    const char* answers[3] = {"예", "아니오", "확인"};
    for (int k = 0; k < 3; ++k) {  // 36-38, 39-41, 42-44: normal, hover, pressed
        const std::vector<BPixmap> t = ButtonTriple(46, 26, answers[k], Font12(), col::Teal);
        for (int s = 0; s < 3; ++s) f[static_cast<size_t>(36 + 3 * k + s)] = t[static_cast<size_t>(s)];
    }
    const std::vector<BPixmap> commands = CommandMenuButtons();  // 68-85: the battle's command menu
    // The number of buttons comes from CommandMenuButtons(). Eighteen fill 68 to 85; more would
    // spill into the numbers after them.
    for (size_t k = 0; k < commands.size(); ++k) f[68 + k] = commands[k];
    f[112] = FameIcon();
    f[113] = Bullet();
    const char* meeting[4] = {"통과", "전투", "통행료 지불", "통행료 요구"};
    for (int k = 0; k < 4; ++k) {  // 114/115, 116/117, 118/119, 120/121: normal, pressed
        f[static_cast<size_t>(114 + 2 * k)] = Button(80, 26, meeting[k], ButtonState::Normal, Font12(), col::Rust);
        f[static_cast<size_t>(115 + 2 * k)] = Button(80, 26, meeting[k], ButtonState::Pressed, Font12(), col::Rust);
    }
    f[122] = Button(100, 30, "확인", ButtonState::Normal, Font19(), col::Teal);
    f[123] = Button(100, 30, "확인", ButtonState::Pressed, Font19(), col::Teal);
    f[124] = Label("스토리 전투", Font19(), col::Yellow, col::Crimson(8));
    f[125] = Label("전투 목표", Font24(), col::Gold(0), col::Black);
    return f;
}

// A small walking figure with a banner, 32 x 40, for the company and the rival companies;
// its coat takes the banner's colour.
BPixmap Walker(int facing, int step, Ramp banner, int emblem) {
    // Facing 0 shows the soldier from behind, 3 is the front view mirrored, and the other facings
    // use the front view as drawn.
    BPixmap p(32, 40, col::Clear);
    const bool back = facing == 0, right = facing == 3;
    // The phase runs from 0 to 0.875, so step 0 follows step 7 without a doubled frame.
    Pose pose{Action::Move, step / 8.0};
    // The soldier has a picture of its own so that mirroring and recolouring leave the banner
    // alone.
    BPixmap body(32, 40, col::Clear);
    DrawSoldier(body, 0, pose, back, 16, 37, 30);
    if (right) body = paint::Mirror(body);
    const Ramp coat = col::Cloth[0];
    // Moves the coat's colours to the banner's ramp, stretched or squeezed to its length, and
    // leaves other colours as they are. With 16 coat colours and 8 banner colours, shade 15
    // becomes 7 and shade 8 becomes 3.
    paint::Recolour(body, [&](uint8_t c) {
        return c >= coat.first && c < coat.first + coat.count ? banner((c - coat.first) * (banner.count - 1) / (coat.count - 1)) : c;
    });
    // The banner on its pole, on the far side of the walk.
    const int px = right || back ? 6 : 25;
    paint::Line(p, px, 36, px, 4, col::Brown(8), 1.5);
    // The cloth flies away from the body, whichever side the pole is on.
    const int dir = px < 16 ? -1 : 1;
    // The loose end hangs one pixel lower on steps 2, 3, 6 and 7, which makes it flutter twice in
    // a walk cycle.
    const int wave = (step % 4 < 2) ? 0 : 1;
    paint::Polygon(p, {{static_cast<double>(px), 4}, {px + dir * 10.0, 5.0 + wave}, {px + dir * 10.0, 13.0 + wave}, {static_cast<double>(px), 12}}, banner(1));
    const double ex = px + dir * 5.0, ey = 8.5 + wave;
    switch (emblem % 4) {
        case 0: paint::Disc(p, ex, ey, 2, col::White); break;
        case 1: paint::Line(p, ex - 2, ey, ex + 2, ey, col::White); paint::Line(p, ex, ey - 2, ex, ey + 2, col::White); break;
        case 2: paint::Polygon(p, {{ex, ey - 2.5}, {ex + 2.5, ey + 2}, {ex - 2.5, ey + 2}}, col::White); break;
        default: paint::Line(p, ex - 2, ey - 2, ex + 2, ey + 2, col::Black); break;
    }
    // The body goes on last so that it covers the pole and cloth where they meet.
    paint::Stamp(p, body, 0, 0);
    return p;
}

// Frame number is facing * 8 + step, 32 in all.
std::vector<BPixmap> PlayerSprites() {
    std::vector<BPixmap> f;
    for (int facing = 0; facing < 4; ++facing)
        for (int step = 0; step < 8; ++step) f.push_back(Walker(facing, step, col::Cloth[0], 0));
    return f;
}

std::vector<BPixmap> RivalSprites() {
    static const Ramp kBanners[] = {col::Cloth[1], col::Cloth[2], col::Cloth[3], col::Violet, col::Teal, col::Rust,
                                    col::Crimson,  col::Gold,     col::Rose,     col::Grey,   col::Lime};
    std::vector<BPixmap> f;
    for (int type = 1; type <= 22; ++type)
        for (int step = 0; step < 8; ++step) {
            // Eleven colours serve 22 companies, so types 1 and 12 share one. The emblem tells
            // them apart: types 1 to 11 get 0 or 1, types 12 to 22 get 2 or 3. Type 1 has emblem
            // 1, type 12 has emblem 2.
            const Ramp banner = kBanners[(type - 1) % 11];
            f.push_back(Walker(1, step, banner, (type - 1) / 11 * 2 + type % 2));
        }
    return f;
}

std::vector<BPixmap> Clouds() {
    KitRandom rnd("clouds");
    std::vector<BPixmap> f;
    for (int k = 0; k < 7; ++k) {
        const int w = rnd.Range(150, 230), h = rnd.Range(70, 110);
        BPixmap p(w, h, col::Clear);
        // The centre of a puff keeps its radius away from the sides, so clouds are not cut off at
        // the frame. The smallest frame, 150 x 70, still has room for the largest puff, 45 by
        // 31.5.
        for (int puff = 0; puff < 9; ++puff) {
            const double rx = rnd.Range(25, 45), ry = rx * 0.7;
            const double x = rnd.Range(static_cast<int>(rx), w - static_cast<int>(rx)), y = rnd.Range(static_cast<int>(ry), h - static_cast<int>(ry));
            paint::Ellipse(p, x, y, rx, ry, col::Snow(2));
            paint::Ellipse(p, x - rx * 0.2, y - ry * 0.25, rx * 0.7, ry * 0.6, col::Snow(0));
        }
        f.push_back(std::move(p));
    }
    return f;
}

// Returns three pictures in a fixed order: the bar, the moon and the sun.
std::vector<BPixmap> StatusBar() {
    BPixmap bar(640, 62, col::Clear);
    for (const int x0 : {24, 444}) {  // the two text panels: edges only, the game darkens inside
        paint::Rect(bar, x0 - 2, 18, x0 + 174, 43, col::Gold(4));
        paint::Rect(bar, x0 - 3, 17, x0 + 175, 44, col::Black);
    }
    paint::Gradient(bar, 262, 4, 377, 57, col::Water, 13, 6);  // the sky of the sun and the moon
    paint::Rect(bar, 260, 2, 379, 59, col::Gold(3));
    paint::Rect(bar, 259, 1, 380, 60, col::Black);
    // A strip of ground along the bottom of the sky, painted after the gradient so that it stays
    // visible.
    bar.FillRect(262, 52, 377, 57, col::Forest(6));
    BPixmap moon(16, 16, col::Clear);
    paint::Disc(moon, 8, 8, 7.5, col::Snow(1));
    // Cuts a bite out of the disc with the clear colour, which leaves a crescent. The outline
    // comes after it so that it follows the cut edge as well.
    paint::Disc(moon, 11, 6, 6, col::Clear);
    paint::Outline(moon, col::Black);
    BPixmap sun(20, 20, col::Clear);
    // Eight rays, 45 degrees apart. The disc painted afterwards hides where they meet in the
    // middle.
    for (int k = 0; k < 8; ++k)
        paint::Line(sun, 10, 10, 10 + 9.5 * std::cos(k * kPi / 4), 10 + 9.5 * std::sin(k * kPi / 4), col::Orange(1));
    paint::Disc(sun, 10, 10, 6, col::Gold(0));
    return {bar, moon, sun};
}

// The region labels by the index of the place-name table of the main window.
constexpr const char* kRegionLabels[21] = {"소로스 평야", "히엔성",       "베다의 숲", "켈리먼 산맥", "트레비아", "에드란",
                                        "에티즈 평원", "벨라스",       "브로만 성", "클라노드",   "프로테츠", "프란시스 평원",
                                        "튀베르성",   "라에프 평원", "드래곤 루트", "오즈본 마을", "에뮈즈",   "알테아",
                                        "훈트발룬",   "세레스",       "알페르노가의 신전"};

}  // namespace

void WriteWorldArtArea(Kit& kit) {
    // A fault in the layout is recorded as a failure, but the pictures are still written.
    if (const std::string problem = WorldLayoutProblem(); !problem.empty()) kit.failures.push_back("world layout: " + problem);
    kit.Picture(".\\field\\wfield.pcx", WorldPicture());
    kit.Sprites(".\\Field\\WField.qz7", FieldSprites());
    kit.Sprites(".\\Field\\WFObject.qz7", RivalSprites());
    kit.Sprites(".\\Field\\Cloud.qz7", Clouds());
    kit.Sprites(".\\Field\\WFPlayer.Qz7", PlayerSprites());
    kit.Sprites(".\\Field\\Frame.Qz7", StatusBar());
    // Built in the order of kRegionLabels, so the sprite number equals the index in that table.
    std::vector<BPixmap> labels;
    for (const char* name : kRegionLabels) labels.push_back(Label(name, Font19(), col::Gold(0), col::Black));
    kit.Sprites(".\\Town\\TownName.Qz7", labels);
}

void CheckWorldArtArea(Checker& check) {
    // The counts follow from the builders above: 176 is 22 companies of 8 steps, 32 is 4 facings
    // of 8 steps, and 21 is the number of region labels. Changing a builder means changing its row
    // here.
    const SpriteNeed sprites[] = {
        {".\\Field\\WField.qz7",
         126,
         {{4, 11, "box border"}, {16, 16, "figure shadow"}, {17, 18, "menu: party"}, {20, 21, "menu: information"},
          {23, 24, "menu: contract"}, {26, 27, "menu: options"}, {36, 38, "Yes"}, {39, 41, "No"}, {42, 44, "OK"},
          {68, 85, "battle command menu"},
          {112, 112, "encounter icon"}, {113, 113, "bullet"}, {114, 121, "encounter buttons"}, {122, 123, "goals button"},
          {124, 124, "story battle blink"}, {125, 125, "goals header"}}},
        {".\\Field\\WFObject.qz7", 176, {{0, 175, "rival company figures, 8 per company"}}},
        {".\\Field\\WFPlayer.Qz7", 32, {{0, 31, "the company, 8 frames per facing"}}},
        {".\\Field\\Cloud.qz7", 7, {{0, 6, "clouds"}}},
        {".\\Field\\Frame.Qz7", 3, {{0, 0, "status bar"}, {1, 1, "moon"}, {2, 2, "sun"}}},
        {".\\Town\\TownName.Qz7", 21, {{0, 20, "place labels"}}},
    };
    check.Sprites(sprites);
    const PictureNeed world[] = {{".\\field\\wfield.pcx", 640, 480, false}};
    check.Pictures(world);
}
