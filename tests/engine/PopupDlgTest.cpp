// The pop-up dialog: its modal loop, answers by click and by script, the 50 ms paint over the
// frozen frame, and the word wrap of its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "UiFixtures.h"
#include "engine/BPalette.h"
#include "engine/BPopupDlg.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/CDDWnd.h"
#include "engine/RenderTarget.h"
#include "platform/Headless.h"

namespace {

using plat::headless::ScriptLine;

constexpr uint8_t kBackground = 5, kBoxColour = 61, kCursor = 250, kWhite = 255;
// SetUp paints button frame f in colour 100 + f, so a pixel tells which button was drawn.
constexpr uint8_t kYesColour = 136, kNoColour = 139, kOkColour = 142;  // frames 36, 39, 42

// Draws nothing; it is queued only so that a test can see whether its entry survives the dialog.
struct Probe : BDrawObj {
    void Draw() override {}
};

// ShowMessage does not return until the dialog is answered, so each test sets up its input
// beforehand, as a timed script or a queued answer, and afterwards looks at the result, the clock,
// the sounds played and the last frame. The screens, sprites, palette and colour tables are
// global, so SetUp fills them with flat colours that are easy to tell apart.
class PopupDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        plat::headless::SetRunLimitMs(60000);  // a dialog that never ends fails instead of hanging
        sounds.emplace(std::initializer_list<int>{24, 25}, 100);
        std::copy(std::begin(g_Palette.loaded), std::end(g_Palette.loaded), savedPalette);
        // Makes colour i the grey of level i, so 255 is the one pure white. The old colours were
        // saved above and come back in TearDown.
        for (int i = 0; i < 256; ++i) g_Palette.loaded[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
        ASSERT_EQ(wnd.Create("test", 0, 8, BSize{640, 480}, nullptr), 1);
        // The window must exist by now, as both screens are created on its display.
        ASSERT_EQ(g_Screen.Create(BSize{640, 480}, 180, 100, wnd.display.get()), 1);
        ASSERT_EQ(g_Screen2.Create(BSize{640, 480}, 180, 100, wnd.display.get()), 1);
        g_CurScreen = &g_Screen;
        BeginDraw(&g_Screen);
        g_Screen.Clear(kBackground);
        EndDraw();
        // The box: darkened through table 51, then tinted through table 9.
        FillTable(51, 60);
        IdentityTable(9);
        // The background 5 becomes 60 and then 61, so the box colour appears only where both
        // tables were applied, and in that order. The tint alone would leave 5, and the other
        // order would end at 60.
        g_colorTables[9].table[60] = kBoxColour;
        std::vector<BPixmap> field = SolidFrames(45, 2, 2);  // the border pieces thin
        // The buttons keep a real size of 40 by 20, so Yes at (430, 300) covers columns 430 to 469
        // and rows 300 to 319.
        for (int f = 36; f <= 44; ++f) field[f] = BPixmap(40, 20, static_cast<uint8_t>(100 + f));
        ASSERT_TRUE(MakeSprite(g_sprWField, field, -1));
        std::vector<BPixmap> intface = SolidFrames(6, 6, 6);
        intface[5] = BPixmap(6, 6, kCursor);
        ASSERT_TRUE(MakeSprite(g_sprIntface, intface, -1));
    }
    void TearDown() override {
        // The global screens outlive the fixture, so they are freed here, while wnd and its
        // display still exist.
        g_Screen.Free();
        g_Screen2.Free();
        g_CurScreen = &g_Screen;
        g_sprWField.Clear();
        g_sprIntface.Clear();
        std::copy(savedPalette, savedPalette + 256, g_Palette.loaded);
        sounds.reset();
        plat::headless::Reset();
    }

    // Script times count on this same clock, which does not start again for each dialog, so tests
    // add their delays to Now().
    uint32_t Now() const { return static_cast<uint32_t>(plat::headless::ElapsedMs()); }
    // A click: press at ms, release 10 ms later, both at (x, y).
    static void Click(std::vector<ScriptLine>& s, uint32_t ms, int x, int y) {
        s.push_back({ms, "ldown", x, y, ""});
        s.push_back({ms + 10, "lup", x, y, ""});
    }
    uint8_t Shown(int x, int y) const { return plat::headless::LastFrame()[static_cast<size_t>(y) * 640 + x]; }
    // Rows and columns of the last frame holding the message text's colour.
    struct Extent {
        // Starts inside out, so the first white pixel sets all four. With no white at all, top
        // stays 480 and bottom -1, which no drawn text could give.
        int top = 480, bottom = -1, left = 640, right = -1;
    };
    Extent WhiteExtent() const {
        Extent e;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (Shown(x, y) == kWhite) {
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y);
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                }
        return e;
    }
    int Plays(int n) const { return plat::headless::GetSound(sounds->Id(n)).plays; }
    // The message as shown at its first paint.
    void ShowAndTakeFirstPaint(const std::string& text) {
        // A queued answer is taken at the first paint, so the last frame is then the dialog with
        // its message.
        plat::headless::QueueAnswer(plat::ID_OK);
        BPopupDlg dlg(&wnd);
        ASSERT_EQ(dlg.ShowMessage(text, 0), plat::ID_OK);
    }

    CDDWnd wnd{640, 480};
    std::optional<GeneralSounds> sounds;
    SavedColorTables tables;
    PaletteEntry savedPalette[256];
};

}  // namespace

