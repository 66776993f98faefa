/*
 * Runs a battle from its first turn to its end, one frame at a time. Step updates talk, events and
 * effects, then lets RunState advance the turn, in which the sides act one after another through
 * the player's or the computer's runner. After that it takes the Standing of the sides and asks
 * TestVictory for a verdict, and EndBattle moves the states on to the hand-back. Sides are held by
 * name in turn order and looked up when needed, so a side may vanish during the battle.
 */
#include "battle/ZKGameMng.h"

#include "battle/BQTCamera.h"
#include "battle/ZKBattleField.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZKExtraItem.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKRange.h"
#include "battle/ZKSide.h"
#include "battle/ZkrinMapMng.h"
#include "engine/BColorLut.h"
#include "engine/BEffectMng.h"
#include "engine/BPopupDlg.h"
#include "engine/BScreen.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"

// Value 1 is hostile to 0 and 2, in either order. 0 and 2 are not hostile to each other, nor are
// equal values.
int ZKGameMng::IsHostileValue(int a, int b) {
    if (a == 1) return b == 0 || b == 2 ? 1 : 0;
    if (b == 1) return a == 0 || a == 2 ? 1 : 0;
    return 0;
}

ZKVictory ZKGameMng::TestVictory(const ZKBattleStanding& s) {
    bool playerStands = false;
    for (const ZKSideStanding& side : s.sides)
        if (side.value == 0 && side.anyActive) playerStands = true;
    // Comes before the other tests, so a battle in which both sides are wiped out counts as lost.
    if (!playerStands) return ZKVictory::Lost;
    switch (s.victoryKind) {
        case 0:
            if (s.turnLimit > 0 && s.turn > s.turnLimit) return ZKVictory::Lost;
            break;
        case 2:
            // Taking the castle is the only way to win; beating every troop is not enough.
            return s.castleCellEmpty ? ZKVictory::Won : ZKVictory::Undecided;
        case 3:
            // Checked before the enemy troops are counted, so losing the castle loses the battle
            // even if no enemy is left.
            if (s.castleCellEmpty) return ZKVictory::Lost;
            break;
        case 4:
            for (const ZKSideStanding& side : s.sides)
                if (side.name == "마차1" && !side.alive) return ZKVictory::Lost;
            break;
        default: break;
    }
    // Enemy carts and castles do not keep a battle going.
    for (const ZKSideStanding& side : s.sides)
        if (side.value == 1 && side.anyActiveTroop) return ZKVictory::Undecided;
    return ZKVictory::Won;
}

// A kind outside 0 to 4 gives no lines.
std::vector<std::string> ZKGameMng::GoalLines(int victoryKind, int turnLimit) {
    switch (victoryKind) {
        case 0:
            if (turnLimit > 0) return {std::to_string(turnLimit) + " 턴까지 아군 생존"};
            return {"모든 적 전멸"};
        case 1: return {"적 대장팀 전멸"};
        case 2: return {"성 함락"};
        case 3: return {"모든 적 전멸", "성이 적에게 함락되면 안됨"};
        case 4: return {"모든 적 전멸", "모든 마차 생존"};
        default: return {};
    }
}

void ZKGameMng::EndBattle(int won) {
    // Set before the events and the message. Step skips the victory test in this state and the
    // next, so the result is not announced again.
    state = kDecided;
    stateFrames = 0;
    if (won) {
        g_EventMng.OnBattleWon();
        BPopupDlg().ShowMessage("전투에서 승리했습니다!", 0);
    } else {
        g_EventMng.OnBattleLost();
        BPopupDlg().ShowMessage("전투에서 졌습니다.", 0);
    }
}

// ---------------------------------------------------------------- the frame

void ZKGameMng::Step() {
    // A battle frame with no battle started (a designer's view of the mode) runs nothing.
    if (!running) return;
    // These three also run during a melee scene, as the scene check comes after them.
    g_TalkMng.Update();
    g_EventMng.RunHead();
    g_EffectMng.Update();
    // The scene takes over the frame: the state, its frame count, the sides and the map effects
    // stand still until it ends.
    if (sceneRunning) {
        BattleStepMeleeScene(sceneIndex);
        return;
    }
    g_CurScreen->Add(173, this);
    buttons.Update();
    g_ExtraItemList.Update();
    RunState();
    ++stateFrames;
    // A name without a side is passed over.
    for (const std::string& name : sideNames)
        if (ZKSide* side = g_ObjectMng.FindSide(name)) side->Update();
    if (state == kDecided || state == kHandBack) return;
    // Tested after the turn and the sides have moved, so a loss in this frame counts at once.
    const ZKVictory v = TestVictory(Standing());
    if (v != ZKVictory::Undecided) EndBattle(v == ZKVictory::Won ? 1 : 0);
}

