/*
 * Builds the main window and runs the platform's message loop with it. Events and idle calls go to
 * the window through g_MainWnd; while that is null they do nothing. When the loop ends, Run
 * destroys the window.
 */
#include "app/ZKApp.h"

#include "app/ZKMainWnd.h"

int ZKApp::InitInstance() {
    auto* wnd = new ZKMainWnd();
    if (!wnd->Create()) {
        // Without a display or screens there is nothing to run.
        if (wnd->WindowExists() && wnd->selfDelete)
            wnd->DestroyWindow();  // deletes itself
        else
            delete wnd;
        return 0;
    }
    mainWnd = wnd;
    return 1;
}

// Exit status 1 means the window could not be made.
int ZKApp::Run() {
    if (!InitInstance()) return 1;
    plat::RunMessageLoop(*this);
    if (mainWnd) {
        // Read before DestroyWindow, since a window with selfDelete set is gone after that call;
        // this object still holds both values afterwards.
        lastMode = mainWnd->mode;
        framesRun = mainWnd->totalFrames;
        mainWnd->DestroyWindow();
        mainWnd = nullptr;
    }
    return 0;
}

void ZKApp::OnEvent(const plat::Event& e) {
    ZKMainWnd* w = g_MainWnd;
    if (!w) return;
    switch (e.type) {
        case plat::EventType::KeyDown: w->OnKeyDown(e.vk); break;
        case plat::EventType::LButtonDown: w->OnMouse(MouseMsg::LeftDown, {e.x, e.y}); break;
        case plat::EventType::LButtonUp: w->OnMouse(MouseMsg::LeftUp, {e.x, e.y}); break;
        case plat::EventType::RButtonDown: w->OnMouse(MouseMsg::RightDown, {e.x, e.y}); break;
        case plat::EventType::RButtonUp: w->OnMouse(MouseMsg::RightUp, {e.x, e.y}); break;
        case plat::EventType::Activate: w->OnActivateApp(e.active); break;
        default: break;
    }
}

bool ZKApp::OnIdle() { return g_MainWnd && g_MainWnd->Step(); }

uint32_t ZKApp::MsUntilDue() { return g_MainWnd ? g_MainWnd->MsUntilDue() : 100; }
