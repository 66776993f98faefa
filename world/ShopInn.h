// The inn's screen: the sixteen save slots to save into or load from, and the week's stay that
// rests the company for a price. The title screen opens a second one as its load panel.
#pragma once

#include <array>

#include "world/BGoods.h"
#include "world/WFMenuBox.h"

class SItemFile;

class ShopInn : public WFMenuBox {
public:
    enum Mode { kSave = 0, kLoad = 1, kStay = 2 };
    enum Phase { kWaiting = 0, kClosing = 1, kSleeping = 2 };
    static constexpr int kSlots = 16;
    static constexpr int kSaveCode = 0x50080000;
    static constexpr int kLoadCode = 0x50090000;
    static constexpr int kStayCode = 0x500A0000;
    static constexpr int kInnResult = 0x40030000;
    static constexpr int kStayDays = 7;

    ShopInn();

    // Opens in a mode, in a town or (fromTitle 1, load only) over the title; 1.
    int Open(int modeArg, int fromTitleArg);
    // The title's frame while its load panel is open: buttons, rows 162 and 163, no phases.
    void StepOnTitle();
    // Marks the pressed slot as the chosen one and rebuilds the slot texts.
    void RefreshTexts();

    void Draw() override;
    void Update() override;
    void OnKeyDown(int) override {}
    void OnLButtonDown(BPoint p) override;
    // Right clicks and Cancel do nothing here.
    void OnRButtonDown(BPoint) override {}
    void OnRButtonUp(BPoint) override {}
    void OnOK() override;
    void OnCancel() override {}

    SItemFile* Slot(int rowIndex) const;

    int mode = kSave;
    std::array<BGoods, kSlots> slotEntries;  // entry i names the header file of slot i
    int phase = kWaiting;
    int frameCounter = 0;
    int chosenSlot = -1;
    int fromTitle = 0;

private:
    void AddSlotRows();
    void StepStay();
    void StepSleep();
    void PressLoad(SItemFile& row);
    void PressSave(SItemFile& row);
};

// The title screen's load panel.
extern ShopInn g_TitleInn;
// The title's load-panel hooks, on g_TitleInn.
void ConnectInnToTitle();
