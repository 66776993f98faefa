// What the title screen calls in parts of the game built on top of it: the options page and
// the inn's load panel. Each part sets its hooks when it starts; an unset hook does nothing.
#pragma once

#include "engine/BCanvas.h"

struct AppHooks {
    // The options page in a pop-up dialog without parent.
    void (*showOptions)() = nullptr;

    // The inn's save-slot list over the title, in load mode. It calls BTitle::BackToMenu when
    // closed with OK; a confirmed load leaves the title for the world map. Without
    // openLoadPanel the load button does nothing.
    void (*openLoadPanel)() = nullptr;
    void (*stepLoadPanel)() = nullptr;  // every title frame while it is open
    void (*loadPanelLButtonDown)(BPoint p) = nullptr;
    void (*loadPanelLButtonUp)(BPoint p) = nullptr;
};

extern AppHooks g_AppHooks;
