// The battle manager's dealings with the world around its turns: starting a battle, the panel
// buttons and the mouse, the leader's item slots, scrolling, the close-combat hand-off and the
// hand-back to the world map.
#include "app/Modes.h"
#include "battle/BQTCamera.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKExtraItem.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKSide.h"
#include "battle/ZkrinMapMng.h"
#include "data/BMemberItem.h"
#include "engine/BPopupDlg.h"
#include "engine/GameWindow.h"
#include "platform/Platform.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"

namespace {

// The last three fields are frame numbers in buttonSprites. Each button owns three frames in a
// row, in the order normal, hover, pressed, so pressed is normal + 2.
struct PanelButton {
    int id, x, y, normal, pressed, hover;
};
constexpr PanelButton kPanelButtons[] = {
    {ZKGameMng::kEndSideTurn, 566, 390, 6, 8, 7},   {ZKGameMng::kEndSquadTurn, 500, 390, 3, 5, 4},
    {ZKGameMng::kUnused, 434, 390, 0, 2, 1},        {ZKGameMng::kOptions, 368, 446, 9, 11, 10},
    {ZKGameMng::kGiveUp, 500, 446, 12, 14, 13},     {ZKGameMng::kCentre, 369, 391, 15, 17, 16},
    {ZKGameMng::kNextSquad, 435, 391, 18, 20, 19},
};

// The leader's item slots: 2 rows of 39 pixels by 3 columns of 55 from (188, 395).
int ItemSlotAt(BPoint p) {
    // The limits are inclusive and keep the result within 0 to 5: the bottom edge gives 75 / 39 =
    // row 1 and the right edge 162 / 55 = column 2. The point (300, 440) gives row 1, column 2,
    // slot 5.
    if (p.x < 188 || p.x > 350 || p.y < 395 || p.y > 470) return -1;
    return (p.y - 395) / 39 * 3 + (p.x - 188) / 55;
}

}  // namespace

int ZKGameMng::StartBattle() {
    // Arrows and shells still in flight when the last battle was decided point at its squads,
    // which the new battle's sides have replaced.
    g_ExtraItemList.RemoveAll();
    state = kStart;
    stateFrames = 0;
    turn = 0;
    goalsShown = 0;
    sideNames.clear();
    // The order of the sides in the object manager becomes the order of turns.
    for (int i = 0; i < g_ObjectMng.GetSideCount(); ++i) sideNames.push_back(g_ObjectMng.GetSide(i)->GetName());
    ShowMoveRange(0);
    ShowAttackRange(0);
    ShowTargetMark(0);
    SetPathPreview(0, {0, 0});
    // One side that is missing or refuses to begin stops the start here. The sides before it have
    // already begun, and running is not set.
    for (const std::string& name : sideNames)
        if (ZKSide* side = g_ObjectMng.FindSide(name); !side || !side->BeginBattle()) return 0;
    sideIndex = 0;
    currentSide = sideNames.empty() ? nullptr : g_ObjectMng.FindSide(sideNames[0]);
    // Without a side the value is 0, the same as the player's, so the mouse handlers test
    // currentSide as well as the value.
    currentSideValue = currentSide ? currentSide->GetValue() : 0;
    sceneRunning = sceneCount = sceneIndex = 0;
    playerRunner.Reset();
    computerRunner.Reset();

    buttonSprites.Load(".\\ZKMapQz7\\ZkButton.qz7");
    buttons.Init(0);
    for (const PanelButton& b : kPanelButtons) {
        buttons.AddButton(b.id, BRect{b.x, b.y, -1, -1}, &buttonSprites, b.normal, b.pressed, b.hover, b.normal);
        if (BButton* button = buttons.Find(b.id)) button->drawRow = 173;
    }
    // This button is still laid out with the others but is disabled.
    if (BButton* unused = buttons.Find(kUnused)) unused->disabled = 1;
    font.Init(&g_sprSFont, BSprFont::kUpper | BSprFont::kLower | BSprFont::kDigits);
    running = 1;
    return 1;
}

void ZKGameMng::RunFrame() {
    // During a close-combat scene the camera stands still and the map is not queued, but Step runs
    // all the same.
    if (!sceneRunning) {
        BPoint cursor;
        GetGameCursorPos(cursor);
        const BPoint step = ScrollStep(plat::KeyHeld(plat::VK_LEFT), plat::KeyHeld(plat::VK_RIGHT),
                                       plat::KeyHeld(plat::VK_UP), plat::KeyHeld(plat::VK_DOWN), cursor);
        // The scroll comes before the camera's update and the map's queuing, so this frame's map
        // already shows the new position.
        if (step.x != 0 || step.y != 0) g_QTCamera.Scroll(step.x, step.y);
        g_QTCamera.Update();
        g_BattleMap.QueueForDrawing();
    }
    Step();
}

// ---------------------------------------------------------------- mouse

