#include "engine/BWaveSound.h"

#include <vector>

#include "engine/BSoundDevice.h"
#include "engine/WaveFile.h"

BWaveSound::~BWaveSound() { Release(); }

int BWaveSound::Create(BSoundDevice* dev, const std::string& fileName, int /*count*/) {
    std::vector<uint8_t> file;
    plat::ReadFile(fileName, file);  // a missing file stays empty and fails below
    return CreateFromMemory(dev, file.data(), file.size());
}

int BWaveSound::CreateFromMemory(BSoundDevice* dev, const uint8_t* data, size_t size) {
    Release();
    device = dev;
    BWaveInfo wave;
    if (!device || !device->IsOpen() || !ReadWaveInfo(data, size, wave)) return 0;
    buffer = plat::SoundCreate(wave.format, data + wave.dataOffset, wave.dataSize);
    return buffer ? 1 : 0;
}

int BWaveSound::Play(int pan, int flags) {
    // A buffer lives only as long as the device it was made on, so it stands for both.
    if (!device || !buffer) return 0;
    if (plat::SoundIsPlaying(buffer)) return 0;
    if (pan < -10000 || pan > 10000) return 0;
    plat::SoundSetPan(buffer, pan);
    return plat::SoundPlay(buffer, (flags & DSBPLAY_LOOPING) != 0) ? 1 : 0;
}

void BWaveSound::SetVolume(int volume) {
    if (buffer && volume <= 0 && volume >= -10000) plat::SoundSetVolume(buffer, volume);
}

void BWaveSound::Release() {
    if (buffer) plat::SoundFree(buffer);
    buffer = 0;
    device = nullptr;
}
