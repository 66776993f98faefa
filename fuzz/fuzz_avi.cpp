// The movie player's reader of uncompressed movies on untrusted bytes, and the player itself
// (headless: it presents every frame the reader accepted).
// VARNHEST_WRITE_SEEDS=DIR writes the seeds (fuzz/seeds/avi) with the game's movie writer.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ArtWriters.h"
#include "engine/BPalette.h"
#include "platform/AviFile.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

namespace {

void WriteSeed(const std::string& dir, const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteSeeds(const std::string& dir) {
    PaletteEntry colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7, 0};
    std::vector<BPixmap> frames;
    for (int i = 0; i < 3; ++i) {
        BPixmap p(5, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) p.at(x, y) = static_cast<uint8_t>(i * 40 + y * 5 + x);
        frames.push_back(p);
    }
    WriteSeed(dir, "three_frames.avi", BuildAvi(frames, colours, 83333));
    WriteSeed(dir, "one_frame.avi", BuildAvi({BPixmap(8, 8, 3)}, colours, 40000));
    std::vector<uint8_t> cut = BuildAvi(frames, colours, 83333);
    cut.resize(cut.size() - 10);  // the last frame short
    WriteSeed(dir, "cut.avi", cut);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plat::Init(plat::Backend::Headless);
    // The movies played go to a folder of their own, not the one the fuzzer runs in.
    char dir[] = "/tmp/fuzz_avi_XXXXXX";
    if (mkdtemp(dir)) plat::SetDataRoot(dir);
    if (const char* dir = std::getenv("VARNHEST_WRITE_SEEDS")) {
        WriteSeeds(dir);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::AviMovie movie;
    if (plat::ParseAvi(data, size, movie)) {
        // Every frame whole.
        volatile uint8_t sum = 0;
        for (const auto& f : movie.frames) {
            if (f.size() != static_cast<size_t>(movie.width) * movie.height) std::abort();
            for (uint8_t p : f) sum = static_cast<uint8_t>(sum + p);
        }
        // And played, as the game plays it: from a file, every frame presented.
        if (movie.frames.size() <= 64 && static_cast<size_t>(movie.width) * movie.height <= 1u << 20) {
            plat::WriteFileAtomic(".\\fuzz.avi", data, size);
            plat::MoviePlay(".\\fuzz.avi");
            plat::headless::ClearLog();
        }
    }
    return 0;
}
