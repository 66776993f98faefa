/*
 * Sets up one close-combat scene, drives it a frame at a time and draws it. Setup must run first:
 * it fills the two global actor arrays from the squads and starts the phase machine at 100. Step
 * then waits for the frame, runs StepPhase, queues the scene on several screen layers and updates
 * effects and actors, so phase code sees the actors as the previous step left them. Draw picks
 * what to paint from the screen's currentRow. EndTest hands control back to the battle manager,
 * and ConnectMeleeToBattle exposes the scenes through hooks.
 */
#include "melee/ZKMeleeMng.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "battle/ZKBattleHooks.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKMember.h"
#include "battle/ZKParty.h"
#include "battle/ZKSide.h"
#include "battle/ZkrinMapMng.h"
#include "data/BMemberItem.h"
#include "engine/BColorLut.h"
#include "engine/BImgSet.h"
#include "engine/BScreen.h"
#include "engine/GameRandom.h"
#include "melee/BBattleActor.h"
#include "melee/EffectResources.h"
#include "melee/MeleeActors.h"
#include "melee/WEffect.h"
#include "platform/Platform.h"

int g_phaseFresh = 1;

namespace {

uint32_t g_lastWait = 0;
constexpr int kFrameMs = 70;
// Reverses the columns inside a row (0 1 2 becomes 2 1 0) for an acting squad that stands on side
// B.
constexpr int kMirror[9] = {2, 1, 0, 5, 4, 3, 8, 7, 6};
// Side A gets deeper and side B shallower from row to row. The eighteen values are distinct and
// even, so an effect placed at an actor's depth + 1 never shares a depth with another soldier.
constexpr int kDepthA[9] = {8, 20, 32, 10, 22, 34, 12, 24, 36};
constexpr int kDepthB[9] = {6, 18, 30, 4, 16, 28, 2, 14, 26};

// Waits out the rest of the scene's frame time since the previous wait. A clock that does not
// move by itself (the headless one) ends the wait rather than hanging.
void WaitFrame(uint32_t ms) {
    const uint32_t start = plat::TimeMs();
    // Unsigned subtraction keeps the elapsed time right even when the millisecond counter wraps
    // past zero.
    for (uint32_t spins = 0; plat::TimeMs() - g_lastWait < ms; ++spins)
        if (spins > 100000 && plat::TimeMs() == start) break;
    g_lastWait = plat::TimeMs();
}

// Soldiers wear their side's colour, as on the map.
const uint8_t* SideTableOf(const ZKParty* squad) {
    const ZKSide* side = squad ? squad->GetSide() : nullptr;
    // Only colours 1 and 2 have a table here; any other colour, or a squad without a side, gives
    // null.
    return side && side->colour > 0 && side->colour < 3 ? g_sideTables[side->colour].table : nullptr;
}

// Terrain 4 draws from pictures 11 to 13, terrain 3 from 21 to 23 and the rest from 1 to 4. With r
// = 6, terrain 0 gives 1 + 2 = 3, so back03.img, while terrain 4 gives back11.img. A negative r
// would leave these ranges.
std::string BackgroundPath(int terrain, int r) {
    int n = 1 + r % 4;
    if (terrain == 4) n = 11 + r % 3;
    else if (terrain == 3) n = 21 + r % 3;
    return std::string(".\\backimg\\back") + (n < 10 ? "0" : "") + std::to_string(n) + ".img";
}

}  // namespace

ZKMeleeMng::ZKMeleeMng() { GameSrand(static_cast<uint32_t>(std::time(nullptr))); }

ZKMeleeMng::~ZKMeleeMng() {
    // The actors and effect lists are global and shared by the four scenes, so only the first
    // scene releases them.
    if (this == &g_MeleeScenes[0]) {
        DeleteActors();
        ClearEffectList();
        ClearImpactList();
    }
}

