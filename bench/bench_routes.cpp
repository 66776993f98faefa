// The route search on a world far larger than the game's: a grid of towns, each joined to its
// right and lower neighbours, searched corner to corner. A click on the map runs one search.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "world/WFMapMng.h"

namespace {

// side x side towns; every road costs cost(x, y) points.
void BuildGrid(WFMapMng& map, int side, int (*cost)(int, int)) {
    map.RemoveAllTowns();
    const auto name = [side](int x, int y) { return std::to_string(y * side + x); };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            auto t = std::make_unique<WFTownItem>();
            t->Init(name(x, y), BPoint{x * 10, y * 10});
            map.AddTown(std::move(t));
        }
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            WFTownItem* t = map.GetTown(y * side + x);
            if (x + 1 < side) {
                WFTownItem* r = map.GetTown(y * side + x + 1);
                t->SetExit(3, r->name, r->position);
                r->SetExit(2, t->name, t->position);
                t->SetRoute(3, std::vector<BPoint>(static_cast<size_t>(cost(x, y)), BPoint{x * 10 + 5, y * 10}));
            }
            if (y + 1 < side) {
                WFTownItem* d = map.GetTown((y + 1) * side + x);
                t->SetExit(1, d->name, d->position);
                d->SetExit(0, t->name, t->position);
                t->SetRoute(1, std::vector<BPoint>(static_cast<size_t>(cost(y, x)), BPoint{x * 10, y * 10 + 5}));
            }
        }
}

void Search(benchmark::State& state, int (*cost)(int, int)) {
    WFMapMng map;
    const int side = static_cast<int>(state.range(0));
    BuildGrid(map, side, cost);
    const WFTownItem* from = map.GetTown(0);
    const WFTownItem* to = map.GetTown(side * side - 1);
    for (auto _ : state) benchmark::DoNotOptimize(map.FindRoute(*from, *to));
}

void BM_RouteVariedRoads(benchmark::State& state) {
    Search(state, [](int x, int y) { return 1 + (x * 7 + y * 3) % 5; });
}
void BM_RouteEqualRoads(benchmark::State& state) {
    Search(state, [](int, int) { return 3; });
}

BENCHMARK(BM_RouteVariedRoads)->Arg(6)->Arg(12)->Arg(22);
BENCHMARK(BM_RouteEqualRoads)->Arg(6)->Arg(12)->Arg(22);

}  // namespace

BENCHMARK_MAIN();
