// Sounds and music, synthesised: the 29 general sounds and the 35 close-combat effect sounds as
// plain PCM waves with the 44-byte header, and one short piece per music track in .\Music\.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/BCDAudio.h"
#include "engine/WaveFile.h"
#include "engine/WaveWriter.h"
#include "melee/EffectResources.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"

namespace {

constexpr double kPi = 3.14159265358979;

class Track {
public:
    Track(int rate, double seconds) : rate(rate), samples(static_cast<size_t>(rate * seconds), 0.0) {}

    // A tone from `start` seconds: waveform 0 sine, 1 square, 2 triangle, 3 noise; the pitch
    // slides from f0 to f1; a short attack and an exponential decay.
    void Tone(double start, double length, double f0, double f1, double volume, int wave, double decay, KitRandom* noise = nullptr) {
        const size_t from = static_cast<size_t>(start * rate);
        const size_t n = static_cast<size_t>(length * rate);
        double phase = 0;
        for (size_t i = 0; i < n && from + i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double f = f0 + (f1 - f0) * (static_cast<double>(i) / n);
            phase += f / rate;
            const double x = phase - std::floor(phase);
            double v = 0;
            switch (wave) {
                case 0: v = std::sin(2 * kPi * x); break;
                case 1: v = x < 0.5 ? 0.6 : -0.6; break;
                case 2: v = 4 * std::abs(x - 0.5) - 1; break;
                default: v = noise ? noise->Unit() * 2 - 1 : 0; break;
            }
            const double attack = std::min(1.0, t / 0.004);
            const double release = std::min(1.0, (length - t) / 0.01);
            samples[from + i] += v * volume * attack * release * std::exp(-t * decay);
        }
    }

    std::vector<uint8_t> Pcm16() const {
        std::vector<uint8_t> out;
        out.reserve(samples.size() * 2);
        for (double s : samples) {
            const int v = static_cast<int>(std::lround(std::clamp(s, -1.0, 1.0) * 30000));
            out.push_back(static_cast<uint8_t>(v & 0xFF));
            out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        }
        return out;
    }

    std::vector<uint8_t> Pcm8() const {
        std::vector<uint8_t> out;
        out.reserve(samples.size());
        for (double s : samples) out.push_back(static_cast<uint8_t>(128 + std::lround(std::clamp(s, -1.0, 1.0) * 120)));
        return out;
    }

