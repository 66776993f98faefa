// The opening movie: played modally by the platform until its end or Escape, then closed by
// the first poll of the main window's movie hand-back mode.
//
// The platform's player is modal: when Play returns, the movie is over. A movie that cannot be
// played (no file, no decoder) counts as over too, so the hand-back never waits for a key.
#pragma once

#include <string>

class BMovie {
public:
    BMovie() = default;
    ~BMovie() { Close(); }
    BMovie(const BMovie&) = delete;
    BMovie& operator=(const BMovie&) = delete;

    // Opens and plays the movie modally; 1 when it ran to its end or was stopped by Escape.
    int Play(const std::string& path);
    // 1 when the file is there to be played.
    int Open(const std::string& path);
    // Plays the open movie and waits; 0 when it cannot be played (the movie is closed).
    int PlayModal();
    int Pause();
    // 1 when the movie stands at its end (also when nothing is open), else steps it on.
    int Step();
    void Close();
    // Once a frame of the hand-back mode: closes a shown movie that has ended or is cut
    // short by Escape held now, and sets finished.
    void Poll();
    // After the hand-back: both flags cleared, once both are set.
    void Reset();

    enum Error { kNoError = 0, kNoFile = 1, kCannotPlay = 2 };

    int open = 0;
    int playing = 0;
    int lastError = kNoError;
    std::string path;  // of the open movie
    // Shown is set when playing starts, finished when the poll closes the movie.
    bool shown = false;
    bool finished = false;
};

extern BMovie g_Movie;
