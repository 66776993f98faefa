// The title screen in the real main window: the start-up's movie hand-back, the logo's fades,
// the title picture with its buttons, and what each button does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/AppHooks.h"
#include "app/BTitle.h"
#include "app/ZKApp.h"
#include "app/ZKMainWnd.h"
#include "engine/ArtWriters.h"
#include "engine/BMovie.h"
#include "engine/BMusic.h"
#include "engine/BPalette.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"
#include "engine/WaveWriter.h"
#include "platform/Headless.h"

namespace {

constexpr uint8_t kLogo = 20, kTitleBg = 30, kCursor = 250, kPaletteProbe = 200;
// Each frame of the button set is one flat colour, so a single pixel tells which frame was drawn:
// 104 is frame 4.
uint8_t ButtonColour(int frame) { return static_cast<uint8_t>(100 + frame); }

// Points inside the four buttons.
constexpr BPoint kNewGameAt{100, 380}, kOptionsAt{250, 380}, kLoadAt{400, 380}, kQuitAt{500, 380};

// The title's files, the cursor, the palette, the new-game and question sounds, the title music.
void WriteTitleData() {
    // Frame 0 is a filler. Each of the four buttons has three frames, so at rest they show 1, 4, 7
    // and 10.
    std::vector<BPixmap> frames(13, BPixmap(1, 1, 0));
    for (int f = 1; f <= 12; ++f) frames[static_cast<size_t>(f)] = BPixmap(144, 46, ButtonColour(f));
    ASSERT_TRUE(WriteQz7(".\\Spr\\BTitle.Qz7", frames, -1));
    ASSERT_TRUE(WritePcxFile(".\\Spr\\Logo.Pcx", BPixmap(640, 480, kLogo), nullptr));
    ASSERT_TRUE(WritePcxFile(".\\Spr\\TitleBg.Pcx", BPixmap(640, 480, kTitleBg), nullptr));
    ASSERT_TRUE(WriteQz7(".\\Spr\\Intface.qz7", {BPixmap(4, 4, kCursor)}, -1));
    PaletteEntry colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = {static_cast<uint8_t>(i & 0xFC), 0, 0, 0};
    // None of the pictures written here uses this index, so it serves only to read the fades: at
    // half brightness its red is 100.
    colours[kPaletteProbe] = {200, 100, 40, 0};
    ASSERT_TRUE(WritePal(".\\Data\\sample.pal", colours));
    const std::vector<uint8_t> wave = WriteWave({1, 16, 22050}, std::vector<uint8_t>(4410));
    for (const char* name : {".\\Wav\\5.wav", ".\\Wav\\25.wav"}) ASSERT_TRUE(plat::WriteFileAtomic(name, wave.data(), wave.size()));
    ASSERT_TRUE(plat::WriteFileAtomic(".\\Music\\Track06.ogg", "music", 5));
}

// The probe colour's red as shown on the display and as the working palette holds it.
int DisplayedRed() {
    uint8_t entries[256 * 4];
    plat::DisplayGetPalette(entries);
    // An entry is four bytes with red first.
    return entries[kPaletteProbe * 4];
}

// The lambdas put into g_AppHooks capture nothing, so they report through these globals, which
// SetUp sets back.
int optionsShown = 0, panelOpened = 0, panelSteps = 0;
BPoint panelPress{-1, -1};

// The window is made by Start and not by SetUp, so a test can add or remove files before Create
// loads them.
class TitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        // The music and the hooks are globals and would carry over from one test to the next.
        g_Music = BMusic{};
        g_AppHooks = AppHooks{};
        optionsShown = panelOpened = panelSteps = 0;
        panelPress = {-1, -1};
        plat::headless::SetCursor(320, 100);  // over no button
        WriteTitleData();
    }
    void TearDown() override {
        if (wnd) wnd->DestroyWindow();
        g_AppHooks = AppHooks{};
        g_Music = BMusic{};
        plat::headless::Reset();
    }
    void Start() {
        wnd = new ZKMainWnd();
        ASSERT_EQ(wnd->Create(), 1);
        wnd->OnActivateApp(1);
    }
    // Runs the next frame when it is due.
    void Frame() {
        // Moves the clock by the interval now in force, so the frame is just due and Step must run
        // it. After a start at the opening's rate the first frame falls at 1000 + 83 = 1083.
        now += static_cast<uint32_t>(wnd->msPerFrame);
        plat::headless::SetTimeMs(now);
        ASSERT_EQ(wnd->Step(), 1);
    }
    // Started, past the movie, the title without its logo and faded in: the menu.
    void StartToMenu() {
        Start();
        // This frame is the movie's hand-back; the title is entered from it.
        Frame();
        ASSERT_EQ(wnd->ReturnToTitle(), 1);
        // One frame shows the picture and begins the fade, and fifty more bring it to full colour:
        // 1 + 50 = 51.
        for (int i = 0; i < 51; ++i) Frame();
        ASSERT_EQ(g_Title.state, BTitle::kMenu);
    }
    // Goes to the main window's mouse handler, so the routing by mode is tested along with the
    // button.
    void Click(BPoint p) {
        wnd->OnMouse(MouseMsg::LeftDown, p);
        wnd->OnMouse(MouseMsg::LeftUp, p);
    }
    uint8_t Shown(int x, int y) const { return plat::headless::LastFrame()[static_cast<size_t>(y) * 640 + x]; }

    TempDir dir;
    ScopedDataRoot root{dir.path()};
    ZKMainWnd* wnd = nullptr;
    uint32_t now = 1000;
};

}  // namespace

