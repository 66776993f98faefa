// What the desktop under an SDL window can do, where SDL does not say.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace plat::detail {

// Whether a window manager will act on a request for full screen. On X11 it is one that
// announces _NET_WM_STATE_FULLSCREEN; with no window manager at all the request is lost and
// SDL reports a full-screen size the window never gets. Other systems do it themselves.
bool WindowManagerDoesFullscreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (check == None || supported == None || fullscreen == None) return false;

    auto atoms = [&](Atom property, Atom type, unsigned long most, auto&& use) {
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, root, property, 0, static_cast<long>(most), False, type, &actualType, &format,
                               &count, &after, &data) != Success)
            return false;
        const bool ok = data && actualType == type && format == 32 && count > 0;
        bool result = false;
        if (ok) result = use(reinterpret_cast<const unsigned long*>(data), count);
        if (data) XFree(data);
        return result;
    };
    const bool hasManager = atoms(check, XA_WINDOW, 1, [](const unsigned long* w, unsigned long) { return w[0] != 0; });
    if (!hasManager) return false;
    return atoms(supported, XA_ATOM, 4096, [&](const unsigned long* list, unsigned long n) {
        return std::find(list, list + n, static_cast<unsigned long>(fullscreen)) != list + n;
    });
#else
    (void)window;
    return true;
#endif
}

}  // namespace plat::detail
