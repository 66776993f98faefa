// The window that owns the display: creates it, presents frames, keeps the frame pacing values
// and whether the application is active.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/BCanvas.h"
#include "engine/DD.h"

class CDDWnd {
public:
    CDDWnd(int width, int height);
    virtual ~CDDWnd();

    // mode 1 is full screen, anything else a window.
    int Create(const std::string& caption, int mode, int bitsPerPixel, BSize size, CDDWnd* parent);
    int InitDirectDraw(int mode, int bitsPerPixel);
    void ReleaseDirectDraw();
    void Present(CDDSurface* surface);
    void SetFrameRate(int framesPerSecond);

    virtual void OnActivateApp(int activeFlag);
    // The window's end: its destroy handling, then (without a parent) the object deletes itself.
    void DestroyWindow();
    bool WindowExists() const { return windowCreated; }

    std::unique_ptr<CDirectDraw> display;
    int width = 0, height = 0;
    BRect rect;
    int selfDelete = 0;
    int active = 0;
    int fullScreen = 0;
    int framesPerSecond = 0;
    int msPerFrame = 0;
    uint32_t lastFrameTime = 0;
    int cursorHides = 0;  // times the system cursor was hidden for full screen

protected:
    virtual void OnDestroy();
    virtual void PostNcDestroy();

    std::string caption;
    bool windowCreated = false;
};
