// The movie player's reading on untrusted bytes: the container probed, every picture decoded
// and fitted to the screen, all the sound decoded and resampled, as the player does from a file.
// VARNHEST_WRITE_SEEDS=DIR writes seeds (fuzz/seeds/movie) with the platform's movie writer;
// h264_mp3.mp4 there comes from ffmpeg -f lavfi -i testsrc2=s=16x12:r=10:d=0.3 -f lavfi -i
// sine=d=0.3:sample_rate=22050 -c:v libx264 -pix_fmt yuv420p -c:a libmp3lame, and the small
// .avi files hold uncompressed 8-bit pictures with a palette.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSeeds.h"
#include "platform/Platform.h"

namespace {

void WriteSeeds(const std::string& dir) {
    plat::MovieMaterial m;
    m.width = 16;
    m.height = 12;
    m.picturesPerSecond = 10;
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> rgb(16 * 12 * 3);
        for (size_t k = 0; k < rgb.size(); ++k) rgb[k] = static_cast<uint8_t>(k * 7 + i * 60);
        m.pictures.push_back(rgb);
    }
    m.soundRate = 8000;
    for (int i = 0; i < 2400; ++i) m.sound.push_back(static_cast<int16_t>((i % 40) * 500 - 10000));
    std::vector<uint8_t> movie;
    std::string error;
    if (!plat::MovieEncode(m, movie, error)) return;
    WriteSeed(dir, "mpeg4_pcm.avi", movie);
    movie.resize(movie.size() * 2 / 3);  // the stream breaks off
    WriteSeed(dir, "mpeg4_cut.avi", movie);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsWhenAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::MovieFacts facts;
    std::string error;
    if (plat::MovieInspect(data, size, facts, error) && (facts.pictures < 1 || facts.width <= 0 || facts.height <= 0)) std::abort();
    return 0;
}
