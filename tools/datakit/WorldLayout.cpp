/*
 * Holds the world map's towns and the roads between them, and turns each road into a chain of
 * tiles. Roads refer to towns by their position in kTowns, and RoadPoints bends the straight
 * connection into a curve and walks it tile by tile. WorldLayoutProblem checks both tables
 * together, including the lengths that RoadPoints produces, and returns the first problem found or
 * an empty string. The tables are constants, so the views handed out stay valid for the whole
 * program.
 */
#include "tools/datakit/WorldLayout.h"

#include <cmath>
#include <cstdlib>

namespace {

using T = KitTerrain;

// Index order matters: towns 1, 6, 8, 10, 13 and 36 are the castle towns, 17 the temple,
// 3, 4, 5, 7, 11, 12 and 35 the other towns with buildings; the rest are open country and,
// from 22 to 34, the battle places.
constexpr KitTown kTowns[] = {
    {"소로스 평야", "", 300, 340, false, T::Plain},            // 0: the start
    {"히엔성", "", 250, 290, false, T::Plain},                 // 1
    {"베다의 숲", "", 130, 250, false, T::Forest},             // 2
    {"에드란", "", 170, 330, false, T::Plain},                 // 3
    {"벨라스", "", 330, 200, false, T::Plain},                 // 4
    {"트레비아", "", 80, 390, false, T::Plain},                // 5
    {"브로만 성", "", 440, 260, false, T::Hills},              // 6
    {"클라노드", "티모스마을", 500, 170, false, T::Forest},    // 7
    {"프로테츠", "", 560, 330, false, T::Plain},               // 8
    {"켈리먼 산맥", "", 240, 110, false, T::Hills},            // 9
    {"튀베르성", "", 400, 390, false, T::Plain},               // 10
    {"에뮈즈", "", 220, 420, false, T::Plain},                 // 11
    {"오즈본 마을", "", 120, 160, false, T::Forest},           // 12
    {"알테아", "", 360, 80, false, T::Snow},                   // 13
    {"에티즈 평원", "", 380, 310, false, T::Plain},            // 14
    {"프란시스 평원", "", 480, 420, false, T::Plain},          // 15
    {"라에프 평원", "", 210, 190, false, T::Plain},            // 16
    {"알페르노가의 신전", "", 450, 55, false, T::Snow},        // 17
    {"드래곤 루트", "", 575, 230, false, T::Hills},            // 18
    {"얼음 고개", "", 570, 120, false, T::Snow},               // 19
    {"바람 언덕", "", 50, 285, false, T::Hills},               // 20
    {"용의 둥지", "", 600, 50, false, T::Snow},                // 21
    {"전투_에뮈즈-1", "", 262, 382, true, T::Plain},           // 22
    {"전투_벨라스-1", "", 292, 245, true, T::Plain},           // 23
    {"전투_트레비아-1", "", 125, 362, true, T::Forest},        // 24
    {"전투_훈트발룬-1", "", 92, 113, true, T::Forest},         // 25
    {"전투_켈리먼 산맥-1", "", 222, 150, true, T::Hills},      // 26
    {"전투_알테아-1", "", 348, 140, true, T::Snow},            // 27
    {"전투_브로만 성-1", "", 506, 250, true, T::Hills},        // 28
    {"전투_프로테츠-1", "", 522, 378, true, T::Desert},        // 29
    {"전투_에티즈 평원-1", "", 470, 322, true, T::Plain},      // 30
    {"전투_튀베르성-1", "", 440, 408, true, T::Plain},         // 31
    {"전투_바람 언덕-1", "", 62, 336, true, T::Hills},         // 32
    {"전투_클라노드-1", "", 536, 145, true, T::Snow},          // 33
    {"전투_히엔성-1", "", 228, 240, true, T::Forest},          // 34
    {"세레스", "", 565, 432, false, T::Desert},                // 35
    {"훈트발룬", "", 70, 65, false, T::Snow},                  // 36
};

// Each row is from, to and bend. Inserting or moving a town shifts the indices after it, so these
// rows must be renumbered with it.
constexpr KitRoad kRoads[] = {
    {0, 1, 4},    {0, 14, -6},  {0, 22, 3},   {22, 11, -4}, {0, 10, 8},   {1, 3, -5},   {1, 34, 4},
    {34, 16, -3}, {1, 23, -4},  {23, 4, 3},   {3, 24, 4},   {24, 5, -3},  {3, 2, 6},    {3, 11, -8},
    {2, 20, -5},  {2, 16, 7},   {16, 12, -6}, {12, 25, 3},  {25, 36, -4}, {16, 26, 3},  {26, 9, -3},
    {9, 36, 10},  {4, 27, -3},  {27, 13, 4},  {13, 17, -5}, {4, 6, 6},    {14, 6, -5},  {6, 28, 3},
    {28, 18, -3}, {6, 7, 8},    {7, 33, -3},  {33, 19, 3},  {7, 17, -6},  {19, 21, 4},  {18, 8, -6},
    {8, 29, 3},   {29, 15, -4}, {14, 30, 4},  {30, 8, -3},  {10, 31, -3}, {31, 15, 3},  {15, 35, 5},
    {35, 8, -7},  {20, 32, 3},  {32, 5, -4},  {9, 13, -8},  {18, 19, 6},
};

}  // namespace

