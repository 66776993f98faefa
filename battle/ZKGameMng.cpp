#include "battle/ZKGameMng.h"

#include "app/ZKMainWnd.h"
#include "engine/BPopupDlg.h"
#include "story/BEventMng.h"

int ZKGameMng::IsHostileValue(int a, int b) {
    if (a == 1) return b == 0 || b == 2 ? 1 : 0;
    if (b == 1) return a == 0 || a == 2 ? 1 : 0;
    return 0;
}

ZKVictory ZKGameMng::TestVictory(const ZKBattleStanding& s) {
    bool playerStands = false;
    for (const ZKSideStanding& side : s.sides)
        if (side.value == 0 && side.anyActive) playerStands = true;
    if (!playerStands) return ZKVictory::Lost;
    switch (s.victoryKind) {
        case 0:
            if (s.turnLimit > 0 && s.turn > s.turnLimit) return ZKVictory::Lost;
            break;
        case 2:
            // Taking the castle is the only way to win; beating every troop is not enough.
            return s.castleCellEmpty ? ZKVictory::Won : ZKVictory::Undecided;
        case 3:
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
    state = kDecided;
    stateFrames = 0;
    if (won) {
        g_EventMng.OnBattleWon();
        BPopupDlg(g_MainWnd).ShowMessage("전투에서 승리했습니다!", 0);
    } else {
        g_EventMng.OnBattleLost();
        BPopupDlg(g_MainWnd).ShowMessage("전투에서 졌습니다.", 0);
    }
}
