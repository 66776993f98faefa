// The SDL backend: a real window presenting the 8-bit frame, and SDL's events.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Platform.h"
#include "platform/GuiState.h"
#include "platform/PlatformState.h"

namespace plat::detail {

void GuiRenderSdl(SDL_Renderer* r, const SDL_Rect& dst);
void GuiSdlForget();
void SdlRepresent();
bool WindowManagerDoesFullscreen(SDL_Window* window);

namespace {

// Holds raw SDL handles and frees nothing itself: SdlDisplayClose destroys them before it assigns
// a fresh Video.
struct Video {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<uint32_t> rgb;
    // Where the game picture lies, in pixels of the renderer's output, not of the window.
    SDL_Rect dst{0, 0, kScreenW, kScreenH};
    bool fullscreen = false;
    // Without a window manager that does full screen, the window itself covers the display.
    bool ownFullscreen = false;
    // Set when the renderer had to be rebuilt; SdlDisplayPresent then skips one frame.
    bool dropFrame = false;
    // Follows the window's enter and leave events and decides which source SdlCursorPos trusts.
    bool mouseInside = true;
    std::string caption;
    // The last frame shown and whether the window needs it again (exposed, resized, reset).
    std::vector<uint8_t> shownPixels;
    // Kept beside the pixels because a palette change alone, such as a fade, alters the picture.
    std::array<uint8_t, 256 * 4> shownPalette{};
    bool stale = true;
};

Video& V() {
    static Video v;
    return v;
}

// Unset, empty and "0" leave the choice to the game; any other value forces a window.
bool ForceWindowed() {
    const char* w = std::getenv("VARNHEST_WINDOWED");
    return w && *w && std::strcmp(w, "0") != 0;
}

// SDL's letter codes are lower case while the virtual-key codes are upper case, so SDLK_c becomes
// 'A' + 2, which is 67. A result of 0 means the key is unknown here, and Translate drops it.
int MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + (k - SDLK_F1);
    switch (k) {
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_TAB: return VK_TAB;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_PAGEUP: return VK_PRIOR;
        case SDLK_PAGEDOWN: return VK_NEXT;
        case SDLK_HOME: return VK_HOME;
        case SDLK_END: return VK_END;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_MINUS: return 189;
        case SDLK_EQUALS: return 187;
        default: return 0;
    }
}

// Whether the frame differs from the one shown last (and remembers it when it does).
bool Changed(const uint8_t* pixels, int pitch) {
    Video& v = V();
    const auto& pal = S().palette;
    // The size test also keeps the row comparison away from a buffer that is still empty before
    // the first frame.
    bool same = !v.stale && v.shownPixels.size() == static_cast<size_t>(kScreenW) * kScreenH && v.shownPalette == pal;
    for (int y = 0; same && y < kScreenH; ++y)
        same = std::memcmp(v.shownPixels.data() + y * kScreenW, pixels + y * pitch, kScreenW) == 0;
    if (same) return false;
    v.shownPixels.resize(static_cast<size_t>(kScreenW) * kScreenH);
    // Rows are stored without the caller's padding, so frames with different pitches still compare
    // correctly.
    for (int y = 0; y < kScreenH; ++y) std::memcpy(v.shownPixels.data() + y * kScreenW, pixels + y * pitch, kScreenW);
    v.shownPalette = pal;
    v.stale = false;
    return true;
}

// A window system the player can see: SDL falls back to drivers that show nothing.
bool HasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    for (const char* blind : {"offscreen", "dummy", "evdev"})
        if (std::strcmp(driver, blind) == 0) {
            std::fprintf(stderr,
                         "varnhest: no display to open (DISPLAY and WAYLAND_DISPLAY are not set); "
                         "VARNHEST_PLATFORM=headless runs the game without one\n");
            return false;
        }
    return true;
}