// One step of the turn. The first three states fall through, so a battle's start, the choice of a
// side and the beginning of its turn share a frame.
void ZKGameMng::RunState() {
    switch (state) {
        case kStart:
            g_EventMng.OnBattleStart();
            sideIndex = 0;
            state = kPickSide;
            [[fallthrough]];
        case kPickSide:
            currentSide = sideIndex < static_cast<int>(sideNames.size())
                              ? g_ObjectMng.FindSide(sideNames[static_cast<size_t>(sideIndex)])
                              : nullptr;
            state = kBeginSide;
            [[fallthrough]];
        case kBeginSide:
            // Clears what the previous side left on the map before the next one begins.
            ShowMoveRange(0);
            ShowAttackRange(0);
            ShowTargetMark(0);
            SetPathPreview(0, {0, 0});
            stateFrames = 0;
            // Must come before the missing-side case below, where SideTurnDone replaces it with
            // kSideDone.
            state = kSideTurn;
            if (!currentSide) {
                // A side that left the list takes no turn.
                SideTurnDone();
                break;
            }
            // Kept for the whole turn, as it picks the runner here, in kSideTurn and in
            // GetCurrentParty. Only 0 goes to the player's runner.
            currentSideValue = currentSide->GetValue();
            if (currentSideValue == 0)
                playerRunner.BeginTurn(currentSide);
            else
                computerRunner.BeginTurn(currentSide);
            break;
        case kSideTurn:
            if (currentSideValue == 0)
                playerRunner.Update();
            else
                computerRunner.Update();
            // The goals wait until opening talk is over, and the flag keeps them from showing
            // again.
            if (!goalsShown && g_TalkMng.IsIdle(nullptr)) {
                goalsShown = 1;
                ShowGoals();
            }
            break;
        case kSideDone:
            // With three sides the index goes 0, 1, 2, and the next step ends the round and
            // returns it to 0.
            ++sideIndex;
            if (sideIndex < static_cast<int>(sideNames.size())) {
                state = kPickSide;
            } else {
                state = kRoundDone;
                sideIndex = 0;
            }
            stateFrames = 0;
            break;
        case kRoundDone:
            state = kNextRound;
            stateFrames = 0;
            // The turn number rises only in the next state, so this event still sees the round
            // that is ending.
            g_EventMng.OnRoundEnd();
            break;
        case kNextRound:
            state = kPickSide;
            stateFrames = 0;
            ++turn;
            break;
        case kDecided:
            // The count is 0 in the first frame of this state, so the event fires once, in the
            // second. The state is left when the count reaches 20.
            if (stateFrames == 1) g_EventMng.OnBattleDecided();
            if (stateFrames + 1 > 20) {
                state = kHandBack;
                stateFrames = 0;
            }
            break;
        case kHandBack:
            // Talk queued behind what leaves the battle plays after the hand-back, there.
            if (g_TalkMng.IsIdle(g_EventMng.FirstActionAfterBattle())) HandBack();
            break;
        default: break;
    }
}

void ZKGameMng::SideTurnDone() {
    state = kSideDone;
    stateFrames = 0;
}

void ZKGameMng::ShowGoals() { BPopupDlg().ShowBattleGoals(); }

// ---------------------------------------------------------------- questions

int ZKGameMng::IsHostile(const ZKSide* a, const ZKSide* b) const {
    // A missing side, or a side against itself, is not hostile.
    if (!a || !b || a == b) return 0;
    return IsHostileValue(a->GetValue(), b->GetValue());
}

int ZKGameMng::IsHostileParty(const ZKParty* a, const ZKParty* b) const {
    return a && b ? IsHostile(a->GetSide(), b->GetSide()) : 0;
}

ZKParty* ZKGameMng::PartyAt(BPoint cell) const {
    // Before a battle (placement, previews) the sides manager's own order serves.
    if (sideNames.empty()) return g_ObjectMng.PartyAt(cell);
    for (const std::string& name : sideNames) {
        const ZKSide* side = g_ObjectMng.FindSide(name);
        if (!side) continue;
        // Sides are searched in turn order and inactive squads are skipped. The result points into
        // the side's own squad and must not outlive it.
        for (const auto& squad : side->squads)
            if (squad->active && squad->cellX == cell.x && squad->cellY == cell.y) return squad.get();
    }
    return nullptr;
}

