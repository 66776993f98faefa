// The town screen while the company is inside a town: the town's picture sliding in, its name
// and the leave button, which starts the world map's leave sequence. The buildings and their
// screens are not here yet; the world map drives this screen as it will drive the full one.
#pragma once

#include <string>

#include "engine/BButtonList.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"
#include "engine/BPcxImage.h"

class WFTownItem;

class WFTownMng : public BDrawObj {
public:
    static constexpr int kLeave = 0x20010000;

    // The town's picture and buttons; 1.
    int EnterTown(const std::string& name);
    // Frees the picture and the buttons.
    void Close();
    // One frame of the world map's town state: queued in row 160, the buttons from the sixth frame.
    void Run();

    // Input, only in the world map's town state.
    int OnKeyDown(int key);
    int OnLButtonDown(BPoint p);
    int OnLButtonUp(BPoint p);
    int OnRButtonDown(BPoint p);
    int OnRButtonUp(BPoint p);

    void Draw() override;

    std::string townName;
    std::string backgroundPath;
    BPcxImage background;
    WFTownItem* town = nullptr;  // not owned
    BButtonList buttons;

private:
    bool InTownState() const;
};

// ".\Town\Townbg%d.pcx" of a town index.
std::string TownBackgroundPath(int townIndex);

extern WFTownMng g_TownMng;