    int rate;
    std::vector<double> samples;
};

double Note(int semitone) { return 440.0 * std::pow(2.0, (semitone - 9) / 12.0); }  // 0 = C4

enum SoundKind { Tick, Click, Chime, Step, Blow, Clash, Spell, Fanfare, Buzz, Blip, Whoosh, Coins, Horn, Thunder, Bell };

// What each general sound number sounds like: 0 hover, 1 click, 2 a talk window opening,
// 5 a new game, 10 refused, 11 a row chosen, 24 and 25 the pop-up dialog, 26 gold, 27 a
// rival company appearing; the rest are steps, blows and spells of the screens.
constexpr SoundKind kSounds[29] = {Tick,  Click, Chime, Step,  Blow,   Fanfare, Clash, Spell, Step,  Whoosh,
                                   Buzz,  Blip,  Bell,  Blip,  Blow,   Clash,   Spell, Thunder, Step, Coins,
                                   Chime, Whoosh, Blow, Spell, Whoosh, Bell,    Coins, Horn,    Thunder};

// What each close-combat effect sound sounds like: the attacks of soldier classes 0-11 (blades,
// a spear, hammers, bows, the cannon, wings, a roar, a growl), hooves, the bomb, flames, a blow
// landing, the spells' casts and hits, the command menu and the dodge.
constexpr SoundKind kEffectSounds[kEffectSoundCount] = {
    Clash, Clash, Whoosh, Blow,  Whoosh, Thunder, Whoosh, Horn,  Blow,  Blow,    Buzz,  Whoosh,
    Step,  Thunder, Blow, Whoosh, Blow,  Spell,  Whoosh, Spell, Spell, Chime,   Clash, Bell,
    Thunder, Horn, Whoosh, Blip, Clash,  Spell,  Blow,   Spell, Whoosh, Blow,   Thunder,
};

// number seeds the noise and the pitch, so sounds of one kind still differ.
std::vector<uint8_t> SoundOf(SoundKind kind, int number) {
    constexpr int kRate = 22050;
    KitRandom noise(static_cast<uint64_t>(number) + 101);
    const double pitch = 1.0 + (number % 5) * 0.06;
    Track t(kRate, 1.0);
    double length = 0.2;
    switch (kind) {
        case Tick: t.Tone(0, 0.03, 1800 * pitch, 1500 * pitch, 0.3, 0, 90); length = 0.04; break;
        case Click: t.Tone(0, 0.06, 900 * pitch, 500 * pitch, 0.5, 1, 60); t.Tone(0, 0.02, 0, 0, 0.3, 3, 150, &noise); length = 0.07; break;
        case Chime:
            for (int k = 0; k < 3; ++k) t.Tone(k * 0.07, 0.4, Note(12 + k * 4) * pitch, Note(12 + k * 4) * pitch, 0.3, 0, 8);
            length = 0.6;
            break;
        case Step: t.Tone(0, 0.08, 0, 0, 0.5, 3, 50, &noise); t.Tone(0, 0.06, 120 * pitch, 60, 0.5, 0, 40); length = 0.1; break;
        case Blow: t.Tone(0, 0.18, 180 * pitch, 50, 0.8, 0, 20); t.Tone(0, 0.12, 0, 0, 0.6, 3, 30, &noise); length = 0.2; break;
        case Clash:
            t.Tone(0, 0.35, 0, 0, 0.5, 3, 12, &noise);
            t.Tone(0, 0.35, 2300 * pitch, 2100 * pitch, 0.3, 0, 10);
            t.Tone(0, 0.35, 3100 * pitch, 2900 * pitch, 0.2, 0, 12);
            length = 0.4;
            break;
        case Spell:
            t.Tone(0, 0.8, 300 * pitch, 1200 * pitch, 0.3, 2, 3);
            t.Tone(0.1, 0.7, 450 * pitch, 1800 * pitch, 0.2, 0, 3);
            length = 0.85;
            break;
        case Fanfare:
            for (int k = 0; k < 4; ++k) {
                static const int kTune[4] = {0, 4, 7, 12};
                t.Tone(k * 0.12, k == 3 ? 0.5 : 0.14, Note(kTune[k]), Note(kTune[k]), 0.35, 1, 3);
            }
            length = 0.9;
            break;
        case Buzz: t.Tone(0, 0.25, 110, 100, 0.4, 1, 5); length = 0.26; break;
        case Blip: t.Tone(0, 0.08, 1200 * pitch, 1600 * pitch, 0.35, 2, 20); length = 0.09; break;
        case Whoosh: t.Tone(0, 0.3, 0, 0, 0.4, 3, 8, &noise); t.Tone(0, 0.3, 200 * pitch, 800 * pitch, 0.15, 0, 6); length = 0.32; break;
        case Coins:
            for (int k = 0; k < 5; ++k) t.Tone(k * 0.06, 0.15, 2600 + k * 200, 2600 + k * 200, 0.25, 0, 25);
            length = 0.5;
            break;
        case Horn: t.Tone(0, 0.7, Note(-5), Note(-5), 0.35, 2, 1.5); t.Tone(0.25, 0.45, Note(0), Note(0), 0.3, 2, 2); length = 0.75; break;
        case Thunder: t.Tone(0, 0.9, 0, 0, 0.7, 3, 4, &noise); t.Tone(0, 0.9, 70, 40, 0.5, 0, 3); length = 0.95; break;
        case Bell: t.Tone(0, 0.6, 880 * pitch, 880 * pitch, 0.3, 0, 6); t.Tone(0, 0.6, 1320 * pitch, 1320 * pitch, 0.15, 0, 8); length = 0.65; break;
    }
    t.samples.resize(static_cast<size_t>(length * kRate));
    return WriteWave(plat::PcmFormat{1, 16, kRate}, t.Pcm16());
}

// ---------------------------------------------------------------- music

struct Piece {
    int track;
    int bpm;
    bool minor;
    int key;           // semitones from C
    int chords[4];     // scale degrees 0-6
    bool drums;
};

// Track numbers as the music situations use them: 2 party building, 3, 4 and 9 battles,
// 5 the world map, 6 the title, 7 the ending, 8 and 12 towns, 11 castles.
constexpr Piece kPieces[] = {
    {2, 100, false, 2, {0, 3, 4, 0}, false}, {3, 140, true, 9, {0, 5, 6, 4}, true},  {4, 150, true, 4, {0, 6, 5, 4}, true},
    {5, 110, false, 7, {0, 4, 5, 3}, false}, {6, 84, false, 0, {0, 5, 3, 4}, false}, {7, 72, false, 5, {0, 3, 0, 4}, false},
    {8, 96, false, 9, {0, 3, 4, 0}, false},  {9, 132, true, 2, {0, 3, 6, 4}, true},  {11, 88, true, 7, {0, 5, 3, 4}, false},
    {12, 104, false, 4, {0, 5, 3, 4}, false},
};

std::vector<uint8_t> Music(const Piece& piece) {
    constexpr int kRate = 11025;
    static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = piece.minor ? kMinor : kMajor;
    auto degree = [&](int d) { return piece.key + scale[((d % 7) + 7) % 7] + 12 * (d >= 0 ? d / 7 : (d - 6) / 7); };
    const double beat = 60.0 / piece.bpm;
    const int bars = 4, beatsPerBar = 4;
    Track t(kRate, beat * bars * beatsPerBar * 2 + 0.5);
    KitRandom rnd(static_cast<uint64_t>(piece.track) * 131);
    KitRandom noise(static_cast<uint64_t>(piece.track) * 977);
    for (int pass = 0; pass < 2; ++pass)
        for (int bar = 0; bar < bars; ++bar) {
            const int root = piece.chords[bar];
            const double barStart = (pass * bars + bar) * beatsPerBar * beat;
            // Bass: the chord root on every beat, an octave down.
            for (int b = 0; b < beatsPerBar; ++b)
                t.Tone(barStart + b * beat, beat * 0.9, Note(degree(root) - 24), Note(degree(root) - 24), 0.28, 2, 2);
            // Chord pad: root, third and fifth, held through the bar.
            for (int k = 0; k < 3; ++k)
                t.Tone(barStart, beat * beatsPerBar, Note(degree(root + 2 * k) - 12), Note(degree(root + 2 * k) - 12), 0.06, 0, 0.4);
            // Melody: eighth notes walking over the chord's tones, the second pass answering the first.
            int step = root + 7 + rnd.Range(0, 2) * 2;
            for (int e = 0; e < beatsPerBar * 2; ++e) {
                if (rnd.Chance(20)) continue;
                step += rnd.Range(-2, 2);
                step = std::clamp(step, root + 4, root + 12);
                const double len = beat / 2 * (rnd.Chance(25) ? 2 : 1);
                t.Tone(barStart + e * beat / 2, len * 0.95, Note(degree(step)), Note(degree(step)), 0.16, pass ? 2 : 1, 3);
            }
            if (piece.drums)
                for (int b = 0; b < beatsPerBar * 2; ++b) {
                    const double at = barStart + b * beat / 2;
                    if (b % 4 == 0) t.Tone(at, 0.12, 120, 50, 0.5, 0, 25);            // kick
                    if (b % 4 == 2) t.Tone(at, 0.1, 0, 0, 0.25, 3, 30, &noise);       // snare
                    t.Tone(at, 0.03, 0, 0, 0.08, 3, 120, &noise);                     // hat
                }
        }
    // Eight bits a sample keep the pieces small; they are background music.
    return WriteWave(plat::PcmFormat{1, 8, kRate}, t.Pcm8());
}

std::vector<uint8_t> Sound(int number) { return SoundOf(kSounds[number], number); }

std::string SoundPath(int n) { return ".\\Wav\\" + std::to_string(n) + ".wav"; }

std::string MusicPath(int track) { return std::string(".\\Music\\Track") + (track < 10 ? "0" : "") + std::to_string(track) + ".wav"; }

}  // namespace

