// The quit question of the world map and the battle: the pop-up dialog over the frozen frame,
// answered with the mouse in the real main window.
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "app/ZKMainWnd.h"
#include "engine/ArtWriters.h"
#include "engine/BScreen.h"
#include "engine/BWaveSound.h"
#include "engine/RenderTarget.h"
#include "engine/WaveWriter.h"
#include "platform/Headless.h"

namespace {

using plat::headless::ScriptLine;

constexpr uint8_t kFrozen = 9, kYesColour = 136, kCursor = 250;

class QuitQuestionTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        plat::headless::SetRunLimitMs(60000);
        // The pieces the dialog draws with: the box border and its buttons, the cursor, the sound.
        std::vector<BPixmap> field(45, BPixmap(2, 2, 1));
        for (int f = 36; f <= 44; ++f) field[f] = BPixmap(40, 20, static_cast<uint8_t>(100 + f));
        std::vector<BPixmap> intface(6, BPixmap(6, 6, 1));
        intface[5] = BPixmap(6, 6, kCursor);
        ScopedDataRoot writing(dir.path());
        ASSERT_TRUE(WriteQz7(".\\Field\\WField.qz7", field, -1));
        ASSERT_TRUE(WriteQz7(".\\Spr\\Intface.qz7", intface, -1));
        const std::vector<uint8_t> wave = WriteWave({1, 16, 22050}, std::vector<uint8_t>(4410));
        ASSERT_TRUE(plat::WriteFileAtomic(".\\Wav\\25.wav", wave.data(), wave.size()));

        root = std::make_unique<ScopedDataRoot>(dir.path());
        wnd = new ZKMainWnd();
        ASSERT_EQ(wnd->Create(), 1);
        wnd->OnActivateApp(1);
        // The first frame ends the movie and opens the sound again.
        plat::headless::SetTimeMs(1000);
        ASSERT_EQ(wnd->Step(), 1);
        wnd->SetMode(5);
        // The last finished frame, which the dialog shows frozen behind itself.
        BeginDraw(&g_Screen);
        g_Screen.Clear(kFrozen);
        EndDraw();
    }
    void TearDown() override {
        wnd->DestroyWindow();
        plat::headless::Reset();
    }
    // A click between the fourth and the fifth paint.
    void ClickAt(int x, int y) {
        const auto t = static_cast<uint32_t>(plat::headless::ElapsedMs()) + 210;
        plat::headless::SetScript({{t, "ldown", x, y, ""}, {t + 10, "lup", x, y, ""}});
    }
    uint8_t Shown(int x, int y) const { return plat::headless::LastFrame()[static_cast<size_t>(y) * 640 + x]; }

    TempDir dir;
    std::unique_ptr<ScopedDataRoot> root;
    ZKMainWnd* wnd = nullptr;
};

}  // namespace

TEST_F(QuitQuestionTest, YesClosesTheGame) {
    plat::headless::SetCursor(600, 40);
    ClickAt(440, 310);
    const int presents = plat::headless::PresentCount();
    wnd->OnKeyDown(plat::VK_ESCAPE);
    EXPECT_TRUE(plat::QuitRequested());
    EXPECT_EQ(plat::headless::PresentCount(), presents + 4);  // a paint every 50 ms until the click
    EXPECT_EQ(plat::headless::GetSound(g_Sounds[25].buffer).plays, 1);
    EXPECT_EQ(Shown(20, 20), kFrozen);
    EXPECT_EQ(Shown(430, 300), kYesColour);
    EXPECT_EQ(Shown(600, 40), kCursor);
}

TEST_F(QuitQuestionTest, NoGoesBackToTheGameOnItsOwnScreen) {
    wnd->SetMode(6);
    ClickAt(490, 310);
    wnd->OnKeyDown(plat::VK_ESCAPE);
    EXPECT_FALSE(plat::QuitRequested());
    EXPECT_EQ(g_CurScreen, &g_Screen);
    EXPECT_EQ(wnd->mode, 6);
}

TEST_F(QuitQuestionTest, FocusChangesWhileItIsOpenReachTheMainWindow) {
    plat::Event lost;
    lost.type = plat::EventType::Activate;
    lost.active = 0;
    plat::headless::PushEvent(lost);
    ClickAt(490, 310);
    wnd->OnKeyDown(plat::VK_ESCAPE);
    EXPECT_EQ(wnd->active, 0);
}
