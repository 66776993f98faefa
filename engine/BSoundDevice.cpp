/*
 * Opens and closes the audio output and turns its error codes into a message. The open flag pairs
 * each successful open with one close, while a failed open is reported and asks the program to
 * quit.
 */
#include "engine/BSoundDevice.h"

#include "platform/Platform.h"

BSoundDevice::~BSoundDevice() { Release(); }

int BSoundDevice::Create(const std::string& caption) {
    // A repeated call succeeds without opening again, so one Release is enough.
    if (open) return 1;
    switch (plat::AudioOpen()) {
        case plat::AudioOpenResult::Opened:
            open = 1;
            return 1;
        case plat::AudioOpenResult::NoDevice:
            // A player without sound hardware still gets the game, silently.
            return 0;
        case plat::AudioOpenResult::Failed:
            break;
    }
    // Reached only for Failed; the platform gives no finer cause, so DSERR_ALLOCATED is reported
    // for each such failure.
    ReportSoundError(DSERR_ALLOCATED, caption);
    return 0;
}

void BSoundDevice::Release() {
    // The destructor calls this too, so after an explicit Release the device is not closed twice.
    if (!open) return;
    plat::AudioClose();
    open = 0;
}

const char* SoundErrorName(int code) {
    static const struct {
        int code;
        const char* name;
    } kNames[] = {
        {DSERR_UNSUPPORTED, "DSERR_UNSUPPORTED"},
        {DSERR_GENERIC, "DSERR_GENERIC"},
        {DSERR_NOAGGREGATION, "DSERR_NOAGGREGATION"},
        {DSERR_OUTOFMEMORY, "DSERR_OUTOFMEMORY"},
        {DSERR_INVALIDPARAM, "DSERR_INVALIDPARAM"},
        {DSERR_ALLOCATED, "DSERR_ALLOCATED"},
        {DSERR_CONTROLUNAVAIL, "DSERR_CONTROLUNAVAIL"},
        {DSERR_INVALIDCALL, "DSERR_INVALIDCALL"},
        {DSERR_PRIOLEVELNEEDED, "DSERR_PRIOLEVELNEEDED"},
        {DSERR_BADFORMAT, "DSERR_BADFORMAT"},
        {DSERR_NODRIVER, "DSERR_NODRIVER"},
        {DSERR_ALREADYINITIALIZED, "DSERR_ALREADYINITIALIZED"},
        {DSERR_BUFFERLOST, "DSERR_BUFFERLOST"},
        {DSERR_OTHERAPPHASPRIO, "DSERR_OTHERAPPHASPRIO"},
        {DSERR_UNINITIALIZED, "DSERR_UNINITIALIZED"},
    };
    for (const auto& n : kNames)
        if (n.code == code) return n.name;
    return "Unknown Error";
}

void ReportSoundError(int code, const std::string& caption) {
    // The box comes before the quit request, so the user is shown the cause first.
    plat::MessageBox(std::string("DirectSound Error ") + SoundErrorName(code), caption, plat::MB_OK);
    plat::RequestQuit();
}
