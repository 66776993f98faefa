// The sprite blitters on realistic frames, against SDL's run-length blit of the same frames
// (an 8-bit surface with a colour key and SDL_RLEACCEL onto an 8-bit 640x480 surface) and
// against memcpy of the same number of pixels. Prints the ratios at the end.
//
//   build/bench/bench_blitters [--benchmark_filter=...]
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ArtWriters.h"
#include "engine/BSprite.h"
#include "engine/RenderTarget.h"

namespace {

// Times the sprite drawing methods on three generated frame sets and sets them against SDL's
// run-length blit and plain memcpy. Build makes each picture once and turns it into a sprite frame
// and an SDL surface, so the contenders work on the same pixels. Main registers the benchmarks for
// each set, RunSet, RunSdl and RunMemcpy do the timed passes, and Collector keeps the times from
// which main prints ratios. They share the global g, so Build must run before anything is
// registered.
constexpr int kW = 640, kH = 480;
constexpr uint8_t kKey = 0;  // the transparent index

// A soldier-like figure: head, body, arms, legs and a weapon, in shaded colours, moving a
// little from frame to frame. Rows have one to five runs with gaps between limbs.
BPixmap Figure(int frame) {
    BPixmap p(64, 96, kKey);
    const int dx = (frame % 5) - 2, dy = frame % 3;
    // Adds 0 to 6 to the base, so with the bases from 40 to 120 used below a shaded pixel cannot
    // equal kKey and punch a hole in a run.
    auto shade = [&](int x, int y, int base) { return static_cast<uint8_t>(base + ((x * 3 + y * 5 + frame) % 7)); };
    auto blob = [&](int cx, int cy, int rx, int ry, int base) {
        for (int y = cy - ry; y <= cy + ry; ++y)
            for (int x = cx - rx; x <= cx + rx; ++x) {
                // The ellipse test is multiplied out to stay in integers: for the body, rx 13 and
                // ry 18, a pixel is inside when ex * ex + ey * ey is at most 234 squared, 54756.
                const int ex = (x - cx) * ry, ey = (y - cy) * rx;
                if (x >= 0 && x < p.width && y >= 0 && y < p.height && ex * ex + ey * ey <= rx * rx * ry * ry)
                    p.at(x, y) = shade(x, y, base);
            }
    };
    blob(32 + dx, 14 + dy, 9, 10, 40);                 // head
    blob(32 + dx, 44 + dy, 13, 18, 80);                // body
    blob(15 + dx, 44 + dy + (frame % 4), 4, 15, 80);  // arms
    blob(49 + dx, 44 + dy - (frame % 4), 4, 15, 80);
    // The legs leave dy out because 77 + 18 = 95 is already the bottom row of the 96.
    blob(26 + dx - frame % 3, 77, 5, 18, 120);         // legs
    blob(39 + dx + frame % 3, 77, 5, 18, 120);
    for (int i = 0; i < 60; ++i) {  // a spear across the figure
        // 60 steps climb 80 rows, so y goes 90, 89, 88, 86 and some rows get no spear pixel, which
        // varies the number of runs.
        const int x = 4 + i * 56 / 60 + dx, y = 90 - i * 80 / 60;
        if (x >= 0 && x + 1 < p.width && y >= 0) p.at(x, y) = p.at(x + 1, y) = 200;
    }
    return p;
}

// A quarter-view map tile: a diamond 136 wide and 68 high, one run a row.
BPixmap Tile(int frame) {
    BPixmap p(136, 68, kKey);
    for (int y = 0; y < 68; ++y) {
        // The half width grows from 2 in row 0 to 68 in rows 33 and 34, where the run fills all
        // 136 columns, and shrinks back to 2 in row 67.
        const int half = y < 34 ? 2 * y + 2 : 2 * (67 - y) + 2;
        for (int x = 68 - half; x < 68 + half; ++x) p.at(x, y) = static_cast<uint8_t>(1 + (x * 7 + y * 3 + frame * 11) % 250);
    }
    return p;
}

// A large opaque picture: a board or a portrait.
BPixmap Picture(int frame) {
    BPixmap p(320, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) p.at(x, y) = static_cast<uint8_t>(1 + (x / 3 + y / 2 + frame * 17) % 254);
    return p;
}

// Index i means the same image in pictures, sprite and sdl. The pixels field covers all frames at
// one position, transparent pixels included: 40 figures of 64 by 96 give 245760. The runners
// multiply it by the number of positions.
struct FrameSet {
    std::string name;
    std::vector<BPixmap> pictures;
    BSprite sprite;
    std::vector<SDL_Surface*> sdl;
    std::vector<BPoint> inside;   // positions with the whole frame on screen
    std::vector<BPoint> crossing; // positions across the screen's edges
    long long pixels = 0;         // frame area per pass
};

struct Bench {
    BImage target;
    uint8_t remap[256];
    uint8_t blendData[256][256];
    // Points into blendData of the same object, so a copied Bench would still refer to the old
    // one's rows.
    const uint8_t* blendRows[256];
    SDL_Surface* sdlScreen = nullptr;
    SDL_Palette* palette = nullptr;
    std::vector<std::unique_ptr<FrameSet>> sets;
    std::vector<uint8_t> scratch;
};

Bench* g;

void Build() {
    g = new Bench;
    g->target.Create(BSize{kW, kH}, 0);
    for (int i = 0; i < 256; ++i) g->remap[i] = static_cast<uint8_t>(255 - i);
    for (int s = 0; s < 256; ++s) {
        // The average is the same with s and d swapped, so the result does not depend on which
        // index is the source.
        for (int d = 0; d < 256; ++d) g->blendData[s][d] = static_cast<uint8_t>((s + d) / 2);
        g->blendRows[s] = g->blendData[s];
    }
    g->sdlScreen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 8, SDL_PIXELFORMAT_INDEX8);
    g->palette = SDL_AllocPalette(256);
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(i / 2), 255};
    SDL_SetPaletteColors(g->palette, colours, 0, 256);
    SDL_SetSurfacePalette(g->sdlScreen, g->palette);

    auto add = [](const char* name, int count, BPixmap (*make)(int), int stepX, int stepY) {
        auto s = std::make_unique<FrameSet>();
        s->name = name;
        for (int i = 0; i < count; ++i) s->pictures.push_back(make(i));
        if (!MakeSprite(s->sprite, s->pictures, kKey)) std::abort();
        for (const BPixmap& p : s->pictures) {
            SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 8, SDL_PIXELFORMAT_INDEX8);
            SDL_SetSurfacePalette(surf, g->palette);  // the same palette: an identity map
            // Copied row by row because SDL may pad a row, making pitch larger than the width. The
            // pixels must be in place before the first blit, since a run-length encoded surface
            // may no longer keep them in plain form.
            for (int y = 0; y < p.height; ++y)
                std::memcpy(static_cast<uint8_t*>(surf->pixels) + y * surf->pitch, &p.pixels[y * p.width], p.width);
            SDL_SetColorKey(surf, SDL_TRUE, kKey);
            SDL_SetSurfaceRLE(surf, 1);
            // This untimed blit keeps the cost of encoding out of the measured loops.
            SDL_Rect at{0, 0, 0, 0};
            SDL_BlitSurface(surf, nullptr, g->sdlScreen, &at);  // encodes the runs once
            if (!SDL_HasSurfaceRLE(surf)) std::abort();
            s->sdl.push_back(surf);
        }
        // Frame 0 stands for the whole set, which requires that all frames of a set have one size.
        const int w = s->pictures[0].width, h = s->pictures[0].height;
        // Figures, 64 by 96 with steps of 96 and 120, get 7 columns and 4 rows, 28 positions; the
        // last column starts at 576 and ends exactly at the screen edge.
        for (int y = 0; y + h <= kH; y += stepY)
            for (int x = 0; x + w <= kW; x += stepX) s->inside.push_back({x, y});
        // Half of the frame hangs over an edge: a figure is placed at y -48 and 432 along the top
        // and bottom, and at x -32 and 608 along the sides.
        for (int x = -w / 2; x < kW; x += stepX) {
            s->crossing.push_back({x, -h / 2});
            s->crossing.push_back({x, kH - h / 2});
        }
        for (int y = 0; y < kH; y += stepY) {
            s->crossing.push_back({-w / 2, y});
            s->crossing.push_back({kW - w / 2, y});
        }
        for (const BPixmap& p : s->pictures) s->pixels += static_cast<long long>(p.width) * p.height;
        g->sets.push_back(std::move(s));
    };
    add("characters", 40, Figure, 96, 120);
    add("tiles", 16, Tile, 136, 68);
    add("pictures", 4, Picture, 320, 200);
    g->scratch.resize(640 * 480 * 2);
}

