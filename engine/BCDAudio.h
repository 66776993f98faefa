// The background music player, one track at a time. There is no audio CD: track N is a file
// in the data set's music folder, ".\Music\Track02.ogg" for track 2, in any format the mixer
// plays (.ogg, .flac, .mp3, .wav, .mid). The track table is the set of files present.
#pragma once

#include <array>
#include <string>

constexpr int kMaxTracks = 100;

class BCDAudio {
public:
    // Looks the tracks up; the highest track number present (at most 100), 0 without any.
    // Forgets which tracks failed to play.
    int ReadTrackTable();
    void Open();
    // Stops the music.
    void Close();
    // Plays track t (taken as an 8-bit value) once from its start. A track without a file
    // plays nothing; one that fails to start is not tried again until the table is read again.
    void PlayTrack(int track);
    // 1 while a track plays.
    int IsPlaying();

    int trackCount = 0;
    int open = 0;
    std::array<std::string, kMaxTracks + 1> trackFiles;  // game path of track n, empty when absent
    std::array<bool, kMaxTracks + 1> unplayable{};
};

extern BCDAudio g_CDAudio;