void WriteSoundArea(Kit& kit) {
    for (int n = 0; n < 29; ++n) kit.Bytes(SoundPath(n), Sound(n));
    for (int n = 0; n < kEffectSoundCount; ++n) kit.Bytes(EffectSoundPath(n), SoundOf(kEffectSounds[n], 200 + n));
    for (const Piece& p : kPieces) kit.Bytes(MusicPath(p.track), Music(p));
}

void CheckSoundArea(Checker& check) {
    std::vector<std::string> paths;
    for (int n = 0; n < 29; ++n) paths.push_back(SoundPath(n));
    for (int n = 0; n < kEffectSoundCount; ++n) paths.push_back(EffectSoundPath(n));
    for (const std::string& path : paths) {
        std::vector<uint8_t> bytes;
        if (!check.Read(path, bytes)) continue;
        BWaveInfo info;
        if (!check.Expect(ReadWaveInfo(bytes.data(), bytes.size(), info) == 1, path, "not a playable PCM wave")) continue;
        // The game's own files start their samples right after the plain 44-byte header.
        check.Expect(info.dataOffset == 44 && info.dataSize > 0, path, "needs the plain 44-byte header");
    }
    // The music folder as the player looks it up.
    BCDAudio audio;
    audio.ReadTrackTable();
    for (const int track : {2, 3, 4, 5, 6, 7, 8, 9, 11, 12}) {
        const std::string name = "music track " + std::to_string(track);
        if (!check.Expect(!audio.trackFiles[static_cast<size_t>(track)].empty(), ".\\Music", name)) continue;
        std::vector<uint8_t> bytes;
        BWaveInfo info;
        const std::string& file = audio.trackFiles[static_cast<size_t>(track)];
        if (file.size() > 4 && (file.substr(file.size() - 4) == ".wav" || file.substr(file.size() - 4) == ".WAV") && check.Read(file, bytes))
            check.Expect(ReadWaveInfo(bytes.data(), bytes.size(), info) == 1 && info.dataSize > 0, file, "not a playable wave");
    }
}
