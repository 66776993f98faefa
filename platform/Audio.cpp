// Sound buffers and music on SDL_mixer, or their headless stand-ins.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Platform.h"
#include "platform/PlatformState.h"

namespace plat {
namespace {

struct SdlSound {
    std::vector<uint8_t> samples;  // in the mixer's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
    // The mixer channel of the latest play, -1 before the first one or after a failed one. It is
    // not reset when the sound ends, so Playing() has to check it.
    int channel = -1;
    // Hundredths of a decibel, -10000 to 10000: a negative value turns the right side down, a
    // positive one the left.
    int pan = 0;
};

struct AudioState {
    bool open = false;
    // Rate, format and channel count as Mix_QuerySpec reports them for the open device.
    // SoundCreate and the movie stream work to these, not to the values asked for in AudioOpen.
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    std::map<SoundId, std::unique_ptr<SdlSound>> sounds;
    SoundId nextId = 1;  // never reused, also across AudioClose
    Mix_Music* music = nullptr;
    int musicVolume = MIX_MAX_VOLUME;
};

// Never destroyed: sounds held by static objects are freed after the end of main.
AudioState& A() {
    static AudioState* a = new AudioState;
    return *a;
}

bool Headless() { return detail::S().backend == Backend::Headless; }

// Null for an unknown id, for 0 since ids begin at 1, and for any id from before AudioClose
// emptied the map.
SdlSound* Find(SoundId id) {
    const auto it = A().sounds.find(id);
    return it == A().sounds.end() ? nullptr : it->second.get();
}

// The channel of a finished sound may since have gone to another one, so it must be busy and also
// still hold this sound's chunk.
bool Playing(const SdlSound& s) {
    return s.channel >= 0 && Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == s.chunk;
}

// Hundredths of a decibel (0 full, -10000 silent) to a linear factor.
double DbFactor(int hundredths) {
    if (hundredths >= 0) return 1.0;
    if (hundredths <= -10000) return 0.0;
    // 100 hundredths make a decibel and 20 decibels a factor of ten, hence 2000: -2000 gives 0.1
    // and -600 about 0.501.
    return std::pow(10.0, hundredths / 2000.0);
}

// Only the side away from the pan is turned down: pan 600 gives left 255 * 0.501, rounded to 128,
// and right 255.
void ApplyPan(const SdlSound& s) {
    if (s.channel < 0) return;
    const double left = s.pan > 0 ? DbFactor(-s.pan) : 1.0;
    const double right = s.pan < 0 ? DbFactor(s.pan) : 1.0;
    Mix_SetPanning(s.channel, static_cast<Uint8>(std::lround(255 * left)), static_cast<Uint8>(std::lround(255 * right)));
}

void FreeMusic() {
    if (A().music) {
        Mix_HaltMusic();
        Mix_FreeMusic(A().music);
        A().music = nullptr;
    }
}

// A movie's sound, fed by the player and drained by the mixer's music hook on the audio thread.
struct MovieSound {
    // Guards what the hook shares with the player's calls: samples, read and paused. The hook does
    // not look at running or openedDevice, which are used without the lock.
    std::mutex lock;
    std::vector<int16_t> samples;
    // Index of the next sample to play. It stays at or below samples.size(), so the unsigned
    // subtractions that use it cannot wrap.
    size_t read = 0;
    bool paused = true;
    bool running = false;
    bool openedDevice = false;  // the stream opened the device, so closes it again
    int channels = 2;
    size_t limit = 0;  // samples held at most: a hostile file cannot fill memory
};

MovieSound& M() {
    static MovieSound* m = new MovieSound;
    return *m;
}

// Fills the whole buffer each time: with len 4096 it wants 2048 samples, and if 500 are left it
// copies those and adds 1548 zeros. While paused it copies none and leaves read alone, so the
// sound resumes where it stopped.
void MovieSoundHook(void*, Uint8* stream, int len) {
    MovieSound& m = M();
    std::lock_guard<std::mutex> hold(m.lock);
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    const size_t want = static_cast<size_t>(len) / sizeof(int16_t);
    const size_t have = m.paused ? 0 : std::min(want, m.samples.size() - m.read);
    std::copy(m.samples.begin() + static_cast<long>(m.read), m.samples.begin() + static_cast<long>(m.read + have), out);
    std::fill(out + have, out + want, int16_t{0});
    m.read += have;
}

}  // namespace

namespace detail {

// On success rate and channels receive the device's values, and the samples pushed later must have
// that rate and channel count. On false both are left as they were.
bool AudioStreamStart(int& rate, int& channels) {
    if (Headless()) return false;
    AudioStreamStop();
    // Read after the stop above, which may itself have closed a device that the previous stream
    // opened.
    const bool wasOpen = A().open;
    if (!wasOpen && AudioOpen() != AudioOpenResult::Opened) return false;
    // The device is opened with 16-bit samples of the machine's order; anything else stays silent.
    if (A().format != AUDIO_S16SYS) {
        if (!wasOpen) AudioClose();
        return false;
    }
    MovieSound& m = M();
    {
        // The lock is released before Mix_HookMusic below. That call waits for the mixer's
        // callback, and the callback takes this same lock, so holding it there could block both
        // threads.
        std::lock_guard<std::mutex> hold(m.lock);
        m.samples.clear();
        m.read = 0;
        m.paused = true;
        m.channels = A().channels;
        // Thirty seconds of sound: at 44100 Hz in stereo that is 2,646,000 samples.
        m.limit = static_cast<size_t>(A().rate) * A().channels * 30;
    }
    m.running = true;
    m.openedDevice = !wasOpen;
    Mix_HookMusic(MovieSoundHook, nullptr);
    rate = A().rate;
    channels = A().channels;
    return true;
}

void AudioStreamPush(const int16_t* samples, size_t frames) {
    MovieSound& m = M();
    if (!m.running) return;
    std::lock_guard<std::mutex> hold(m.lock);
    // Played samples are dropped only once they make up at least half of the buffer, so an erase
    // never moves more samples than it removes.
    if (m.read > 0 && m.read * 2 >= m.samples.size()) {
        m.samples.erase(m.samples.begin(), m.samples.begin() + static_cast<long>(m.read));
        m.read = 0;
    }
    const size_t count = frames * static_cast<size_t>(m.channels);
    // A push that would exceed the limit is dropped whole, without a report to the caller.
    if (m.samples.size() - m.read + count > m.limit) return;
    m.samples.insert(m.samples.end(), samples, samples + count);
}

void AudioStreamPause(bool paused) {
    std::lock_guard<std::mutex> hold(M().lock);
    M().paused = paused;
}

void AudioStreamStop() {
    MovieSound& m = M();
    if (!m.running) return;
    // Once the hook is taken away the audio thread no longer reads the samples.
    Mix_HookMusic(nullptr, nullptr);
    // Cleared before AudioClose runs below, so that it skips its own branch for a running stream.
    m.running = false;
    {
        std::lock_guard<std::mutex> hold(m.lock);
        m.samples.clear();
        m.read = 0;
    }
    if (m.openedDevice) AudioClose();
    m.openedDevice = false;
}

}  // namespace detail

// Opens are not counted: a second call just returns Opened, and a single AudioClose then closes
// the device for all callers. The failing paths give back the SDL audio subsystem, so a later call
// can try again.
AudioOpenResult AudioOpen() {
    if (Headless()) return detail::HeadlessAudioOpen();
    AudioState& a = A();
    if (a.open) return AudioOpenResult::Opened;
    // No audio driver, or a driver that lists no output device: there is nothing to open.
    const bool driver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!driver || SDL_GetNumAudioDevices(0) == 0) {
        static bool told = false;
        if (!told)
            std::fprintf(stderr, "varnhest: no sound device (%s); playing without sound\n",
                         driver ? "none listed" : SDL_GetError());
        told = true;
        if (driver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return AudioOpenResult::NoDevice;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "varnhest: the sound device cannot be opened: %s\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return AudioOpenResult::Failed;
    }
    // At most 64 sounds can play at once; beyond that SoundPlay returns false.
    Mix_AllocateChannels(64);
    Mix_QuerySpec(&a.rate, &a.format, &a.channels);
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC | MIX_INIT_MID);
    Mix_VolumeMusic(a.musicVolume);  // the mixer starts every device at full volume
    a.open = true;
    return AudioOpenResult::Opened;
}