TEST_F(TitleTest, TheFirstFrameIsTheMovieHandBackAndTheOpeningEnteredWhileLoadingNeverRuns) {
    // The new-game reset at the end of loading enters the opening.
    ASSERT_TRUE(plat::WriteFileAtomic("AVI\\Opening.avi", "RIFF", 4));  // there, but no decoder plays it
    Start();
    // Mode 8 has replaced the opening's mode 9, but the rate set by the opening stays until the
    // hand-back runs.
    EXPECT_EQ(wnd->mode, 8);
    EXPECT_EQ(wnd->msPerFrame, 83);  // the opening's 12 frames a second
    EXPECT_TRUE(g_Movie.shown);
    const std::vector<std::string>& log = plat::headless::Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "movie AVI\\Opening.avi"), log.end());
    const int presents = plat::headless::PresentCount();
    Frame();
    // Mode 8 ran: the opening would have presented a frame, the hand-back presents none.
    EXPECT_EQ(plat::headless::PresentCount(), presents);
    EXPECT_EQ(wnd->mode, 7);
    EXPECT_EQ(wnd->msPerFrame, 41);
    EXPECT_FALSE(g_Movie.shown);
    EXPECT_FALSE(g_Movie.finished);
    Frame();
    EXPECT_EQ(plat::headless::PresentCount(), presents + 1);
    EXPECT_EQ(Shown(10, 10), kLogo);
}

TEST_F(TitleTest, TheLogoFadesInStaysAndFadesOutWithoutACursor) {
    Start();
    Frame();
    ASSERT_EQ(wnd->mode, 7);
    // Placed away from the buttons, on a spot where the cursor's colour would show if it were
    // drawn over the logo.
    plat::headless::SetCursor(300, 200);
    const struct {
        int tick, percent;
    } cases[] = {{0, 0}, {1, 0}, {2, 4}, {25, 50}, {49, 98}, {75, 98}, {100, 100}, {125, 50}, {149, 2}};
    // The fade in runs at twice the tick in percent from tick 2 on, tick 1 being still black. It
    // is still at 98 at tick 75, and the fade out is 2 x (150 - tick): 125 gives 50 and 149 gives
    // 2.
    int t = 0;
    for (const auto& c : cases) {
        // t carries on from case to case, and the frame for c.tick itself is included, so the
        // checks see the palette of that tick.
        for (; t <= c.tick; ++t) Frame();
        // The scaling cuts to whole numbers: at 98 percent, blue 40 gives 39.
        EXPECT_EQ(g_Palette.working[kPaletteProbe].red, 200 * c.percent / 100) << c.tick;
        EXPECT_EQ(g_Palette.working[kPaletteProbe].blue, 40 * c.percent / 100) << c.tick;
        EXPECT_EQ(DisplayedRed(), 200 * c.percent / 100) << c.tick;
        EXPECT_EQ(Shown(300, 200), kLogo) << c.tick;
        EXPECT_EQ(g_Title.state, BTitle::kLogo);
    }
    // Tick 150 ends the logo. The title picture is drawn in that frame but with a black palette,
    // and the cursor first shows in the next.
    for (; t <= 150; ++t) Frame();
    EXPECT_EQ(g_Title.state, BTitle::kFadeIn);
    EXPECT_EQ(Shown(10, 10), kTitleBg);
    EXPECT_EQ(DisplayedRed(), 0);
    Frame();
    EXPECT_EQ(Shown(300, 200), kCursor);
}

