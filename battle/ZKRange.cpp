/*
 * Works out on a grid where a squad can move and which cells it can attack, then traces a way back
 * from a chosen cell. Compute runs the steps in a fixed order: hostile marks come first, because
 * the flood refuses hostile cells and pays more beside them, and the ranged marks go only on
 * hostile cells. MoveFlood leaves the squad, origin and budget in members for Visit, and TracePath
 * follows the remaining points the last flood stored, so it needs that flood to have run.
 */
#include "battle/ZKRange.h"

#include <cstdlib>
#include <queue>

#include "battle/ZKBattleField.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKSide.h"

namespace {
// Read in pairs as the four side neighbours; diagonals do not count. The order also decides which
// neighbour TracePath tries first.
constexpr int kDx[4] = {-1, 1, 0, 0};
constexpr int kDy[4] = {0, 0, -1, 1};
}  // namespace

void ZKRange::Resize(int w, int h) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Cell{});
}

void ZKRange::ClearAll() {
    for (Cell& c : cells) c = Cell{};
}

// Hostile and attack marks survive; only the movement result goes.
void ZKRange::ClearReach() {
    for (Cell& c : cells) {
        c.flags &= ~kReachable;
        c.remaining = 0;
    }
}

void ZKRange::ClearFlags(int32_t mask) {
    for (Cell& c : cells) c.flags &= ~mask;
}

void ZKRange::MarkHostiles(ZKSide* sideOf) {
    ClearHostiles();
    markedSide = sideOf;
    for (int i = 0; i < g_ObjectMng.GetSideCount(); ++i) {
        ZKSide* other = g_ObjectMng.GetSide(i);
        if (!ZKSide::IsHostile(sideOf, other)) continue;
        for (const auto& s : other->squads) {
            // Inactive squads neither block the way nor raise costs, and the grid test must come
            // before At.
            if (!s->active || !OnGrid(s->cellX, s->cellY)) continue;
            Cell& c = At(s->cellX, s->cellY);
            c.flags |= kHostile;
            if (s->IsAirborne()) c.flags |= kHostileAirborne;
        }
    }
}

// With no squad, only the hostile marks remain. Attack reach is taken from the squad's present
// cell, not from cells it could move to, and is left out once it has attacked or is done.
void ZKRange::Compute(ZKSide* sideOf, ZKParty* p) {
    ClearAll();
    MarkHostiles(sideOf);
    if (!p) return;
    MoveFlood(p, p->GetCell(), p->MovePoints() - p->movePointsSpent);
    if (p->CanAct()) AttackReach(p, p->GetCell());
}

int ZKRange::HostileNeighbours(int x, int y) const {
    int n = 0;
    for (int d = 0; d < 4; ++d) n += HostileAt(x + kDx[d], y + kDy[d]);
    return n;
}

int ZKRange::MoveKindAt(BPoint cell) const { return BattleField().CellKind(cell.x, cell.y); }

int ZKRange::CellCost(const ZKParty* p, BPoint cell) const {
    if (!p) return 0;
    int cost = p->MoveCost(MoveKindAt(cell), cell);
    // Doubles once per hostile neighbour: a cost of 3 beside two hostiles becomes 12. Visit
    // applies the same rule, so the two must change together, though Visit charges nothing for the
    // origin.
    for (int n = HostileNeighbours(cell.x, cell.y); n > 0; --n) cost *= 2;
    return cost;
}

// The visit floods outward from the origin: a cell is entered with the points left on the cell
// it is entered from, pays its cost (doubled by each hostile neighbour) unless it is the origin,
// and is stored when that leaves it more points than before. The cells are taken with the most
// points first, so each is settled the first time it is stored and large maps cost no deep
// call stack.
void ZKRange::Visit(int startX, int startY, int startPoints) {
    struct Pending {
        int points, x, y;
        // The priority queue hands out its largest element, so this order yields the entry with
        // the most points.
        bool operator<(const Pending& o) const { return points < o.points; }
    };
    std::priority_queue<Pending> queue;
    queue.push({startPoints, startX, startY});
    while (!queue.empty()) {
        const Pending v = queue.top();
        queue.pop();
        if (v.points < 0 || !OnGrid(v.x, v.y) || HostileAt(v.x, v.y)) continue;
        Cell& c = At(v.x, v.y);
        // Unreached cells hold a marker rather than a points value, so this has to be known before
        // remaining is compared.
        const bool reached = c.remaining <= kUnreached - 1;
        if (reached && c.remaining >= v.points) continue;
        const BPoint here{v.x, v.y};
        const int cost = squad->MoveCost(MoveKindAt(here), here);
        // Entry is tested against the plain cost, before any doubling. With 5 points, cost 3 and
        // one hostile neighbour, 6 is paid and -1 stored: the cell is reachable, but the test on a
        // below stops the flood from going on from it.
        if (v.points < cost) continue;
        int a = v.points;
        if (v.x != origin.x || v.y != origin.y) {
            int paid = cost;
            for (int n = HostileNeighbours(v.x, v.y); n > 0; --n) paid *= 2;
            a -= paid;
        }
        // A cell keeps the most points it can be reached with: a later, dearer way there never
        // lowers them (which would charge a move more than its cheapest way).
        if (reached && c.remaining >= a) continue;
        c.remaining = a;
        c.spent = budget - a;
        c.flags |= kReachable;
        if (a < 0) continue;
        for (int d = 0; d < 4; ++d) {
            const int nx = v.x + kDx[d], ny = v.y + kDy[d];
            if (!OnGrid(nx, ny)) continue;
            const Cell& n = At(nx, ny);
            if (n.remaining <= kUnreached - 1 && n.remaining >= a) continue;
            queue.push({a, nx, ny});
        }
    }
}

