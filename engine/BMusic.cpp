/*
 * Maps game situations to music tracks and passes the stored volumes on. PlayMusic remembers the
 * situation in current, which both prevents restarts and tells Replay what to repeat.
 */
#include "engine/BMusic.h"

#include <algorithm>

#include "engine/BCDAudio.h"
#include "engine/BWaveSound.h"
#include "engine/GameRandom.h"
#include "platform/Platform.h"

void BMusic::PlayMusic(int situation) {
    if (situation == current) return;
    int track = 0;
    switch (situation) {
        case 1: track = (GameRand() & 1) ? 8 : 12; break;
        case 2: track = 11; break;
        case 3: track = 2; break;
        case 4: track = 6; break;
        case 6: track = 7; break;
        case 7: track = 5; break;
        case 8: track = 3; break;
        case 9: track = 4; break;
        case 10: track = 9; break;
        default: return;
    }
    g_CDAudio.PlayTrack(track);
    current = situation;
}

void BMusic::Replay() {
    const int situation = current;
    // Cleared first, or PlayMusic would take the situation as already playing and return.
    current = 0;
    PlayMusic(situation);
}

int BMusic::SendCDVolume() {
    // A volume of 5000 gives level 32767, sent to the platform as 63 of 128.
    const int level = std::clamp(cdVolume, 0, 10000) * 65535 / 10000;
    plat::MusicSetVolume(level * 128 / 65535);
    return level;
}

void BMusic::ApplyEffectVolume() {
    for (BWaveSound& s : g_Sounds) s.SetVolume(effectVolume);
}
