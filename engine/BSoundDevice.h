// The sound device shared by every sound effect, and the report shown when it fails.
#pragma once

#include <string>

// Error codes, with the values of the sound interface this stands in for.
constexpr int DSERR_UNSUPPORTED = static_cast<int>(0x80004001u);
constexpr int DSERR_GENERIC = static_cast<int>(0x80004005u);
constexpr int DSERR_NOAGGREGATION = static_cast<int>(0x80040110u);
constexpr int DSERR_OUTOFMEMORY = static_cast<int>(0x8007000Eu);
constexpr int DSERR_INVALIDPARAM = static_cast<int>(0x80070057u);
constexpr int DSERR_ALLOCATED = static_cast<int>(0x8878000Au);
constexpr int DSERR_CONTROLUNAVAIL = static_cast<int>(0x8878001Eu);
constexpr int DSERR_INVALIDCALL = static_cast<int>(0x88780032u);
constexpr int DSERR_PRIOLEVELNEEDED = static_cast<int>(0x88780046u);
constexpr int DSERR_BADFORMAT = static_cast<int>(0x88780064u);
constexpr int DSERR_NODRIVER = static_cast<int>(0x88780078u);
constexpr int DSERR_ALREADYINITIALIZED = static_cast<int>(0x88780082u);
constexpr int DSERR_BUFFERLOST = static_cast<int>(0x88780096u);
constexpr int DSERR_OTHERAPPHASPRIO = static_cast<int>(0x887800A0u);
constexpr int DSERR_UNINITIALIZED = static_cast<int>(0x887800AAu);

class BSoundDevice {
public:
    BSoundDevice() = default;
    ~BSoundDevice();
    BSoundDevice(const BSoundDevice&) = delete;
    BSoundDevice& operator=(const BSoundDevice&) = delete;

    // Opens the sound device; 1 when it is open. A system without any sound output gives 0
    // and the game goes on silently; a device that refuses to open is reported (caption: the
    // application's title) and the program ends at the next turn of its message loop.
    int Create(const std::string& caption);
    // Closes the device; every sound made on it goes with it.
    void Release();
    bool IsOpen() const { return open != 0; }

    int open = 0;
};

extern BSoundDevice* g_SoundDevice;

// The code's name ("DSERR_NODRIVER"), "Unknown Error" for codes not in the table.
const char* SoundErrorName(int code);
// Shows "DirectSound Error NAME" in a message box and asks the program to end.
void ReportSoundError(int code, const std::string& caption);