// The letterboxed rectangle of the game picture in the window: whole-number scale when it fits.
void UpdateLayout() {
    Video& v = V();
    if (!v.renderer) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(v.renderer, &w, &h);
    // A window without area reports 0x0 to the game; dst keeps its last value, so ToGame still has
    // a rectangle to divide by.
    if (w <= 0 || h <= 0) {
        S().clientW = S().clientH = 0;
        return;
    }
    S().clientW = kScreenW;
    S().clientH = kScreenH;
    // A 1920x1080 output gives min(3, 2) = 2, so the picture is 1280x960 at (320, 60) with black
    // around it.
    const int whole = std::min(w / kScreenW, h / kScreenH);
    if (whole >= 1) {
        v.dst.w = kScreenW * whole;
        v.dst.h = kScreenH * whole;
    } else {
        // Below 640x480 the scale is a fraction: 500x480 gives 0.78125 and a picture of 500x375.
        // The floor of 1 keeps the size from reaching zero.
        const double scale = std::min(static_cast<double>(w) / kScreenW, static_cast<double>(h) / kScreenH);
        v.dst.w = std::max(1, static_cast<int>(kScreenW * scale));
        v.dst.h = std::max(1, static_cast<int>(kScreenH * scale));
    }
    v.dst.x = (w - v.dst.w) / 2;
    v.dst.y = (h - v.dst.h) / 2;
}

// Window pixels (the renderer's output may be larger on high-density screens) to game pixels.
void ToGame(int wx, int wy, int& gx, int& gy) {
    Video& v = V();
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(v.window, &ww, &wh);
    SDL_GetRendererOutputSize(v.renderer, &ow, &oh);
    // Mouse positions come in window units but dst is in output pixels. With a 960x540 window over
    // a 1920x1080 output, (480, 270) becomes (960, 540), which is 640 and 480 inside dst and so
    // game point (320, 240).
    const double sx = ww > 0 ? static_cast<double>(ow) / ww : 1.0, sy = wh > 0 ? static_cast<double>(oh) / wh : 1.0;
    const double px = wx * sx - v.dst.x, py = wy * sy - v.dst.y;
    gx = v.dst.w > 0 ? static_cast<int>(px * kScreenW / v.dst.w) : -10;
    gy = v.dst.h > 0 ? static_cast<int>(py * kScreenH / v.dst.h) : -10;
    // Casting rounds towards zero, so a point just left of the picture would land on column 0. At
    // double size, px -1 gives -0.5, then 0, and the extra 1 makes it -1, clearly outside.
    if (px < 0) gx = static_cast<int>(px * kScreenW / std::max(1, v.dst.w)) - 1;
    if (py < 0) gy = static_cast<int>(py * kScreenH / std::max(1, v.dst.h)) - 1;
}

