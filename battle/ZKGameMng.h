// The battle manager: runs a battle while the main window is in the battle mode. Each frame it
// runs the talk windows, the story's action queue and the screen effects, then the close-combat
// scene or the battle map: the panel buttons, the turn state machine that hands the sides their
// turns in order, every side's update and the victory test. It also answers the questions the
// battle asks all the time (hostility, whose turn it is), keeps the two scroll speeds and their
// settings file, and hands the game back to the world map when the battle is over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/ZKRunNPc.h"
#include "battle/ZKRunPc.h"
#include "engine/BButtonList.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"

class ZKParty;
class ZKSide;

// Where a side stands, as the victory test needs it.
struct ZKSideStanding {
    std::string name;
    int value = 0;           // 0 player, 1 enemy, 2 ally, 3 neutral
    bool anyActive = false;  // some squad still in the battle
    bool anyActiveTroop = false;
    bool alive = true;
};

struct ZKBattleStanding {
    std::vector<ZKSideStanding> sides;
    int victoryKind = 0;
    int turnLimit = 0;  // the battle request's; 0 none
    int turn = 0;       // rounds completed
    bool castleCellEmpty = false;
};

enum class ZKVictory { Undecided, Won, Lost };

class ZKGameMng : public BDrawObj {
public:
    // States of the turn machine; 4 to 17 belong to the turn runners.
    enum State {
        kStart = 0, kPickSide = 1, kBeginSide = 2, kSideTurn = 3, kSideDone = 18, kRoundDone = 19,
        kNextRound = 20, kDecided = 21, kHandBack = 22,
    };
    // Panel button ids.
    enum Button {
        kEndSideTurn = 1, kEndSquadTurn = 2, kUnused = 3, kOptions = 4, kGiveUp = 5, kCentre = 6, kNextSquad = 7,
    };
    static constexpr int kScrollSpeedMax = 50;
    static constexpr int kMapBottom = 382;  // the map area ends above the bottom panel

    ZKGameMng() = default;
    ~ZKGameMng() override = default;
    ZKGameMng(const ZKGameMng&) = delete;
    ZKGameMng& operator=(const ZKGameMng&) = delete;

    // Hostility of side values: enemies (1) against the player (0) and allies (2), and they
    // against enemies; neutrals (3) against nobody.
    static int IsHostileValue(int a, int b);
    static ZKVictory TestVictory(const ZKBattleStanding& standing);
    // The battle-goals lines for a victory kind and the request's turn limit.
    static std::vector<std::string> GoalLines(int victoryKind, int turnLimit);

    // Scroll speeds: adds n; a sum below 0 becomes 5, one above 50 becomes 50.
    void AddEdgeScrollSpeed(int n) { edgeScrollSpeed = StepSpeed(edgeScrollSpeed, n); }
    void AddKeyScrollSpeed(int n) { keyScrollSpeed = StepSpeed(keyScrollSpeed, n); }
    // The settings file (.bgi): the edge and the key scroll speed, 8 bytes. 0 when it cannot be
    // written or read; a short file keeps the speeds as they were.
    int SaveSettings(const std::string& path) const;
    int LoadSettings(const std::string& path);
    int LoadSettingsBytes(const uint8_t* data, size_t size);

    // The camera's scroll step in a battle frame from the held arrow keys and the cursor.
    BPoint ScrollStep(bool left, bool right, bool up, bool down, BPoint cursor) const;

    // Starting a battle once the sides are set up: 1, or 0 when a side cannot enter it.
    int StartBattle();
    // One battle frame (after the main window has scrolled and queued the map).
    void Step();
    // The main window's battle frame: the scroll by keys and screen edges (not while a
    // close-combat scene runs), the camera and the map queued, then Step.
    void RunFrame();

    int IsHostile(const ZKSide* a, const ZKSide* b) const;
    int IsHostileParty(const ZKParty* a, const ZKParty* b) const;
    // The first active squad on the cell, by the sides in turn order; null when none.
    ZKParty* PartyAt(BPoint cell) const;
    int GetSideValue() const { return currentSideValue; }
    ZKSide* GetCurrentSide() const { return currentSide; }
    ZKParty* GetCurrentParty() const;
    int HasCurrentSide() const { return currentSide ? 1 : 0; }
    int GetStateFrames() const { return stateFrames; }
    ZKBattleStanding Standing() const;

    // What the map shows from the range grid.
    void ShowMoveRange(int on) { showMoveRange = on; }
    void ShowAttackRange(int on) { showAttackRange = on; }
    void ShowTargetMark(int on) { showTargetMark = on; }
    void SetTargetMark(int on, BPoint cell) {
        showTargetMark = on;
        markCell = cell;
    }
    // Mode 1 traces the path from the mark cell to the cell (left at the trace's end).
    void SetPathPreview(int mode, BPoint cell);
    void ShowRangesFor(ZKSide* side, ZKParty* squad);
    // A trap on the traced path from one cell toward another: 1 with to moved onto it.
    int FindTrapOnPath(BPoint from, BPoint& to) const;
    int CastleCellEmpty() const;
    // Called by a turn runner when its side has finished.
    void SideTurnDone();

    // Mouse input of the battle mode.
    void OnLButtonDown(BPoint p);
    void OnLButtonUp(BPoint p);
    void OnRButtonDown(BPoint p);
    void OnRButtonUp(BPoint p);
    void UseItemSlot(int slot);

    // Close-combat scenes: n start; the scene calls EndMeleeScene when its round is over.
    void StartMeleeScenes(int n);
    void EndMeleeScene();

    // Ends the battle, won (1) or lost (0): the story's victory or defeat hook and the message.
    // Called once a battle: by the victory test, the give-up button and the story.
    void EndBattle(int won);

    // The turn display (row 173).
    void Draw() override;

    std::vector<std::string> sideNames;  // the order of turns
    int32_t sideIndex = 0;
    ZKSide* currentSide = nullptr;
    int32_t currentSideValue = 0;
    int32_t showMoveRange = 0, showAttackRange = 0, showTargetMark = 0;
    int32_t pathPreviewMode = 0;
    BPoint markCell{0, 0};
    BPoint pathCell{0, 0};
    int32_t turn = 0;
    int32_t stateFrames = 0;
    int32_t goalsShown = 0;
    int32_t state = kStart;
    int32_t running = 0;  // from the battle's start to its hand-back
    ZKRunPc playerRunner;
    ZKRunNPc computerRunner;
    int32_t sceneRunning = 0, sceneCount = 0, sceneIndex = 0;
    int32_t edgeScrollSpeed = 20;
    int32_t keyScrollSpeed = 30;
    BButtonList buttons;
    BSprite buttonSprites;
    BSprFont font;

private:
    void RunState();
    void ShowGoals();
    void PressButton(int id);
    void HandBack();
    static int32_t StepSpeed(int32_t speed, int n);
};

extern ZKGameMng g_GameMng;

// Points the squads' and the story's battle hooks at the battle manager.
void ConnectBattleManager();
