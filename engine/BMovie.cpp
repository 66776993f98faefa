#include "engine/BMovie.h"

#include <vector>

namespace {
// How often the modal loop asks the device to show what is due.
constexpr uint32_t kTickMs = 5;
}  // namespace

int BMovie::Open(const std::string& moviePath) {
    if (device) Close();
    device = plat::MovieOpen(moviePath);
    if (!device) {
        lastError = kCannotOpen;
        return 0;
    }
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
    if (!plat::MoviePlay(device)) {
        lastError = kCannotPlay;
        Close();
        return 0;
    }
    playing = 1;
    // An Escape pressed before the movie does not end it.
    plat::KeyPressedLatch(plat::VK_ESCAPE);
    int result = 1;
    plat::ModalHooks hooks;
    hooks.timerMs = kTickMs;
    hooks.onTimer = [&] {
        plat::MovieMode mode = plat::MovieMode::Playing;
        if (!plat::MovieUpdate(device, mode)) {
            lastError = kDeviceLost;
            Close();
            result = 0;
            plat::EndModal(0);
            return;
        }
        if (mode == plat::MovieMode::Stopped) {
            plat::EndModal(1);
            return;
        }
        if (plat::KeyPressedLatch(plat::VK_ESCAPE) || plat::KeyHeld(plat::VK_ESCAPE)) {
            Pause();
            plat::EndModal(1);
        }
    };
    // Activation is the game's to see once the movie is over; input during it is only Escape's.
    std::vector<plat::Event> kept;
    hooks.onEvent = [&](const plat::Event& e) {
        if (e.type == plat::EventType::Activate) kept.push_back(e);
    };
    plat::RunModal(hooks);
    for (const plat::Event& e : kept) plat::PostEvent(e);
    return result;
}

int BMovie::Pause() {
    if (!open) return 0;
    if (!plat::MoviePause(device)) {
        lastError = kDeviceLost;
        Close();
        return 0;
    }
    playing = 0;
    return 1;
}

int BMovie::Step() {
    // A movie that never opened has no pictures left either.
    if (!open) return 1;
    if (playing && !Pause()) return 0;
    int64_t position = 0, length = 0;
    if (!plat::MoviePosition(device, position) || !plat::MovieLength(device, length)) {
        lastError = kDeviceLost;
        Close();
        return 0;
    }
    if (position >= length) return 1;
    if (!plat::MovieStep(device)) {
        lastError = kDeviceLost;
        Close();
        return 0;
    }
    return 1;
}

void BMovie::Close() {
    if (device) plat::MovieClose(device);
    device = 0;
    open = 0;
    playing = 0;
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
