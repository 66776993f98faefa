#include "battle/ZKRange.h"

#include <cstdlib>

#include "battle/ZKBattleField.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKSide.h"

namespace {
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
            if (!s->active || !OnGrid(s->cellX, s->cellY)) continue;
            Cell& c = At(s->cellX, s->cellY);
            c.flags |= kHostile;
            if (s->IsAirborne()) c.flags |= kHostileAirborne;
        }
    }
}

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
    for (int n = HostileNeighbours(cell.x, cell.y); n > 0; --n) cost *= 2;
    return cost;
}

// The visit is a depth-first flood that goes on wherever a cell is reached with more points than
// before; it runs on a stack of its own so that large maps do not exhaust the call stack. The
// points a cell ends with do not depend on the order of the visits.
void ZKRange::Visit(int startX, int startY, int startPoints) {
    struct Pending {
        int x, y, points;
    };
    std::vector<Pending> stack{{startX, startY, startPoints}};
    while (!stack.empty()) {
        Pending v = stack.back();
        stack.pop_back();
        if (v.points < 0 || !OnGrid(v.x, v.y) || HostileAt(v.x, v.y)) continue;
        Cell& c = At(v.x, v.y);
        if (c.remaining <= kUnreached - 1 && c.remaining >= v.points) continue;
        const BPoint here{v.x, v.y};
        const int cost = squad->MoveCost(MoveKindAt(here), here);
        if (v.points < cost) continue;
        int a = v.points;
        if (v.x != origin.x || v.y != origin.y) {
            int paid = cost;
            for (int n = HostileNeighbours(v.x, v.y); n > 0; --n) paid *= 2;
            a -= paid;
        }
        c.remaining = a;
        c.spent = budget - a;
        c.flags |= kReachable;
        // Pushed in reverse so that the neighbours are taken in the order x - 1, x + 1, y - 1, y + 1.
        for (int d = 3; d >= 0; --d) stack.push_back({v.x + kDx[d], v.y + kDy[d], a});
    }
}

void ZKRange::MoveFlood(ZKParty* p, BPoint from, int points) {
    squad = p;
    origin = from;
    budget = points;
    for (Cell& c : cells) c.remaining = kUnreached;
    if (p) Visit(from.x, from.y, points);
    if (OnGrid(from.x, from.y)) At(from.x, from.y).flags |= kReachable;
}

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
                const int d = std::abs(x - cell.x) + std::abs(y - cell.y);
                if (d >= 1 && d <= range && HostileAt(x, y)) At(x, y).flags |= flag;
            }
    };
    if (p->HasArtillery()) markWithin(p->BombardRange(), kBombard);
    if (p->HasShooters()) markWithin(p->VolleyRange(), kVolley);
    for (int d = 0; d < 4; ++d) {
        const int x = cell.x + kDx[d], y = cell.y + kDy[d];
        if (OnGrid(x, y)) At(x, y).flags &= ~(kBombard | kVolley);
    }
}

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
    At(cur.x, cur.y).flags |= kOnPath;
    target = cur;
    return passes;
}