std::span<const KitTown> KitTowns() { return kTowns; }
std::span<const KitRoad> KitRoads() { return kRoads; }

// Compares the first name only; the second one, which town 7 has, is not searched. Gives -1 when
// nothing matches.
int KitTownIndex(const std::string& name) {
    for (size_t i = 0; i < std::size(kTowns); ++i)
        if (name == kTowns[i].name) return static_cast<int>(i);
    return -1;
}

// The result leaves out the starting town's tile and ends on the target's. Neighbouring points
// differ by at most one tile on each axis, so diagonal steps occur.
std::vector<BPoint> RoadPoints(const KitRoad& road) {
    const KitTown& a = kTowns[road.from];
    const KitTown& b = kTowns[road.to];
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The length divides below, so the two towns must stand on different tiles. The control point
    // lies bend tiles off the middle and the curve reaches half of that: for the road from 0 to 14
    // with bend -6 the middle is (340, 325), the control point about (337.9, 319.4) and the curve
    // passes near (338.9, 322.2).
    const double len = std::sqrt(dx * dx + dy * dy);
    // A quadratic curve through a control point pushed sideways from the middle.
    const double mx = (a.x + b.x) / 2.0 - dy / len * road.bend, my = (a.y + b.y) / 2.0 + dx / len * road.bend;
    std::vector<BPoint> out;
    BPoint at{a.x, a.y};
    // About two samples per tile of straight distance; that road is 85.4 long and gets 172. Wider
    // gaps are closed by the stepping loop.
    const int samples = static_cast<int>(len * 2) + 2;
    for (int i = 1; i <= samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        const double u = 1 - t;
        const BPoint goal{static_cast<int>(std::lround(u * u * a.x + 2 * u * t * mx + t * t * b.x)),
                          static_cast<int>(std::lround(u * u * a.y + 2 * u * t * my + t * t * b.y))};
        // Step towards the sampled point one tile at a time.
        while (at.x != goal.x || at.y != goal.y) {
            // Each difference of comparisons is -1, 0 or 1, so both axes move together until one
            // has arrived.
            at.x += (goal.x > at.x) - (goal.x < at.x);
            at.y += (goal.y > at.y) - (goal.y < at.y);
            out.push_back(at);
        }
    }
    // The sample at t = 1 is the target tile itself, so this adds a point only when the walk has
    // not ended there.
    if (out.empty() || out.back().x != b.x || out.back().y != b.y) out.push_back({b.x, b.y});
    return out;
}

std::string BattleFileOf(KitTerrain terrain, bool castle) {
    // The 0 is part of the prefix, so terrain value 0 gives "field01.bif" and the number keeps two
    // digits up to value 8.
    return std::string(castle ? "castle0" : "field0") + std::to_string(static_cast<int>(terrain) + 1) + ".bif";
}

std::string WorldLayoutProblem() {
    const size_t n = std::size(kTowns);
    std::vector<int> exits(n, 0);
    std::vector<std::vector<int>> next(n);
    for (const KitRoad& r : kRoads) {
        // Must come first, since RoadPoints and the counters below use both indices without
        // checking them.
        if (r.from < 0 || r.to < 0 || static_cast<size_t>(r.from) >= n || static_cast<size_t>(r.to) >= n || r.from == r.to)
            return "a road names no town";
        if (RoadPoints(r).size() > 500) return std::string("the road from ") + kTowns[r.from].name + " is longer than 500 points";
        // A road counts as an exit at both of its ends. Town 0 has roads to 1, 10, 14 and 22,
        // which is already the limit of four.
        ++exits[static_cast<size_t>(r.from)];
        ++exits[static_cast<size_t>(r.to)];
        next[static_cast<size_t>(r.from)].push_back(r.to);
        next[static_cast<size_t>(r.to)].push_back(r.from);
    }
    for (size_t i = 0; i < n; ++i) {
        if (exits[i] > 4) return std::string(kTowns[i].name) + " has more than four roads";
        // Looking only at earlier towns tests each pair once, and the later town of the pair is
        // the one named.
        for (size_t j = 0; j < i; ++j)
            if (kTowns[i].x == kTowns[j].x && kTowns[i].y == kTowns[j].y) return std::string(kTowns[i].name) + " shares a tile";
        if (kTowns[i].x < 0 || kTowns[i].y < 0 || kTowns[i].x * kTilePixels >= kWorldWidth || kTowns[i].y * kTilePixels >= kWorldHeight)
            return std::string(kTowns[i].name) + " lies outside the world";
    }
    // Walks the roads in both directions from the start town. A town is marked when it is put on
    // the list, so it is queued only once even if several roads lead to it.
    std::vector<bool> seen(n, false);
    std::vector<int> todo{0};
    seen[0] = true;
    while (!todo.empty()) {
        const int t = todo.back();
        todo.pop_back();
        for (const int k : next[static_cast<size_t>(t)])
            if (!seen[static_cast<size_t>(k)]) {
                seen[static_cast<size_t>(k)] = true;
                todo.push_back(k);
            }
    }
    for (size_t i = 0; i < n; ++i)
        if (!seen[i]) return std::string(kTowns[i].name) + " cannot be reached";
    return "";
}
