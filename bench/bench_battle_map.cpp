// One frame of the battle map: every diagonal of a 30 by 30 map painted by the map renderer
// into a 640x480 picture, with and without the range display's dimming, and a frame far off
// the map where every diagonal is skipped.
//
//   build/bench/bench_battle_map [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/BQTCamera.h"
#include "battle/BQTVPrn.h"
#include "battle/ZkrinMapMng.h"
#include "engine/ArtWriters.h"
#include "engine/BCanvas.h"
#include "engine/RenderTarget.h"

namespace {

// Ground diamonds of 136 by 71 with tall rocks and trees, as the sample tile sets have them.
void SetUpMap() {
    std::vector<BPixmap> tiles;
    for (int t = 0; t < 20; ++t) {
        const int rise = t % 5 == 4 ? 40 : 0;
        BPixmap p(136, 71 + rise, 255);
        for (int y = 0; y < 68; ++y) {
            const int half = y < 34 ? 2 * y : 2 * (67 - y);
            for (int x = 68 - half; x < 68 + half; ++x) p.at(x, y + rise) = static_cast<uint8_t>(10 + t + (x + y) % 3);
        }
        if (rise)
            for (int y = 0; y < 60; ++y)
                for (int x = 40; x < 96; ++x) p.at(x, y) = static_cast<uint8_t>(60 + (x * y) % 5);
        tiles.push_back(std::move(p));
    }
    MakeSprite(g_BattleMap.tiles, tiles, 255);
    std::vector<BPixmap> trees(16, BPixmap(136, 110, 255));
    for (BPixmap& p : trees) p.FillRect(60, 10, 76, 90, 90);
    MakeSprite(g_sprWood, trees, 255);
    MakeSprite(g_BattleMap.borders, std::vector<BPixmap>(6, BPixmap(136, 71, 30)), 255);
    std::string mas = "TILENUM = 20\r\n";
    for (int t = 0; t < 20; ++t) mas += "TILE" + std::to_string(t) + (t % 5 == 4 ? " = 0\r\n" : " = 1\r\n");
    g_BattleMap.attributes.LoadText(mas);
    g_BattleMap.grid.Create(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            uint32_t word = static_cast<uint32_t>((x * 7 + y * 3) % 20);
            if ((x + y) % 7 == 0) word |= ZKMapInfo::kFlag80;
            g_BattleMap.grid.SetCell(x, y, word);
        }
    g_BattleMap.AttachCamera(&g_QTCamera);
}

void PaintMap(benchmark::State& state, bool dimmed, BPoint scroll) {
    static BImage target;
    if (target.width == 0) {
        target.Create(BSize{640, 480}, 0);
        SetUpMap();
    }
    g_MapOverlay = BMapOverlay();
    if (dimmed) {
        g_MapOverlay.rangeShown = [] { return 1; };
        g_MapOverlay.reachable = [](BPoint c) { return (c.x + c.y) % 3 == 0 ? 1 : 0; };
    }
    g_QTCamera.Scroll(scroll.x - g_QTCamera.scrollX, scroll.y - g_QTCamera.scrollY);
    BeginDraw(&target);
    const int rows = g_BattleMap.grid.width + g_BattleMap.grid.height;
    for (auto _ : state) {
        for (int row = 0; row < rows; ++row) g_QTVPrn.DrawRow(row);
        benchmark::ClobberMemory();
    }
    EndDraw();
}

void BM_MapFrame(benchmark::State& state) { PaintMap(state, false, {1720, 600}); }
void BM_MapFrameDimmed(benchmark::State& state) { PaintMap(state, true, {1720, 600}); }
void BM_MapFrameOffTheMap(benchmark::State& state) { PaintMap(state, false, {0, 1280}); }

BENCHMARK(BM_MapFrame);
BENCHMARK(BM_MapFrameDimmed);
BENCHMARK(BM_MapFrameOffTheMap);

}  // namespace

BENCHMARK_MAIN();