TEST_F(PopupDlgTest, ButtonsAnswerYesNoAndOk) {
    // Style 4 has Yes and No, style 0 has a single OK in the place of No. Each click lands 10
    // pixels inside the button's corner.
    const struct {
        int style, x, y, result, sound;
    } cases[] = {
        {4, 440, 310, plat::ID_YES, 25},  // Yes at (430, 300)
        {4, 490, 310, plat::ID_NO, 25},   // No at (480, 300)
        {0, 490, 310, plat::ID_OK, 24},   // OK at (480, 300)
    };
    BPopupDlg dlg(&wnd);  // one dialog shown again and again
    for (const auto& c : cases) {
        // The play count keeps growing over the cases, so each one compares with its own start.
        const int before = Plays(c.sound);
        std::vector<ScriptLine> s;
        // 200 ms is well past the first paint at 50 ms, so this click meets a painted dialog.
        Click(s, Now() + 200, c.x, c.y);
        plat::headless::SetScript(s);
        EXPECT_EQ(dlg.ShowMessage("게임을 종료하시겠습니까?", c.style), c.result) << c.x;
        EXPECT_EQ(Plays(c.sound), before + 1);
        // The closed dialog is back in its idle state, which lets the next case show it again.
        EXPECT_EQ(dlg.mode, 0);
        EXPECT_EQ(dlg.buttons, nullptr);
    }
}

TEST_F(PopupDlgTest, EnterAndEscapeDoNothing) {
    const uint32_t t0 = Now();
    // Return, Escape and a right click on Yes all come before the real click on No. Had one of
    // them answered, the dialog would have ended before t0 + 310, when the left button is
    // released.
    std::vector<ScriptLine> s = {{t0 + 60, "key", 13, 0, ""},    {t0 + 70, "keyup", 13, 0, ""},
                                 {t0 + 80, "key", 27, 0, ""},    {t0 + 90, "keyup", 27, 0, ""},
                                 {t0 + 100, "rdown", 440, 310, ""}, {t0 + 110, "rup", 440, 310, ""}};
    Click(s, t0 + 300, 490, 310);
    plat::headless::SetScript(s);
    BPopupDlg dlg(&wnd);
    EXPECT_EQ(dlg.ShowMessage("?", 4), plat::ID_NO);
    EXPECT_GE(Now(), t0 + 310);
}

TEST_F(PopupDlgTest, PressOnAButtonReleasedOffItKeepsTheDialogOpen) {
    const uint32_t t0 = Now();
    // Pressed on Yes but released at (600, 400), away from both buttons. The dialog must stay open
    // for the click on No, which is released at t0 + 210.
    std::vector<ScriptLine> s = {{t0 + 60, "ldown", 440, 310, ""}, {t0 + 70, "lup", 600, 400, ""}};
    Click(s, t0 + 200, 490, 310);
    plat::headless::SetScript(s);
    BPopupDlg dlg(&wnd);
    EXPECT_EQ(dlg.ShowMessage("?", 4), plat::ID_NO);
    EXPECT_GE(Now(), t0 + 210);
}

TEST_F(PopupDlgTest, FirstPaintComesFiftyMillisecondsAfterOpeningAndEndsAScriptedAnswer) {
    for (int style : {4, 0}) {
        const uint32_t t0 = Now();
        const int p0 = plat::headless::PresentCount();
        plat::headless::QueueAnswer(style == 4 ? plat::ID_NO : plat::ID_OK);
        BPopupDlg dlg(&wnd);
        EXPECT_EQ(dlg.ShowMessage("?", style), style == 4 ? plat::ID_NO : plat::ID_OK);
        // The queued answer waits for the first paint, so exactly 50 ms pass and one frame is
        // presented.
        EXPECT_EQ(Now(), t0 + 50) << style;
        EXPECT_EQ(plat::headless::PresentCount(), p0 + 1) << style;
    }
    // A click before the first paint ends it unpainted.
    const uint32_t t0 = Now();
    const int p0 = plat::headless::PresentCount();
    std::vector<ScriptLine> s;
    // Pressed at 20 ms and released at 30, before the paint is due. The release gives the answer,
    // so no frame is presented.
    Click(s, t0 + 20, 440, 310);
    plat::headless::SetScript(s);
    BPopupDlg dlg(&wnd);
    EXPECT_EQ(dlg.ShowMessage("?", 4), plat::ID_YES);
    EXPECT_EQ(Now(), t0 + 30);
    EXPECT_EQ(plat::headless::PresentCount(), p0);
}

