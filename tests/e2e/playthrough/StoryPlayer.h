// A scripted player for the real main window on a fresh copy of the sample data set. It plays
// only through the input a player has: clicks and keys into the window, the answers of the
// pop-ups a player would press. It reads the game's state to decide where to click, and never
// writes it. Every scene of the story and every battle is told on standard output, and pictured
// in VARNHEST_SHOTS when that is set.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "MainWindowPlay.h"
#include "engine/BCanvas.h"

class ZKParty;
class BButtonList;
class BJobDBItem;

class StoryPlayer : public MainWindowPlay {
protected:
    void SetUp() override;

    // One frame, with the talk read away, pop-ups answered OK and the story's scenes told.
    void Step();
    // Steps until the condition holds; false when it does not within the limit.
    bool StepUntil(const std::function<bool()>& done, int limit = 4000);
    // A click where a player clicks, the cursor left where a player leaves it.
    void Press(BPoint p);
    void PressRight(BPoint p);
    void PressButton(const BButtonList& list, int id);
    // The next pop-up is answered so; pop-ups not expected are answered OK.
    void Answer(int answer);
    void HoldKey(int vk, int frames);

    // The title's new-game button, the opening cut short.
    void StartNewGame();

    // The world map.
    bool OnWorldMap() const;
    bool Idle() const;  // nothing pending on the map: no talk, no story action, not walking
    const std::string& Here() const;
    // Walks to the town or battle place (clicking it on the map); true once the company stands
    // there. Battles on the way are fought.
    bool TravelTo(const std::string& town);
    // Into the town where the company stands; out of it again.
    bool EnterTown();
    bool LeaveTown();
    // A building of the town (its button's command), its option menu, and out of it.
    bool OpenBuilding(int command);
    bool PressOption(int option);
    bool LeaveBuilding();
    bool Visit(const std::string& town, int building);

    // Battles: the party-building screen filled and confirmed, then the battle fought.
    bool BuildParty();
    // Fights the battle in progress by the written policy until the world map is back;
    // `giveUpInRound` > 0 gives up when that round begins.
    bool FightBattle(int giveUpInRound = 0);

    // Contracts: at the guild of the town where the company is, the wanted one with the most
    // fame taken from the contract list; then reported where it is reported.
    BJobDBItem* TakeContract(const std::function<bool(const BJobDBItem&)>& wanted);
    bool ReportContract(const BJobDBItem& job);

    // Days since the new game began.
    int DayOfGame() const;

    // What the run told.
    int battles = 0;
    int lostBattles = 0;
    std::string lastBattleResult;

    // A line on where the player stands, with VARNHEST_PLAYTHROUGH_DEBUG set.
    void Debug(const std::string& what) const;

private:
    void TopUpAnswers();
    void ReadTalkWindow();
    void TellScenes();

    BPoint ScrollWorldTo(BPoint tile);
    // One decision of the battle policy when the player's side has the turn.
    void BattleTurnStep();
    void MeleeSceneStep();
    bool ShowCell(BPoint cell);
    void PressCell(BPoint cell);
    ZKParty* NearestEnemy(const ZKParty& squad) const;

    std::set<int> told;
    int startYear = 0, startMonth = 0, startDay = 0;
    int expectedAnswers = 0;
    int squadMoves = 0;
    const ZKParty* movedSquad = nullptr;
    int stallFrames = 0;
    int lastRunnerState = -1;
};