bool CreateRenderer() {
    Video& v = V();
    // Comes before the old renderer is destroyed, as in SdlDisplayClose. The texture also goes
    // before the renderer that owns it.
    GuiSdlForget();
    if (v.texture) SDL_DestroyTexture(v.texture);
    if (v.renderer) SDL_DestroyRenderer(v.renderer);
    v.texture = nullptr;
    v.renderer = SDL_CreateRenderer(v.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to drawing in software when no accelerated renderer can be made.
    if (!v.renderer) v.renderer = SDL_CreateRenderer(v.window, -1, SDL_RENDERER_SOFTWARE);
    if (!v.renderer) return false;
    // SDL reads this hint when a texture is created, so it has to be set before the next line.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    v.texture = SDL_CreateTexture(v.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenW, kScreenH);
    if (!v.texture) return false;
    UpdateLayout();
    return true;
}

// Puts the window in full screen or back into a 640x480 window. A window manager is asked
// for desktop full screen; without one (nobody would act on the request) the window drops
// its border and covers the display itself.
void ApplyFullscreen(bool on) {
    Video& v = V();
    v.fullscreen = on;
    // Once chosen, the window's own full screen stays in force until the switch back, so that
    // leaving undoes the same method that was used to enter.
    if (on && !v.ownFullscreen && !WindowManagerDoesFullscreen(v.window)) v.ownFullscreen = true;
    if (!v.ownFullscreen) {
        SDL_SetWindowFullscreen(v.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (on) {
        SDL_Rect b{0, 0, kScreenW, kScreenH};
        // The display index is negative on error, hence the floor of 0; if the bounds cannot be
        // read, b keeps its 640x480 default.
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(v.window)), &b);
        SDL_SetWindowBordered(v.window, SDL_FALSE);
        SDL_SetWindowPosition(v.window, b.x, b.y);
        SDL_SetWindowSize(v.window, b.w, b.h);
    } else {
        SDL_SetWindowBordered(v.window, SDL_TRUE);
        SDL_SetWindowSize(v.window, kScreenW, kScreenH);
        SDL_SetWindowPosition(v.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        // Cleared only after the border and size are restored, so the next switch asks about the
        // window manager again.
        v.ownFullscreen = false;
    }
    if (v.ownFullscreen || !on) {
        // Nobody hands out the keyboard without a window manager.
        SDL_RaiseWindow(v.window);
        // SdlDisplayOpen gets here while the window is still hidden, when focus cannot be given;
        // it asks again after showing it.
        if (SDL_GetWindowFlags(v.window) & SDL_WINDOW_SHOWN) SDL_SetWindowInputFocus(v.window);
    }
    // The window has a new size, so even an unchanged game frame must be presented again.
    v.stale = true;
    UpdateLayout();
}

// Turns one SDL event into at most one game event and passes it to Deliver. Text and wheel input
// go straight to the dialogs and never enter the queue.
void Translate(const SDL_Event& ev) {
    Video& v = V();
    Event e;
    switch (ev.type) {
        case SDL_QUIT:
            e.type = EventType::Close;
            Deliver(e);
            break;
        case SDL_KEYDOWN:
            // Alt+Enter switches full screen and is kept from the game, which sees no press of
            // Return.
            if (ev.key.keysym.sym == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT)) {
                SdlToggleFullscreen();
                break;
            }
            e.type = EventType::KeyDown;
            e.vk = MapKey(ev.key.keysym.sym);
            if (e.vk) Deliver(e);
            break;
        case SDL_KEYUP:
            e.type = EventType::KeyUp;
            e.vk = MapKey(ev.key.keysym.sym);
            if (e.vk) Deliver(e);
            break;
        case SDL_TEXTINPUT:
            GuiTextInput(ev.text.text);
            break;
        case SDL_MOUSEWHEEL:
            GuiWheel(static_cast<float>(ev.wheel.y));
            break;
        case SDL_MOUSEMOTION:
            e.type = EventType::MouseMove;
            ToGame(ev.motion.x, ev.motion.y, e.x, e.y);
            Deliver(e);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            if (ev.button.button == SDL_BUTTON_LEFT)
                e.type = down ? EventType::LButtonDown : EventType::LButtonUp;
            else if (ev.button.button == SDL_BUTTON_RIGHT)
                e.type = down ? EventType::RButtonDown : EventType::RButtonUp;
            else
                break;
            ToGame(ev.button.x, ev.button.y, e.x, e.y);
            Deliver(e);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    e.type = EventType::Activate;
                    e.active = 1;
                    Deliver(e);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // A window that loses focus keeps running unless it is full screen or hidden.
                    if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || v.fullscreen) {
                        e.type = EventType::Activate;
                        e.active = 0;
                        Deliver(e);
                    }
                    break;
                case SDL_WINDOWEVENT_ENTER:
                    v.mouseInside = true;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    v.mouseInside = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                    // The picture is not presented again until it changes, so the window gets it now.
                    UpdateLayout();
                    SdlRepresent();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            CreateRenderer();
            // The new texture is empty. The skipped frame returns before Changed is called, so
            // stale survives and the frame after it is uploaded in full.
            v.dropFrame = true;
            v.stale = true;
            break;
        default:
            break;
    }
}

}  // namespace

bool SdlInit() {
    // Must be set before SDL_Init. It stops SDL from catching interrupt and terminate signals and
    // turning them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return false;
    return true;
}

