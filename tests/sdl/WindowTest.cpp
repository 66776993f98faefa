// The SDL window on a real X server, looked at from outside through Xlib: run under Xvfb
// without a window manager (tests/sdl/window.sh), where nobody acts on a full-screen request.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "platform/Platform.h"

// Last: Xlib's macros (None, Bool) would otherwise spoil the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class SdlWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run by tests/sdl/window.sh)";
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
        root = DefaultRootWindow(x);
        XWindowAttributes a;
        XGetWindowAttributes(x, root, &a);
        screenW = a.width;
        screenH = a.height;
        plat::Shutdown();
        ASSERT_TRUE(plat::Init(plat::Backend::Sdl));
        // A quadrant of its own colour, so the corners show which part of the picture is seen.
        const std::array<std::array<uint8_t, 3>, 4> colours{{{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {200, 200, 0}}};
        std::array<uint8_t, 256 * 4> pal{};
        for (int i = 0; i < 4; ++i)
            for (int c = 0; c < 3; ++c) pal[(i + 1) * 4 + c] = colours[i][c];
        plat::DisplaySetPalette(0, 256, pal.data());
        frame.assign(plat::kScreenW * plat::kScreenH, 0);
        for (int y = 0; y < plat::kScreenH; ++y)
            for (int x = 0; x < plat::kScreenW; ++x)
                frame[y * plat::kScreenW + x] = static_cast<uint8_t>(1 + (x >= 320) + 2 * (y >= 240));
    }
    void TearDown() override {
        plat::Shutdown();
        plat::Init(plat::Backend::Headless);
        if (x) XCloseDisplay(x);
    }

    // Lets the window system catch up (events pumped), then shows the frame.
    void Settle() {
        for (int i = 0; i < 2; ++i) {
            plat::ModalHooks hooks;
            hooks.timerMs = 150;
            hooks.onTimer = [] { plat::EndModal(1); };
            plat::RunModal(hooks);
            plat::DisplayPresent(frame.data(), plat::kScreenW);
        }
        XSync(x, False);
    }

    // The game's window: the largest mapped window on the root.
    XWindowAttributes GameWindow() {
        Window r, parent, *children = nullptr;
        unsigned n = 0;
        XWindowAttributes best{};
        XQueryTree(x, root, &r, &parent, &children, &n);
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable && a.width * a.height > best.width * best.height)
                best = a;
        }
        if (children) XFree(children);
        return best;
    }

    // 1 to 4: the quadrant colour at a point of the screen; 0 for anything else.
    int ColourAt(int px, int py) {
        XImage* img = XGetImage(x, root, px, py, 1, 1, AllPlanes, ZPixmap);
        if (!img) return -1;
        const unsigned long p = XGetPixel(img, 0, 0);
        XDestroyImage(img);
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (r == 200 && g == 0 && b == 0) return 1;
        if (r == 0 && g == 200 && b == 0) return 2;
        if (r == 0 && g == 0 && b == 200) return 3;
        if (r == 200 && g == 200 && b == 0) return 4;
        return 0;
    }

    void ExpectWholePictureIn(int left, int top, int w, int h) {
        EXPECT_EQ(ColourAt(left + 3, top + 3), 1);
        EXPECT_EQ(ColourAt(left + w - 4, top + 3), 2);
        EXPECT_EQ(ColourAt(left + 3, top + h - 4), 3);
        EXPECT_EQ(ColourAt(left + w - 4, top + h - 4), 4);
    }

    Display* x = nullptr;
    Window root = 0;
    int screenW = 0, screenH = 0;
    std::vector<uint8_t> frame;
};

TEST_F(SdlWindow, FullScreenCoversTheDisplayAndTheMouseMapsToThePicture) {
    ASSERT_TRUE(plat::DisplayOpen("Window test", true));
    Settle();
    XWindowAttributes w = GameWindow();
    EXPECT_EQ(w.x, 0);
    EXPECT_EQ(w.y, 0);
    EXPECT_EQ(w.width, screenW);
    EXPECT_EQ(w.height, screenH);
    ExpectWholePictureIn(0, 0, screenW, screenH);

    // The pointer near the bottom-right corner of the screen is near that of the picture.
    XWarpPointer(x, None, root, 0, 0, 0, 0, screenW - 10, screenH - 10);
    XSync(x, False);
    Settle();
    int gx = 0, gy = 0;
    plat::CursorPos(gx, gy);
    EXPECT_NEAR(gx, plat::kScreenW - 10 * plat::kScreenW / screenW, 2);
    EXPECT_NEAR(gy, plat::kScreenH - 10 * plat::kScreenH / screenH, 2);

    // Alt+Enter's switch: a 640x480 window showing all of the picture, and back.
    plat::DisplayToggleFullscreen();
    Settle();
    w = GameWindow();
    EXPECT_FALSE(plat::DisplayIsFullscreen());
    EXPECT_EQ(w.width, plat::kScreenW);
    EXPECT_EQ(w.height, plat::kScreenH);
    ExpectWholePictureIn(w.x, w.y, w.width, w.height);
    plat::DisplayToggleFullscreen();
    Settle();
    w = GameWindow();
    EXPECT_EQ(w.width, screenW);
    ExpectWholePictureIn(0, 0, screenW, screenH);
}

}  // namespace
