// The world map's town lookups and the cheapest-route search over the roads.
#include <cstdint>
#include <vector>

#include "world/WFMapMng.h"

namespace {

// An exit names a town when its neighbour name is the town's name or alias.
bool Names(const WFTownExit& exit, const WFTownItem& town) { return town.IsNamed(exit.neighbourName); }

}  // namespace

WFTownItem* WFMapMng::FindTown(const std::string& name) const {
    for (const auto& t : towns)
        if (t->IsNamed(name)) return t.get();
    return nullptr;
}

WFTownItem* WFMapMng::FindTownAt(int x, int y) const {
    for (const auto& t : towns)
        if (t->position.x == x && t->position.y == y) return t.get();
    return nullptr;
}

WFTownItem* WFMapMng::GetTown(int i) const {
    return i >= 0 && i < GetTownCount() ? towns[static_cast<size_t>(i)].get() : nullptr;
}

int WFMapMng::GetTownIndex(const std::string& name) const { return IndexOf(FindTown(name)); }

int WFMapMng::IndexOf(const WFTownItem* town) const {
    for (int i = 0; town && i < GetTownCount(); ++i)
        if (towns[static_cast<size_t>(i)].get() == town) return i;
    return -1;
}

int WFMapMng::FindTownNear(BPoint& point, std::string& name) const {
    for (const auto& t : towns) {
        const int64_t dx = static_cast<int64_t>(t->position.x) - point.x;
        const int64_t dy = static_cast<int64_t>(t->position.y) - point.y;
        if (dx * dx + dy * dy < 20) {
            name = t->name;
            point = t->position;
            return 1;
        }
    }
    return 0;
}

int WFMapMng::CountBattlePlaces() const {
    int n = 0;
    for (const auto& t : towns)
        if (t->battlePlace == 1) ++n;
    return n;
}

WFTownItem* WFMapMng::GetBattlePlace(int n) const {
    for (const auto& t : towns)
        if (t->battlePlace == 1 && n-- == 0) return t.get();
    return nullptr;
}

int WFMapMng::LegCost(const WFTownItem& a, const WFTownItem& b) const {
    // A later matching exit overrides an earlier one.
    const WFTownExit* back = nullptr;
    const WFTownExit* ahead = nullptr;
    for (int i = 0; i < WFTownItem::kExits; ++i) {
        if (Names(b.exits[i], a)) back = &b.exits[i];
        if (Names(a.exits[i], b)) ahead = &a.exits[i];
    }
    // The road is stored on one side only.
    if (ahead && ahead->RouteLength() != 0) return ahead->RouteLength();
    return back ? back->RouteLength() : 0;
}

int WFMapMng::GetRoadPoint(const WFTownItem& a, const WFTownItem& b, int k, BPoint& point) const {
    for (const WFTownExit& e : a.exits) {
        if (!Names(e, b)) continue;
        if (e.RouteLength() >= 1) {
            if (k < 0 || k >= e.RouteLength()) return 0;
            point = e.routePoints[static_cast<size_t>(k)];
            return 1;
        }
        // Stored on b's side, from b toward a: walk it backwards.
        for (const WFTownExit& stored : b.exits) {
            if (!Names(stored, a)) continue;
            const int index = stored.RouteLength() - k - 1;
            if (k < 0 || index < 0) return 0;
            point = stored.routePoints[static_cast<size_t>(index)];
            return 1;
        }
        return 0;
    }
    return 0;
}

int WFMapMng::FindRoute(const WFTownItem& from, const WFTownItem& to) {
    pathLength = 0;
    pathTotal = 0;
    bestLength = 0;
    target = to.name;
    if (&from == &to || from.IsNamed(to.name)) return 0;
    ComputeRemaining();
    const int start = IndexOf(&from);
    if (start < 0 || remaining[static_cast<size_t>(start)] == kNoRoute) return 0;
    cheapest = remaining[static_cast<size_t>(start)];
    Search(from, nullptr);
    return bestLength != 0 ? 1 : 0;
}

// The cheapest cost from every town to the target over the roads, ignoring the rule that a
// route visits a town once: a lower bound of what is left to walk from a town.
void WFMapMng::ComputeRemaining() {
    struct Road {
        size_t from, to;
        int cost;
    };
    std::vector<Road> roads;
    for (size_t i = 0; i < towns.size(); ++i)
        for (const WFTownExit& e : towns[i]->exits) {
            const int j = e.neighbourName.empty() ? -1 : IndexOf(FindTown(e.neighbourName));
            if (j >= 0) roads.push_back(Road{i, static_cast<size_t>(j), LegCost(*towns[i], *towns[static_cast<size_t>(j)])});
        }
    remaining.assign(towns.size(), kNoRoute);
    for (size_t i = 0; i < towns.size(); ++i)
        if (towns[i]->IsNamed(target)) remaining[i] = 0;
    // Costs are never negative, so this settles within one pass per town.
    for (bool changed = true; changed;) {
        changed = false;
        for (const Road& r : roads)
            if (remaining[r.to] != kNoRoute && remaining[r.to] + r.cost < remaining[r.from]) {
                remaining[r.from] = remaining[r.to] + r.cost;
                changed = true;
            }
    }
}

bool WFMapMng::OnExploredRoute(const WFTownItem& town) const {
    for (int i = 0; i < pathLength; ++i)
        if (town.IsNamed(path[static_cast<size_t>(i)].from->name)) return true;
    return false;
}

// Depth first over the simple paths, exits in index order, skipping every branch that cannot
// end at the cheapest total. The first route found at that total is kept: the same route an
// exhaustive search would keep, since a later route of equal cost never replaces it.
void WFMapMng::Search(const WFTownItem& town, const WFTownItem* previous) {
    for (int i = 0; i < WFTownItem::kExits && bestLength == 0; ++i) {
        const WFTownExit& exit = town.exits[i];
        if (exit.neighbourName.empty() || (previous && Names(exit, *previous))) continue;
        const WFTownItem* next = FindTown(exit.neighbourName);
        if (!next || OnExploredRoute(*next) || pathLength >= kMaxLegs) continue;
        const int cost = LegCost(town, *next);
        const int left = remaining[static_cast<size_t>(IndexOf(next))];
        if (left == kNoRoute || pathTotal + cost + left > cheapest) continue;
        path[static_cast<size_t>(pathLength++)] = WFRouteLeg{&town, next, i, cost};
        pathTotal += cost;
        if (next->IsNamed(target)) {
            best = path;
            bestLength = pathLength;
        } else {
            Search(*next, &town);
        }
        pathTotal -= cost;
        --pathLength;
    }
}

int WFMapMng::GetBestTotal() const {
    int total = 0;
    for (int i = 0; i < bestLength; ++i) total += best[static_cast<size_t>(i)].cost;
    return total;
}

int WFMapMng::GetBestLeg(int i, const WFTownItem*& from, const WFTownItem*& to, int& exit) const {
    if (i < 0 || i >= bestLength) return 0;
    const WFRouteLeg& leg = best[static_cast<size_t>(i)];
    from = leg.from;
    to = leg.to;
    exit = leg.exit;
    return 1;
}