// Slots outside 0 to 8 give null, which lets callers pass -1 for "no target" and test just the
// pointer.
BBattleActor* ZKMeleeMng::Acting(int slot) const {
    if (slot < 0 || slot > 8) return nullptr;
    return ActingSide() == 0 ? g_actorsA[slot] : g_actorsB[slot];
}

BBattleActor* ZKMeleeMng::Target(int slot) const {
    if (slot < 0 || slot > 8) return nullptr;
    return TargetSide() == 0 ? g_actorsA[slot] : g_actorsB[slot];
}

// Here side is the array itself, 0 for A and 1 for B, not acting or target; callers convert with
// ActingSide or TargetSide.
bool ZKMeleeMng::LivingAt(int side, int slot) const {
    if (slot < 0 || slot > 8) return false;
    BBattleActor* a = side == 0 ? g_actorsA[slot] : g_actorsB[slot];
    return a && a->Living();
}

int ZKMeleeMng::ClassAt(int side, int slot) const {
    if (slot < 0 || slot > 8) return kEmptyClass;
    BBattleActor* a = side == 0 ? g_actorsA[slot] : g_actorsB[slot];
    return a ? a->SoldierClass() : kEmptyClass;
}

ZKMember* ZKMeleeMng::MemberOf(int side, int slot) const {
    if (slot < 0 || slot > 8) return nullptr;
    BBattleActor* a = side == 0 ? g_actorsA[slot] : g_actorsB[slot];
    return a ? a->member : nullptr;
}

void ZKMeleeMng::LoadBackground() {
    const int terrain = g_BattleMap.grid.terrain;
    background = std::make_unique<BImgSet>();
    // Kinds without a picture of their own show the open-field ones.
    background->Load(BackgroundPath(terrain >= 0 && terrain <= 4 ? terrain : 0, GameRand()));
    backImage = static_cast<const BImage*>(background->FrameAt(0));
}

// On side A the scrolls come from the leader's own item slots, and the slot is kept with the id.
// On side B they come from the squad's counts, with -1 as the slot, until the list is full. Setup
// has to set orientation, actingSquad and g_scrollLeader before calling this.
void ZKMeleeMng::BuildScrollList() {
    g_usableScrolls.Clear();
    if (orientation == 1) {
        if (!g_scrollLeader) return;
        for (int s = 0; s < BMemberItem::kItemSlots; ++s) {
            const int id = g_scrollLeader->items[s];
            if (id >= 19 && id <= 25) g_usableScrolls.Add(id, s);
        }
    } else if (actingSquad) {
        for (int id = 19; id <= 25; ++id)
            for (int n = 0; n < actingSquad->itemCounts[static_cast<size_t>(id)]; ++n)
                if (!g_usableScrolls.Add(id, -1)) return;
    }
}