void ZKRange::MoveFlood(ZKParty* p, BPoint from, int points) {
    squad = p;
    origin = from;
    budget = points;
    // Only the points are reset. Reachable marks of an earlier flood stay unless the caller clears
    // them, as Compute does.
    for (Cell& c : cells) c.remaining = kUnreached;
    if (p) Visit(from.x, from.y, points);
    // The squad's own cell counts as reachable even when Visit turned it away, as it does when the
    // points are below that cell's own cost.
    if (OnGrid(from.x, from.y)) At(from.x, from.y).flags |= kReachable;
}

// Melee marks go on neighbours whether or not a hostile stands there. Without shooters or flyers,
// a blocked cell on either side of the step rules it out.
void ZKRange::AttackReach(ZKParty* p, BPoint cell) {
    origin = cell;
    if (!p) return;
    const ZKBattleField& field = BattleField();
    const bool overObstacles = p->HasShooters() || p->HasFlyers();
    if (overObstacles || !field.IsBlocked(cell.x, cell.y))
        for (int d = 0; d < 4; ++d) {
            const int x = cell.x + kDx[d], y = cell.y + kDy[d];
            if (!OnGrid(x, y) || (!overObstacles && field.IsBlocked(x, y))) continue;
            At(x, y).flags |= kMelee;
        }
    auto markWithin = [&](int range, int32_t flag) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Distance counts steps along rows and columns: at range 3, a hostile 2 across and
                // 1 down is in, one 2 across and 2 down is out.
                const int d = std::abs(x - cell.x) + std::abs(y - cell.y);
                if (d >= 1 && d <= range && HostileAt(x, y)) At(x, y).flags |= flag;
            }
    };
    if (p->HasArtillery()) markWithin(p->BombardRange(), kBombard);
    if (p->HasShooters()) markWithin(p->VolleyRange(), kVolley);
    // Runs after both ranged passes to take their marks off the adjacent cells, so volley and
    // bombard begin at distance 2.
    for (int d = 0; d < 4; ++d) {
        const int x = cell.x + kDx[d], y = cell.y + kDy[d];
        if (OnGrid(x, y)) At(x, y).flags &= ~(kBombard | kVolley);
    }
}

// Walks from the target towards the start, each time to the first neighbour with strictly more
// points left, so it cannot circle. The result is the number of steps, 3 for a target three steps
// away, but also 1 when the target is the start itself, and -1 if it is unreachable. The target
// argument is overwritten with the cell where the walk ended, so callers that need it must keep a
// copy.
int ZKRange::TracePath(BPoint from, BPoint& target) {
    if (!IsReachable(target.x, target.y)) return -1;
    BPoint cur = target;
    int v = At(cur.x, cur.y).remaining;
    int passes = 0;
    bool stepped = true;
    do {
        At(cur.x, cur.y).flags |= kOnPath;
        stepped = false;
        for (int d = 0; d < 4; ++d) {
            const int x = cur.x + kDx[d], y = cur.y + kDy[d];
            if (IsReachable(x, y) && At(x, y).remaining > v) {
                cur = {x, y};
                v = At(x, y).remaining;
                stepped = true;
                break;
            }
        }
        ++passes;
    } while (stepped && (cur.x != from.x || cur.y != from.y));
    // The loop can end on a cell it has just stepped to and not yet marked.
    At(cur.x, cur.y).flags |= kOnPath;
    target = cur;
    return passes;
}
