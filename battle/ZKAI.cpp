/*
 * Plans a squad's whole turn by acting it out on the squad itself. Think runs only while the
 * controller holds no commands: it computes the planning grid, makes a few passes that queue moves
 * and attacks, queues the end of the turn and puts cell and points back. Between passes the squad
 * really stands on its planned cell, so reach, distance and facing are measured from there. Reset
 * has to come before each new plan, because Think does not clear the flag that allows one attack.
 * PickTarget likewise comes first where movement is wanted, since approach and flight plan nothing
 * without a target.
 */
#include "battle/ZKAI.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "battle/ZKFormulas.h"
#include "battle/ZKNpcPartyCtrl.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKRange.h"
#include "battle/ZKSide.h"

namespace {

// The cell next to a cell from direction d: 0 y - 1, 1 y + 1, 2 x - 1, 3 x + 1.
BPoint Neighbour(BPoint c, int d) {
    // The order matches the direction numbers that MeleeValue and RelativeSide take, so a loop
    // index can serve as both the cell step and the attack direction.
    static const int kStep[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    return {c.x + kStep[d][0], c.y + kStep[d][1]};
}

int Manhattan(BPoint a, BPoint b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// The first active squad on the cell over every side, or null.
ZKParty* ActiveAt(BPoint cell) {
    // The planning squad is found here too, at its planned cell, so callers that may stay in place
    // must let it through.
    for (const auto& side : g_ObjectMng.sides)
        for (const auto& s : side->squads)
            if (s->active && s->cellX == cell.x && s->cellY == cell.y) return s.get();
    return nullptr;
}

}  // namespace

// One grid serves all behaviours and keeps whatever was computed last, so a plan has to compute it
// before reading it.
ZKRange& ZKAI::Grid() { return g_AiRange; }

template <typename F> void ZKAI::ForEachHostile(F&& f) const {
    // Visits active squads only, in side order and then squad order. Callers compare with a strict
    // greater or less, so on a tie the squad met first wins. Without a squad or a side nothing is
    // visited.
    if (!squad || !squad->side) return;
    for (const auto& side : g_ObjectMng.sides) {
        if (!ZKSide::IsHostile(squad->side, side.get())) continue;
        for (const auto& s : side->squads)
            if (s->active) f(*s);
    }
}

void ZKAI::Reset() {
    if (controller) controller->Clear();
    acted = 0;
}

double ZKAI::Distance(const ZKParty& a, const ZKParty& b) {
    const double dx = a.cellX - b.cellX, dy = a.cellY - b.cellY;
    return std::sqrt(dx * dx + dy * dy);
}

// Shares are whole percentages of the live soldiers, indexed by class and truncated: 4 of 9 gives
// 44, 1 of 3 gives 33, so they may add up to less than 100. A squad with no live soldier answers
// all zeros, which also avoids dividing by 0.
ZKAI::Composition ZKAI::CompositionOf(const ZKParty& s) {
    Composition counts{};
    int live = 0;
    for (int i = 0; i < 9; ++i) {
        const ZKMember& m = s.Member(i);
        if (!m.IsLive()) continue;
        ++live;
        ++counts[static_cast<size_t>(m.soldierClass)];
    }
    if (live == 0) return Composition{};
    for (int& c : counts) c = c * 100 / live;
    return counts;
}

int ZKAI::Counters(const ZKParty& a, const ZKParty& b) const {
    const Composition x = CompositionOf(a), y = CompositionOf(b);
    // Both squads must be strictly over the threshold in the matching classes. At 40, a squad with
    // 2 of 5 live soldiers in a class stands at exactly 40 and does not count, while 4 of 9 gives
    // 44 and does.
    const int t = counterPercent;
    return (t < x[4] + x[11] && t < y[6] + y[7]) || (t < x[6] + x[7] && t < y[4] + y[11]) || (t < x[5] && t < y[9]) ||
                   (t < x[2] && t < y[1])
               ? 1
               : 0;
}

int ZKAI::RelativeSide(int f, int d) {
    // Facings use the same numbers as directions. An attack from the faced direction gives 0 and
    // one from behind gives 1: facing 2 with d = 2 reads 0, with d = 3 reads 1. Out-of-range input
    // is masked to 0 to 3, so the result can still index kOrder in MeleeValue.
    static const int kSides[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {3, 2, 0, 1}, {2, 3, 1, 0}};
    if (f < 0 || f > 3 || d < 0 || d > 3) return d & 3;
    return kSides[f][d];
}

int ZKAI::MeleeValue(ZKParty& attacker, ZKParty& defender, int d) {
    static const int kOrder[4][9] = {
        {6, 3, 0, 7, 4, 1, 8, 5, 2}, {2, 5, 8, 1, 4, 7, 0, 3, 6}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1, 0}};
    // T lists the defender's slots as the attacker meets them: T[0] to T[2] are the nearest rank,
    // and T[c], T[c + 3], T[c + 6] run back through file c. On side 0, file 0 is slots 6, 7, 8.
    const int* T = kOrder[RelativeSide(defender.facing, d)];
    int value = 0;
    for (int i = 0; i < 3; ++i) {
        int best = 0;
        // ComputeDamage draws at random, so each row of three attackers is tried three times and
        // its best sum counts. The value therefore leans high and can differ between two calls on
        // the same squads.
        for (int round = 0; round < 3; ++round) {
            int sum = 0;
            for (int c = 0; c < 3; ++c) {
                ZKMember& a = attacker.Member(i * 3 + c);
                if (!a.IsLive()) continue;
                ZKMember* aim = nullptr;
                const int k = a.soldierClass;
                // These classes aim only at the nearest slot of their file and add nothing when it
                // is empty. The others go back through the file to the first live soldier that
                // does not fly.
                if (IsShooterClass(k) || k == 5 || IsFlyerClass(k)) {
                    if (defender.Member(T[c]).IsLive()) aim = &defender.Member(T[c]);
                } else {
                    for (int j = c; j < 9 && !aim; j += 3) {
                        ZKMember& m = defender.Member(T[j]);
                        if (m.IsLive() && !IsFlyerClass(m.soldierClass)) aim = &m;
                    }
                }
                if (aim) sum += ComputeDamage(a, *aim);
            }
            if (sum > best) best = sum;
        }
        value += best;
    }
    return value;
}

// Whole-number arithmetic: with 200 maximum hit points and 30 percent the limit is 60, so 59 is
// hurt and 60 is not.
int ZKAI::IsHurt(const ZKParty& s) const { return s.SumHp() < s.SumMaxHp() * hurtPercent / 100 ? 1 : 0; }

int ZKAI::IsAble(const ZKParty& s) { return s.CanAct() || s.CanBombard() || s.CanVolley() || s.CanCharge() ? 1 : 0; }

void ZKAI::Push(int kind, BPoint cell, ZKParty* other, int facing) {
    if (controller) controller->Push(ZKNpcCommand{kind, cell.x, cell.y, other, facing});
}

void ZKAI::ComputeGrid() { Grid().Compute(squad->side, squad); }

int ZKAI::RemainingPoints() const { return squad->MovePoints() - squad->movePointsSpent; }

int ZKAI::PlanMoveByDistance(bool farthest) {
    const BPoint own = squad->GetCell();
    BPoint best = own;
    // Starting from INT_MAX lets the first reachable cell replace the squad's own; starting from 0
    // means a cell at distance 0 is never taken as the farthest.
    int bestDistance = farthest ? 0 : INT_MAX;
    for (int y = 0; y < Grid().Height(); ++y)
        for (int x = 0; x < Grid().Width(); ++x) {
            if (!Grid().IsReachable(x, y)) continue;
            const int d = Manhattan({x, y}, targetCell);
            if (farthest ? d > bestDistance : d < bestDistance) {
                bestDistance = d;
                best = {x, y};
            }
        }
    // An occupied best cell ends the attempt; the next best is not tried.
    if ((best.x == own.x && best.y == own.y) || ActiveAt(best)) return 0;
    PlanMoveTo(best);
    ComputeGrid();
    return 1;
}

void ZKAI::PlanMoveTo(BPoint cell) {
    // The price comes from the grid as last computed, before this move. The grid is out of date
    // afterwards, so callers compute it again before planning another step.
    Push(ZKNpcCommand::kMove, cell);
    squad->AddSpent(Grid().SpentAt(cell.x, cell.y));
    squad->SetCell(cell);
}

void ZKAI::PlanFacing() {
    const ZKParty* nearest = nullptr;
    double best = 0;
    ForEachHostile([&](ZKParty& s) {
        const double d = Distance(*squad, s);
        if (!nearest || d < best) {
            nearest = &s;
            best = d;
        }
    });
    if (!nearest) return;
    const int dx = nearest->cellX - squad->cellX, dy = nearest->cellY - squad->cellY;
    int facing;
    // The longer axis decides, and equal lengths go to x: dx = 2, dy = -3 gives facing 0, while dx
    // = 3, dy = 3 gives 3. Think calls this before restoring the cell, so the squad turns as seen
    // from where its plan ends.
    if (dx == 0 || std::abs(dx) < std::abs(dy))
        facing = squad->cellY < nearest->cellY ? 1 : 0;
    else
        facing = squad->cellX < nearest->cellX ? 3 : 2;
    Push(ZKNpcCommand::kTurn, {0, 0}, nullptr, facing);
}

int ZKAI::PlanBombard() {
    return PlanShot(&ZKRange::InBombardReach, &SumArtilleryDamage, ZKNpcCommand::kBombard);
}

int ZKAI::PlanVolley() { return PlanShot(&ZKRange::InVolleyReach, &SumShooterDamage, ZKNpcCommand::kVolley); }

int ZKAI::PlanShot(int (ZKRange::*inReach)(int, int) const, int (*damage)(ZKParty&, ZKParty&), int kind) {
    if (acted) return 0;
    // The hostile squad in reach with the most damage for its distance, doubled where we
    // counter it.
    ZKParty* best = nullptr;
    int bestValue = 0;
    ForEachHostile([&](ZKParty& s) {
        if (!(Grid().*inReach)(s.cellX, s.cellY)) return;
        const double d = Distance(*squad, s);
        // A squad on the same cell would divide by 0 below.
        if (d <= 0) return;
        int v = damage(*squad, s);
        if (Counters(*squad, s)) v *= 2;
        // Doubling comes before the division: damage 30 at distance 4 is worth 7, or 15 when
        // countered. A value that truncates to 0 never becomes the best, so such a shot is not
        // planned.
        v = static_cast<int>(v / d);
        if (v > bestValue) {
            bestValue = v;
            best = &s;
        }
    });
    if (!best) return 0;
    Push(kind, best->GetCell(), best);
    acted = 1;
    return 1;
}

void ZKAI::PickThreat() {
    ZKParty* first = nullptr;
    ZKParty* chosen = nullptr;
    int best = 0;
    bool atOnce = false;
    ForEachHostile([&](ZKParty& s) {
        // The visit cannot be broken off, so once a squad on the same cell is chosen the remaining
        // calls return at once.
        if (atOnce) return;
        if (!first) first = &s;
        const double d = Distance(*squad, s);
        if (d > 10) return;
        if (d < 1) {
            chosen = &s;
            atOnce = true;
            return;
        }
        // Weighs what the hostile squad would do to this one, from the fixed direction 0. The
        // distance is at least 1 here, so its truncated value is never 0; 1.41 counts as 1.
        const int v = MeleeValue(s, *squad, 0) / static_cast<int>(d);
        if (v > best) {
            best = v;
            chosen = &s;
        }
    });
    // With no squad of positive value within 10, the first hostile one met is used, however far
    // away. With none at all the target becomes null and targetCell keeps its old value.
    target = chosen ? chosen : first;
    if (target) targetCell = target->GetCell();
}

// ---------------------------------------------------------------- troops

void ZKAiTroop::PickTarget() {
    ZKParty* chosen = nullptr;
    int best = 0;
    ForEachHostile([&](ZKParty& r) {
        // The first search takes only near squads that counter this one, ranked by the damage it
        // would do them averaged over the four directions.
        if (Distance(*squad, r) > nearDistance || !Counters(r, *squad)) return;
        int sum = 0;
        for (int d = 0; d < 4; ++d) sum += MeleeValue(*squad, r, d);
        if (sum / 4 > best) {
            best = sum / 4;
            chosen = &r;
        }
    });
    if (!chosen) {
        int bestScore = 0;
        ForEachHostile([&](ZKParty& q) {
            int sum = 0;
            for (int d = 0; d < 4; ++d) sum += MeleeValue(*squad, q, d);
            const int score = sum / 4 - static_cast<int>(Distance(*squad, q));
            // The first squad of a side replaces the choice whatever its score, and its score
            // becomes the new bar. Scores 20 (first of its side), 35, then 12 (first of the next
            // side) leave the last one chosen.
            const bool firstOfSide = q.side && !q.side->squads.empty() && q.side->squads.front().get() == &q;
            if (score > bestScore || firstOfSide || !chosen) {
                // The first squad met stands until a better one comes.
                if (score > bestScore || firstOfSide) bestScore = score;
                chosen = &q;
            }
        });
    }
    target = chosen;
    if (target) targetCell = target->GetCell();
}

void ZKAiTroop::Think() {
    if (!controller || !controller->IsEmpty() || !squad) return;
    const int savedSpent = squad->movePointsSpent;
    const BPoint savedCell = squad->GetCell();
    ComputeGrid();
    for (int pass = 0; pass < 4 && IsAble(*squad); ++pass) {
        // A hurt squad plans no attack or move: nothing changes between passes, so all are skipped
        // and only the turn and the end are queued.
        if (IsHurt(*squad)) continue;
        if (squad->CanAct() && PlanMelee()) continue;
        if (squad->CanBombard() && PlanBombard()) continue;
        if (squad->CanVolley() && PlanVolley()) continue;
        PlanApproach();
    }
    PlanFacing();
    Push(ZKNpcCommand::kEnd);
    squad->SetSpent(savedSpent);
    squad->SetCell(savedCell);
}

int ZKAiTroop::PlanMelee() {
    if (acted) return 0;
    ZKParty* winner = nullptr;
    BPoint winnerCell{0, 0};
    int winnerValue = 0;
    bool settled = false;
    ForEachHostile([&](ZKParty& s) {
        if (settled) return;
        int value = 0;
        BPoint cell{0, 0};
        bool found = false;
        for (int d = 0; d < 4; ++d) {
            const BPoint n = Neighbour(s.GetCell(), d);
            if (!Grid().IsReachable(n.x, n.y)) continue;
            const ZKParty* there = ActiveAt(n);
            // The squad's own cell counts as free, so it can strike from where it stands.
            if (there && there != squad) continue;
            const int v = MeleeValue(*squad, s, d);
            if (!found || v > value) {
                value = v;
                cell = n;
                found = true;
            }
        }
        if (!found) return;
        // The picked target ends the search as soon as it can be struck for any damage, even if
        // another squad promised more.
        if (&s == target && value > 0) {
            winner = &s;
            winnerCell = cell;
            winnerValue = value;
            settled = true;
        } else if (value > winnerValue) {
            winner = &s;
            winnerCell = cell;
            winnerValue = value;
        }
    });
    if (winner) {
        PlanMoveTo(winnerCell);
        // Facing is worked out after PlanMoveTo, because it depends on the cell the squad strikes
        // from.
        Push(ZKNpcCommand::kTurn, {0, 0}, nullptr, squad->FacingToward(*winner));
        Push(ZKNpcCommand::kMelee, winner->GetCell(), winner);
        acted = 1;
        ComputeGrid();
        return 1;
    }
    // With no winner, a hostile squad right beside the planned cell is still attacked, without a
    // move and whatever the expected damage.
    for (int d = 0; d < 4; ++d) {
        ZKParty* there = ActiveAt(Neighbour(squad->GetCell(), d));
        if (!there || !ZKSide::IsHostile(squad->side, there->side)) continue;
        Push(ZKNpcCommand::kTurn, {0, 0}, nullptr, squad->FacingToward(*there));
        Push(ZKNpcCommand::kMelee, there->GetCell(), there);
        acted = 1;
        return 1;
    }
    return 0;
}

int ZKAiTroop::PlanApproach() {
    if (!target) return 0;
    if (RemainingPoints() < Grid().CellCost(squad, squad->GetCell())) return 0;
    return PlanMoveByDistance(false);
}

// ---------------------------------------------------------------- carts

void ZKAiFlee::Think() {
    if (!controller || !controller->IsEmpty() || !squad) return;
    // Carts and castles plan from zero spent points and end at zero, while a troop gets back the
    // amount it had spent.
    squad->SetSpent(0);
    const BPoint savedCell = squad->GetCell();
    ComputeGrid();
    for (int pass = 0; pass < 3 && IsAble(*squad); ++pass) PlanFlee();
    PlanFacing();
    Push(ZKNpcCommand::kEnd);
    squad->SetSpent(0);
    squad->SetCell(savedCell);
}

int ZKAiFlee::PlanFlee() {
    if (!target) return 0;
    const int remaining = RemainingPoints();
    if (remaining < Grid().CellCost(squad, squad->GetCell())) return 0;
    // The reach is rebuilt from movement alone with the points left, replacing what ComputeGrid
    // marked, before the farthest cell is sought.
    Grid().ClearReach();
    Grid().MoveFlood(squad, squad->GetCell(), remaining);
    return PlanMoveByDistance(true);
}

// ---------------------------------------------------------------- castles

void ZKAiCastle::Think() {
    if (!controller || !controller->IsEmpty() || !squad) return;
    squad->SetSpent(0);
    const BPoint savedCell = squad->GetCell();
    ComputeGrid();
    // A volley is tried only when no bombardment was planned in the pass. PlanShot sets acted, so
    // the three passes yield at most one shot, and it chooses its own victim without reading
    // target.
    for (int pass = 0; pass < 3 && IsAble(*squad); ++pass)
        if (!(squad->CanBombard() && PlanBombard()) && squad->CanVolley()) PlanVolley();
    Push(ZKNpcCommand::kEnd);
    squad->SetSpent(0);
    squad->SetCell(savedCell);
}
