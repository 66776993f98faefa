// The real main window on a copy of the sample data set, stepped frame by frame on the headless
// clock and driven as a player drives it. Pictures go to VARNHEST_SHOTS when it is set.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "platform/Headless.h"
#include "story/BTalkMng.h"

class MainWindowPlay : public testing::Test {
protected:
    // A fresh copy of the set as the data root, and the window created and active.
    void SetUp() override {
        plat::headless::Reset();
        std::filesystem::copy(std::filesystem::path(BuildDir()) / "gamedata", dir.path(),
                              std::filesystem::copy_options::recursive);
        root = std::make_unique<ScopedDataRoot>(dir.path());
        wnd = new ZKMainWnd();
        ASSERT_EQ(wnd->Create(), 1);
        wnd->OnActivateApp(1);
    }
    void TearDown() override {
        if (wnd) wnd->DestroyWindow();
        root.reset();
        plat::headless::Reset();
    }
    // One frame at the window's own pace.
    void Frame() {
        now += static_cast<uint32_t>(wnd->msPerFrame);
        plat::headless::SetTimeMs(now);
        ASSERT_EQ(wnd->Step(), 1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Escape held for one frame, as a player cuts the opening short.
    void TapEscape() {
        plat::headless::SetKeyHeld(plat::VK_ESCAPE, true);
        Frame();
        plat::headless::SetKeyHeld(plat::VK_ESCAPE, false);
    }
    void Click(BPoint p) {
        plat::headless::SetCursor(p.x, p.y);
        wnd->OnMouse(MouseMsg::LeftDown, p);
        wnd->OnMouse(MouseMsg::LeftUp, p);
    }
    // Every talk window read away, as a player does it: a click on each page.
    void ReadTalk() {
        for (int i = 0; i < 3000 && !g_TalkMng.IsIdle(nullptr); ++i) {
            Frame();
            if (g_TalkMng.NewestWindow() >= 0) Click(BPoint{320, 240});
        }
        ASSERT_TRUE(g_TalkMng.IsIdle(nullptr));
    }
    // Where pictures of the run go; none are kept without it.
    static std::string ShotDir() {
        const char* d = std::getenv("VARNHEST_SHOTS");
        return d ? d : "";
    }
    // Keeps a picture of the last frame for the reader of the run.
    static void Shot(const std::string& name) {
        const std::string shots = ShotDir();
        if (shots.empty()) return;
        std::filesystem::create_directories(shots);
        plat::headless::SaveLastFrame(shots + "/" + name + ".png");
    }

    TempDir dir;
    std::unique_ptr<ScopedDataRoot> root;
    ZKMainWnd* wnd = nullptr;
    uint32_t now = 1000;
};
