// The battle manager begun on a small text map, frames until the player's turn, and presses on
// cells through the player's runner.
#pragma once

#include "UnitFixtures.h"
#include "battle/BQTCamera.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZKExtraItem.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKMapInfo.h"
#include "platform/Headless.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"

class TurnTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        plat::headless::Reset();
        g_EventMng.actions.clear();
        g_TalkMng.Reset();
        g_WorldGame.battleMap = "a01";
        g_WorldGame.turnLimit = 0;
        g_WorldGame.battleId = 0;
        g_WorldGame.commissionId = 0;
        g_WorldGame.team = nullptr;
        g_BattleInfo.victoryKind = 0;
        g_GameMng.running = 0;
        g_GameMng.sideNames.clear();
        g_ExtraItemList.RemoveAll();
    }
    void TearDown() override {
        g_GameMng.running = 0;
        g_GameMng.sideNames.clear();
        g_GameMng.currentSide = nullptr;
        g_GameMng.playerRunner.Reset();
        g_GameMng.computerRunner.Reset();
        g_EventMng.actions.clear();
        g_TalkMng.Reset();
        int left = 0;
        while (plat::headless::TakeAnswer(left)) {
        }
        UnitTest::TearDown();
    }
    // The battle begun, the goals page answered as it opens.
    void Start() {
        plat::headless::QueueAnswer(1);
        ASSERT_EQ(g_GameMng.StartBattle(), 1);
        g_Range.Resize(field.Width(), field.Height());
        grid.Create(field.Width(), field.Height());
        g_QTCamera.SetUp(BSize{640, 480}, &grid);
    }
    // Frames until the player's runner waits for orders (at most limit).
    bool UntilPlayersTurn(int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (g_GameMng.state == ZKGameMng::kSideTurn && g_GameMng.GetSideValue() == 0) return true;
            g_GameMng.Step();
        }
        return false;
    }
    static BPoint At(BPoint cell) {
        const BPoint s = g_QTCamera.CellToScreen(cell);
        return {s.x + 68, s.y + 34};
    }
    static void Press(BPoint cell) {
        g_GameMng.playerRunner.OnLButtonDown(At(cell));
        g_GameMng.playerRunner.OnLButtonUp(At(cell));
    }

    ZKMapInfo grid;
};
