// The dialogs' side of the platform layer: what the backends and the rest of the layer call.
// Not for the game's code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct ImGuiContext;
struct ImDrawList;

namespace plat::detail {

// One ImGui context: the modeless windows' or one running modal dialog's.
struct GuiLevel {
    ImGuiContext* ctx = nullptr;
    bool modal = false;
    bool ended = false;
    int result = 0;
    uint32_t lastMs = 0;
    bool wantMouse = false, wantKeyboard = false;
    std::vector<ImDrawList*> lists;  // what its last frame drew
};

// Input: returns true when the dialogs take the event from the game.
bool GuiFeed(const Event& e);
void GuiTextInput(const char* utf8);
void GuiWheel(float dy);
// The next queued file answer of a script.
bool GuiTakeFile(std::string& path);

// Runs the modeless windows' frame; called before every present of a game frame.
void GuiOverlayFrame();
// The levels to draw over the game picture, bottom first.
std::vector<GuiLevel*> GuiLevels();
// Shows the last game picture again with the dialogs over it (a modal dialog's frame).
void GuiRepresent();
// The font atlas's pixels (RGBA) and the texture it is drawn from.
void* GuiFontAtlas(int& width, int& height, unsigned char*& pixels);
void GuiSetFontTexture(void* texture);
// A texture holding an 8-bit picture through a palette; null without a renderer.
void* GuiPictureTexture(const std::string& label, const unsigned char* pixels, int width, int height,
                        const unsigned char* palette);
void GuiShutdown();
// Drops queued actions, read-back and input (the headless backend's reset).
void GuiResetScript();

// The Korean TrueType font the layer draws with ("" when none is installed).
std::string KoreanFontFile();

}  // namespace plat::detail
