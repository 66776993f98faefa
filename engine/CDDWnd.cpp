/*
 * Runs the display from creation to teardown. Create stores the size and caption and calls
 * InitDirectDraw, which sets up the CDirectDraw that Present then draws through. DestroyWindow
 * releases it and may delete the window itself.
 */
#include "engine/CDDWnd.h"

#include "platform/Platform.h"

CDDWnd::CDDWnd(int w, int h) : width(w), height(h) {
    rect = {0, 0, w, h};
    SetFrameRate(20);
}

CDDWnd::~CDDWnd() = default;

int CDDWnd::Create(const std::string& captionText, int mode, int bitsPerPixel, BSize size, CDDWnd* parent) {
    width = size.cx;
    height = size.cy;
    rect = {0, 0, width - 1, height - 1};
    if (!parent) selfDelete = 1;
    caption = captionText;
    windowCreated = true;
    return InitDirectDraw(mode, bitsPerPixel);
}

int CDDWnd::InitDirectDraw(int mode, int bitsPerPixel) {
    if (!display) display = std::make_unique<CDirectDraw>();
    // A display whose Create failed is kept, so a later call tries again on the same object.
    if (!display->hasInterface && !display->Create()) return 0;
    if (mode == 1) {
        if (!display->Init(caption, width, height, bitsPerPixel, 1)) return 0;
        fullScreen = 1;
        ++cursorHides;
        return 1;
    }
    if (!display->Init(caption, width, height, 0, 0)) return 0;
    fullScreen = 0;
    return 1;
}

void CDDWnd::ReleaseDirectDraw() { display.reset(); }

void CDDWnd::Present(CDDSurface* surface) {
    if (!display || !surface) return;
    if (fullScreen) {
        if (!display->backBuffer || !display->primary) return;
        DDRect r{0, 0, width, height};
        display->backBuffer->BltFast(0, 0, surface, &r, 0);
        // The frame must be in the back buffer before the flip shows it.
        display->primary->Flip(0);
    } else if (display->primary) {
        display->primary->Blt(nullptr, surface, nullptr, 0);
    }
}

void CDDWnd::SetFrameRate(int fps) {
    // A rate of 0 or less would divide by zero; it counts as one frame a second.
    framesPerSecond = fps > 0 ? fps : 1;
    // Whole milliseconds, rounded down: 60 frames a second give 16, and rates above 1000 give 0.
    msPerFrame = 1000 / framesPerSecond;
    lastFrameTime = 0;
}

void CDDWnd::OnActivateApp(int activeFlag) {
    active = activeFlag;
    if (display) display->OnActivateApp(activeFlag);
}

void CDDWnd::DestroyWindow() {
    if (!windowCreated) return;
    // Cleared first, so a second call during OnDestroy does nothing.
    windowCreated = false;
    OnDestroy();
    PostNcDestroy();
}

void CDDWnd::OnDestroy() { ReleaseDirectDraw(); }

void CDDWnd::PostNcDestroy() {
    // A window created without a parent must come from new, and must not be touched after
    // DestroyWindow.
    if (selfDelete) delete this;
}
