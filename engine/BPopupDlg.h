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
class BJobDBItem;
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

    enum Mode { kClosed = 0, kMessage, kPlayerInfo, kJobInfo, kOptions, kEncounter, kBattleGoals };

    // style 0: OK (returns 1); style 4: Yes (6) and No (7); any other style has no button.
    int ShowMessage(const std::string& text, int style);

    // The information pages, painted from the game's state at every tick; each returns 1 after
    // its OK unless said otherwise. They read the world and the battle, so they are built with
    // the main window (app/BPopupPages.cpp), not with the dialog.
    // The company's fame, gold, stress, mercenaries, soldiers and current contract.
    int ShowPlayerInfo();
    // The current contract; without one the message "수행 중인 의뢰가 없습니다." with OK.
    int ShowJobInfo();
    // Effect and CD volumes (g_Music) and the battle's scroll speeds (g_GameMng), changed
    // at once by its arrows; it stays open until its own OK.
    int ShowOptions();
    // Meeting a rival company: flags f0 to f5 choose the buttons 201 to 206 and the statements;
    // returns the id of the button released. The amount is kept for the caller, not shown.
    // The headless log records each page as "page MODE", this one as "page 5 F0..F5 AMOUNT".
    int ShowEncounter(int f0, int f1, int f2, int f3, int f4, int f5, WFTeamItem* company, int amountArg);

    // The battle's goals by the battle request's victory kind and turn limit, with the story
    // battle's mark; 1 after its OK.
    int ShowBattleGoals();

    // Painted three times a tick: row 0 the frozen frame, row 160 the page, row 179 the cursor.
    void Draw() override;

    // The modal loop's handlers; the mouse ones read the game cursor.
    void OnTimer();
    void OnEvent(const plat::Event& e);
    void OnLButtonDown();
    void OnLButtonUp();

    BBlitDesc backgroundCopy;
    int mode = kClosed;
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
    void OpenInfoPage();
    void ClosePage();  // what the end of the loop undoes
    // What pressing the first button would end with: the answer of a headless run that
    // leaves the dialog unanswered.
    int DefaultResult() const;
    void DrawPage();   // row 160
    void DrawMessage();
    void DrawPlayerInfo();
    void DrawJobInfo();
    void DrawJobTask(const BJobDBItem& job);
    void DrawOptions();
    void DrawEncounter();
    void DrawBattleGoals();
    // What a released button does: the result the dialog ends with, or -1 to stay open. An
    // arrow of the options page changes its setting first.
    int ResultOf(int buttonId);
    int InfoPageResult(int buttonId);
    void End(int result);
    // Darkens the rectangle through colour table 51, then tints it through the given table.
    static void Tint(const BRect& box, int table);

    // Shared by the message and the pages.
    static constexpr int kOk = 3;          // button id
    static constexpr int kOpenSound = 24;  // of g_Sounds
    static constexpr int kBlueTable = 9;
    static constexpr BRect kMessageBox{104, 147, 535, 332};

    CDDWnd* parent = nullptr;
    BScreen* savedScreen = nullptr;
    RenderTarget savedTarget;
};

// Line starts of text broken so that no line is wider than maxWidth, measured from the line's
// start through each character in turn (cp949: a lead byte and the next byte are one character,
// a lone lead byte at the end is one). No break at spaces; a line takes at least one character.
std::vector<size_t> WrapLines(std::string_view text, int maxWidth, const std::function<int(std::string_view)>& width);
