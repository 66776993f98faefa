/*
 * Runs the inn as a small state machine on the menu box. Open picks saving, loading or the stay,
 * and Update counts frames and carries out the phases. A left click on a slot starts a save or a
 * load, while the stay begins with a question asked by Update. Over the title, StepOnTitle takes
 * Update's place and leaves the phase alone. Saving and the stay end in OnOK; a load clears the
 * box and hands over to the event manager.
 */
#include "world/ShopInn.h"

#include <string>

#include "app/AppHooks.h"
#include "app/BTitle.h"
#include "app/Modes.h"
#include "data/RuleTables.h"
#include "engine/BButtonList.h"
#include "engine/BColorLut.h"
#include "engine/BPalette.h"
#include "engine/BPopupDlg.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/CDDWnd.h"
#include "engine/GameWindow.h"
#include "platform/Platform.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/SItemFile.h"
#include "world/WFGameMng.h"
#include "world/WFPlayer.h"
#include "world/WFTownMng.h"

namespace {

constexpr int kPictureRow = 160, kBoxRow = 162, kButtonRow = 163;
constexpr int kTalkStyle = 0x10000100;
constexpr int kPanelTable = 8;
constexpr int kStayQuestionFrame = 3, kCloseFrame = 3;
constexpr int kDarkFrames = 25, kSleepFrames = 50;
const char* const kInnkeeper = "여관주인";

bool Yes(const std::string& question) { return BPopupDlg().ShowMessage(question, 4) == plat::ID_YES; }
void Tell(const std::string& text) { BPopupDlg().ShowMessage(text, 0); }

// The fades are sent to the display only in full screen, as the title's are.
void ShowPalette() {
    if (g_GameWnd && g_GameWnd->fullScreen) ApplyPalette();
}

}  // namespace

ShopInn::ShopInn() {
    for (int i = 0; i < kSlots; ++i) slotEntries[static_cast<size_t>(i)].name = SlotHeaderPath(i);
}

SItemFile* ShopInn::Slot(int rowIndex) const {
    // The cast holds because AddSlotRows is where this class fills its rows, and it adds nothing
    // but SItemFile.
    return rowIndex >= 0 && rowIndex < RowCount() ? static_cast<SItemFile*>(GetRow(rowIndex)) : nullptr;
}

void ShopInn::AddSlotRows() {
    for (int i = 0; i < kSlots; ++i) rows.push_back(std::make_unique<SItemFile>(&slotEntries[static_cast<size_t>(i)], i));
}

int ShopInn::Open(int modeArg, int fromTitleArg) {
    Clear();
    // The names must be set before AddSlotRows, since each row reads its header from the file its
    // entry names.
    for (int i = 0; i < kSlots; ++i) slotEntries[static_cast<size_t>(i)].name = SlotHeaderPath(i);
    mode = modeArg;
    fromTitle = fromTitleArg;
    phase = kWaiting;
    frameCounter = 0;
    // The stay is carried by dialogs and talk lines alone, so it has neither rows nor buttons.
    if (mode == kStay) {
        Setup(kStayCode, 1, 4);
        buttons.RemoveAll();
        UpdatePageCount();
        return 1;
    }
    Setup(mode == kSave ? kSaveCode : kLoadCode, 1, 4);
    AddSlotRows();
    if (mode == kLoad && fromTitle) {
        // The cells keep the size the box had when Setup measured them.
        x = 50;
        y = 50;
        width = 400;
        height = 270;
        if (BButton* next = buttons.Find(kNextPage)) {
            next->MoveTo(BPoint{460, 310});
            next->drawRow = kButtonRow;
        }
        if (BButton* ok = buttons.Find(kOK)) {
            ok->MoveTo(BPoint{500, 315});
            ok->drawRow = kButtonRow;
        }
        if (BButton* cancel = buttons.Find(kCancel)) {
            cancel->visible = 0;
            cancel->hovered = 0;
            cancel->pressed = 0;
        }
        UpdatePageCount();
        return 1;
    }
    // In a town the standard buttons are replaced by just OK and the next page.
    buttons.RemoveAll();
    buttons.AddButton(kOK, BRect{490, 339, -1, -1}, &g_sprWField, 42, 44, 43, -1);
    buttons.AddButton(kNextPage, BRect{415, 338, -1, -1}, &g_sprShopMenu, 7, 9, 8, -1);
    for (int id : {kOK, kNextPage})
        if (BButton* b = buttons.Find(id)) b->drawRow = kButtonRow;
    UpdatePageCount();
    return 1;
}

