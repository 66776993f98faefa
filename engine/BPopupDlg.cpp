/*
 * Runs a modal dialog that shows a message or one of the information pages and returns the answer.
 * A show operation sets the mode and calls Run, which builds the buttons, enters the platform's
 * modal loop and undoes everything on the way out. Each timer tick queues the dialog itself at
 * three rows of g_Screen2, and Draw then tells from the current row which layer to paint. A
 * released button goes through ResultOf, and a result of 0 or more ends the loop. Mode and the
 * button list are shared by all these steps, so both must be set before the loop starts.
 */
#include "engine/BPopupDlg.h"

#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/BWaveSound.h"
#include "engine/CDDWnd.h"
#include "engine/Cp949.h"
#include "engine/GameWindow.h"
#include "platform/Platform.h"

namespace {
constexpr uint32_t kTimerMs = 50;
constexpr int kBackgroundRow = 0, kPageRow = 160, kCursorRow = 179;
constexpr int kQuestionSound = 25;
constexpr int kDarkTable = 51;
// Two pixels inside kMessageBox on every side (104 + 2 = 106, 535 - 2 = 533), which keeps text off
// the border. The two rectangles must change together.
constexpr BRect kMessageClip{106, 149, 533, 330};
// A full line ends at 114 + 411 = 525, still left of the clip's edge at 533. Lines start at 157,
// 187 and so on to 307; a seventh would start at 337, below the clip's bottom of 330, and not
// show.
constexpr int kWrapWidth = 411, kTextX = 114, kTextY = 157, kLineStep = 30;
// Question buttons; OK (kOk) is shared with the pages.
constexpr int kYes = 1, kNo = 2;
}  // namespace

BPopupDlg::BPopupDlg(CDDWnd* parentWnd) : parent(parentWnd) { sprite.Load(".\\Spr\\BTitle.Qz7"); }

BPopupDlg::~BPopupDlg() = default;

// Mode must be set before Run, because the buttons, the default answer and the painting all branch
// on it.
int BPopupDlg::ShowMessage(const std::string& text, int styleArg) {
    mode = kMessage;
    style = styleArg;
    message = text;
    plat::Trace("popup " + std::to_string(style) + " " + text);
    return Run();
}

int BPopupDlg::Run() {
    // Opened from inside a frame, the caller's screen and drawing target come back afterwards.
    savedScreen = g_CurScreen;
    savedTarget = g_Target;
    backgroundCopy = BBlitDesc{};
    backgroundCopy.width = 640;
    backgroundCopy.height = 480;
    buttons = std::make_unique<BButtonList>();
    buttons->Init(0);
    buttons->sticky = 0;
    OpenPage();

    plat::ModalHooks hooks;
    hooks.timerMs = kTimerMs;
    hooks.onTimer = [this] { OnTimer(); };
    hooks.onEvent = [this](const plat::Event& e) { OnEvent(e); };
    hooks.acceptsScriptedAnswer = true;
    // Asked only after OpenPage, since an encounter's default is the id of its first button, which
    // has to exist by now.
    hooks.defaultResult = DefaultResult();
    const int result = plat::RunModal(hooks);
    ClosePage();
    return result;
}

void BPopupDlg::OpenPage() {
    if (mode != kMessage) {
        OpenInfoPage();
        return;
    }
    if (style == 0) {
        buttons->AddButton(kOk, BRect{480, 300, -1, -1}, &g_sprWField, 42, 44, 43, -1);
        g_Sounds[kOpenSound].Play(0, 0);
    } else if (style == 4) {
        buttons->AddButton(kYes, BRect{430, 300, -1, -1}, &g_sprWField, 36, 38, 37, -1);
        buttons->AddButton(kNo, BRect{480, 300, -1, -1}, &g_sprWField, 39, 41, 40, -1);
        g_Sounds[kQuestionSound].Play(0, 0);
    }
}

int BPopupDlg::DefaultResult() const {
    if (mode == kMessage) return style == 4 ? plat::ID_YES : plat::ID_OK;
    // An encounter ends with the id of the choice pressed; the other pages with 1.
    if (mode == kEncounter && buttons && !buttons->buttons.empty()) return buttons->buttons.front()->id;
    return 1;
}

// Runs after the loop has returned, not from End, so the button list outlives the mouse handler
// that ended the dialog.
void BPopupDlg::ClosePage() {
    mode = kClosed;
    buttons.reset();
    // Nothing of the dialog may stay queued once it is gone.
    g_Screen2.ClearRows(0, 1999);
    g_CurScreen = savedScreen;
    g_Target = savedTarget;
}

// Button ids and answers are different numbers: button 1 is Yes, while answer 1 is OK. Pressing No
// (button 2) therefore returns ID_NO, and an unknown id gives -1, which keeps the dialog open.
int BPopupDlg::ResultOf(int buttonId) {
    if (mode != kMessage) return InfoPageResult(buttonId);
    switch (buttonId) {
        case kYes: return plat::ID_YES;
        case kNo: return plat::ID_NO;
        case kOk: return plat::ID_OK;
        default: return -1;
    }
}

// Closing the mode first makes any tick that still arrives before the loop ends return at once
// from OnTimer.
void BPopupDlg::End(int result) {
    mode = kClosed;
    plat::EndModal(result);
}

