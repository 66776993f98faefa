// varnhest: the game. VARNHEST_PLATFORM=headless runs it without a window (see README).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ZKApp.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

// Exits with 1 when the display cannot start and 2 when the headless input script fails to load;
// otherwise with what g_App.Run returns. Every path after a successful Init goes through Shutdown.
int main() {
    const plat::Backend backend = plat::BackendFromEnvironment();
    if (!plat::Init(backend)) {
        std::fprintf(stderr, "varnhest: cannot start the display\n");
        return 1;
    }
    if (backend == plat::Backend::Headless) {
        // An empty VARNHEST_INPUT counts as unset, and it is read here only for the headless back
        // end.
        if (const char* script = std::getenv("VARNHEST_INPUT"); script && *script) {
            std::string error;
            if (!plat::headless::LoadScriptFile(script, error)) {
                std::fprintf(stderr, "varnhest: input script: %s\n", error.c_str());
                plat::Shutdown();
                return 2;
            }
        }
    }
    const int status = g_App.Run();
    if (backend == plat::Backend::Headless) std::fprintf(stderr, "mode=%d frames=%d\n", g_App.lastMode, g_App.framesRun);
    plat::Shutdown();
    return status;
}