enum class Kind { Draw, Mirrored, Clipped, Remap, Shade, Blend, Shadow };

// One pass: every frame of the set at every position.
void RunSet(benchmark::State& state, FrameSet& s, Kind kind) {
    BeginDraw(&g->target);
    // Clipped calls the same Draw as the plain case; only the positions differ.
    const std::vector<BPoint>& at = kind == Kind::Clipped ? s.crossing : s.inside;
    long long drawn = 0;
    for (auto _ : state) {
        for (int f = 0; f < s.sprite.frameCount; ++f) {
            const BSpriteFrame& frame = *s.sprite.Frame(f);
            for (const BPoint p : at) {
                switch (kind) {
                    case Kind::Draw:
                    case Kind::Clipped: frame.Draw(p.x, p.y, 1); break;
                    case Kind::Mirrored: frame.Draw(p.x, p.y, 0); break;
                    case Kind::Remap: frame.DrawRemap(p.x, p.y, 1, g->remap); break;
                    case Kind::Shade: frame.DrawShade(p.x, p.y, 1, g->remap); break;
                    case Kind::Blend: frame.DrawBlend(p.x, p.y, 1, g->blendRows); break;
                    // The shadow is given the y of the frame's bottom row: a figure placed at y
                    // 120 passes 215.
                    case Kind::Shadow: frame.DrawShadow(p.x, p.y + frame.height - 1, 1, g->remap); break;
                }
            }
        }
        // Makes the compiler treat the written pixels as observed, so it cannot drop the drawing.
        benchmark::ClobberMemory();
        // Counts whole frame areas, so for Clipped the part outside the screen is included.
        drawn += s.pixels * static_cast<long long>(at.size());
    }
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kIsRate);
}