TEST_F(PopupDlgTest, StyleWithoutButtonsEndsOnlyByScript) {
    const uint32_t t0 = Now();
    // Clicks where the buttons of other styles would be do nothing, and no button sound plays. The
    // scripted 5 is returned as it is, though no button stands for it.
    std::vector<ScriptLine> s = {{t0 + 300, "answer", 5, 0, ""}};
    Click(s, t0 + 100, 490, 310);
    Click(s, t0 + 150, 440, 310);
    plat::headless::SetScript(s);
    BPopupDlg dlg(&wnd);
    EXPECT_EQ(dlg.ShowMessage("?", 2), 5);
    EXPECT_GE(Now(), t0 + 300);
    EXPECT_EQ(Plays(24) + Plays(25), 0);
}

TEST_F(PopupDlgTest, AnUnansweredDialogEndsWithItsFirstButtonAfterAWhile) {
    struct Case {
        int style;
        int expected;
    };
    for (const Case c : {Case{4, plat::ID_YES}, Case{0, plat::ID_OK}}) {
        // Cleared each round, so that the line found below was written by this dialog and not by
        // the one before.
        plat::headless::ClearLog();
        const uint32_t t0 = Now();
        BPopupDlg dlg(&wnd);
        EXPECT_EQ(dlg.ShowMessage("?", c.style), c.expected);
        // With neither script nor queued answer, the platform waits this long and then answers
        // with the first button: Yes for style 4, OK for style 0.
        EXPECT_GE(Now() - t0, plat::kUnansweredModalMs);
        const auto& log = plat::headless::Log();
        EXPECT_NE(std::find(log.begin(), log.end(), "modal.default " + std::to_string(c.expected)), log.end());
    }
}

TEST_F(PopupDlgTest, PaintsTheBoxButtonsAndCursorOverTheFrozenFrame) {
    plat::headless::SetCursor(600, 50);
    plat::headless::QueueAnswer(plat::ID_YES);
    BPopupDlg dlg(&wnd);
    ASSERT_EQ(dlg.ShowMessage("게임을 종료하시겠습니까?", 4), plat::ID_YES);
    EXPECT_EQ(Shown(50, 50), kBackground);
    // Columns 103 and 536 lie just outside the box and must keep the frozen background.
    EXPECT_EQ(Shown(103, 200), kBackground);
    EXPECT_EQ(Shown(536, 200), kBackground);
    EXPECT_EQ(Shown(110, 320), kBoxColour);
    EXPECT_EQ(Shown(430, 300), kYesColour);
    // The last pixel of Yes: 430 + 39 across and 300 + 19 down.
    EXPECT_EQ(Shown(469, 319), kYesColour);
    EXPECT_EQ(Shown(480, 300), kNoColour);
    EXPECT_EQ(Shown(600, 50), kCursor);
    // The cursor frame is 6 by 6 and is drawn from the pointer position, so 605 and 55 are its
    // last column and row.
    EXPECT_EQ(Shown(605, 55), kCursor);
    // One line of text from (114, 157).
    const Extent e = WhiteExtent();
    // The first glyph may begin a few pixels in from the text's left edge, hence a range. One line
    // takes 30 rows, so it must end above 187.
    EXPECT_GE(e.left, 114);
    EXPECT_LE(e.left, 120);
    EXPECT_GE(e.top, 157);
    EXPECT_LT(e.bottom, 187);
}

TEST_F(PopupDlgTest, OkButtonOfAMessage) {
    plat::headless::QueueAnswer(plat::ID_OK);
    BPopupDlg dlg(&wnd);
    ASSERT_EQ(dlg.ShowMessage("?", 0), plat::ID_OK);
    EXPECT_EQ(Shown(480, 300), kOkColour);
    // Where Yes would stand, only the box shows.
    EXPECT_EQ(Shown(430, 300), kBoxColour);
}

TEST_F(PopupDlgTest, LongMessageContinuesThirtyPixelsLowerWithinTheWidth) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "가";
    ShowAndTakeFirstPaint(text);
    const Extent e = WhiteExtent();
    // The second line covers rows 187 to 216. Text that ends there was broken exactly once.
    EXPECT_GE(e.bottom, 187);
    EXPECT_LT(e.bottom, 217);
    EXPECT_LE(e.right, 114 + 411);
}

