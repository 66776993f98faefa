// The party-building screen, opened from the world map's bottom menu or before a battle. This
// first form shows the screen's picture with its confirm button, through which control goes
// back to the world map; the mercenary rows, formations and items come with the full screen.
#pragma once

#include <string>
#include <vector>

#include "engine/BButtonList.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"
#include "engine/BPcxImage.h"
#include "engine/BSprite.h"

class BBuildParty : public BDrawObj {
public:
    static constexpr int kConfirm = 7;

    // A mercenary who must take part; names the roster does not know are passed over.
    void AddForced(const std::string& name);
    // 1 (battle) or 0 (menu), and how many mercenaries may take part; 1.
    int Init(int battleModeArg, int maxTeamsArg);
    // One frame: talk windows and the story's next action, then the screen and its buttons queued.
    void Update();
    int OnLButtonDown(BPoint p);
    int OnRButtonDown(BPoint p);
    int OnLButtonUp(BPoint p);
    int OnRButtonUp(BPoint p);
    // Hands control back to the world map.
    void Confirm();
    void Draw() override;

    int battleMode = 0;
    int maxTeams = 0;
    BPcxImage background;
    BSprite sprites;
    BButtonList commands;
    std::vector<std::string> forced;
};
