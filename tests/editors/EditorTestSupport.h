// Shared by the editor tests: a data folder of their own and the headless log.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Gui.h"
#include "platform/GuiScript.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

// Whether the log holds the line (given in cp949, logged in UTF-8).
inline bool Logged(const std::string& cp949) {
    const auto& log = plat::headless::Log();
    return std::find(log.begin(), log.end(), plat::Cp949ToUtf8(cp949)) != log.end();
}

// A message box of the editors, by its text.
inline bool Shown(const std::string& cp949, int type = plat::MB_OK) {
    return Logged("msgbox " + std::to_string(type) + " " + cp949);
}

// Runs a modeless tool window's body once a presented frame until the script has run dry.
template <class Body>
void RunWindow(const std::string& title, Body body) {
    const int id = plat::gui::OpenWindow(title, body);
    std::vector<uint8_t> px(640 * 480);
    for (int i = 0; i < 80 && plat::gui::script::Pending() > 0 && plat::gui::IsWindowOpen(id); ++i)
        plat::DisplayPresent(px.data(), 640);
    plat::DisplayPresent(px.data(), 640);
    plat::gui::CloseWindow(id);
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        root = std::make_unique<ScopedDataRoot>(dir.path());
    }
    void TearDown() override {
        EXPECT_EQ(plat::gui::script::Pending(), 0u) << "actions left over";
        root.reset();
        plat::headless::Reset();
    }
    TempDir dir;
    std::unique_ptr<ScopedDataRoot> root;
};