TEST_F(PopupDlgTest, TextIsClippedToTheBox) {
    std::string text;
    for (int i = 0; i < 400; ++i) text += "가나 ";
    ShowAndTakeFirstPaint(text);
    const Extent e = WhiteExtent();
    // The clip reaches 8 pixels beyond the text's start on both sides of the corner: 157 - 8 = 149
    // and 114 - 8 = 106.
    EXPECT_GE(e.top, 149);
    EXPECT_LE(e.bottom, 330);
    EXPECT_GT(e.bottom, 310);  // lines reached the bottom and were cut there
    EXPECT_GE(e.left, 106);
    EXPECT_LE(e.right, 533);
}

TEST_F(PopupDlgTest, ClosingGivesBackTheCallersScreenAndEmptiesTheSecondScreen) {
    // Opened in the middle of a frame: the caller has queued into both screens and is drawing.
    Probe mine, stray;
    g_CurScreen = &g_Screen;
    g_Screen.Add(5, &mine);
    g_Screen2.Add(7, &stray);
    BeginDraw(&g_Screen);
    // Round one closes the dialog before its first paint, by a click released at 30 ms; round two
    // closes it at the paint, by a queued answer. Both ways out have to restore the same state.
    for (bool painted : {false, true}) {
        std::vector<ScriptLine> s;
        if (painted)
            plat::headless::QueueAnswer(plat::ID_YES);
        else
            Click(s, Now() + 20, 440, 310);
        // In the painted round s is empty, so no scripted input is added to the queued answer.
        plat::headless::SetScript(s);
        BPopupDlg dlg(&wnd);
        EXPECT_EQ(dlg.ShowMessage("?", 4), plat::ID_YES);
        EXPECT_EQ(g_CurScreen, &g_Screen) << painted;
        EXPECT_EQ(g_Target.target, &g_Screen) << painted;
        // The caller's own entry in row 5 must still be queued, so that its frame can go on after
        // the dialog.
        EXPECT_EQ(g_Screen.rows[5].used, 1) << painted;
        for (const DrawRow& r : g_Screen2.rows) EXPECT_EQ(r.used, 0) << painted;
        // The object's own count must agree with the emptied rows.
        EXPECT_EQ(stray.QueuedCount(), 0) << painted;
    }
    EndDraw();
    // mine is a local, so the global screen has to let go of it before the test returns.
    g_Screen.ClearRows(0, 1999);
}

TEST(WrapLines, BreaksBeforeTheCharacterThatPassesTheWidth) {
    // Ten pixels a byte, 411 allowed: 41 bytes a line.
    const auto tenAByte = [](std::string_view t) { return static_cast<int>(t.size()) * 10; };
    std::string hangul;
    // Each syllable is two bytes here. Twenty take 400 and the next would make 420, so the break
    // falls at byte 40, not 41. With an "a" in front, 41 bytes fit exactly and the break moves to
    // 41.
    for (int i = 0; i < 25; ++i) hangul += "가";
    const struct {
        std::string text;
        std::vector<size_t> starts;
    } cases[] = {
        {"", {0}},
        {std::string(41, 'a'), {0}},
        {std::string(42, 'a'), {0, 41}},
        {std::string(83, 'a'), {0, 41, 82}},
        {hangul, {0, 40}},               // never inside a two-byte character
        {"a" + hangul, {0, 41}},
        {std::string(40, 'a') + "\xB0", {0}},  // a lone lead byte at the end is one character
        {std::string(41, 'a') + "\xB0", {0, 41}},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapLines(c.text, 411, tenAByte), c.starts) << c.text.size();
}

TEST(WrapLines, ALineTakesAtLeastOneCharacterAndMeasuresWholeCharacters) {
    // 'W' alone is wider than the limit.
    std::vector<std::string> measured;
    // Records each text it is asked to measure, so the test can also see what WrapLines tries.
    const auto wide = [&](std::string_view t) {
        measured.emplace_back(t);
        int w = 0;
        for (char ch : t) w += ch == 'W' ? 500 : 10;
        return w;
    };
    // Each W is 500 wide and still gets a line of its own, since an empty line would never move
    // forward; "ab" then shares the third.
    EXPECT_EQ(WrapLines("WWab", 411, wide), (std::vector<size_t>{0, 1, 2}));
    measured.clear();
    const std::string text = "a가\xB0";
    WrapLines(text, 411, wide);
    // The first character of a line is taken without measuring. After that the whole line so far
    // is measured with the next character added, both bytes of a syllable at once, and a lone lead
    // byte counts as one character.
    EXPECT_EQ(measured, (std::vector<std::string>{"a가", "a가\xB0"}));
}