void AudioClose() {
    if (Headless()) {
        detail::HeadlessAudioClose();
        return;
    }
    AudioState& a = A();
    if (!a.open) return;
    if (M().running) {
        Mix_HookMusic(nullptr, nullptr);
        M().running = false;
        M().openedDevice = false;
    }
    FreeMusic();
    Mix_HaltChannel(-1);
    // The chunks go before the map is cleared, because each points into the sample vector its
    // SdlSound owns.
    for (auto& [id, s] : a.sounds)
        if (s->chunk) Mix_FreeChunk(s->chunk);
    a.sounds.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    a.open = false;
}

bool AudioIsOpen() { return Headless() ? detail::HeadlessAudioIsOpen() : A().open; }

namespace detail {
void AudioShutdown() { AudioClose(); }
}  // namespace detail

// Converts the samples to the device's format once, so playing needs no further conversion.
// Returns 0 for a format out of range, a closed device or a failed conversion; valid ids start at
// 1.
SoundId SoundCreate(const PcmFormat& f, const uint8_t* data, size_t size) {
    if (f.channels < 1 || f.channels > 8 || (f.bitsPerSample != 8 && f.bitsPerSample != 16) || f.samplesPerSec < 1000 ||
        f.samplesPerSec > 192000)
        return 0;
    if (Headless()) return detail::HeadlessSoundCreate(f, size);
    AudioState& a = A();
    if (!a.open) return 0;
    SDL_AudioCVT cvt;
    const Uint16 srcFormat = f.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    if (SDL_BuildAudioCVT(&cvt, srcFormat, static_cast<Uint8>(f.channels), f.samplesPerSec, a.format,
                          static_cast<Uint8>(a.channels), a.rate) < 0)
        return 0;
    const size_t frame = static_cast<size_t>(f.channels) * (f.bitsPerSample / 8);
    // For 16-bit stereo a frame is 4 bytes, so 1003 bytes are cut to 1000.
    size = size / frame * frame;  // whole sample frames only
    auto s = std::make_unique<SdlSound>();
    // SDL converts in place, so the buffer must hold len_mult times the input from the start. It
    // must not be resized later either, as the chunk keeps a pointer into it.
    s->samples.resize(std::max<size_t>(size, frame) * static_cast<size_t>(std::max(1, cvt.len_mult)) + 16);
    std::memcpy(s->samples.data(), data, size);
    cvt.buf = s->samples.data();
    cvt.len = static_cast<int>(size);
    if (cvt.needed && size > 0 && SDL_ConvertAudio(&cvt) != 0) return 0;
    const Uint32 outLen = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : static_cast<Uint32>(size);
    s->chunk = Mix_QuickLoad_RAW(s->samples.data(), outLen);
    if (!s->chunk) return 0;
    const SoundId id = a.nextId++;
    a.sounds[id] = std::move(s);
    return id;
}