void BPopupDlg::OnTimer() {
    if (mode == kClosed || !buttons) return;
    // Set at each tick because Draw, DrawPage's painters and Tint all reach their screen through
    // g_CurScreen.
    g_CurScreen = &g_Screen2;
    g_Screen2.Add(kBackgroundRow, this);
    g_Screen2.Add(kPageRow, this);
    g_Screen2.Add(kCursorRow, this);
    buttons->Update();
    // The range ends at the cursor's row, so anything a page queues above 179 would not be
    // painted.
    g_CurScreen->DrawRows(0, 179);
    // The next tick queues its entries anew, so none are carried over.
    g_CurScreen->ClearRows(0, 1999);
    CDDWnd* wnd = parent ? parent : g_GameWnd;
    if (wnd) wnd->Present(g_CurScreen->surface.get());
}

void BPopupDlg::OnEvent(const plat::Event& e) {
    switch (e.type) {
        case plat::EventType::LButtonDown: OnLButtonDown(); break;
        case plat::EventType::LButtonUp: OnLButtonUp(); break;
        case plat::EventType::MouseMove: GetGameCursorPos(mouse); break;
        // The loop takes every event; focus changes still belong to the main window.
        case plat::EventType::Activate:
            if (g_GameWnd) g_GameWnd->OnActivateApp(e.active);
            break;
        // Enter and Escape never close the dialog; right clicks are nobody's.
        default: break;
    }
}

void BPopupDlg::OnLButtonDown() {
    GetGameCursorPos(mouse);
    if (buttons) buttons->OnLButtonDown(mouse);
}

void BPopupDlg::OnLButtonUp() {
    GetGameCursorPos(mouse);
    if (!buttons) return;
    const int id = buttons->OnLButtonUp(mouse);
    // Zero means that no button was released, so button ids must not be 0.
    if (id == 0) return;
    const int result = ResultOf(id);
    if (result >= 0) End(result);
}

void BPopupDlg::Draw() {
    switch (g_CurScreen->currentRow) {
        case kBackgroundRow:
            // The copy does not clip: both screens must hold the whole frame.
            if (g_Screen.width >= 640 && g_Screen.height >= 480 && g_Target.pitch >= 640 && g_Target.height >= 480)
                g_Screen.CopyRect(backgroundCopy);
            break;
        case kPageRow: DrawPage(); break;
        case kCursorRow: {
            BPoint p;
            // Read at paint time rather than taken from the last mouse event, so the cursor is
            // drawn where it is now.
            GetGameCursorPos(p);
            g_sprIntface.Draw(p.x, p.y, 5, 1);
            break;
        }
        default: break;
    }
}

void BPopupDlg::DrawPage() {
    switch (mode) {
        case kMessage: DrawMessage(); break;
        case kPlayerInfo: DrawPlayerInfo(); break;
        case kJobInfo: DrawJobInfo(); break;
        case kOptions: DrawOptions(); break;
        case kEncounter: DrawEncounter(); break;
        case kBattleGoals: DrawBattleGoals(); break;
        default: break;
    }
}

void BPopupDlg::DrawMessage() {
    BScreen& s = *g_CurScreen;
    Tint(kMessageBox, kBlueTable);
    DrawBoxBorder(kMessageBox);
    // Without the 21 font the text keeps the font DrawRows selected, and nothing needs restoring;
    // the same test guards the restore below.
    CFont* previous = g_fontGdi21 ? s.SelectFont(g_fontGdi21) : nullptr;
    const std::string_view text(message);
    // Must follow the font selection, because GetTextExtent measures with the font selected at
    // that moment.
    const std::vector<size_t> starts =
        WrapLines(text, kWrapWidth, [&s](std::string_view t) { return s.GetTextExtent(t, t.size()).cx; });
    int y = kTextY;
    for (size_t i = 0; i < starts.size(); ++i, y += kLineStep) {
        // A line runs to the start of the next one, the last to the end of the text: starts 0 and
        // 40 in 60 bytes give pieces of 40 and 20 bytes.
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        s.ClippedTextOut(kTextX, y, kMessageClip, text.substr(starts[i], end - starts[i]));
    }
    if (g_fontGdi21) s.SelectFont(previous);
}

// The second pass reads the pixels the first has already darkened, so swapping the tables would
// change the colours.
void BPopupDlg::Tint(const BRect& box, int table) {
    BScreen& s = *g_CurScreen;
    s.RemapRect(box.left, box.top, box.right, box.bottom, g_colorTables[kDarkTable].table);
    s.RemapRect(box.left, box.top, box.right, box.bottom, g_colorTables[table].table);
}

// At 10 pixels a character and a maxWidth of 35, "abcdefg" breaks before "d" (40 > 35) and again
// before "g", giving 0, 3, 6. Empty text still gives one start, 0, so callers always have a line.
std::vector<size_t> WrapLines(std::string_view text, int maxWidth, const std::function<int(std::string_view)>& width) {
    std::vector<size_t> starts{0};
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t len = Cp949CharLen(text, i);
        // The first test lets a character wider than maxWidth stand alone on its line instead of
        // adding an empty line before it.
        if (i > lineStart && width(text.substr(lineStart, i + len - lineStart)) > maxWidth) {
            starts.push_back(i);
            lineStart = i;
        }
        i += len;
    }
    return starts;
}
