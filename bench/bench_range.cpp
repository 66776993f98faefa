// The range grid is recomputed on every selection and every planned step of every computer
// squad: one Compute for a full squad on open maps of growing size, with enemies about, and
// the path trace back from the farthest reachable cell.
#include <benchmark/benchmark.h>

#include "battle/ZKBattleField.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKRange.h"
#include "data/RuleTables.h"

namespace {

class OpenField : public ZKBattleField {
public:
    explicit OpenField(int n) : n(n) {}
    int Width() const override { return n; }
    int Height() const override { return n; }
    int IsBlocked(int x, int y) const override { return OnMap(x, y) && x % 7 == 3 && y % 5 != 0; }
    int HasFlag80(int x, int y) const override { return OnMap(x, y) && (x * 3 + y) % 11 == 0; }
    int CellKind(int x, int y) const override { return IsBlocked(x, y) ? 3 : HasFlag80(x, y) ? 1 : 0; }
    int n;
};

void Compute(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    OpenField field(n);
    SetBattleField(&field);
    for (int c = 0; c < 20; ++c) {
        MAX_HP[c] = 100;
        for (int k = 0; k < 5; ++k) MV_RANGE[k][c] = k == 3 ? 999 : 2 + k;
        AT_RANGE[c] = 4;
    }
    WOOD_ATTR[0] = 50;
    g_ObjectMng.ResetWithPlayerSide();
    g_ObjectMng.AddSide("적군", 1);
    ZKSide* player = g_ObjectMng.GetSide(0);
    player->AddParty("p");
    ZKParty* p = player->squads.back().get();
    p->SetCell({n / 2, n / 2});
    for (int i = 0; i < 9; ++i) p->Member(i).SetSoldier(i % 2 ? 4 : 0, 0);
    ZKSide* enemy = g_ObjectMng.GetSide(1);
    for (int k = 0; k < 6; ++k) {
        enemy->AddParty("e" + std::to_string(k));
        ZKParty* e = enemy->squads.back().get();
        e->SetCell({(n / 2 + 3 * k) % n, (n / 2 + 5 - k) % n});
        e->Member(1).SetSoldier(0, 0);
    }
    for (const auto& s : g_ObjectMng.sides) s->BeginBattle();
    p->SetReady(1);
    ZKRange range;
    range.Resize(n, n);
    for (auto _ : state) {
        range.Compute(player, p);
        BPoint target{n - 1, n - 1};
        benchmark::DoNotOptimize(range.TracePath(p->GetCell(), target));
    }
    SetBattleField(nullptr);
}

}  // namespace

BENCHMARK(Compute)->Arg(20)->Arg(40)->Arg(80);
BENCHMARK_MAIN();