TEST_F(TitleTest, WithoutTheLogoOneFrameShowsThePictureAndButtonsAndStartsTheMusic) {
    Start();
    Frame();
    ASSERT_EQ(wnd->ReturnToTitle(), 1);
    // Tick 150 is where the logo would have ended, so the next frame goes straight to the title
    // picture.
    EXPECT_EQ(g_Title.tick, 150);
    Frame();
    EXPECT_EQ(g_Title.state, BTitle::kFadeIn);
    EXPECT_EQ(Shown(10, 10), kTitleBg);
    EXPECT_EQ(Shown(320, 240), kTitleBg);
    // The first two points are opposite corners of one button: 29 + 144 - 1 = 172 and 359 + 46 - 1
    // = 404. The last lies in the far corner of the fourth, 467 + 143 = 610.
    const struct {
        int x, y, frame;
    } buttons[] = {{29, 359, 1}, {172, 404, 1}, {175, 359, 4}, {321, 359, 7}, {467, 359, 10}, {610, 404, 10}};
    for (const auto& b : buttons) EXPECT_EQ(Shown(b.x, b.y), ButtonColour(b.frame)) << b.x;
    // The music's number is not the track's: number 4 plays from Track06.
    EXPECT_EQ(g_Music.current, 4);
    EXPECT_NE(plat::headless::MusicPath().find("Track06"), std::string::npos);
    // The title picture then fades in and the menu follows with the full colours.
    for (int t = 1; t <= 25; ++t) Frame();
    // Tick 25 of 50 is half brightness, so the probe's red of 200 shows as 100.
    EXPECT_EQ(DisplayedRed(), 100);
    for (int t = 26; t <= 50; ++t) Frame();
    EXPECT_EQ(g_Title.state, BTitle::kMenu);
    EXPECT_EQ(DisplayedRed(), 200);
}

TEST_F(TitleTest, InAWindowTheFadesAreNotSentToTheDisplay) {
    Start();
    Frame();
    // Read before the fade, to show that the display's palette is not touched while the working
    // one reaches half brightness.
    const int before = DisplayedRed();
    wnd->fullScreen = 0;
    for (int t = 0; t <= 25; ++t) Frame();
    EXPECT_EQ(g_Palette.working[kPaletteProbe].red, 100);
    EXPECT_EQ(DisplayedRed(), before);
}

TEST_F(TitleTest, AMissingTitlePictureKeepsTheScreenBlackAndIsTriedEveryFrame) {
    Start();
    Frame();
    ASSERT_TRUE(plat::RemoveFile(".\\Spr\\TitleBg.Pcx"));
    ASSERT_EQ(wnd->ReturnToTitle(), 1);
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(g_Title.state, BTitle::kLogo);
        // The tick stays at 150 as long as the picture fails to load. That is what makes the next
        // frame try again, and what lets the title go on at the first frame after the file is
        // back.
        EXPECT_EQ(g_Title.tick, 150);
        EXPECT_EQ(DisplayedRed(), 0);
    }
    ASSERT_TRUE(WritePcxFile(".\\Spr\\TitleBg.Pcx", BPixmap(640, 480, kTitleBg), nullptr));
    Frame();
    EXPECT_EQ(g_Title.state, BTitle::kFadeIn);
}

TEST_F(TitleTest, TheTitleCannotBeEnteredWithoutItsButtonsOrLogo) {
    Start();
    Frame();
    for (const char* file : {".\\Spr\\BTitle.Qz7", ".\\Spr\\Logo.Pcx"}) {
        // Writes the whole set again each round, so that only one file is missing at a time.
        WriteTitleData();
        ASSERT_TRUE(plat::RemoveFile(file));
        // A mode other than the title's, so that a failed entry can be seen to leave the mode
        // alone.
        wnd->SetMode(5);
        EXPECT_EQ(wnd->EnterTitle(), 0) << file;
        EXPECT_EQ(wnd->ReturnToTitle(), 0) << file;
        EXPECT_EQ(wnd->mode, 5) << file;
    }
}