int ZKMeleeMng::Setup(ZKParty* acting, ZKParty* target, int /*flag*/, int ctl, const int slotRows[9], int exchange) {
    actingRow = targetRow = 0;
    phase = 100;
    g_phaseFresh = 1;
    cpuMagic = 0;
    for (auto& r : acted)
        for (int& v : r) v = 0;
    for (int i = 0; i < 9; ++i) actingMarkerFrames[i] = targetMarkerFrames[i] = marks[i] = 0;
    actingMarkersSeeded = targetMarkersSeeded = 0;
    busy = 0;
    fadeLevel = 0;
    // The old actors must go before the arrays are overwritten below, or their pointers would be
    // lost.
    DeleteActors();
    InstallActorHooks();
    running = 1;

    LoadBackground();

    orientation = exchange ? 2 : 1;
    actingSquad = acting;
    targetSquad = target;
    ZKParty* sideA = orientation == 1 ? acting : target;
    ZKParty* sideB = orientation == 1 ? target : acting;
    g_scrollLeader = sideA ? sideA->leader : nullptr;
    BuildScrollList();

    for (int i = 0; i < 9; ++i) rows[i] = slotRows ? slotRows[i] : i;
    control = ctl;
    // The player chooses only when the acting squad is side A; on side B the computer takes over.
    if (orientation == 2 && control == 1) control = 2;

    for (int i = 0; i < 9; ++i) {
        const int r = std::clamp(rows[i], 0, 8);
        auto* a = new BBattleActor;
        // The row order always rearranges the target squad. An acting squad keeps its own order on
        // side A and is mirrored on side B, where slot 3 gets member 5.
        if (sideA) a->SetMember(&sideA->Member(orientation == 1 ? i : r));
        a->SetSlot(i);
        a->Reset(orientation == 1 ? 1 : 0);
        a->facing = 0;
        g_actorsA[i] = a;
        auto* b = new BBattleActor;
        if (sideB) b->SetMember(&sideB->Member(orientation == 1 ? r : kMirror[i]));
        b->SetSlot(i);
        b->Reset(orientation == 2 ? 1 : 0);
        b->facing = 1;
        g_actorsB[i] = b;
    }
    for (int i = 0; i < 9; ++i) {
        g_actorsA[i]->sideTable = SideTableOf(sideA);
        g_actorsB[i]->sideTable = SideTableOf(sideB);
    }
    // The leader's items protect the whole formation, so all nine soldiers get the same sum.
    const int defenceA = sideA && sideA->leader ? sideA->leader->SumItemMagicDefence() : 0;
    const int defenceB = sideB && sideB->leader ? sideB->leader->SumItemMagicDefence() : 0;
    for (int i = 0; i < 9; ++i) {
        g_actorsA[i]->magicDefence = defenceA;
        g_actorsB[i]->magicDefence = defenceB;
        g_actorsA[i]->depth = kDepthA[i];
        g_actorsB[i]->depth = kDepthB[i];
        g_actorsA[i]->numberSlot = g_actorsB[i]->numberSlot = i;
        // Empty or dead cells start as acted, otherwise the round could never count as complete.
        acted[i / 3][i % 3] = LivingAt(ActingSide(), i) ? 0 : 1;
    }
    panelA.SetPlace(1, 7, 8);
    panelB.SetPlace(1, 457, 379);
    panelA.SetLeader(nullptr);
    panelB.SetLeader(nullptr);
    blit = BBlitDesc{};
    blit.width = 640;
    blit.height = 480;
    blit.colorTable = g_colorTables[45].table;
    return 1;
}

void ZKMeleeMng::Step() {
    WaitFrame(kFrameMs);
    if (phase < 100 || phase > 108) MarkUnactable();
    for (int i = 0; i < 9; ++i) {
        BBattleActor* a = g_actorsA[i];
        BBattleActor* b = g_actorsB[i];
        // The leader is replaced only while a living soldier supplies one, so the panel keeps its
        // last leader after the side has fallen.
        if (a && a->Living()) panelA.SetLeader(a->member->leader);
        if (b && b->Living()) panelB.SetLeader(b->member->leader);
        panelA.cells[static_cast<size_t>(i)] = a ? a->member : nullptr;
        panelB.cells[static_cast<size_t>(i)] = b ? b->member : nullptr;
    }
    busy = 0;
    StepPhase();
    busy = IsBusy();
    if (g_CurScreen) {
        g_CurScreen->Add(0, this);
        g_CurScreen->Add(1, this);
        // Panels and menu stay hidden until the darkening is completely gone.
        if (phase != 3050 && fadeLevel == 0) {
            g_CurScreen->Add(2, this);
            g_CurScreen->Add(39, this);
        }
        g_CurScreen->Add(40, this);
    }
    // The background's darkening is counted here, not where it is drawn: a scene without a
    // picture must still brighten again, or its round never ends.
    if (phase == 3050)
        fadeLevel = std::min(fadeLevel, 9);
    else if (fadeLevel > 0)
        --fadeLevel;
    UpdateEffectList();
    UpdateImpactList();
    for (BBattleActor* a : g_actorsB)
        if (a && a->Living()) a->Update();
    for (BBattleActor* a : g_actorsA)
        if (a && a->Living()) a->Update();
}

