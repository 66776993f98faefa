/*
 * Sits between the game and two backends, SDL and headless: nearly every call looks at the backend
 * stored in the one shared State and goes to the matching function. Input takes one path: a
 * backend hands it to Deliver, which offers it to the dialogs first, then updates the key tables
 * and cursor and queues it. The main loop and the modal loops drain that same queue, each pumping,
 * taking one event, and waiting only when nothing is left to do. Init has to come first, because
 * it replaces the whole State, and one quit flag ends the loops at every depth.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/GuiState.h"
#include "platform/Headless.h"
#include "platform/Gui.h"
#include "platform/Platform.h"
#include "platform/PlatformState.h"

namespace plat {
namespace detail {

// Never destroyed: static objects of the game may still call the layer after the end of main.
State& S() {
    static State* state = new State;
    return *state;
}

// Positions in the log are not stable: at 100000 lines the oldest 50000 go before the new one is
// added, leaving 50001.
void Log(std::string line) {
    auto& log = S().log;
    // A long headless run must not grow without bound.
    if (log.size() >= 100000) log.erase(log.begin(), log.begin() + 50000);
    log.push_back(std::move(line));
}

void Deliver(const Event& e) {
    State& s = S();
    // What the dialogs take never reaches the game; a key let go is let go for both.
    if (GuiFeed(e)) {
        // The key may have gone down before a dialog took the keyboard; without this it would stay
        // held after the dialog closes.
        if (e.type == EventType::KeyUp && e.vk > 0 && e.vk < 256) s.held[e.vk] = false;
        if (e.type != EventType::KeyDown && e.type != EventType::KeyUp) {
            s.cursorX = e.x;
            s.cursorY = e.y;
        }
        return;
    }
    if (e.type == EventType::KeyDown && e.vk > 0 && e.vk < 256) {
        s.held[e.vk] = true;
        // Stays set after the key is released, until KeyPressedLatch reads it, so a tap that falls
        // between two polls is still seen.
        s.latch[e.vk] = true;
    } else if (e.type == EventType::KeyUp && e.vk > 0 && e.vk < 256) {
        s.held[e.vk] = false;
    }
    // These four types carry no position; their x and y of 0 would throw the cursor into the top
    // left corner.
    if (e.type != EventType::Activate && e.type != EventType::Close && e.type != EventType::KeyDown &&
        e.type != EventType::KeyUp) {
        s.cursorX = e.x;
        s.cursorY = e.y;
    }
    if (e.type == EventType::MouseMove) return;  // the game polls the cursor
    s.events.push_back(e);
}

namespace {

void Pump() {
    if (S().backend == Backend::Sdl)
        SdlPump();
    else
        HeadlessPump();
}

void Wait(uint32_t ms) {
    if (S().backend == Backend::Sdl)
        SdlWait(ms);
    else
        HeadlessWait(ms);
}

bool PopEvent(Event& e) {
    auto& q = S().events;
    if (q.empty()) return false;
    e = q.front();
    q.pop_front();
    return true;
}

}  // namespace
}  // namespace detail

using namespace detail;

// Only the exact lower-case word selects headless; any other value means SDL.
Backend BackendFromEnvironment() {
    const char* v = std::getenv("VARNHEST_PLATFORM");
    if (v && std::strcmp(v, "headless") == 0) return Backend::Headless;
    return Backend::Sdl;
}

bool Init(Backend backend) {
    State& s = S();
    if (s.initialised) Shutdown();
    // Drops queued events, open modals, scripted answers and the log of an earlier run. It must
    // precede the backend's start and the next line, since a fresh State says Headless.
    s = State{};
    s.backend = backend;
    // The display's last entry is white until someone sets it (the game never does).
    s.palette[255 * 4] = s.palette[255 * 4 + 1] = s.palette[255 * 4 + 2] = 255;
    TextInit();
    if (backend == Backend::Sdl) {
        if (!SdlInit()) return false;
    } else {
        HeadlessInit();
    }
    s.initialised = true;
    return true;
}

Backend CurrentBackend() { return S().backend; }

// Does nothing unless Init succeeded, so a second call is harmless. The display closes before SDL
// itself shuts down, as its window and renderer belong to SDL.
void Shutdown() {
    State& s = S();
    if (!s.initialised) return;
    AudioShutdown();
    GuiShutdown();
    DisplayClose();
    TextShutdown();
    if (s.backend == Backend::Sdl) SdlShutdown();
    s.initialised = false;
}

// Takes one event a turn and pumps again before the next, so OnIdle runs only once the queue is
// empty. The quit flag stays set afterwards: another call returns at once until Init resets it.
void RunMessageLoop(LoopClient& client) {
    State& s = S();
    while (!s.quit) {
        Pump();
        if (s.backend == Backend::Headless && HeadlessRunLimitReached()) s.quit = true;
        if (s.quit) break;
        Event e;
        if (PopEvent(e)) {
            // Close ends the loop here and is not passed to the client.
            if (e.type == EventType::Close) {
                s.quit = true;
                break;
            }
            client.OnEvent(e);
            continue;
        }
        if (client.OnIdle()) continue;
        // OnIdle may have asked to quit; without this check the loop would sleep once more before
        // ending.
        if (s.quit) break;
        uint32_t wait = client.MsUntilDue();
        Wait(wait);
    }
}

void RequestQuit() { S().quit = true; }
bool QuitRequested() { return S().quit; }

int RunModal(const ModalHooks& hooks) {
    State& s = S();
    s.modals.push_back({});
    // An index, not a reference: a callback may open another modal, and the push can move the
    // vector's storage.
    const size_t me = s.modals.size() - 1;
    uint32_t nextTimer = TimeMs() + hooks.timerMs;
    bool timerFired = false;
    const uint64_t openedAt = headless::ElapsedMs();
    while (!s.modals[me].ended) {
        Pump();
        if (s.backend == Backend::Headless && HeadlessRunLimitReached()) s.quit = true;
        // The flag is left set, so each enclosing modal also ends with 0 and the main loop stops
        // after them.
        if (s.quit) {
            s.modals[me].result = 0;
            break;
        }
        Event e;
        if (PopEvent(e)) {
            if (e.type == EventType::Close) {
                s.quit = true;
                continue;
            }
            if (hooks.onEvent) hooks.onEvent(e);
            continue;
        }
        // Waits for the first timer tick, so onTimer has run at least once before the answer is
        // used. If onTimer calls EndModal, the loop condition ends the modal first and the answer
        // stays for a later question.
        if (hooks.acceptsScriptedAnswer && timerFired && !s.answers.empty()) {
            s.modals[me].result = s.answers.front();
            s.answers.pop_front();
            Log("modal.answer " + std::to_string(s.modals[me].result));
            break;
        }
        // A scripted run must never hang on a question nobody answers.
        if (hooks.acceptsScriptedAnswer && s.backend == Backend::Headless &&
            headless::ElapsedMs() - openedAt >= kUnansweredModalMs) {
            s.modals[me].result = hooks.defaultResult;
            Log("modal.default " + std::to_string(hooks.defaultResult));
            std::fprintf(stderr, "varnhest: a pop-up had no scripted answer for %u s; it ends with its default %d\n",
                         static_cast<unsigned>(kUnansweredModalMs / 1000), hooks.defaultResult);
            break;
        }
        // Without a timer, short waits still bring the loop back to check the quit flag and the
        // end mark.
        if (hooks.timerMs == 0) {
            Wait(100);
            continue;
        }
        const uint32_t now = TimeMs();
        // The signed difference survives the clock's wrap: with nextTimer 5 and now 0xFFFFFFFB it
        // gives 10, not a huge number.
        const int32_t left = static_cast<int32_t>(nextTimer - now);
        if (left <= 0) {
            // Counted from now, so missed ticks are not made up: a 50 ms timer due at 1000 but
            // noticed at 1130 fires once and is next due at 1180.
            nextTimer = now + hooks.timerMs;
            timerFired = true;
            if (hooks.onTimer) hooks.onTimer();
            continue;
        }
        Wait(static_cast<uint32_t>(left));
    }
    const int result = s.modals[me].result;
    s.modals.pop_back();
    return result;
}

// Bypasses Deliver: the dialogs are not asked, and the key tables and cursor keep their values.
void PostEvent(const Event& e) { S().events.push_back(e); }

// Only marks the modal; RunModal returns after the running callback comes back to it. A second
// call before that replaces the result, and with no modal open nothing happens.
void EndModal(int result) {
    State& s = S();
    if (s.modals.empty()) return;
    s.modals.back().ended = true;
    s.modals.back().result = result;
}

int ModalDepth() { return static_cast<int>(S().modals.size()); }

// ---------------------------------------------------------------- input

// While a dialog has the keyboard the game sees no key held.
bool KeyHeld(int vk) { return vk > 0 && vk < 256 && S().held[vk] && !gui::WantsKeyboard(); }

// Reading clears the mark, so two callers polling the same key would take presses from each other.
bool KeyPressedLatch(int vk) {
    if (vk <= 0 || vk >= 256) return false;
    const bool was = S().latch[vk];
    S().latch[vk] = false;
    return was;
}

void CursorPos(int& x, int& y) {
    if (S().backend == Backend::Sdl) {
        SdlCursorPos(x, y);
        return;
    }
    x = S().cursorX;
    y = S().cursorY;
}

void ClientSize(int& width, int& height) {
    width = S().clientW;
    height = S().clientH;
}

// ---------------------------------------------------------------- time

uint32_t TimeMs() { return S().backend == Backend::Sdl ? SdlTimeMs() : HeadlessTimeMs(); }

int64_t WallSeconds() {
    if (S().backend == Backend::Sdl) return static_cast<int64_t>(std::time(nullptr));
    return HeadlessWallSeconds();
}

// ---------------------------------------------------------------- display

bool DisplayOpen(const std::string& caption, bool fullscreen) {
    Log(std::string("display.open ") + (fullscreen ? "fullscreen" : "window"));
    if (S().backend == Backend::Sdl) return SdlDisplayOpen(caption, fullscreen);
    // The headless display has focus from the start.
    Event e;
    e.type = EventType::Activate;
    e.active = 1;
    Deliver(e);
    return true;
}

void DisplayClose() {
    if (S().backend == Backend::Sdl) SdlDisplayClose();
}

bool DisplayIsOpen() { return S().backend == Backend::Sdl ? SdlDisplayIsOpen() : true; }

void DisplaySetPalette(int first, int count, const uint8_t* entries) {
    if (first < 0 || count <= 0 || first >= 256) return;
    // Entries past the end are cut off: first 250 with count 10 writes only 6.
    if (first + count > 256) count = 256 - first;
    std::memcpy(S().palette.data() + first * 4, entries, static_cast<size_t>(count) * 4);
}

void DisplayGetPalette(uint8_t out[256 * 4]) { std::memcpy(out, S().palette.data(), 256 * 4); }

void DisplayPresent(const uint8_t* pixels, int pitch) {
    if (!pixels) return;
    GuiOverlayFrame();
    if (S().backend == Backend::Sdl)
        SdlDisplayPresent(pixels, pitch);
    else
        HeadlessPresent(pixels, pitch);
}

namespace detail {
// Bypasses both the palette and GuiOverlayFrame, unlike DisplayPresent.
void DisplayPresentRgb(const uint32_t* pixels) {
    if (S().backend == Backend::Sdl)
        SdlDisplayPresentRgb(pixels);
    else
        HeadlessPresentRgb(pixels);
}
}  // namespace detail

bool DisplayIsFullscreen() { return S().backend == Backend::Sdl ? SdlDisplayIsFullscreen() : true; }

void DisplaySetCaption(const std::string& caption) {
    Log("display.caption " + Cp949ToUtf8(caption));
    if (S().backend == Backend::Sdl) SdlSetCaption(caption);
}

void DisplayToggleFullscreen() {
    if (S().backend == Backend::Sdl) SdlToggleFullscreen();
}

// ---------------------------------------------------------------- message boxes

int MessageBox(const std::string& text, const std::string& caption, int type) {
    Log("msgbox " + std::to_string(type) + " " + Cp949ToUtf8(text));
    int answer = 0;
    // A scripted answer is taken before any backend is asked, so no box opens for it.
    if (headless::TakeAnswer(answer)) return answer;
    if (S().backend == Backend::Sdl) return SdlMessageBox(text, caption, type);
    // Unanswered headless boxes take their default (first) button.
    return (type == MB_YESNO || type == MB_YESNOCANCEL) ? ID_YES : ID_OK;
}

void Trace(const std::string& line) { Log(Cp949ToUtf8(line)); }

bool Tracing() { return S().tracing; }

void TraceDetail(const std::string& line) {
    if (!S().tracing) return;
    std::string text = Cp949ToUtf8(line);
    std::fprintf(stderr, "trace %s\n", text.c_str());
    Log(std::move(text));
}

}  // namespace plat