ZKParty* ZKGameMng::GetCurrentParty() const {
    if (!currentSide) return nullptr;
    return currentSideValue == 0 ? playerRunner.GetActing() : computerRunner.GetActing();
}

// An active squad of any side counts as holding the castle, friend or enemy.
int ZKGameMng::CastleCellEmpty() const {
    BPoint castle{0, 0};
    BattleField().GetCastleCell(castle);
    return PartyAt(castle) ? 0 : 1;
}

// Gathers the facts TestVictory needs, so the rules themselves touch no globals. Sides no longer
// found are left out, and so cannot count as standing.
ZKBattleStanding ZKGameMng::Standing() const {
    ZKBattleStanding s;
    for (const std::string& name : sideNames) {
        ZKSide* side = g_ObjectMng.FindSide(name);
        if (!side) continue;
        ZKSideStanding st;
        st.name = name;
        st.value = side->GetValue();
        st.anyActive = side->AnyActive() != 0;
        // Counted apart from anyActive, which may also hold for carts and castles.
        for (const auto& squad : side->squads)
            if (squad->active && squad->kind == ZKParty::kTroop) st.anyActiveTroop = true;
        st.alive = side->alive != 0;
        s.sides.push_back(st);
    }
    s.victoryKind = g_BattleInfo.victoryKind;
    // The limit comes from the world game, not from the battle file's turnCount.
    s.turnLimit = g_WorldGame.turnLimit;
    s.turn = turn;
    s.castleCellEmpty = CastleCellEmpty() != 0;
    return s;
}

// Mode 1 traces a path from markCell, which ShowRangesFor sets along with the ranges, so that call
// has to come first. Other modes leave the traced path in the range grid.
void ZKGameMng::SetPathPreview(int mode, BPoint cell) {
    pathPreviewMode = mode;
    pathCell = cell;
    if (mode == 1) {
        g_Range.ClearPath();
        g_Range.TracePath(markCell, pathCell);
    }
}

void ZKGameMng::ShowRangesFor(ZKSide* side, ZKParty* squad) {
    if (!squad) return;
    // The ranges must be computed before they are shown. A cart gets no attack range.
    g_Range.Compute(side, squad);
    ShowMoveRange(1);
    ShowAttackRange(squad->kind != ZKParty::kCart ? 1 : 0);
    ShowTargetMark(0);
    pathPreviewMode = 0;
    markCell = squad->GetCell();
}

// Follows the previewed path and stops at the first cell whose value is above 100, the starting
// cell included. It then returns 1 with that cell in to; otherwise it returns 0 and leaves to
// alone. Without a preview nothing is searched.
int ZKGameMng::FindTrapOnPath(BPoint from, BPoint& to) const {
    if (!pathPreviewMode) return 0;
    BPoint c = from;
    // Each step goes to the neighbour on the path with the largest spent value, so the walk
    // only climbs and ends.
    for (int guard = 0; guard < g_Range.Width() * g_Range.Height() + 1; ++guard) {
        const int value = BattleField().GetCellValue(c.x, c.y);
        if (c.x == to.x && c.y == to.y) return value > 100 ? 1 : 0;
        if (value > 100) {
            to = c;
            return 1;
        }
        static constexpr BPoint kSteps[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        BPoint best{0, 0};
        int bestSpent = 0;
        bool found = false;
        for (const BPoint& d : kSteps) {
            const int x = c.x + d.x, y = c.y + d.y;
            if (!g_Range.IsOnPath(x, y)) continue;
            const int spent = g_Range.SpentAt(x, y);
            // Of path neighbours with 2 and 4 spent, the walk takes 4. A neighbour with 0 spent is
            // not chosen.
            if (spent > bestSpent) {
                bestSpent = spent;
                best = {x, y};
                found = true;
            }
        }
        // The path ends short of the destination, which counts as no trap found.
        if (!found) return 0;
        c = best;
    }
    return 0;
}

// ---------------------------------------------------------------- the turn display

void ZKGameMng::Draw() {
    BScreen& s = *g_CurScreen;
    s.RemapRect(390, 6, 588, 25, g_colorTables[7].table);
    g_sprInfo.Draw(385, 1, 21, 1);
    // Turns count from 0 but show from 1. Subtracting the text's width keeps the number's right
    // edge at 588.
    const std::string number = std::to_string(turn + 1);
    g_fontMenu.DrawText(588 - g_fontMenu.GetTextWidth(number), 6, number, 0);
    // Values 0 and 2 share one picture; other values get the second.
    g_sprInfo.Draw(390, 6, currentSideValue == 0 || currentSideValue == 2 ? 22 : 23, 1);
}
