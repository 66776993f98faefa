#include "engine/BMovie.h"

#include "platform/Platform.h"

int BMovie::Open(const std::string& moviePath) {
    if (open) Close();
    if (!plat::FileExists(moviePath)) {
        lastError = kNoFile;
        return 0;
    }
    path = moviePath;
    open = 1;
    return 1;
}

int BMovie::Play(const std::string& moviePath) {
    // Shown whether or not the file opened: the hand-back then finishes it on its first poll.
    Open(moviePath);
    shown = true;
    return PlayModal();
}

int BMovie::PlayModal() {
    if (!open) return 0;
    // An Escape pressed before the movie does not end it.
    plat::KeyPressedLatch(plat::VK_ESCAPE);
    playing = 1;
    if (!plat::MoviePlay(path)) {
        lastError = kCannotPlay;
        Close();
        return 0;
    }
    return 1;
}

int BMovie::Pause() {
    if (!open) return 0;
    playing = 0;
    return 1;
}

int BMovie::Step() {
    // The platform's player returns only at the end or on Escape, so there is nothing left to
    // step through; a movie that never opened has no frames either.
    if (playing) Pause();
    return 1;
}

void BMovie::Close() {
    open = 0;
    playing = 0;
    path.clear();
}

void BMovie::Poll() {
    if (!shown || finished) return;
    if (Step() == 1 || plat::KeyHeld(plat::VK_ESCAPE)) {
        Close();
        finished = true;
    }
}

void BMovie::Reset() {
    if (shown && finished) shown = finished = false;
}
