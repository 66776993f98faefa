// The game's one modal dialog: a message with OK, a question with Yes and No, and the
// information pages. Callers create it on their stack, call a show operation and read the result.
//
// While it is open it runs its own modal loop, so the main window's frame step stands still; every
// 50 ms it paints itself into g_Screen2 over a copy of the last finished frame (g_Screen) and
// presents that. The loop hands the dialog every event, wherever the mouse is: the whole screen
// is its input area. With an answer queued in the headless script the dialog ends with it after
// its first paint.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BButtonList.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"
#include "engine/BSprite.h"
#include "engine/RenderTarget.h"

class BScreen;
class CDDWnd;
class WFTeamItem;
namespace plat {
struct Event;
}

class BPopupDlg : public BDrawObj {
public:
    // The parent only presents the frames; without one the main window does.
    explicit BPopupDlg(CDDWnd* parent = nullptr);
    ~BPopupDlg() override;
    BPopupDlg(const BPopupDlg&) = delete;
    BPopupDlg& operator=(const BPopupDlg&) = delete;

    // style 0: OK (returns 1); style 4: Yes (6) and No (7); any other style has no button.
    int ShowMessage(const std::string& text, int style);

    // Painted three times a tick: row 0 the frozen frame, row 160 the page, row 179 the cursor.
    void Draw() override;

    // The modal loop's handlers; the mouse ones read the game cursor.
    void OnTimer();
    void OnEvent(const plat::Event& e);
    void OnLButtonDown();
    void OnLButtonUp();

    BBlitDesc backgroundCopy;
    int mode = 0;   // 0 closed, 1 message, 2 player information, 3 contract, 4 options, 5 encounter, 6 battle goals
    int style = 0;  // message: 0 OK, 4 Yes and No
    std::string message;
    std::unique_ptr<BButtonList> buttons;  // while open
    BPoint mouse;
    BSprite sprite;  // .\Spr\BTitle.Qz7: the option buttons and the options picture
    int encounterFlags[6] = {};
    WFTeamItem* team = nullptr;
    int amount = 0;

private:
    // Opens the dialog in the mode already set, runs it and returns the result.
    int Run();
    void OpenPage();   // the mode's buttons and its opening sound
    void ClosePage();  // what the end of the loop undoes
    void DrawPage();   // row 160
    void DrawMessage();
    // The result a released button ends the dialog with, or -1 to stay open.
    int ResultOf(int buttonId) const;
    void End(int result);

    CDDWnd* parent = nullptr;
    BScreen* savedScreen = nullptr;
    RenderTarget savedTarget;
};

// Line starts of text broken so that no line is wider than maxWidth, measured from the line's
// start through each character in turn (cp949: a lead byte and the next byte are one character,
// a lone lead byte at the end is one). No break at spaces; a line takes at least one character.
std::vector<size_t> WrapLines(std::string_view text, int maxWidth, const std::function<int(std::string_view)>& width);