TEST_F(TitleTest, PicturesOfAnotherSizeAreCutToTheScreenRowByRow) {
    BPixmap wide(700, 500);
    // Rows start 7 apart, so reading with a wrong row width shows. Row 1 at x = 5 is 12, whereas a
    // step of 640 through the 700-wide picture would give 645 % 200 = 45.
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 700; ++x) wide.at(x, y) = static_cast<uint8_t>((x + 7 * y) % 200);
    BPixmap narrow(320, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) narrow.at(x, y) = static_cast<uint8_t>((x + 7 * y) % 200);
    Start();
    Frame();
    for (const BPixmap* picture : {&wide, &narrow}) {
        ASSERT_TRUE(WritePcxFile(".\\Spr\\TitleBg.Pcx", *picture, nullptr));
        ASSERT_EQ(wnd->ReturnToTitle(), 1);
        Frame();
        // Row 199 is the last row of the narrow picture, so these points lie inside both.
        for (int y : {0, 1, 199}) EXPECT_EQ(Shown(5, y), picture->at(5, y)) << picture->width << " row " << y;
        // Only the wide picture reaches the screen's last pixel; what the narrow one leaves there
        // is not checked.
        if (picture == &wide) {
            EXPECT_EQ(Shown(639, 479), wide.at(639, 479));
        }
    }
}

TEST_F(TitleTest, QuitAnsweredYesEndsTheProgram) {
    StartToMenu();
    // No comes first, because the request to quit made by yes would still stand in a second round.
    for (int answer : {plat::ID_NO, plat::ID_YES}) {
        plat::headless::QueueAnswer(answer);
        Click(kQuitAt);
        EXPECT_EQ(plat::QuitRequested(), answer == plat::ID_YES);
        EXPECT_EQ(wnd->mode, 7);
    }
}

TEST_F(TitleTest, KeysDoNothingOnTheTitle) {
    StartToMenu();
    const int presents = plat::headless::PresentCount();
    wnd->OnKeyDown(plat::VK_ESCAPE);
    wnd->OnKeyDown(plat::VK_RETURN);
    EXPECT_FALSE(plat::QuitRequested());
    // A question would have painted at least once, so an unchanged count shows that none was
    // opened.
    EXPECT_EQ(plat::headless::PresentCount(), presents);
    EXPECT_EQ(wnd->mode, 7);
}

TEST_F(TitleTest, NewGameLeavesTheTitleForTheOpeningWhoseEndComesBackToTheTitleWithoutABattle) {
    StartToMenu();
    Click(kNewGameAt);
    EXPECT_EQ(wnd->mode, 9);
    EXPECT_EQ(wnd->msPerFrame, 83);
    // Leaving the title must drop its picture and its buttons; entering it again loads them anew.
    EXPECT_EQ(g_Title.picture, nullptr);
    EXPECT_TRUE(g_Title.buttons.buttons.empty());
    EXPECT_EQ(plat::headless::GetSound(g_Sounds[5].buffer).plays, 1);
    // The opening is not there: its first frame starts the first battle, which without a
    // battle goes back to the title, the logo skipped.
    Frame();
    EXPECT_EQ(wnd->mode, 7);
    EXPECT_EQ(wnd->msPerFrame, 41);
    EXPECT_EQ(g_Title.state, BTitle::kLogo);
    EXPECT_EQ(g_Title.tick, 150);
    Frame();
    EXPECT_EQ(g_Title.state, BTitle::kFadeIn);
}

TEST_F(TitleTest, OptionsOpenTheOptionsPage) {
    StartToMenu();
    // Cleared so that a "page 4" entry can come only from the click below.
    plat::headless::ClearLog();
    plat::headless::QueueAnswer(1);  // the page ends after its first paint
    const int presents = plat::headless::PresentCount();
    Click(kOptionsAt);
    const std::vector<std::string>& log = plat::headless::Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "page 4"), log.end());
    EXPECT_EQ(plat::headless::PresentCount(), presents + 1);
    EXPECT_EQ(g_Title.state, BTitle::kMenu);
    // From here the hook takes the click, so no queued answer is needed.
    g_AppHooks.showOptions = [] { ++optionsShown; };
    Click(kOptionsAt);
    EXPECT_EQ(optionsShown, 1);
}

