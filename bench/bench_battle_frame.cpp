// Two of the game's busiest frames, painted by the real main window on the headless display
// with the sample data set: a battle on a 30 by 30 map with 30 squads, arrows and shells in
// flight, explosions, clouds and fires on the map and both squad panels shown; and a
// close-combat round between two full squads, blows, blood and numbers included. Each prints
// its time as a share of the frame budget of 41.7 ms (24 frames a second) as "of_budget".
//
//   build/tools/datakit/datakit build/gamedata   # once, or let scripts/test write it
//   build/bench/bench_battle_frame [--benchmark_filter=...]
//
// VARNHEST_GAMEDATA names another copy of the data set. The set is copied into a temporary
// folder first, so the run writes nothing into it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <time.h>
#include <unistd.h>

#include "app/ZKMainWnd.h"
#include "battle/BQTCamera.h"
#include "battle/ZKBattleField.h"
#include "battle/ZKExtraItem.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKSide.h"
#include "battle/ZkrinMapMng.h"
#include "data/BMemberList.h"
#include "engine/BScreen.h"
#include "melee/BBattleActor.h"
#include "melee/WEffect.h"
#include "melee/ZKMeleeMng.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/WorldHooks.h"

namespace fs = std::filesystem;

namespace {

constexpr double kBudgetMs = 41.7;

ZKMainWnd* g_wnd = nullptr;
uint32_t g_now = 1000;

std::string DataSet() {
    if (const char* d = std::getenv("VARNHEST_GAMEDATA")) return d;
    return VARNHEST_BUILD_DIR "/gamedata";
}

// The main window on a copy of the data set, made once for the whole run.
bool OpenWindow(benchmark::State& state) {
    if (g_wnd) return true;
    const fs::path from = DataSet();
    if (!fs::exists(from / "Data")) {
        state.SkipWithError(("no data set in " + from.string() + ": run build/tools/datakit/datakit on it").c_str());
        return false;
    }
    const fs::path copy = fs::temp_directory_path() / ("varnhest-bench-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(from, copy, fs::copy_options::recursive);
    plat::headless::Reset();
    plat::SetDataRoot(copy.string());
    g_wnd = new ZKMainWnd();
    if (g_wnd->Create() != 1) {
        state.SkipWithError("the main window did not start");
        return false;
    }
    g_wnd->OnActivateApp(1);
    return true;
}

void NextFrame() {
    g_now += static_cast<uint32_t>(g_wnd->msPerFrame);
    plat::headless::SetTimeMs(g_now);
    g_wnd->Step();
}

void Squad(ZKSide* side, const std::string& name, BPoint cell, const char* classes, int leader) {
    side->AddParty(name);
    ZKParty* p = side->squads.back().get();
    p->leader = g_MemberList.GetAt(leader % g_MemberList.GetSize());
    for (int i = 0; i < 9; ++i) p->Member(i).SetSoldier(classes[i] - '0', i % 3);
    p->SetCell(cell);
}

// Three rows of five squads a side, two cells apart, around the middle of the map.
BPoint PlayerCell(int k) { return {8 + (k % 5) * 2, 14 + (k / 5) * 2}; }
BPoint EnemyCell(int k) { return {9 + (k % 5) * 2, 9 + (k / 5) * 2}; }

// Field01's tiles spread over 30 by 30 cells, fifteen squads a side facing each other, the
// player's turn with a squad selected and an enemy in the target panel.
void SetUpBattle() {
    WorldLoadBattle(".\\ZKMap\\field01.bif");
    g_ObjectMng.ResetWithPlayerSide();
    ZKSide* player = g_ObjectMng.FindSide(ZKObjectMng::kPlayerSide);
    g_ObjectMng.AddSide("적1", 1);
    ZKSide* enemy = g_ObjectMng.FindSide("적1");
    for (int k = 0; k < 15; ++k) {
        Squad(player, "아군" + std::to_string(k), PlayerCell(k), "020133444", k);
        Squad(enemy, "적" + std::to_string(k), EnemyCell(k), "001122355", k + 1);
    }
    WFBattleSetup setup;
    setup.map = "field01";
    WorldSetUpBattle(setup);
    ZKMapInfo& grid = g_BattleMap.grid;
    const ZKMapInfo small = grid;
    grid.Create(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) grid.SetCell(x, y, small.Cell(x % small.width, y % small.height));
    // Squads stand where the picture has them, whatever the start points say.
    for (int k = 0; k < 15; ++k) {
        player->GetParty(k)->SetCell(PlayerCell(k));
        enemy->GetParty(k)->SetCell(EnemyCell(k));
    }
    g_wnd->SetMode(6);
    plat::headless::QueueAnswer(1);  // the battle's goals
    g_GameMng.StartBattle();
    for (int i = 0; i < 100 && !(g_GameMng.state == ZKGameMng::kSideTurn && g_GameMng.GetSideValue() == 0); ++i) NextFrame();
    // The story's words at the start are read away.
    g_EventMng.actions.clear();
    g_TalkMng.Reset();
    ZKParty* acting = player->GetParty(7);
    g_GameMng.playerRunner.SetActing(acting);
    g_GameMng.playerRunner.SetTarget(enemy->GetParty(7));
    g_QTCamera.CenterOn({13, 13});
}

// Keeps about forty arrows and shells in the air and a dozen blasts, clouds and fires on the
// ground in view.
void KeepMapBusy() {
    const ZKBattleField& field = BattleField();
    int flying = 0;
    for (size_t i = 0; i < g_ExtraItemList.Count(); ++i) flying += g_ExtraItemList.At(i)->kind <= ZKExtraItem::kShell;
    for (int k = flying; k < 40; ++k) {
        const BPoint from = field.CellToWorld(8 + k % 10, 15), to = field.CellToWorld(8 + (k * 7) % 10, 10);
        g_ExtraItemList.LaunchArrow({from.x + 68, from.y + 34}, {to.x + 68, to.y + 34}, nullptr, nullptr, 0, 0, 0);
    }
    if (g_ExtraItemList.Count() < 52)
        for (int k = 0; k < 4; ++k) {
            const BPoint w = field.CellToWorld(9 + 2 * k, 11 + k);
            g_ExtraItemList.StartExplosion({w.x + 68, w.y + 68});
            g_ExtraItemList.StartPoisonCloud({w.x + 136, w.y + 68});
            g_ExtraItemList.StartFire({w.x + 68, w.y + 102});
        }
}

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The mean of the timed frames as a share of the budget.
// With VARNHEST_SHOTS set, the last frame is kept as a picture of what was measured.
void ReportBudget(benchmark::State& state, double totalMs, int presentsBefore, const char* shot) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = totalMs / frames;
    state.counters["of_budget"] = totalMs / frames / kBudgetMs;
    state.counters["presented"] = (plat::headless::PresentCount() - presentsBefore) / frames;
    if (const char* shots = std::getenv("VARNHEST_SHOTS")) {
        fs::create_directories(shots);
        plat::headless::SaveLastFrame(std::string(shots) + "/" + shot + ".png");
    }
}

void BM_BusyBattleFrame(benchmark::State& state) {
    if (!OpenWindow(state)) return;
    SetUpBattle();
    double totalMs = 0;
    const int presents = plat::headless::PresentCount();
    for (auto _ : state) {
        state.PauseTiming();
        KeepMapBusy();
        g_now += static_cast<uint32_t>(g_wnd->msPerFrame);  // due: every step paints
        plat::headless::SetTimeMs(g_now);
        state.ResumeTiming();
        const double start = NowMs();
        g_wnd->Step();
        totalMs += NowMs() - start;
    }
    ReportBudget(state, totalMs, presents, "bench_battle_frame");
}

// Two squads of nine, the second in red, fought by the computer round after round.
void BM_CloseCombatFrame(benchmark::State& state) {
    if (!OpenWindow(state)) return;
    static ZKParty acting, target;
    static ZKSide red;
    static ZKMeleeMng scene;
    red.colour = 1;
    target.side = &red;
    auto fill = [] {
        for (int i = 0; i < 9; ++i) {
            acting.members[static_cast<size_t>(i)].SetSoldier("012345678"[i] - '0', i % 3);
            acting.members[static_cast<size_t>(i)].Bind(g_MemberList.GetAt(0), nullptr);
            target.members[static_cast<size_t>(i)].SetSoldier("000223449"[i] - '0', 0);
            target.members[static_cast<size_t>(i)].Bind(g_MemberList.GetAt(1), nullptr);
        }
    };
    acting.leader = g_MemberList.GetAt(0);
    target.leader = g_MemberList.GetAt(1);
    const int rows[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    g_wnd->SetMode(2);
    g_rowDelay = g_targetDelay = 0;
    double totalMs = 0;
    const int presents = plat::headless::PresentCount();
    for (auto _ : state) {
        state.PauseTiming();
        if (!scene.running) {
            fill();
            scene.Setup(&acting, &target, 1, 2, rows, 0);
        }
        g_now += 70;  // the scene's own frame time, so its wait ends at once
        plat::headless::SetTimeMs(g_now);
        g_CurScreen = &g_Screen;
        state.ResumeTiming();
        const double start = NowMs();
        scene.Step();
        g_wnd->FinishFrame();
        totalMs += NowMs() - start;
    }
    DeleteActors();
    ClearEffectList();
    ClearImpactList();
    ReportBudget(state, totalMs, presents, "bench_close_combat_frame");
}

BENCHMARK(BM_BusyBattleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseCombatFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