void ShopInn::StepOnTitle() {
    buttons.Update();
    g_CurScreen->Add(kBoxRow, this);
    g_CurScreen->Add(kButtonRow, this);
}

void ShopInn::Draw() {
    if (!open) return;
    BScreen& s = *g_CurScreen;
    switch (s.currentRow) {
        case kPictureRow:
            g_TownMng.Draw();
            break;
        case kBoxRow:
            // Over the title the box needs its own panel and border; in a town the picture row
            // supplies the background.
            if (fromTitle) {
                s.RemapRect(30, 30, 610, 355, g_colorTables[kPanelTable].table);
                DrawBoxBorder(BRect{30, 30, 610, 355});
            }
            WFMenuBox::Draw();
            break;
        case kButtonRow:
            DrawPageNumber();
            break;
        default:
            break;
    }
}

void ShopInn::Update() {
    if (!open) return;
    // The counter starts at 0 and rises once per update, so three frames are queued before the
    // fourth update asks.
    if (phase == kWaiting && mode == kStay && frameCounter >= kStayQuestionFrame) {
        StepStay();
        // StepStay closes the screen when the guest declines or cannot pay, and a closed screen
        // must not be queued for drawing.
        if (!open) return;
    } else if (phase == kClosing && frameCounter >= kCloseFrame) {
        OnOK();
        return;
    } else if (phase == kSleeping) {
        StepSleep();
    }
    ++frameCounter;
    g_CurScreen->Add(kPictureRow, this);
    buttons.Update();
    g_CurScreen->Add(kBoxRow, this);
    g_CurScreen->Add(kButtonRow, this);
}

void ShopInn::StepStay() {
    const int price = g_Player.totalSoldiers * PAY_INN;
    const std::string question = "7일 숙박에 " + std::to_string(price) + " 골드가 필요합니다. 주무시겠습니까?";
    if (!Yes(question)) {
        OnOK();
        return;
    }
    // Nothing has been charged yet, so a company short of gold only hears the innkeeper and
    // leaves.
    if (price > g_Player.gold) {
        g_EventMng.AddTalk(kInnkeeper, "자네들, 돈도 없이 여관에서 자려하나?", kTalkStyle);
        OnOK();
        return;
    }
    phase = kSleeping;
    // Update still adds one in this same frame, so StepSleep first runs with the counter at 1.
    frameCounter = 0;
    g_EventMng.AddTalk(kInnkeeper, "푹 쉬세요...", kTalkStyle);
    g_Player.gold -= price;
}

void ShopInn::StepSleep() {
    const int c = frameCounter;
    // Darken goes from 4 at frame 1 to 96 at frame 24 and 100 at frame 25, where the talk is
    // closed. Brightness then climbs from 4 at frame 26 to 96 at frame 49.
    if (c < kDarkFrames) {
        g_Palette.Darken(4 * c);
    } else if (c == kDarkFrames) {
        g_Palette.Darken(100);
        g_TalkMng.CloseAll();
    } else if (c < kSleepFrames) {
        g_Palette.SetBrightness(4 * c - 100);
    }
    ShowPalette();
    if (c < kSleepFrames) return;
    // Reached once, at frame 50, because the phase changes below. The story event is called before
    // the seven days are added, so the date has not moved yet.
    g_EventMng.OnInnRest();
    g_WorldGame.AddDays(kStayDays);
    g_Player.AddStress(-STRESS[4]);
    phase = kClosing;
    frameCounter = 0;
}

