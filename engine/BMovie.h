// The opening movie: played modally through the platform's movie device until its end or
// Escape, then closed by the first poll of the main window's movie hand-back mode.
//
// A movie that cannot be played (no file, not a movie, a broken stream) counts as over, so
// the hand-back never waits for a key.
#pragma once

#include <string>

#include "platform/Platform.h"

class BMovie {
public:
    BMovie() = default;
    ~BMovie() { Close(); }
    BMovie(const BMovie&) = delete;
    BMovie& operator=(const BMovie&) = delete;

    // Opens and plays the movie modally; 1 when it ran to its end or was stopped by Escape.
    int Play(const std::string& path);
    // 1 when the movie is open, standing at its first picture.
    int Open(const std::string& path);
    // Plays the open movie and waits, running the messages itself; 0 when it cannot be played
    // (the movie is closed).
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

    enum Error { kNoError = 0, kCannotOpen = 1, kCannotPlay = 2, kDeviceLost = 3 };

    int open = 0;
    int playing = 0;
    plat::MovieId device = 0;
    int lastError = kNoError;
    // Shown is set when playing starts, finished when the poll closes the movie.
    bool shown = false;
    bool finished = false;
};

extern BMovie g_Movie;