void RunSdl(benchmark::State& state, FrameSet& s) {
    long long drawn = 0;
    for (auto _ : state) {
        for (SDL_Surface* surf : s.sdl) {
            for (const BPoint p : s.inside) {
                // A fresh rectangle for each blit, because SDL writes the clipped result back into
                // it. Its width and height are ignored on input.
                SDL_Rect r{p.x, p.y, 0, 0};
                SDL_BlitSurface(surf, nullptr, g->sdlScreen, &r);
            }
        }
        benchmark::ClobberMemory();
        drawn += s.pixels * static_cast<long long>(s.inside.size());
    }
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kIsRate);
}

void RunMemcpy(benchmark::State& state, FrameSet& s) {
    long long drawn = 0;
    for (auto _ : state) {
        for (const BPixmap& p : s.pictures) {
            for (size_t i = 0; i < s.inside.size(); ++i) {
                // Rotates through four slots of the scratch buffer. The largest frame has 64000
                // bytes, so 256000 of the 614400 are used; a bigger frame size must keep four
                // copies within it.
                std::memcpy(g->scratch.data() + (i % 4) * p.pixels.size(), p.pixels.data(), p.pixels.size());
                benchmark::ClobberMemory();
            }
        }
        drawn += s.pixels * static_cast<long long>(s.inside.size());
    }
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kIsRate);
}