void ZKGameMng::OnLButtonDown(BPoint p) {
    // Talk windows get the click first, on the computer's turn too; a nonzero result means the
    // click is used up.
    if (g_TalkMng.OnLButtonDown()) return;
    // A close-combat scene of the computer's turn plays by itself.
    if (!currentSide || currentSideValue != 0) return;
    // A running scene takes the click wherever it falls, before the screen is split into map and
    // panel.
    if (sceneRunning) {
        BattleMeleeLButtonDown(sceneIndex, p);
        return;
    }
    if (p.y < kMapBottom) {
        playerRunner.OnLButtonDown(p);
        return;
    }
    const int slot = ItemSlotAt(p);
    // A click on a slot ends here even when the slot is empty or its item cannot be used.
    if (slot >= 0) {
        UseItemSlot(slot);
        return;
    }
    buttons.OnLButtonDown(p);
}

void ZKGameMng::OnLButtonUp(BPoint p) {
    if (!currentSide || currentSideValue != 0) return;
    if (p.y < kMapBottom) {
        playerRunner.OnLButtonUp(p);
        return;
    }
    // Panel buttons act on release. An id of 0 means that no button was hit, which is why the ids
    // start at 1.
    if (const int id = buttons.OnLButtonUp(p)) PressButton(id);
}

void ZKGameMng::OnRButtonDown(BPoint p) {
    if (!currentSide || currentSideValue != 0) return;
    if (sceneRunning) {
        BattleMeleeRButtonDown(sceneIndex);
        return;
    }
    if (p.y < kMapBottom)
        playerRunner.OnRButtonDown(p);
    else
        buttons.OnRButtonDown(p);
}

void ZKGameMng::OnRButtonUp(BPoint p) {
    if (!currentSide || currentSideValue != 0) return;
    if (p.y < kMapBottom)
        playerRunner.OnRButtonUp(p);
    else
        buttons.OnRButtonUp(p);
}

void ZKGameMng::PressButton(int id) {
    // Buttons act only while the player's turn runs, not once the battle is decided.
    if (state != kSideTurn || currentSideValue != 0) return;
    // May be null when no squad is acting, so the cases that use it test it first.
    ZKParty* acting = playerRunner.GetActing();
    switch (id) {
        case kEndSideTurn: playerRunner.SideDone(); break;
        case kEndSquadTurn:
            if (acting && playerRunner.IsOwnParty(acting)) playerRunner.PartyDone();
            break;
        case kOptions: BPopupDlg().ShowOptions(); break;
        case kGiveUp:
            // Giving up counts as a defeat, and only after a yes.
            if (BPopupDlg().ShowMessage("전투를 포기할까요?", 4) == plat::ID_YES) EndBattle(0);
            break;
        case kCentre:
            if (acting) g_QTCamera.CenterOn(acting->GetCell());
            break;
        case kNextSquad: playerRunner.SelectNextParty(); break;
        default: break;
    }
}

void ZKGameMng::UseItemSlot(int slot) {
    if (currentSideValue != 0 || slot < 0 || slot >= BMemberItem::kItemSlots) return;
    ZKParty* acting = playerRunner.GetActing();
    if (!acting || acting->kind != ZKParty::kTroop || !acting->leader) return;
    // A reference into the leader's own items, so setting it to 0 at the end empties the slot.
    int& item = acting->leader->items[slot];
    // A refused item stays in its slot.
    if (item == 0 || !acting->CanUseItem(item)) return;
    acting->UseItem(item);
    // Items 17 and 18 send the runner to ItemTarget, the others to ItemUse. This test must come
    // before the slot is cleared, or it would read 0.
    if (item == 17 || item == 18)
        playerRunner.ItemTarget();
    else
        playerRunner.ItemUse();
    item = 0;
}

// ---------------------------------------------------------------- scenes and hand-back

void ZKGameMng::StartMeleeScenes(int n) {
    // While this is set, button presses go to the scene with number sceneIndex. With n = 2 the
    // first EndMeleeScene moves on to scene 1 and the second one finishes.
    sceneRunning = 1;
    sceneIndex = 0;
    sceneCount = n;
}

void ZKGameMng::EndMeleeScene() {
    ++sceneIndex;
    if (sceneIndex < sceneCount) return;
    sceneRunning = 0;
    // The cast gives both arms the same type, so runner refers to the member itself and not to a
    // copy.
    ZKRunPc& runner = currentSideValue == 0 ? static_cast<ZKRunPc&>(playerRunner) : computerRunner;
    if (runner.acting) runner.acting->CompactFormation();
    if (runner.target) {
        runner.target->CompactFormation();
        // The acting leader gains one experience point when the target is out of the battle. The
        // target's leader gains nothing here if the acting squad fell instead.
        if (!runner.target->active && runner.acting && runner.acting->leader) runner.acting->leader->AddExp(1);
    }
}

void ZKGameMng::HandBack() {
    // The battle is marked as over before the world takes control again, and the world's own
    // return runs before the mode changes. Without a mode table only the switch is left out.
    running = 0;
    g_WorldGame.ReturnFromBattle();
    if (AppModes* modes = Modes()) modes->EnterWorldMap();
}
