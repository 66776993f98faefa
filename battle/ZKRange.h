// A grid laid over the battle map that answers, for one squad at a time, where it can move this
// turn and at what cost, which hostile squads it reaches in melee, by volley or by bombardment,
// and which way leads back from a chosen cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/BCanvas.h"

class ZKParty;
class ZKSide;

class ZKRange {
public:
    enum Flag : int32_t {
        kReachable = 0x01,
        kOnPath = 0x02,
        kMelee = 0x04,
        kBombard = 0x08,
        kVolley = 0x10,
        kHostile = 0x20,
        kHostileAirborne = 0x40,
    };
    static constexpr int32_t kUnreached = 99999;

    struct Cell {
        int32_t flags = 0;
        int32_t remaining = 0;
        int32_t spent = 0;
    };

    // A grid of the new size, cleared.
    void Resize(int w, int h);
    void ClearAll();
    void ClearReach();
    void ClearHostiles() { ClearFlags(kHostile | kHostileAirborne); }
    void ClearPath() { ClearFlags(kOnPath); }
    void ClearAttackMarks() { ClearFlags(kMelee | kBombard | kVolley); }
    void MarkHostiles(ZKSide* sideOf);
    void Compute(ZKSide* sideOf, ZKParty* squad);
    void MoveFlood(ZKParty* squad, BPoint from, int budget);
    void AttackReach(ZKParty* squad, BPoint cell);
    // Steps from the target back toward the origin along falling costs; -1 when the target is
    // not reachable. The target is left holding the cell where the trace ended.
    int TracePath(BPoint from, BPoint& target);

    int IsReachable(int x, int y) const { return Has(x, y, kReachable); }
    int IsOnPath(int x, int y) const { return Has(x, y, kOnPath); }
    int InMeleeReach(int x, int y) const { return Has(x, y, kMelee); }
    int InBombardReach(int x, int y) const { return Has(x, y, kBombard); }
    int InVolleyReach(int x, int y) const { return Has(x, y, kVolley); }
    int HostileAt(int x, int y) const { return Has(x, y, kHostile); }
    int HostileAirborneAt(int x, int y) const { return Has(x, y, kHostileAirborne); }
    int SpentAt(int x, int y) const { return OnGrid(x, y) ? At(x, y).spent : 0; }
    int RemainingAt(int x, int y) const { return OnGrid(x, y) ? At(x, y).remaining : 0; }
    int MoveKindAt(BPoint cell) const;
    int CellCost(const ZKParty* squad, BPoint cell) const;

    int Width() const { return width; }
    int Height() const { return height; }
    bool OnGrid(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    int32_t width = 0;
    int32_t height = 0;
    std::vector<Cell> cells;
    ZKSide* markedSide = nullptr;
    ZKParty* squad = nullptr;
    BPoint origin;
    int32_t budget = 0;

private:
    Cell& At(int x, int y) { return cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
    const Cell& At(int x, int y) const { return cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
    int Has(int x, int y, int32_t flag) const { return OnGrid(x, y) && (At(x, y).flags & flag) ? 1 : 0; }
    void ClearFlags(int32_t mask);
    int HostileNeighbours(int x, int y) const;
    void Visit(int x, int y, int points);
};

// The map grid shared by the battle, and the planning grid of the computer's squads.
extern ZKRange g_Range;
extern ZKRange g_AiRange;