void ShopInn::OnLButtonDown(BPoint p) {
    WFMenuBox::OnLButtonDown(p);
    if (!open || pressedRow < 0 || mode == kStay) return;
    SItemFile* row = Slot(pressedRow);
    if (!row) return;
    if (mode == kLoad)
        PressLoad(*row);
    else
        PressSave(*row);
}

void ShopInn::PressLoad(SItemFile& row) {
    // This sets chosenSlot from the pressed row, so it must come before the check and the load,
    // which both use that number.
    RefreshTexts();
    if (row.IsEmpty() || !Yes("불러들일까요?")) return;
    // A slot with a missing or damaged file is not loaded, and the game in play goes on.
    if (!g_EventMng.CanLoadGame(chosenSlot)) {
        Tell("저장된 게임을 불러들일 수 없습니다.");
        return;
    }
    // The number is copied first, so the load does not depend on what the mode change or Clear
    // does to this panel.
    const int slot = chosenSlot;
    if (AppModes* modes = Modes(); fromTitle && modes) {
        // From the title, the program moves to the world map before the game is loaded.
        modes->LeaveTitle();
        modes->EnterWorldMap();
    }
    Clear();
    g_EventMng.LoadGame(slot);
}

void ShopInn::PressSave(SItemFile& row) {
    // The question comes before the texts are rebuilt, so a refusal leaves the slot's line
    // unchanged.
    if (!Yes("저장하시겠습니까?")) return;
    // The game and the slot's line are saved as one: a save that fails keeps the slot as it was.
    chosenSlot = row.slot;
    if (!g_EventMng.SaveGame(row.slot)) {
        Tell("게임을 저장하지 못했습니다.");
        // The row goes back to what its header file holds.
        row.ReadHeader();
        return;
    }
    row.ReadHeader();
    RefreshTexts();
    // Closing through a phase keeps the new line on screen for a few frames before Update calls
    // OnOK.
    phase = kClosing;
    frameCounter = 0;
}

void ShopInn::RefreshTexts() {
    for (int i = 0; i < RowCount(); ++i) {
        SItemFile& row = *Slot(i);
        if (i == pressedRow) {
            chosenSlot = row.slot;
            // When loading, the pressed row's text is left as it is; when saving, it gets the mark
            // and a line with the current town and date.
            if (mode == kSave) {
                row.OnLeftClick();
                BDate today;
                g_WorldGame.GetDate(today);
                row.text = SlotText(g_Player.GetTownName(), today);
            }
            continue;
        }
        // Taking the mark off the other rows leaves one marked slot at most.
        if (mode == kSave && row.goods) row.goods->chosen = 0;
        if (!row.IsEmpty()) row.text = SlotText(row.place, row.date);
    }
}

void ShopInn::OnOK() {
    // The base OnOK is not called here: the box is cleared, then the result set. The title gets
    // its menu back last.
    Clear();
    resultFlag = 1;
    resultCode = kInnResult;
    open = 0;
    if (fromTitle) g_Title.BackToMenu();
}

void ConnectInnToTitle() {
    // The title reaches the panel only through these hooks. They work on the global g_TitleInn, so
    // the lambdas capture nothing.
    g_AppHooks.openLoadPanel = [] { g_TitleInn.Open(ShopInn::kLoad, 1); };
    g_AppHooks.stepLoadPanel = [] { g_TitleInn.StepOnTitle(); };
    g_AppHooks.loadPanelLButtonDown = [](BPoint p) { g_TitleInn.OnLButtonDown(p); };
    g_AppHooks.loadPanelLButtonUp = [](BPoint p) { g_TitleInn.OnLButtonUp(p); };
}