void ZKMeleeMng::Draw() {
    const int row = g_CurScreen ? g_CurScreen->currentRow : 0;
    switch (row) {
        case 0: {
            if (!backImage || !g_CurScreen) break;
            const int w = std::min(640, backImage->width), h = std::min(480, backImage->height);
            if (fadeLevel > 0 || phase == 3050) {
                blit.width = w;
                blit.height = h;
                // The clamp in Step keeps fadeLevel at 9 or below, so the tables used are 45 to
                // 54.
                blit.colorTable = g_colorTables[45 + fadeLevel].table;
                const_cast<BImage*>(backImage)->CopyRectRemap(blit);
            } else {
                background->Draw(0, 0, 0, 1);
            }
            break;
        }
        case 1:
            if (!busy) {
                bool any = false;
                for (auto& r : acted)
                    for (int v : r) any = any || v == 0;
                if (any) {
                    DrawRowMarker(0);
                    DrawRowMarker(1);
                }
            }
            break;
        case 2:
            panelA.Draw();
            panelB.Draw();
            break;
        case 39: menu.Draw(1, 102); break;
        case 40:
            if (!busy) {
                DrawSoldierMarkers(0);
                DrawSoldierMarkers(1);
            }
            break;
        default: break;
    }
}

void ZKMeleeMng::EndTest() {
    // Nothing may still be playing: no effects, no darkening, and no actor that is marked dead but
    // still counts as living.
    auto quiet = [&] {
        if (EffectListCount() != 0 || ImpactListCount() != 0 || fadeLevel != 0) return false;
        for (BBattleActor** arr : {g_actorsA, g_actorsB})
            for (int i = 0; i < 9; ++i)
                if (arr[i] && arr[i]->Living() && arr[i]->dead) return false;
        return true;
    };
    auto sideEmpty = [&](int side) {
        for (int i = 0; i < 9; ++i)
            if (LivingAt(side, i)) return false;
        return true;
    };
    auto finish = [&] {
        running = 0;
        g_GameMng.EndMeleeScene();
    };
    // The round is complete in phase 0 once every cell has acted; under manual control the row
    // marker first moves on to a row that can still act.
    bool rowOpen = false;
    for (int c = 0; c < 3; ++c) rowOpen = rowOpen || acted[actingRow][c] == 0;
    bool complete = false;
    // With the computer in control this block always runs. For the player it runs only when the
    // current row is used up, so a row with an unspent cell stays selected.
    if (control != 1 || !rowOpen) {
        if (control == 1)
            for (int r = 0; r < 3; ++r)
                if (acted[r][0] == 0 || acted[r][1] == 0 || acted[r][2] == 0) {
                    actingRow = r;
                    break;
                }
        bool all = true;
        for (auto& r : acted)
            for (int v : r) all = all && v != 0;
        complete = all && phase == 0;
    }
    if (complete && quiet()) return finish();
    // A wiped-out side ends the scene in any phase, without waiting for the other cells to act.
    if (sideEmpty(0) && quiet()) return finish();
    if (sideEmpty(1) && quiet()) return finish();
}

// Set-up always goes to scene 0, while the other hooks take an index and ignore one outside 0 to
// 3.
void ConnectMeleeToBattle() {
    g_BattleHooks.setUpMeleeScene = [](ZKParty* acting, ZKParty* target, int control, const int rows[9], int exchange) {
        return g_MeleeScenes[0].Setup(acting, target, 1, control, rows, exchange);
    };
    g_BattleHooks.stepMeleeScene = [](int index) {
        if (index >= 0 && index < 4) g_MeleeScenes[index].Step();
    };
    g_BattleHooks.meleeLButtonDown = [](int index, BPoint p) {
        if (index >= 0 && index < 4) g_MeleeScenes[index].OnLButtonDown(p.x, p.y);
    };
    g_BattleHooks.meleeRButtonDown = [](int index) {
        if (index >= 0 && index < 4) g_MeleeScenes[index].OnRButtonDown();
    };
}
