// The application: start-up, the message loop with its idle hook, and the end.
#pragma once

#include "platform/Platform.h"

class ZKMainWnd;

class ZKApp : public plat::LoopClient {
public:
    // Builds the main window; FALSE (0) when the window could not be made.
    int InitInstance();
    // Start-up, the message loop, and the window's end; the process's exit status.
    int Run();

    void OnEvent(const plat::Event& e) override;
    bool OnIdle() override;
    uint32_t MsUntilDue() override;

    ZKMainWnd* mainWnd = nullptr;
    int lastMode = 0;    // when the loop ended
    int framesRun = 0;
};

extern ZKApp g_App;