TEST_F(TitleTest, LoadOpensThePanelOnceTheInnExistsAndItsOkGoesBackToTheMenu) {
    StartToMenu();
    // Cleared after the window has started, since SetUp's clearing comes before the window is
    // created.
    g_AppHooks = AppHooks{};  // as without the inn
    Click(kLoadAt);
    EXPECT_EQ(g_Title.state, BTitle::kMenu);

    g_AppHooks.openLoadPanel = [] { ++panelOpened; };
    g_AppHooks.stepLoadPanel = [] { ++panelSteps; };
    g_AppHooks.loadPanelLButtonDown = [](BPoint p) { panelPress = p; };
    Click(kLoadAt);
    EXPECT_EQ(g_Title.state, BTitle::kLoadPanel);
    EXPECT_EQ(panelOpened, 1);
    Frame();
    EXPECT_EQ(panelSteps, 1);
    EXPECT_EQ(Shown(10, 10), kTitleBg);
    // Presses go to the panel, even over a title button.
    EXPECT_EQ(g_Title.OnLButtonDown(kQuitAt), 1);
    EXPECT_EQ(panelPress.x, kQuitAt.x);
    EXPECT_EQ(g_Title.OnLButtonUp(kQuitAt), 1);
    EXPECT_FALSE(plat::QuitRequested());

    g_Title.BackToMenu();
    EXPECT_EQ(g_Title.state, BTitle::kMenu);
    Frame();
    // Going back has to make all four buttons visible again. The loop relies on the ids from
    // kNewGame to kQuit following one another.
    for (int id = BTitle::kNewGame; id <= BTitle::kQuit; ++id) EXPECT_EQ(g_Title.buttons.Find(id)->visible, 1) << id;
    EXPECT_EQ(Shown(29, 359), ButtonColour(1));
}

TEST_F(TitleTest, AStartWithASpriteFileMissingStillReachesTheTitle) {
    ASSERT_TRUE(plat::RemoveFile(".\\Spr\\Intface.qz7"));
    // The sprite set is a global that keeps the frames loaded by an earlier test; without this the
    // missing file would not show.
    g_sprIntface.Clear();  // as at program start
    StartToMenu();
    plat::headless::SetCursor(300, 200);
    Frame();
    EXPECT_EQ(wnd->mode, 7);
    EXPECT_EQ(Shown(300, 200), kTitleBg);  // the cursor's set is empty
}

// Escape is ignored while the hand-back is still to come. In the start without data below, the
// same mode 8 does quit on Escape, but only after its first frame has run.
TEST_F(TitleTest, EscapeWhileTheMovieIsHandedBackDoesNotEndTheProgram) {
    Start();
    wnd->OnKeyDown(plat::VK_ESCAPE);
    EXPECT_FALSE(plat::QuitRequested());
    Frame();
    EXPECT_EQ(wnd->mode, 7);
}

TEST_F(TitleTest, TheProgramRunsToTheTitleAndEndsOnQuit) {
    // The script posts the quit at 3000 ms, and the run limit ends the loop should that fail.
    plat::headless::SetScript({{3000, "quit", 0, 0, ""}});
    plat::headless::SetRunLimitMs(60000);
    EXPECT_EQ(g_App.Run(), 0);
    EXPECT_EQ(g_App.lastMode, 7);
    // 24 frames a second for three seconds, the hand-back's frame included.
    EXPECT_GE(g_App.framesRun, 70);
    // 3000 ms at 41 ms a frame is about 73 frames; the bounds leave room for the first, longer
    // interval.
    EXPECT_LE(g_App.framesRun, 75);
}

// Without any data the title cannot be entered: mode 8 stays, runs paced frames that show a
// blank screen, and Escape ends the program.
TEST(TitleMissing, AStartWithoutDataCanBeQuitWithEscape) {
    plat::headless::Reset();
    TempDir empty;
    ScopedDataRoot root(empty.path());
    // Held by a plain pointer, because DestroyWindow deletes the window.
    auto* wnd = new ZKMainWnd();
    ASSERT_EQ(wnd->Create(), 1);
    wnd->OnActivateApp(1);
    plat::headless::SetTimeMs(1000);
    ASSERT_EQ(wnd->Step(), 1);
    EXPECT_EQ(wnd->mode, 8);
    const int presents = plat::headless::PresentCount();
    EXPECT_GE(presents, 1);
    EXPECT_EQ(plat::headless::LastFrame().size(), 640u * 480u);
    // 41 ms after the first frame: the title's rate is in force although the title was not
    // entered.
    plat::headless::SetTimeMs(1041);
    ASSERT_EQ(wnd->Step(), 1);
    EXPECT_EQ(wnd->mode, 8);
    // The blank screen is presented once. Later frames run on time but try the title again without
    // presenting anything.
    EXPECT_EQ(plat::headless::PresentCount(), presents);
    EXPECT_GT(wnd->MsUntilDue(), 0u);  // the loop waits between frames
    wnd->OnKeyDown(plat::VK_ESCAPE);
    EXPECT_TRUE(plat::QuitRequested());
    wnd->DestroyWindow();
    plat::headless::Reset();
}
