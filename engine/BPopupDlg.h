// The game's one modal dialog: a message with OK, a question with Yes and No, and the
// information pages. Callers create it on their stack, call a show operation and read the result.
#pragma once

#include <string>

#include "engine/BDrawObj.h"

class CDDWnd;

class BPopupDlg : public BDrawObj {
public:
    explicit BPopupDlg(CDDWnd* parent = nullptr);
    ~BPopupDlg() override;

    // style 0: OK (returns 1); style 4: Yes (6) and No (7).
    int ShowMessage(const std::string& text, int style);

    void Draw() override;

    int mode = 0;   // 0 closed, 1 message, 2-6 the information pages
    int style = 0;
    std::string message;
};