// Keeps the console output and remembers each run's time per pass.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The fastest repetition: the machine's other load only ever adds time.
        for (const Run& r : runs) {
            // Repetitions also yield aggregate rows such as mean and median; those and failed runs
            // must not enter the minimum.
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            // The key is the registered name, such as characters/Draw, and ratio looks up exactly
            // that. The emplace stores the first repetition, and later ones replace it only when
            // faster.
            auto [it, added] = times.emplace(r.benchmark_name(), r.GetAdjustedRealTime());
            if (!added && r.GetAdjustedRealTime() < it->second) it->second = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// These names become part of the benchmark names and are repeated as text in main's ratio calls,
// so a rename has to be made in both places.
const std::pair<Kind, const char*> kKinds[] = {
    {Kind::Draw, "Draw"},   {Kind::Mirrored, "DrawMirrored"}, {Kind::Clipped, "DrawClipped"}, {Kind::Remap, "DrawRemap"},
    {Kind::Shade, "DrawShade"}, {Kind::Blend, "DrawBlend"}, {Kind::Shadow, "DrawShadow"},
};

}  // namespace

int main(int argc, char** argv) {
    Build();
    for (auto& s : g->sets) {
        FrameSet* set = s.get();
        for (const auto& [kind, name] : kKinds) {
            // A plain copy, since a C++17 lambda cannot capture a structured binding. The set
            // pointer stays valid because g->sets owns each set through a unique_ptr.
            const Kind k = kind;
            benchmark::RegisterBenchmark((set->name + "/" + name).c_str(), [set, k](benchmark::State& st) { RunSet(st, *set, k); });
        }
        benchmark::RegisterBenchmark((set->name + "/SDL_RLE").c_str(), [set](benchmark::State& st) { RunSdl(st, *set); });
        benchmark::RegisterBenchmark((set->name + "/memcpy").c_str(), [set](benchmark::State& st) { RunMemcpy(st, *set); });
    }
    // Defaults that the command line can override.
    std::vector<char*> args{argv[0]};
    // Repetitions are interleaved, so that a busy spell of the machine hits different
    // benchmarks, and the fastest one counts.
    std::string reps = "--benchmark_repetitions=5", minTime = "--benchmark_min_time=0.1",
                interleave = "--benchmark_enable_random_interleaving=true";
    // The defaults go before the user's arguments because a later flag replaces an earlier one.
    // The strings must outlive args, which holds only pointers to their characters.
    args.push_back(reps.data());
    args.push_back(minTime.data());
    args.push_back(interleave.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nRatios (time of the first over the time of the second; below 1 is faster):\n");
    auto ratio = [&](const std::string& set, const char* a, const char* b) {
        const auto x = reporter.times.find(set + "/" + a), y = reporter.times.find(set + "/" + b);
        // A benchmark left out by the filter has no time, so its ratio is skipped silently.
        if (x == reporter.times.end() || y == reporter.times.end() || y->second <= 0) return;
        std::printf("  %-11s %-13s / %-8s %6.2f\n", set.c_str(), a, b, x->second / y->second);
    };
    for (auto& s : g->sets) {
        ratio(s->name, "Draw", "SDL_RLE");
        ratio(s->name, "Draw", "memcpy");
        for (const char* k : {"DrawMirrored", "DrawRemap", "DrawShade", "DrawBlend", "DrawShadow"}) ratio(s->name, k, "Draw");
    }
    // The goals are only printed; missing them does not change the exit code.
    std::printf("Goals: Draw / SDL_RLE at most 1; DrawRemap and DrawBlend / Draw at most 2.\n");
    benchmark::Shutdown();
    return 0;
}
