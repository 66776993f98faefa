// A scripted player for the real main window on a fresh copy of the sample data set. It plays
// only through the input a player has: clicks and keys into the window, the answers of the
// pop-ups a player would press. It reads the game's state to decide where to click, and never
// writes it. Every scene of the story and every battle is told on standard output, and pictured
// in VARNHEST_SHOTS when that is set.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "MainWindowPlay.h"
#include "engine/BCanvas.h"

class ZKParty;
class BButtonList;
class BJobDBItem;
class ShopGuild;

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

    // Steps until the world map is quiet again, building parties and fighting the battles the
    // story starts on the way; false when it does not come back.
    bool Settle();

    // The world map.
    bool OnWorldMap() const;
    bool Idle() const;  // nothing pending on the map: no talk, no story action, not walking
    const std::string& Here() const;
    // Walks to the town or battle place (clicking it on the map); true once the company stands
    // there. Battles on the way are fought.
    bool TravelTo(const std::string& town);
    // Stands where it is until the next day has begun.
    bool WaitForNextDay();
    // Walks through the battle place (or to the town); true once a battle was fought there.
    bool PassBattlePlace(const std::string& place);
    // Into the town where the company stands; out of it again.
    bool EnterTown();
    bool LeaveTown();
    // A building of the town (its button's command), its option menu, and out of it.
    bool OpenBuilding(int command);
    bool PressOption(int option);
    bool LeaveBuilding();
    bool Visit(const std::string& town, int building);
    // The town nearest to the company with that building (WFTownItem::Building), but `except`.
    std::string NearestTownWith(int building, const std::string& except = "") const;

    // Battles: the party-building screen filled and confirmed, then the battle fought.
    bool BuildParty();
    // Fights the battle in progress by the written policy until the world map is back;
    // `giveUpInRound` > 0 gives up when that round begins.
    bool FightBattle(int giveUpInRound = 0);

    // Contracts: at the guild of the town where the company is, the wanted one with the most
    // fame taken from the contract list; then reported where it is reported.
    BJobDBItem* TakeContract(const std::function<bool(const BJobDBItem&)>& wanted);
    bool ReportContract(const BJobDBItem& job);
    // Soldiers hired at the guild of the town where the company is, up to the number or until
    // every mercenary has nine he can lead; Reinforce fills the squads.
    bool HireSoldiers(int wanted);
    bool Reinforce();
    // One mercenary hired at the guild of the town where the company is, while it has fewer.
    bool HireMercenaries(int wanted);
    // The active contract given back at a guild.
    bool GiveUpContract();
    // One contract done: the one with the most fame for its way, its battle fought.
    bool DoContract();
    // Contracts done until the fame level is reached.
    bool EarnFame(int level);

    // Whether the scene of the story flag was told in this run.
    bool Told(int flag) const { return told.count(flag) != 0; }
    // Days since the new game began.
    int DayOfGame() const;

    // Story battles the player gives up, by map, in the given round.
    std::map<std::string, int> giveUp;
    // The last battle's soldiers: those the company kept out of it, those standing at its end,
    // and the company's once the battle had handed back.
    int soldiersKept = 0, soldiersStanding = 0, soldiersAfter = 0;

    // What the run told.
    int battles = 0;
    int lostBattles = 0;
    std::string lastBattleResult;
    std::map<std::string, std::string> battleResults;  // the last result by map

    // A line on where the player stands, with VARNHEST_PLAYTHROUGH_DEBUG set.
    void Debug(const std::string& what) const;
    // VARNHEST_PLAYTHROUGH_DEBUG: 1 the player's steps and the company, 2 also every squad's move.
    static int DebugLevel();

private:
    void TopUpAnswers();
    void ReadTalkWindow();
    void TellScenes();

    BPoint ScrollWorldTo(BPoint tile);
    // The guild list turned to the page of the row; the centre of the row's cell there.
    BPoint ShowListRow(ShopGuild& list, int row);
    // One decision of the battle policy when the player's side has the turn.
    void BattleTurnStep();
    void MeleeSceneStep();
    bool ShowCell(BPoint cell);
    void PressCell(BPoint cell);
    ZKParty* NearestEnemy(const ZKParty& squad) const;
    // The enemy's castle when the battle is won by taking it and the squad has guns.
    ZKParty* SiegeTarget(const ZKParty& squad) const;

    // The run's contracts are counted, so a story whose fame is out of reach ends in minutes.
    static constexpr int kContracts = 40;
    int contractsLeft = kContracts;
    // Answers the player means to give to the next pop-ups, in order; every other pop-up is
    // answered OK, as a player presses OK on a message.
    std::deque<int> meant;
    int queued = 0;
    std::set<int> told;
    std::set<int> skipped;  // contracts the guild did not give
    int startYear = 0, startMonth = 0, startDay = 0;
    int expectedAnswers = 0;
    int squadMoves = 0;
    const ZKParty* movedSquad = nullptr;  // the squad that has made its move, in that round
    const ZKParty* aimedAt = nullptr;     // the enemy last pressed for an attack
    int movedTurn = -1;
    int stallFrames = 0;
    int lastRunnerState = -1;
};