void SoundFree(SoundId id) {
    if (Headless()) {
        detail::HeadlessSoundFree(id);
        return;
    }
    SdlSound* s = Find(id);
    if (!s) return;
    if (Playing(*s)) Mix_HaltChannel(s->channel);
    // The chunk is freed while its samples still exist; the erase then releases them.
    Mix_FreeChunk(s->chunk);
    A().sounds.erase(id);
}

bool SoundPlay(SoundId id, bool loop) {
    if (Headless()) return detail::HeadlessSoundPlay(id, loop);
    SdlSound* s = Find(id);
    if (!s) return false;
    s->channel = Mix_PlayChannel(-1, s->chunk, loop ? -1 : 0);
    if (s->channel < 0) return false;  // every channel busy
    // Panning belongs to the channel, not to the chunk, so it has to be set again after every
    // start.
    ApplyPan(*s);
    return true;
}

void SoundStop(SoundId id) {
    if (Headless()) {
        detail::HeadlessSoundStop(id);
        return;
    }
    SdlSound* s = Find(id);
    if (s && Playing(*s)) Mix_HaltChannel(s->channel);
}

bool SoundIsPlaying(SoundId id) {
    if (Headless()) return detail::HeadlessSoundIsPlaying(id);
    SdlSound* s = Find(id);
    return s && Playing(*s);
}

void SoundSetVolume(SoundId id, int hundredthsOfDb) {
    if (Headless()) {
        detail::HeadlessSoundSetVolume(id, hundredthsOfDb);
        return;
    }
    // Volume is kept on the chunk, so it also holds for later plays: -600 gives 128 * 0.501,
    // rounded to 64.
    if (SdlSound* s = Find(id)) Mix_VolumeChunk(s->chunk, static_cast<int>(std::lround(MIX_MAX_VOLUME * DbFactor(hundredthsOfDb))));
}

void SoundSetPan(SoundId id, int pan) {
    if (Headless()) {
        detail::HeadlessSoundSetPan(id, pan);
        return;
    }
    if (SdlSound* s = Find(id)) {
        // Stored even when the sound is silent; the next SoundPlay applies it.
        s->pan = std::clamp(pan, -10000, 10000);
        if (Playing(*s)) ApplyPan(*s);
    }
}

bool MusicPlay(const std::string& gamePath) {
    if (!FileExists(gamePath)) return false;
    if (Headless()) {
        detail::HeadlessMusicPlay(gamePath);
        return true;
    }
    if (!A().open) return false;
    // The old piece is stopped and freed before the new one loads, so a failed load leaves no
    // music at all.
    FreeMusic();
    A().music = Mix_LoadMUS(ResolvePath(gamePath).c_str());
    if (!A().music) return false;
    return Mix_PlayMusic(A().music, 0) == 0;
}

void MusicStop() {
    if (Headless()) {
        detail::HeadlessMusicStop();
        return;
    }
    FreeMusic();
}

bool MusicIsPlaying() {
    if (Headless()) return detail::HeadlessMusicIsPlaying();
    return A().open && Mix_PlayingMusic();
}

void MusicSetVolume(int volume) {
    volume = std::clamp(volume, 0, MIX_MAX_VOLUME);
    detail::Log("music.volume " + std::to_string(volume));
    // Kept even with no device open; AudioOpen hands it to the mixer later.
    A().musicVolume = volume;
    if (!Headless() && A().open) Mix_VolumeMusic(volume);
}

}  // namespace plat
