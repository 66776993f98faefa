// The wave loader of the sound effects on untrusted bytes.
// VARNHEST_WRITE_SEEDS=DIR writes the seeds (fuzz/seeds/wav) with the game's wave writer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSeeds.h"
#include "engine/BSoundDevice.h"
#include "engine/BWaveSound.h"
#include "engine/WaveFile.h"
#include "engine/WaveWriter.h"
#include "platform/Platform.h"

namespace {

BSoundDevice* g_device = nullptr;

void WriteSeeds(const std::string& dir) {
    std::vector<uint8_t> samples(64);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 29);
    WriteSeed(dir, "stereo16.wav", WriteWave({2, 16, 22050}, samples));
    WriteSeed(dir, "mono8.wav", WriteWave({1, 8, 11025}, samples));
    WriteSeed(dir, "list_chunk.wav", WriteWave({1, 16, 8000}, samples, {{"LIST", {'I', 'N', 'F', 'O', 'x'}}}));
    auto fixed = WriteWave({2, 8, 44100}, samples);
    fixed[0] = 'X';  // not RIFF: read at the fixed offsets
    WriteSeed(dir, "fixed_header.wav", fixed);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plat::Init(plat::Backend::Headless);
    g_device = new BSoundDevice;
    g_device->Create("fuzz");
    WriteSeedsWhenAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BWaveInfo w;
    if (ReadWaveInfo(data, size, w)) {
        // Every sample byte must lie inside the input.
        volatile uint8_t sum = 0;
        for (size_t i = 0; i < w.dataSize; ++i) sum = static_cast<uint8_t>(sum + data[w.dataOffset + i]);
    }
    BWaveSound sound;
    if (sound.CreateFromMemory(g_device, data, size)) sound.Play();
    return 0;
}