void SdlShutdown() { SDL_Quit(); }

void SdlPump() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) Translate(ev);
}

void SdlWait(uint32_t ms) {
    // Events already queued for the game must not wait for new ones from the system.
    if (!S().events.empty()) return;
    SDL_Event ev;
    // The wait is kept between 1 and 1000 ms, so 0 becomes 1 and 5000 becomes 1000; the loops
    // simply come round again. Limiting it before the cast also keeps a huge value from turning
    // negative. The event returned has left SDL's queue, so it is translated here or lost.
    if (SDL_WaitEventTimeout(&ev, static_cast<int>(std::max<uint32_t>(1, std::min<uint32_t>(ms, 1000))))) Translate(ev);
}

uint32_t SdlTimeMs() { return SDL_GetTicks(); }

bool SdlDisplayOpen(const std::string& caption, bool fullscreen) {
    Video& v = V();
    v.caption = caption;
    // Applied before the open window is compared with the request, so it also holds when the game
    // later asks for another mode.
    if (ForceWindowed()) fullscreen = false;
    if (v.window) {
        // The window stays; only its mode changes.
        if (fullscreen != v.fullscreen) ApplyFullscreen(fullscreen);
        return true;
    }
    if (!HasRealDisplay()) return false;
    const std::string title = Cp949ToUtf8(caption);
    // Made hidden, so the full-screen way is chosen before the window first shows.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    v.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenW, kScreenH, flags);
    if (!v.window) {
        std::fprintf(stderr, "varnhest: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    if (!CreateRenderer()) {
        std::fprintf(stderr, "varnhest: cannot draw into the window: %s\n", SDL_GetError());
        // Destroys the half-built window, so a later open starts from nothing instead of taking
        // the branch for an existing window.
        SdlDisplayClose();
        return false;
    }
    if (fullscreen) ApplyFullscreen(true);
    SDL_ShowWindow(v.window);
    if (v.ownFullscreen) SDL_SetWindowInputFocus(v.window);
    SDL_ShowCursor(SDL_DISABLE);
    // SdlDisplayPresent writes into this buffer without checking its size, so it needs all 640x480
    // entries before the first frame.
    v.rgb.assign(kScreenW * kScreenH, 0);
    // A new window counts as active until the system says otherwise.
    Event e;
    e.type = EventType::Activate;
    e.active = 1;
    Deliver(e);
    return true;
}

// Each handle is tested first, so this also works when only some of them exist, as after a failed
// CreateRenderer. The fresh Video makes SdlDisplayIsOpen false and marks the next frame as needed.
void SdlDisplayClose() {
    Video& v = V();
    GuiSdlForget();
    if (v.texture) SDL_DestroyTexture(v.texture);
    if (v.renderer) SDL_DestroyRenderer(v.renderer);
    if (v.window) SDL_DestroyWindow(v.window);
    v = Video{};
}

bool SdlDisplayIsOpen() { return V().window != nullptr; }

void SdlDisplayPresent(const uint8_t* pixels, int pitch) {
    Video& v = V();
    if (!v.renderer || !v.texture) return;
    if (v.dropFrame) {
        v.dropFrame = false;
        return;
    }
    UpdateLayout();
    const auto& pal = S().palette;
    // An unchanged frame is not presented again: the window still shows it.
    const bool dialogs = !GuiLevels().empty();
    // Changed stands first so that it runs in every case: it also records the frame, and must do
    // so even while dialogs force a redraw.
    if (!Changed(pixels, pitch) && !dialogs) return;
    // Must come after Changed, which clears the flag when it records a new frame.
    if (dialogs) v.stale = true;  // what the dialogs drew goes away with the next frame
    // One table look-up per pixel replaces building the colour each time; an entry of 255, 0, 0
    // becomes 0xFFFF0000.
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i)
        lut[i] = 0xFF000000u | (uint32_t(pal[i * 4]) << 16) | (uint32_t(pal[i * 4 + 1]) << 8) | pal[i * 4 + 2];
    for (int y = 0; y < kScreenH; ++y) {
        const uint8_t* src = pixels + y * pitch;
        uint32_t* dst = v.rgb.data() + y * kScreenW;
        for (int x = 0; x < kScreenW; ++x) dst[x] = lut[src[x]];
    }
    SDL_UpdateTexture(v.texture, nullptr, v.rgb.data(), kScreenW * 4);
    SdlRepresent();
}

