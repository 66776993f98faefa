// The music of each game situation, played again whenever its track has ended, and the two
// volumes of the options page.
#pragma once

class BMusic {
public:
    // Situations: 1 most towns, 2 certain towns and castles, 3 party building, 4 title,
    // 6 ending, 7 world map, 8 to 10 battles. The current situation is not started again;
    // 5 and unknown values change nothing.
    void PlayMusic(int situation);
    // Plays the current situation again (a town draws a new random track).
    void Replay();
    // Sends the CD volume to the music; returns the level sent per channel, 0 to 65535.
    int SendCDVolume();
    // Gives every general sound the effect volume.
    void ApplyEffectVolume();

    int cdVolume = 10000;  // 0 to 10000
    int effectVolume = 0;  // -2500 to 0, hundredths of a decibel
    int current = 0;       // the situation being played, 0 none
};

extern BMusic g_Music;