// A movie's picture, already in the texture's format, shown as the game picture is.
void SdlDisplayPresentRgb(const uint32_t* pixels) {
    Video& v = V();
    if (!v.renderer || !v.texture) return;
    UpdateLayout();
    // The picture must be 640x480 without padding between rows, as the row size passed here is
    // fixed.
    SDL_UpdateTexture(v.texture, nullptr, pixels, kScreenW * 4);
    SdlRepresent();
}

SDL_Renderer* SdlRenderer() { return V().renderer; }

// The last game picture with the dialogs over it.
void SdlRepresent() {
    Video& v = V();
    if (!v.renderer || !v.texture) return;
    // The back buffer is not dependable after a present, so everything is drawn anew: black for
    // the bars, then the picture, then the dialogs on top. The texture still holds the last
    // upload, which lets window events call this without a new frame.
    SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, 255);
    SDL_RenderClear(v.renderer);
    SDL_RenderCopy(v.renderer, v.texture, nullptr, &v.dst);
    GuiRenderSdl(v.renderer, v.dst);
    SDL_RenderPresent(v.renderer);
}

bool SdlDisplayIsFullscreen() { return V().fullscreen; }

void SdlSetCaption(const std::string& caption) {
    if (V().window) SDL_SetWindowTitle(V().window, Cp949ToUtf8(caption).c_str());
}

void SdlToggleFullscreen() {
    if (V().window) ApplyFullscreen(!V().fullscreen);
}

void SdlCursorPos(int& x, int& y) {
    Video& v = V();
    if (!v.window) {
        x = S().cursorX;
        y = S().cursorY;
        return;
    }
    // Inside the window the position of the last mouse event is exact; outside it only the
    // desktop's pointer tells where the mouse went.
    if (v.mouseInside) {
        x = S().cursorX;
        y = S().cursorY;
        return;
    }

    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(v.window, &wx, &wy);
    // Subtracting the window's position turns desktop coordinates into window coordinates; the
    // result may be negative or beyond 640x480.
    ToGame(gx - wx, gy - wy, x, y);
}

int SdlMessageBox(const std::string& text, const std::string& caption, int type) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    if (type == MB_YESNO || type == MB_YESNOCANCEL) {
        buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, ID_YES, "Yes"});
        // Escape means No only when there is no Cancel button; otherwise it belongs to Cancel and
        // No has no key.
        buttons.push_back({type == MB_YESNO ? static_cast<Uint32>(SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT) : 0u, ID_NO, "No"});
        if (type == MB_YESNOCANCEL) buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, ID_CANCEL, "Cancel"});
    } else {
        buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, ID_OK, "OK"});
    }
    // Kept in named strings because data only points at their characters, which must live until
    // the box has closed.
    const std::string utext = Cp949ToUtf8(text), ucap = Cp949ToUtf8(caption);
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = V().window;
    data.title = ucap.c_str();
    data.message = utext.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int hit = 0;
    if (SDL_ShowMessageBox(&data, &hit) != 0) {
        // Without a desktop to show it on, the message goes to standard error.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, ucap.c_str(), utext.c_str(), V().window) != 0)
            std::fprintf(stderr, "%s: %s\n", ucap.c_str(), utext.c_str());
        // The first button, Yes or OK, the same answer an unanswered headless box gives.
        return buttons.front().buttonid;
    }
    // A negative id means the box was closed without a button. That counts as the last one:
    // Cancel, No for a plain yes/no box, or OK.
    return hit < 0 ? buttons.back().buttonid : hit;
}

}  // namespace plat::detail
