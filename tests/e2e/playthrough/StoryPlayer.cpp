/*
 * Plays the game through its main window in a headless run: it sends cursor, mouse and key input,
 * runs frames, and reads the game's global managers to choose the next move. Step is the
 * heartbeat, and StepUntil and HoldKey repeat it until a condition holds or a frame count is
 * spent. Travel, town visits and contracts are built on those waits, and they pass control to
 * FightBattle or BuildParty when the game switches to a battle or to squad building. A press runs
 * no frame by itself, so callers step afterwards before trusting what they read. Battle outcomes
 * are collected in battles, battleResults and lastBattleResult, which later steps compare with
 * values saved earlier.
 */
#include "StoryPlayer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/BTitle.h"
#include "battle/BQTCamera.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKMember.h"
#include "battle/ZKParty.h"
#include "battle/ZKRange.h"
#include "battle/ZKSide.h"
#include "data/BDate.h"
#include "data/BJobDB.h"
#include "data/BJobDBItem.h"
#include "data/BMemberItem.h"
#include "data/RuleTables.h"
#include "data/StepTables.h"
#include "engine/BSprite.h"
#include "melee/BBattleActor.h"
#include "melee/EffectResources.h"
#include "melee/ZKMeleeMng.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "story/BEventCheck.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/BBuildParty.h"
#include "world/BGoods.h"
#include "world/GuildDeals.h"
#include "world/ShopGuild.h"
#include "world/WFCamera.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTownItem.h"
#include "world/WFTownMng.h"

namespace {

constexpr BPoint kRest{320, 200};  // where the cursor waits: inside the map, away from the edges
constexpr BPoint kTalk{320, 240};
// FightBattle's limit when neither the caller nor the giveUp table sets one. It is compared with
// turn + 1, so with 40 the give-up button is pressed once the turn counter reads 39.
constexpr int kRoundCap = 40;
constexpr int kModeWorld = 5, kModeBattle = 6, kModeTitle = 7;

// Both ranges include their ends: 708 counts, 709 does not. TellScenes passes over ids outside
// them without printing or taking a picture.
bool StoryFlag(int id) { return (id >= 701 && id <= 708) || (id >= 80101 && id <= 81002); }

BPoint Centre(const BButton& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }

// Steps along the axes, not a straight line. On the battle grid a value of 1 means two cells share
// an edge, while a diagonal neighbour gives 2; the melee checks rely on that.
int Distance(BPoint a, BPoint b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// Gives back the first log entry at or after `from` that contains the text, or an empty string
// when none does. Passing the log's size at the start of a battle keeps the messages of earlier
// battles out of the search.
std::string LogSince(size_t from, const std::string& text) {
    // The log is searched as UTF-8, so text in CP949 has to be converted before the two can match.
    const std::string utf8 = plat::Cp949ToUtf8(text);
    const auto& log = plat::headless::Log();
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].find(utf8) != std::string::npos) return log[i];
    return "";
}

}  // namespace

void StoryPlayer::SetUp() {
    MainWindowPlay::SetUp();
    // A fatal assertion leaves just the function it fails in, so a failed base set-up has to be
    // noticed here before the first frame is run.
    if (HasFatalFailure()) return;
    Frame();  // the movie's hand-back: the title
    ASSERT_EQ(wnd->mode, kModeTitle);
    plat::headless::SetCursor(kRest.x, kRest.y);
}

// ---------------------------------------------------------------- input

void StoryPlayer::TopUpAnswers() {
    // Empties the queue to learn how many answers the game took since the last fill, then fills it
    // again. Planned answers stand in front of the OK fillers, so the ones taken come off `meant`
    // first. With one planned Yes, five are queued; if the game takes one, four are drained, one
    // was used, `meant` becomes empty and the refill is four OKs.
    int left = 0, drained = 0;
    while (plat::headless::TakeAnswer(left)) ++drained;
    // Fillers that were taken count as used too, so `used` can exceed the planned answers left;
    // the empty check ends the loop then.
    for (int used = queued - drained; used > 0 && !meant.empty(); --used) meant.pop_front();
    queued = 0;
    for (int a : meant) plat::headless::QueueAnswer(a), ++queued;
    // The fillers let a dialog nobody planned for be answered with OK. They go in last, so a
    // planned answer is not held up behind them.
    for (int i = 0; i < 4; ++i) plat::headless::QueueAnswer(plat::ID_OK), ++queued;
}

// Planned answers are given in the order they were added. The queue is rebuilt at once because the
// dialog may open inside the very next Press, before a Step would refill it.
void StoryPlayer::Answer(int answer) {
    meant.push_back(answer);
    TopUpAnswers();
}

// The cursor is moved first so that code polling its position agrees with the mouse event. It goes
// back to the rest point afterwards, so later frames do not find it hovering over whatever was
// pressed.
void StoryPlayer::Press(BPoint p) {
    plat::headless::SetCursor(p.x, p.y);
    wnd->OnMouse(MouseMsg::LeftDown, p);
    wnd->OnMouse(MouseMsg::LeftUp, p);
    plat::headless::SetCursor(kRest.x, kRest.y);
}

void StoryPlayer::PressRight(BPoint p) {
    plat::headless::SetCursor(p.x, p.y);
    wnd->OnMouse(MouseMsg::RightDown, p);
    wnd->OnMouse(MouseMsg::RightUp, p);
    plat::headless::SetCursor(kRest.x, kRest.y);
}

// An id that is not in the list is passed over silently. Callers that depend on the press either
// look the button up first, as OpenBuilding does, or check the game's state afterwards.
void StoryPlayer::PressButton(const BButtonList& list, int id) {
    if (const BButton* b = list.Find(id)) Press(Centre(*b));
}

// The frames are full Steps, so talk is read and story scenes are told while the key is down. The
// loop does not stop early, which means the key is released on the way out even after a failed
// step.
void StoryPlayer::HoldKey(int vk, int frames) {
    plat::headless::SetKeyHeld(vk, true);
    for (int i = 0; i < frames; ++i) Step();
    plat::headless::SetKeyHeld(vk, false);
}

void StoryPlayer::ReadTalkWindow() {
    // A negative index means no window is open. One press is made per Step, so a talk of several
    // windows takes several steps.
    if (g_TalkMng.NewestWindow() >= 0) Press(wnd->mode == kModeBattle ? kRest : kTalk);
}

// ---------------------------------------------------------------- the frame and the story told

int StoryPlayer::DayOfGame() const {
    // Counts by moving a date forward one day at a time, which leaves month lengths to BDate. The
    // starting day is day 0.
    BDate d;
    d.Set(startYear, startMonth, startDay, 0);
    int days = 0;
    // Dates are compared as one number, year, month, day: 31 January 1200 gives 12000131 and 1
    // February gives 12000201, so the order holds across a month's end. The cap of 100000 days
    // ends the loop if the target is not reached.
    while (d.year * 10000 + d.month * 100 + d.day <
               g_WorldGame.date.year * 10000 + g_WorldGame.date.month * 100 + g_WorldGame.date.day &&
           days < 100000) {
        d.AddDays(1);
        ++days;
    }
    return days;
}

void StoryPlayer::TellScenes() {
    for (const auto& check : g_EventMng.checks) {
        // A flag is told once, when its value is 1; `told` keeps it from being printed and
        // pictured again on later frames.
        if (!StoryFlag(check->id) || check->value != 1 || told.count(check->id)) continue;
        told.insert(check->id);
        std::printf("story %d %s day %d\n", check->id, plat::Cp949ToUtf8(check->name).c_str(), DayOfGame());
        // Flushed so that the line is already out if the run ends abnormally later.
        std::fflush(stdout);
        Shot("story-" + std::to_string(check->id));
    }
}

// The order matters. Answers are queued before the frame because a dialog can open inside it, the
// talk window is read after the frame that may have opened it, and scenes come last so that flags
// set by that press are told in the same step.
void StoryPlayer::Step() {
    TopUpAnswers();
    Frame();
    if (HasFatalFailure()) return;
    ReadTalkWindow();
    TellScenes();
}

// The condition is tested before the first step, so one that already holds costs no frame. Callers
// waiting for the effect of a press therefore run one Step first. After the limit it is tested
// once more, so the last step counts too. A fatal failure gives false.
bool StoryPlayer::StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Step();
        if (HasFatalFailure()) return false;
    }
    return done();
}

int StoryPlayer::DebugLevel() {
    const char* level = std::getenv("VARNHEST_PLAYTHROUGH_DEBUG");
    // Unset means 0. Once the variable is set the level is at least 1, even for text that atoi
    // reads as 0. Level 2 adds the lines about cells, turns and the contract board.
    return level ? std::max(1, std::atoi(level)) : 0;
}

void StoryPlayer::Debug(const std::string& what) const {
    if (!DebugLevel()) return;
    // The talk figure is the result of IsIdle, so 1 means that no talk is under way.
    std::printf("  [%s] mode %d state %d frames %d town %s panel %p talk %d actions %d\n", what.c_str(), wnd->mode,
                g_WorldGame.state, g_WorldGame.framesInState, plat::Cp949ToUtf8(Here()).c_str(),
                static_cast<void*>(g_TownMng.panel), g_TalkMng.IsIdle(nullptr), static_cast<int>(g_EventMng.actions.size()));
}

// ---------------------------------------------------------------- title

void StoryPlayer::StartNewGame() {
    ASSERT_TRUE(StepUntil([] { return g_Title.state == BTitle::kMenu; }, 600));
    const BButton* b = g_Title.buttons.Find(BTitle::kNewGame);
    ASSERT_NE(b, nullptr);
    Press(Centre(*b));
    ASSERT_EQ(wnd->mode, 9) << "the opening";
    // DayOfGame counts from this date, so it is taken before the opening runs on and the world's
    // clock can move.
    startYear = g_WorldGame.date.year, startMonth = g_WorldGame.date.month, startDay = g_WorldGame.date.day;
    // The opening cut short with Escape, as a player who has seen it.
    Step();
    HoldKey(plat::VK_ESCAPE, 2);
    ASSERT_TRUE(StepUntil([&] { return wnd->mode != 9; }, 3000));
}

// ---------------------------------------------------------------- world map

bool StoryPlayer::OnWorldMap() const { return wnd->mode == kModeWorld; }

// The test nearly every wait on the world map ends with: no talk, no queued event action, nobody
// walking, and a state in which the company can be given orders. It is false in battle and while
// squads are being built, so loops that may meet those check for them separately.
bool StoryPlayer::Idle() const {
    if (wnd->mode != kModeWorld) return false;
    const int s = g_WorldGame.state;
    return g_TalkMng.IsIdle(nullptr) && g_EventMng.actions.empty() && !g_Player.moving &&
           (s == WFGameMng::kAtTown || s == WFGameMng::kInTown || s == WFGameMng::kOnRoad) &&
           (s != WFGameMng::kInTown || g_WorldGame.framesInState > 12);
}

// A reference to the player's own string, which changes as the company moves; copy it to remember
// a town.
const std::string& StoryPlayer::Here() const { return g_Player.townName; }

// Scrolls one frame at a time until the tile lies between 60 and 580 across and 60 and 400 down,
// and returns its screen position then. The position is worked out anew on each pass because the
// camera has moved. Across is corrected before down. After 400 passes the current position is
// returned, in view or not.
BPoint StoryPlayer::ScrollWorldTo(BPoint tile) {
    for (int i = 0; i < 400; ++i) {
        const BPoint p = g_WorldCamera.TileToScreen(tile);
        int vk = 0;
        if (p.x < 60) vk = plat::VK_LEFT;
        else if (p.x > 580) vk = plat::VK_RIGHT;
        else if (p.y < 60) vk = plat::VK_UP;
        else if (p.y > 400) vk = plat::VK_DOWN;
        if (!vk) return p;
        HoldKey(vk, 1);
    }
    return g_WorldCamera.TileToScreen(tile);
}

// Makes up to six attempts, each one settling the game, going out to the town gate, pressing the
// goal and following the walk. A walk cut short by a battle or a halt is taken up by the next
// attempt from wherever the company stands. Inside the loop success means standing at the gate, so
// even a company already in the goal town goes out first.
bool StoryPlayer::TravelTo(const std::string& town) {
    const WFTownItem* goal = g_WorldMap.FindTown(town);
    if (!goal) return false;
    for (int attempt = 0; attempt < 6; ++attempt) {
        if (!Settle()) return false;
        if (g_WorldGame.state == WFGameMng::kInTown && !LeaveTown()) return false;
        if (Here() == town && g_WorldGame.state == WFGameMng::kAtTown) return true;
        Press(ScrollWorldTo(goal->position));
        // The press did not set the company walking. A frame is run and the next attempt finds the
        // goal on screen again.
        if (!g_Player.moving) {
            Step();
            continue;
        }
        // Walking: the story's talk read, battles on the way fought, until the company halts.
        for (int f = 0; f < 20000 && !HasFatalFailure(); ++f) {
            if (wnd->mode == kModeBattle) {
                if (!FightBattle()) return false;
                // A battle ends the following of this walk; unless the goal has been reached, the
                // next attempt settles the game and presses the goal again.
                break;
            }
            if (g_WorldGame.state == WFGameMng::kPartyBuilding) {
                if (!BuildParty()) return false;
                continue;
            }
            if (Idle()) break;
            Step();
        }
        if (Here() == town && g_WorldGame.state == WFGameMng::kAtTown) return true;
    }
    // After the last attempt the town's name is enough, whatever the state.
    return Here() == town;
}

// Plays out whatever the game has begun, battles and squad building included, until the company
// can be given orders. A mode other than world map or battle also gives true, so callers that need
// a certain state test it afterwards.
bool StoryPlayer::Settle() {
    for (int f = 0; f < 20000 && !HasFatalFailure(); ++f) {
        if (wnd->mode == kModeBattle) {
            if (!FightBattle()) return false;
            continue;
        }
        if (wnd->mode == kModeWorld && g_WorldGame.state == WFGameMng::kPartyBuilding) {
            if (!BuildParty()) return false;
            continue;
        }
        if (Idle() || (wnd->mode != kModeWorld && wnd->mode != kModeBattle)) return true;
        Step();
    }
    return false;
}

bool StoryPlayer::WaitForNextDay() {
    if (!Settle()) return false;
    // The clock stands still inside a town; at its gate an hour passes every 21 frames.
    if (g_WorldGame.state == WFGameMng::kInTown && !LeaveTown()) return false;
    // Compared with != rather than <, so the step from the 31st to the 1st counts as a new day.
    const int today = g_WorldGame.date.day;
    // A whole day is 24 * 21 = 504 frames; 60 more allow for a delay on top.
    return StepUntil([&] { return g_WorldGame.date.day != today; }, 24 * 21 + 60) && Settle();
}

// For a battle place, true means that a battle was fought, read from the `battles` counter that
// FightBattle raises. For an ordinary town it is plain travel.
bool StoryPlayer::PassBattlePlace(const std::string& place) {
    const WFTownItem* p = g_WorldMap.FindTown(place);
    if (!p || !p->battlePlace) return TravelTo(place);
    // A battle place is not a destination of its own: the company walks through it from one of
    // its neighbours to another.
    std::vector<const WFTownItem*> sides;
    for (int i = 0; i < WFTownItem::kExits; ++i)
        if (p->HasExit(i))
            if (const WFTownItem* n = g_WorldMap.FindTown(p->GetExitName(i)); n && !n->battlePlace) sides.push_back(n);
    // With fewer than two ordinary towns beside it there is no pair of ends to walk between.
    if (sides.size() < 2) return false;
    const WFTownItem* here = g_WorldMap.FindTown(Here());
    if (here)
        std::sort(sides.begin(), sides.end(), [&](const WFTownItem* a, const WFTownItem* b) {
            return Distance(a->position, here->position) < Distance(b->position, here->position);
        });
    const int before = battles;
    if (!TravelTo(sides[0]->name)) return false;
    // The way to the first side may already have led through the place, and then crossing is not
    // needed.
    if (battles != before) return true;
    // The result is not looked at: what counts is whether a battle took place, not whether the far
    // town was reached.
    TravelTo(sides[1]->name);
    return battles != before;
}

bool StoryPlayer::EnterTown() {
    if (!Settle()) return false;
    if (g_WorldGame.state == WFGameMng::kInTown) return true;
    if (g_WorldGame.state != WFGameMng::kAtTown) return false;
    // Pressing the company's own position at the gate enters the town. The player's position goes
    // through WorldToScreen, where a town's goes through TileToScreen.
    Press(g_WorldCamera.WorldToScreen(g_Player.position));
    // At the gate Idle already holds, and StepUntil tests before its first frame, so without this
    // step the wait would end before the press took effect.
    Step();
    // A battle or squad building ends the wait as well, and the state test after it turns those
    // into false.
    const bool in = StepUntil([&] { return Idle() || wnd->mode != kModeWorld || g_WorldGame.state == WFGameMng::kPartyBuilding; },
                              6000) &&
                    g_WorldGame.state == WFGameMng::kInTown;
    if (!in) Debug("the town was not entered");
    return in;
}

// Outside a town there is nothing to do and the answer is true. An open building is closed first,
// because the leave button belongs to the town's own list.
bool StoryPlayer::LeaveTown() {
    if (g_WorldGame.state != WFGameMng::kInTown) return true;
    if (!LeaveBuilding()) return false;
    PressButton(g_TownMng.buttons, WFTownMng::kLeave);
    // The town state still stands just after the press, and the leaving state follows it, so both
    // have to be over.
    return StepUntil([&] { return g_WorldGame.state != WFGameMng::kLeavingTown && g_WorldGame.state != WFGameMng::kInTown; },
                     600);
}

// Gives false without pressing when the town has no such button. True means that things have come
// to rest, not that a panel is open: the building may have set off a battle or squad building
// instead. Callers that need a menu compare g_TownMng.panel.
bool StoryPlayer::OpenBuilding(int command) {
    if (!LeaveBuilding()) return false;
    if (!g_TownMng.buttons.Find(command)) return false;
    PressButton(g_TownMng.buttons, command);
    Step();
    return StepUntil([&] { return Idle() || wnd->mode != kModeWorld || g_WorldGame.state == WFGameMng::kPartyBuilding; }, 6000);
}

// Works while the options menu is the open panel. As a missing option is passed over by
// PressButton and still ends in true, callers check which panel came up.
bool StoryPlayer::PressOption(int option) {
    if (g_TownMng.panel != &g_TownMng.options) return false;
    PressButton(g_TownMng.options.buttons, option);
    Step();
    return StepUntil([&] { return Idle() || wnd->mode != kModeWorld; }, 6000);
}

// Panels can lead back to one another, a list to the options menu and that to the town, so one is
// closed per pass, ten at most. A panel's leave button is preferred, with cancel as the fallback.
bool StoryPlayer::LeaveBuilding() {
    for (int i = 0; i < 10 && g_WorldGame.state == WFGameMng::kInTown && g_TownMng.panel; ++i) {
        if (!StepUntil([&] { return Idle(); }, 6000)) return false;
        // The panel may have closed during the wait, so it is tested again before it is
        // dereferenced.
        if (!g_TownMng.panel) break;
        WFMenuBox& box = *g_TownMng.panel;
        if (box.buttons.Find(WFMenuBox::kLeave))
            PressButton(box.buttons, WFMenuBox::kLeave);
        else
            PressButton(box.buttons, WFMenuBox::kCancel);
        Step();
    }
    return StepUntil([&] { return Idle(); }, 6000);
}

std::string StoryPlayer::NearestTownWith(int building, const std::string& except) const {
    const WFTownItem* here = g_WorldMap.FindTown(Here());
    const WFTownItem* best = nullptr;
    for (int i = 0; i < g_WorldMap.GetTownCount(); ++i) {
        const WFTownItem* t = g_WorldMap.GetTown(i);
        if (!t->HasBuilding(building) || t->name == except) continue;
        // A tie keeps the town that comes earlier in the map's list. If the company's own place is
        // not on the map there is no distance to compare, and the last match stands. With no match
        // the current town is returned.
        if (!best || !here || Distance(t->position, here->position) < Distance(best->position, here->position)) best = t;
    }
    return best ? best->name : Here();
}

bool StoryPlayer::Visit(const std::string& town, int building) {
    if (!TravelTo(town) || !EnterTown()) return false;
    // The story's battles start from its buildings: the squads are filled up first.
    if (!Reinforce()) return false;
    return OpenBuilding(building);
}

// ---------------------------------------------------------------- party building

namespace {

using Stock = std::array<std::array<int, BBuildParty::kGrades>, BBuildParty::kClasses>;
// A place to be filled in a squad. Both numbers index Stock, class first, and a higher grade is
// taken as the better one.
struct Soldier {
    int soldierClass, grade;
};

// The soldiers a player gives each leader, up to `room[i]` for the i-th: one at a time round the
// leaders, each the best grade of the class he can lead that the fewest other leaders can (the
// most in stock among those), so that no leader is left with nothing he can lead.
std::vector<std::vector<Soldier>> PlanSquads(const std::vector<const BMemberItem*>& leaders, const std::vector<int>& room,
                                             Stock stock) {
    // `stock` is a copy that runs down as soldiers are placed, so the plan cannot use more than
    // there are and the caller's numbers stay as they were.
    std::vector<std::vector<Soldier>> plan(leaders.size());
    // Ends after a round that places nobody, when the leaders are full or have nothing left they
    // can lead.
    for (bool placed = true; placed;) {
        placed = false;
        for (size_t i = 0; i < leaders.size(); ++i) {
            if (static_cast<int>(plan[i].size()) >= room[i]) continue;
            int best = -1, bestLeaders = INT_MAX, bestStock = 0;
            for (int c = 0; c < BBuildParty::kClasses; ++c) {
                if (!leaders[i]->CanLead(c)) continue;
                int inStock = 0;
                for (int n : stock[static_cast<size_t>(c)]) inStock += n;
                if (inStock == 0) continue;
                // The leader himself is counted, so this is at least 1. If one leader can lead
                // classes 0 and 1 and another just class 0, class 0 scores 2 and class 1 scores 1:
                // the first leader draws from class 1, even if class 0 has more in stock, and
                // leaves class 0 to the other.
                int others = 0;
                for (const BMemberItem* l : leaders) others += l->CanLead(c) != 0;
                if (others < bestLeaders || (others == bestLeaders && inStock > bestStock))
                    best = c, bestLeaders = others, bestStock = inStock;
            }
            if (best < 0) continue;
            auto& grades = stock[static_cast<size_t>(best)];
            // The search down from the top grade must find something, because a class with an
            // empty stock was skipped above.
            int grade = BBuildParty::kGrades - 1;
            while (grades[static_cast<size_t>(grade)] == 0) --grade;
            --grades[static_cast<size_t>(grade)];
            plan[i].push_back({best, grade});
            placed = true;
        }
    }
    return plan;
}

// Front cells for those who fight hand to hand, the back row for shooters and cannons.
std::vector<int> FormationCells(const std::vector<Soldier>& squad, const std::array<int, 9>& cells) {
    // Gives a cell from 0 to 8 for each soldier, or -1 where no free one is left. With cells 0 and
    // 8 taken, one swordsman and one shooter get 1 and 7. The two counters do not look at each
    // other; they stay apart as long as the squad is no larger than the number of free cells,
    // which PlanSquads ensures through `room`.
    std::vector<int> out(squad.size(), -1);
    int front = 0, back = 8;
    for (size_t k = 0; k < squad.size(); ++k) {
        const bool behind = IsShooterClass(squad[k].soldierClass) || squad[k].soldierClass == 5;
        if (behind) {
            while (back >= 0 && cells[static_cast<size_t>(back)] >= 0) --back;
            if (back >= 0) out[k] = back--;
        } else {
            while (front < 9 && cells[static_cast<size_t>(front)] >= 0) ++front;
            if (front < 9) out[k] = front++;
        }
    }
    return out;
}

}  // namespace

bool StoryPlayer::BuildParty() {
    // Idle cannot serve here, since it does not accept the squad building state; the talk is
    // waited for on its own.
    if (!StepUntil([&] { return g_WorldGame.state == WFGameMng::kPartyBuilding && g_TalkMng.IsIdle(nullptr); }, 600)) return false;
    BBuildParty& party = *g_WorldGame.partyBuilding;
    // Those who go: the forced ones, then the rows in order while the battle takes more.
    std::vector<size_t> going;
    for (size_t i = 0; i < party.rows.size(); ++i)
        if (party.rows[i]->takingPart) going.push_back(i);
    for (size_t i = 0; i < party.rows.size() && static_cast<int>(going.size()) < party.maxTeams; ++i)
        if (!party.rows[i]->takingPart) going.push_back(i);
    // Back in row order, so that the selection below moves down the list instead of jumping about.
    std::sort(going.begin(), going.end());
    std::vector<const BMemberItem*> leaders;
    std::vector<int> room;
    for (size_t i : going) {
        leaders.push_back(party.rows[i]->member);
        int empty = 0;
        // A negative cell is empty. The count becomes the leader's room, so soldiers already
        // placed are kept and worked around.
        for (int v : party.rows[i]->cells) empty += v < 0;
        room.push_back(empty);
    }
    Stock stock{};
    for (int c = 0; c < BBuildParty::kClasses; ++c)
        for (int g = 0; g < BBuildParty::kGrades; ++g) stock[static_cast<size_t>(c)][static_cast<size_t>(g)] = party.stock[c][g];
    const auto plan = PlanSquads(leaders, room, stock);
    for (size_t k = 0; k < going.size(); ++k) {
        const size_t i = going[k];
        // A leader with nobody to lead is left out, unless he is already marked as taking part.
        if (plan[k].empty() && !party.rows[i]->takingPart) continue;
        // The buttons move the selection one row at a time, hence a Step after each press. If the
        // row is still not reached after 40, the loop over the leaders stops and the squads are
        // confirmed as they stand.
        for (int n = 0; n < 40 && party.selectedRow != static_cast<int>(i); ++n) {
            PressButton(party.commands, party.selectedRow < static_cast<int>(i) ? BBuildParty::kNextMember : BBuildParty::kPrevMember);
            Step();
        }
        if (party.selectedRow != static_cast<int>(i)) break;
        BBuildPartyItem& row = *party.rows[i];
        // Rows are 52 pixels apart and counted from the first one shown. With row 3 selected and
        // row 1 at the top, y is 35 + 104 + 20 = 159.
        const BPoint rowPoint{100, 35 + 52 * (party.selectedRow - party.firstRow) + 20};
        if (!row.takingPart) Press(rowPoint);
        // The press may not have been accepted, for instance when the battle takes no more teams;
        // soldiers are then not placed for this leader.
        if (!row.takingPart) continue;
        std::array<int, 9> cells{};
        std::copy(std::begin(row.cells), std::end(row.cells), cells.begin());
        const std::vector<int> at = FormationCells(plan[k], cells);
        for (size_t n = 0; n < plan[k].size(); ++n) {
            if (at[n] < 0) continue;
            PressButton(party.classes, BBuildParty::kFirstClassId + plan[k][n].soldierClass);
            PressButton(party.grades, BBuildParty::kFirstGradeId + plan[k][n].grade);
            // The cells form a 3 by 3 grid of 26 pixel squares, and 13 leads to the middle of one.
            // Cell 5 is column 2, row 1, so the press lands at 487, 253.
            Press(BPoint{422 + 26 * (at[n] % 3) + 13, 214 + 26 * (at[n] / 3) + 13});
        }
        Step();
    }
    if (DebugLevel()) {
        std::string company;
        for (int c = 0; c < BBuildParty::kClasses; ++c)
            for (int g = 0; g < BBuildParty::kGrades; ++g)
                if (int n = g_Player.GetSoldiers(c, g)) company += " " + std::to_string(c) + "/" + std::to_string(g) + ":" + std::to_string(n);
        std::string squads;
        for (const auto& r : party.rows) {
            int placed = 0;
            for (int v : r->cells) placed += v >= 0;
            if (r->takingPart) squads += " " + std::to_string(placed);
        }
        std::printf("  company gold %d soldiers%s squads%s\n", g_Player.gold, company.c_str(), squads.c_str());
    }
    // FightBattle has not raised `battles` yet, so adding one gives the picture the number of the
    // coming battle.
    Shot("party-building-" + std::to_string(battles + 1));
    PressButton(party.commands, BBuildParty::kConfirm);
    return StepUntil([&] { return g_WorldGame.state != WFGameMng::kPartyBuilding; }, 600);
}

// ---------------------------------------------------------------- battle

namespace {

// True while the side with value 0 is to move and no scene, talk or event action is in the way
// that a press could reach instead of the battlefield.
bool PlayersTurn() {
    return g_GameMng.state == ZKGameMng::kSideTurn && g_GameMng.GetSideValue() == 0 && g_GameMng.goalsShown &&
           !g_GameMng.sceneRunning && g_TalkMng.IsIdle(nullptr) && g_EventMng.actions.empty();
}

// The pointer is borrowed from g_ObjectMng, which owns the sides. It is null when there is no side
// with value 0.
ZKSide* PlayerSide() {
    for (const auto& side : g_ObjectMng.sides)
        if (side->GetValue() == 0) return side.get();
    return nullptr;
}

// Built anew for each decision, so squads that have dropped out are gone from it. A castle appears
// here as a squad of its own kind, which is how SiegeTarget finds it.
std::vector<ZKParty*> Hostiles(const ZKParty& own) {
    std::vector<ZKParty*> out;
    for (const auto& side : g_ObjectMng.sides)
        for (const auto& s : side->squads)
            if (s->active && g_GameMng.IsHostileParty(&own, s.get())) out.push_back(s.get());
    return out;
}

// Returns the troop squads still standing and the number of troop squads on the list. A squad that
// is inactive or has no living soldier counts in the second number alone.
std::pair<int, int> SquadsStanding() {
    int alive = 0, all = 0;
    if (ZKSide* side = PlayerSide())
        for (const auto& s : side->squads) {
            if (s->kind != ZKParty::kTroop) continue;
            ++all;
            alive += s->active && s->LiveCount() > 0;
        }
    return {alive, all};
}

// The soldiers of the player's squads still in the battle.
int SoldiersStanding() {
    int n = 0;
    if (ZKSide* side = PlayerSide())
        for (const auto& s : side->squads)
            for (const ZKMember& m : s->members) n += m.IsLive();
    return n;
}

}  // namespace

ZKParty* StoryPlayer::SiegeTarget(const ZKParty& squad) const {
    // Null sends the squad to fight as in an open battle: there is no siege, or the squad has no
    // guns to bombard with.
    if (g_BattleInfo.victoryKind != 2 || !squad.CanBombard()) return nullptr;
    for (ZKParty* s : Hostiles(squad))
        if (s->kind == ZKParty::kCastle) return s;
    return nullptr;
}

ZKParty* StoryPlayer::NearestEnemy(const ZKParty& squad) const {
    ZKParty* best = nullptr;
    // Equal distances keep the earlier squad. Null means that no hostile squad is left.
    for (ZKParty* s : Hostiles(squad))
        if (!best || Distance(s->GetCell(), squad.GetCell()) < Distance(best->GetCell(), squad.GetCell())) best = s;
    return best;
}

// Scrolls until the cell can be pressed and tells whether a press would hit it. Waiting out a
// glide uses up some of the 200 passes as well.
bool StoryPlayer::ShowCell(BPoint cell) {
    for (int i = 0; i < 200; ++i) {
        // A glide stays set once it has arrived, until the view is scrolled.
        if (g_QTCamera.gliding && g_QTCamera.glideLeft > 0) {
            Step();
            continue;
        }
        const BPoint s = g_QTCamera.CellToScreen(cell);
        const BPoint p{s.x + 68, s.y + 34};
        int vk = 0;
        if (p.x < 70) vk = plat::VK_LEFT;
        else if (p.x > 570) vk = plat::VK_RIGHT;
        else if (p.y < 50) vk = plat::VK_UP;
        else if (p.y > 340) vk = plat::VK_DOWN;
        if (!vk) {
            // The point is turned back into a cell as a check; if another cell comes out, the
            // press would land there instead.
            const BPoint c = g_QTCamera.ScreenToCell(p);
            return c.x == cell.x && c.y == cell.y;
        }
        const int x = g_QTCamera.scrollX, y = g_QTCamera.scrollY;
        HoldKey(vk, 1);
        // One frame with the key held moved nothing, so more scrolling will not help.
        if (g_QTCamera.scrollX == x && g_QTCamera.scrollY == y) return false;  // the view ends there
    }
    return false;
}

void StoryPlayer::PressCell(BPoint cell) {
    const bool shown = ShowCell(cell);
    // Worked out after ShowCell, which may have scrolled the view. The press is made even if the
    // cell could not be shown; if it achieves nothing, the stall count in BattleTurnStep gets the
    // battle moving again.
    const BPoint s = g_QTCamera.CellToScreen(cell);
    if (DebugLevel() >= 2 && !shown) std::printf("  cell %d,%d not in view: pressed at %d,%d\n", cell.x, cell.y, s.x + 68, s.y + 34);
    Press(BPoint{s.x + 68, s.y + 34});
}

// Makes one decision per call: it reads the runner's state, presses at most once and returns, and
// the next call sees where that led. A squad typically goes from idle to selected, then moved,
// menu and facing. What has to last between calls is kept in aimedAt, movedSquad, movedTurn,
// squadMoves and the stall counters.
void StoryPlayer::BattleTurnStep() {
    ZKRunPc& runner = g_GameMng.playerRunner;
    const int state = runner.GetState();
    ZKParty* acting = runner.GetActing();
    // A squad that gets nowhere is ended, as a player would end it.
    if (state == lastRunnerState) {
        // The press comes on the 241st call in a row after the one that first saw this state. The
        // count then starts again, so a press without effect is repeated later.
        if (++stallFrames > 240) {
            stallFrames = 0;
            Debug("the squad is stuck in state " + std::to_string(state));
            if (acting)
                Press(BPoint{520, 410});  // end the squad's turn
            else
                Press(BPoint{586, 410});  // end the side's turn
            return;
        }
    } else {
        stallFrames = 0;
        lastRunnerState = state;
    }
    if (DebugLevel() >= 2 && acting && stallFrames == 0) {
        std::string foes;
        for (ZKParty* e : Hostiles(*acting))
            foes += " " + std::to_string(e->cellX) + "," + std::to_string(e->cellY) + ":" + std::to_string(e->LiveCount()) + "/" +
                    std::to_string(e->SumHp());
        std::printf("  turn %d state %d squad %s at %d,%d live %d hp %d act %d moves %d spent %d/%d foes%s\n", g_GameMng.turn, state,
                    plat::Cp949ToUtf8(acting->GetName()).c_str(), acting->cellX, acting->cellY, acting->LiveCount(),
                    acting->SumHp(), acting->CanAct(), squadMoves, acting->movePointsSpent, acting->MovePoints(), foes.c_str());
    }
    switch (state) {
        case ZKRunPc::kIdle: {
            // Selects the first squad that is ready and has soldiers alive. When there is none,
            // the side's turn is ended.
            ZKSide* side = runner.GetSide();
            ZKParty* next = nullptr;
            if (side)
                for (const auto& s : side->squads)
                    if (s->IsReady() && s->LiveCount() > 0) {
                        next = s.get();
                        break;
                    }
            if (next)
                PressCell(next->GetCell());
            else
                Press(BPoint{586, 410});
            return;
        }
        case ZKRunPc::kSelected: {
            if (!acting) return;
            // A squad gets one walk per turn. The turn is compared as well as the squad, because
            // otherwise the same squad acting again next turn would still count as having walked.
            if (acting != movedSquad || g_GameMng.turn != movedTurn) movedSquad = nullptr, squadMoves = 0;
            std::vector<ZKParty*> enemies = Hostiles(*acting);
            // In a siege the guns go for the castle: only its fall wins.
            ZKParty* castle = SiegeTarget(*acting);
            if (acting->CanAct()) {
                // Targets are tried in order: the castle within reach of the guns, an enemy on a
                // neighbouring cell, then one within reach of volley or bombardment. The two loops
                // do not stop at a match, so the last fitting enemy on the list is taken.
                ZKParty* target = castle && g_Range.InBombardReach(castle->cellX, castle->cellY) ? castle : nullptr;
                if (!target)
                    for (ZKParty* e : enemies)
                    if (g_Range.InMeleeReach(e->cellX, e->cellY) && Distance(e->GetCell(), acting->GetCell()) == 1) target = e;
                if (!target)
                    for (ZKParty* e : enemies)
                        if ((acting->CanVolley() && g_Range.InVolleyReach(e->cellX, e->cellY)) ||
                            (acting->CanBombard() && g_Range.InBombardReach(e->cellX, e->cellY)))
                            target = e;
                if (target) {
                    // Remembered for the menu state, which comes on a later call and chooses its
                    // buttons by this target.
                    aimedAt = target;
                    PressCell(target->GetCell());
                    return;
                }
            }
            if (castle) enemies = {castle};
            // Toward the nearest enemy: the reachable free cell closest to one.
            if (squadMoves == 0 && !enemies.empty()) {
                BPoint best = acting->GetCell();
                int bestDistance = INT_MAX;
                for (ZKParty* e : enemies) bestDistance = std::min(bestDistance, Distance(e->GetCell(), best));
                // The distance from where the squad stands now. A walk has to beat it: from 5, a
                // reachable free cell at 3 is taken, but if nothing is below 5 the squad stays and
                // its turn ends.
                const int now = bestDistance;
                for (int y = 0; y < g_Range.Height(); ++y)
                    for (int x = 0; x < g_Range.Width(); ++x) {
                        if (!g_Range.IsReachable(x, y) || g_GameMng.PartyAt(BPoint{x, y})) continue;
                        for (ZKParty* e : enemies) {
                            const int d = Distance(e->GetCell(), BPoint{x, y});
                            // The strict comparison keeps the first cell found among equals, going
                            // row by row from the top.
                            if (d < bestDistance) bestDistance = d, best = {x, y};
                        }
                    }
                if (bestDistance < now) {
                    // Noted before the press, so that a return to the selected state this turn
                    // does not start a second walk.
                    movedSquad = acting;
                    movedTurn = g_GameMng.turn;
                    squadMoves = 1;
                    PressCell(best);
                    return;
                }
            }
            Press(BPoint{520, 410});  // nothing left for it: the squad's turn ends
            return;
        }
        case ZKRunPc::kMoved: {
            if (!acting) return;
            if (acting->CanAct()) {
                ZKParty* castle = SiegeTarget(*acting);
                if (castle && g_Range.InBombardReach(castle->cellX, castle->cellY)) {
                    aimedAt = castle;
                    PressCell(castle->GetCell());
                    return;
                }
                // The walk is still pending, so neighbours are judged from pendingCell, where the
                // squad would end up, and not from its present cell. Here the first fitting enemy
                // is taken.
                for (ZKParty* e : Hostiles(*acting))
                    if ((g_Range.InMeleeReach(e->cellX, e->cellY) && Distance(e->GetCell(), runner.pendingCell) == 1) ||
                        (acting->CanVolley() && g_Range.InVolleyReach(e->cellX, e->cellY)) ||
                        (acting->CanBombard() && g_Range.InBombardReach(e->cellX, e->cellY))) {
                        aimedAt = e;
                        PressCell(e->GetCell());
                        return;
                    }
            }
            PressCell(runner.pendingCell);  // the move confirmed
            return;
        }
        case ZKRunPc::kMenu: {
            // Shells for a castle, which arrows and blades do not take.
            const bool atCastle = aimedAt && aimedAt->kind == ZKParty::kCastle;
            // An order of preference: the first of these buttons that the menu holds is pressed.
            // Cancel stands last so that there is a way out when no attack is offered.
            const std::vector<int> order = atCastle ? std::vector<int>{ZKRunPc::kBombard, ZKRunPc::kCancel}
                                                    : std::vector<int>{ZKRunPc::kMelee, ZKRunPc::kVolley, ZKRunPc::kBombard,
                                                                       ZKRunPc::kCharge, ZKRunPc::kCancel};
            for (int id : order)
                if (const BButton* b = runner.menu.Find(id)) {
                    Press(Centre(*b));
                    return;
                }
            PressRight(kRest);
            return;
        }
        case ZKRunPc::kFacing: {
            // Its front toward the nearest enemy: a click on the next cell that way.
            const ZKParty* enemy = acting ? NearestEnemy(*acting) : nullptr;
            if (!enemy) {
                PressRight(kRest);
                return;
            }
            const int dx = enemy->cellX - acting->cellX, dy = enemy->cellY - acting->cellY;
            BPoint toward = acting->GetCell();
            // The longer axis decides, and a tie goes to x. An enemy 2 to the right and 3 up gives
            // dx 2, dy -3, so the cell above is pressed.
            if (std::abs(dx) >= std::abs(dy))
                toward.x += dx > 0 ? 1 : -1;
            else
                toward.y += dy > 0 ? 1 : -1;
            // There is no cell to press beyond the map's edge, so the choice is left with a right
            // click.
            if (toward.x < 0 || toward.y < 0 || toward.x >= g_Range.Width() || toward.y >= g_Range.Height()) {
                PressRight(kRest);
                return;
            }
            PressCell(toward);
            return;
        }
        case ZKRunPc::kItemTarget: PressRight(kRest); return;
        default: return;
    }
}

void StoryPlayer::MeleeSceneStep() {
    const int index = g_GameMng.sceneIndex;
    if (index < 0 || index >= 4) return;
    ZKMeleeMng& scene = g_MeleeScenes[index];
    // Scenes with other values of control or orientation are left to run without input.
    if (scene.control != 1 || scene.orientation != 1) return;
    auto livingA = [](int slot) { return g_actorsA[slot] && g_actorsA[slot]->Living(); };
    auto livingB = [](int slot) { return g_actorsB[slot] && g_actorsB[slot]->Living(); };
    if (scene.phase == 0 && !scene.busy) {
        // A row that has not acted yet.
        // The first row with a soldier that has not acted yet.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (livingA(r * 3 + c) && !scene.acted[r][c]) {
                    // Rows go down and to the left from 230, 345: row 2 is at 110, 405. Slots are
                    // numbered row * 3 + column.
                    Press(BPoint{230 - 60 * r, 345 + 30 * r});
                    return;
                }
    } else if (scene.phase == 1000 && scene.menu.state == WCommandMenu::kOpen) {
        // The menu's attack button; the cursor stays on it until the menu has closed.
        BSprite* set = EffectSprite(kSetMenu9x9);
        const BCanvas* lit = set ? set->FrameAt(5) : nullptr;
        // Aims at the middle of the button, taken from the size of its picture; 10 and 8 stand in
        // when the sprite or its frame is not there.
        const BPoint p{scene.menu.x + 20 + (lit ? lit->width / 2 : 10), scene.menu.y + 35 + (lit ? lit->height / 2 : 8)};
        plat::headless::SetCursor(p.x, p.y);
        wnd->OnMouse(MouseMsg::LeftDown, p);
        wnd->OnMouse(MouseMsg::LeftUp, p);
        // Frames are run directly here instead of through Step, because Step may press away a talk
        // window, and Press would move the cursor off the button.
        for (int i = 0; i < 12 && scene.phase == 1000; ++i) {
            TopUpAnswers();
            Frame();
        }
        plat::headless::SetCursor(kRest.x, kRest.y);
    } else if (scene.phase == 1 && scene.autoTarget == 0) {
        // The front-most enemy row with a living soldier.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (livingB(r * 3 + c)) {
                    // The enemy rows run up and to the right from 410, 255, so row 1 is at 470,
                    // 225. Scanning from row 0 picks the foremost one that still has a living
                    // soldier.
                    Press(BPoint{410 + 60 * r, 255 - 30 * r});
                    return;
                }
    }
}

// Plays a battle to its end and returns true once the game has left battle mode, won or not; the
// outcome goes to lastBattleResult and battleResults. A giveUpInRound of 0 means the giveUp table
// is asked for this map, and failing that kRoundCap applies.
bool StoryPlayer::FightBattle(int giveUpInRound) {
    if (!StepUntil([&] { return wnd->mode == kModeBattle; }, 600)) return false;
    // Copied, because the name is still needed for the results after the game has moved on.
    const std::string map = g_WorldGame.battleMap;
    if (giveUpInRound == 0)
        if (auto it = giveUp.find(map); it != giveUp.end()) giveUpInRound = it->second;
    soldiersKept = g_Player.totalSoldiers;
    if (DebugLevel()) std::printf("  battle begins with the company keeping %d soldiers\n", soldiersKept);
    const size_t logFrom = plat::headless::Log().size();
    const int number = ++battles;
    const auto [alive0, all] = SquadsStanding();
    (void)alive0;
    bool pictured = false, gaveUp = false;
    int lastTurn = 0;
    std::pair<int, int> standing{0, all};
    for (int f = 0; f < 200000 && wnd->mode == kModeBattle && !HasFatalFailure(); ++f) {
        if (g_GameMng.running) {
            // Once the battle is decided these figures are left alone, so the report shows the
            // last turn and the squads as they were while it was still being fought.
            if (g_GameMng.state != ZKGameMng::kDecided && g_GameMng.state != ZKGameMng::kHandBack) {
                standing = SquadsStanding();
                lastTurn = g_GameMng.turn;
            }
            soldiersStanding = SoldiersStanding();
        }
        if (g_GameMng.sceneRunning) {
            MeleeSceneStep();
        } else if (PlayersTurn()) {
            if (!pictured) {
                Shot("battle-" + std::to_string(number) + "-" + map + "-first");
                pictured = true;
            }
            // A battle the policy cannot end is given up at the round cap, as a player would.
            const int cap = giveUpInRound > 0 ? giveUpInRound : kRoundCap;
            // Turns count from 0, hence the + 1. The Yes is queued before the button is pressed,
            // as the question may come up inside the press. `gaveUp` keeps the button from being
            // pressed again, and normal play goes on until the battle ends.
            if (g_GameMng.turn + 1 >= cap && !gaveUp) {
                gaveUp = true;
                Answer(plat::ID_YES);
                Press(BPoint{520, 456});  // the give-up button
            } else {
                BattleTurnStep();
            }
        }
        // State frame 1 occurs as the decision falls, which limits the closing picture to that
        // moment.
        if (g_GameMng.state == ZKGameMng::kDecided && g_GameMng.GetStateFrames() == 1)
            Shot("battle-" + std::to_string(number) + "-" + map + "-last");
        Step();
    }
    if (wnd->mode == kModeBattle)
        std::printf("battle %s did not hand back: state %d frames %d talk idle %d actions %zu head %d running %d\n", map.c_str(),
                    g_GameMng.state, g_GameMng.GetStateFrames(), g_TalkMng.IsIdle(nullptr), g_EventMng.actions.size(),
                    g_EventMng.actions.empty() ? -1 : g_EventMng.actions.front()->type, g_GameMng.running);
    // The outcome is read from the messages logged since this battle began.
    const bool won = !LogSince(logFrom, "전투에서 승리했습니다!").empty();
    // A defeat on this map counts as part of the story if it was fought out rather than given up.
    // It still raises lostBattles, which counts whatever was not won.
    const bool scripted = map == "s10-01" && !gaveUp && !won && !LogSince(logFrom, "전투에서 졌습니다.").empty();
    lastBattleResult = won ? "won" : scripted ? "scripted" : gaveUp ? "given up" : "lost";
    if (!won) ++lostBattles;
    battleResults[map] = lastBattleResult;
    std::printf("battle %s %s turns %d squads %d/%d\n", map.empty() ? "road" : map.c_str(), lastBattleResult.c_str(),
                lastTurn + 1, standing.first, standing.second);
    soldiersAfter = g_Player.totalSoldiers;
    if (DebugLevel())
        std::printf("  company after the battle: gold %d soldiers %d (%d standing at the end)\n", g_Player.gold, soldiersAfter,
                    soldiersStanding);
    std::fflush(stdout);
    return wnd->mode != kModeBattle;
}

// ---------------------------------------------------------------- contracts

namespace {

int BuildingOfPlaceKind(int placeKind) {
    static constexpr int kCommands[] = {WFTownMng::kGuild, WFTownMng::kPub,    WFTownMng::kTemple, WFTownMng::kItemShop,
                                        WFTownMng::kCastle, WFTownMng::kInn};
    // Turns a contract's place kind into the town command that opens the building. Kinds outside 0
    // to 5 give 0; ReportContract deals with kind 6 before it asks.
    return placeKind >= 0 && placeKind < 6 ? kCommands[placeKind] : 0;
}

}  // namespace

BPoint StoryPlayer::ShowListRow(ShopGuild& list, int row) {
    const int perPage = std::max(1, list.columns * list.rowsPerPage);
    for (int k = 0; k < 20 && list.currentPage != row / perPage; ++k) {
        PressButton(list.buttons, WFMenuBox::kNextPage);
        Step();
    }
    const int at = row % perPage;
    return {list.x + (at % list.columns) * list.cellWidth + list.cellWidth / 2,
            list.y + (at / list.columns) * list.cellHeight + list.cellHeight / 2};
}

// Takes the contract with the most fame among those `wanted` accepts and returns it, or null. One
// that is already active gives null straight away, before the guild is even opened.
BJobDBItem* StoryPlayer::TakeContract(const std::function<bool(const BJobDBItem&)>& wanted) {
    if (g_JobDB.FindActive()) return nullptr;
    if (!OpenBuilding(WFTownMng::kGuild) || g_TownMng.panel != &g_TownMng.options) {
        Debug("no guild menu");
        return nullptr;
    }
    if (!PressOption(WFTownMng::kCommissions) || g_TownMng.panel != &g_TownMng.guild) {
        Debug("no contract list");
        return nullptr;
    }
    ShopGuild& list = g_TownMng.guild;
    int pick = -1, bestFame = -1;
    for (int i = 0; i < list.RowCount(); ++i) {
        const BJobDBItem* c = list.GetRow(i)->goods ? list.GetRow(i)->goods->contract : nullptr;
        if (c && DebugLevel() >= 2)
            std::printf("  board %s: %d kind %d fame %d pay %d to %s/%d target %s file %s\n", plat::Cp949ToUtf8(Here()).c_str(), c->id,
                        c->kind, c->fameReward, c->pay, plat::Cp949ToUtf8(c->destination).c_str(), c->placeKind,
                        plat::Cp949ToUtf8(c->targetPlace).c_str(), c->battleFile.c_str());
        if (c && !c->accepted && !c->completed && wanted(*c) && c->fameReward > bestFame) pick = i, bestFame = c->fameReward;
    }
    if (pick < 0) {
        Debug("the contract is not on the guild's list of " + std::to_string(list.RowCount()));
        LeaveBuilding();
        return nullptr;
    }
    // Fetched before the press, so that the result can be read from the contract itself and not
    // from a list that may have changed by then.
    BJobDBItem* job = list.GetRow(pick)->goods->contract;
    const BPoint row = ShowListRow(list, pick);
    // Queued ahead of the press that brings up the question.
    Answer(plat::ID_YES);
    Press(row);
    Step();
    StepUntil([&] { return Idle(); }, 6000);
    LeaveBuilding();
    return job->accepted ? job : nullptr;
}

namespace {

bool Deliverable(int kind) { return kind == BJobDBItem::kDelivery; }
// Battles at the contract's target place.
bool FoughtAtTarget(int kind) { return kind == BJobDBItem::kScouting; }
// Battles at the first battle place the company stands on, then delivered.
bool FoughtOnTheWay(int kind) { return kind == BJobDBItem::kTransport || kind == BJobDBItem::kEscort; }

// A battle place lies between two towns the company can walk between.
bool Passable(const WFTownItem& place) {
    // Counts the same neighbours PassBattlePlace walks between, so a place it could not cross is
    // ruled out before a contract is chosen.
    int towns = 0;
    for (int i = 0; i < WFTownItem::kExits; ++i)
        if (place.HasExit(i))
            if (const WFTownItem* n = g_WorldMap.FindTown(place.GetExitName(i)); n && !n->battlePlace) ++towns;
    return towns >= 2;
}

const WFTownItem* NearestBattlePlace(BPoint from) {
    const WFTownItem* best = nullptr;
    for (int i = 0; i < g_WorldMap.GetTownCount(); ++i) {
        const WFTownItem* t = g_WorldMap.GetTown(i);
        if (t->battlePlace && Passable(*t) && (!best || Distance(t->position, from) < Distance(best->position, from))) best = t;
    }
    return best;
}

}  // namespace

// Chooses a contract, goes to its guild, takes it, fights its battle if it has one, and reports
// it. True means that the run can go on, not that the contract was done: one that cannot be
// reached or taken is put in `skipped` and the next call chooses another.
bool StoryPlayer::DoContract() {
    if (contractsLeft <= 0) {
        std::printf("playthrough takes no more contracts (%d done)\n", kContracts);
        return false;
    }
    // Charged per attempt, including calls that find nothing to take, so the run of contracts must
    // come to an end.
    --contractsLeft;
    // The open contract that pays the most fame for the way: to the guild that offers it, to
    // its battle if it has one, and to where it is reported.
    const WFTownItem* here = g_WorldMap.FindTown(Here());
    if (!here) return false;
    BJobDBItem* best = nullptr;
    const WFTownItem* bestBattle = nullptr;
    // Kept within 0 to 29 because it indexes STEP_ENEMY_NUM_JOB below.
    const int level = std::clamp(g_Player.GetFameLevel(), 0, 29);
    double bestValue = 0;
    for (const auto& c : g_JobDB.contracts) {
        const WFTownItem* from = g_WorldMap.FindTown(c->origin);
        const WFTownItem* to = g_WorldMap.FindTown(c->destination);
        // The story's own contracts come through the story.
        if (c->id == 90501 || c->id == 90502 || skipped.count(c->id)) continue;
        if (c->accepted || c->completed || c->fameReward <= 0 || !from || !to || !from->HasBuilding(WFTownItem::kGuild)) continue;
        const WFTownItem* battle = nullptr;
        if (FoughtAtTarget(c->kind))
            battle = g_WorldMap.FindTown(c->targetPlace);
        else if (FoughtOnTheWay(c->kind))
            battle = NearestBattlePlace(from->position);
        else if (!Deliverable(c->kind) || from == to)
            continue;
        // A contract with a battle needs somewhere to fight it. If that is a battle place it must
        // be one the company can cross; a target that is an ordinary town need not be.
        if ((FoughtAtTarget(c->kind) || FoughtOnTheWay(c->kind)) && (!battle || (battle->battlePlace && !Passable(*battle))))
            continue;
        // A castle's walls and guns are more than a company without cannons can take on, and a
        // rival company of a higher step fields more and better soldiers than ours can buy yet.
        if (battle && battle->GetBattleFile().rfind("castle", 0) == 0) continue;
        // Teams are numbered from 1. A rival of step 3 gives 6, so it is left alone until the
        // company's fame level is at least 5.
        if (battle && c->team >= 1 && c->team <= kStepTeamCount && StepTeam[c->team - 1] * 2 > g_Player.GetFameLevel() + 1)
            continue;
        // Nor does it fight where the contract's army outnumbers what it can answer: the army
        // grows with the company's fame.
        if (battle && (STEP_ENEMY_NUM_JOB[level] > 3 || g_Player.CountHired() < STEP_ENEMY_NUM_JOB[level] + 2)) continue;
        // The fixed 40 keeps the divisor above zero when the towns coincide, and a battle weighs
        // as much as 200 of distance. For 10 fame, 60 to the guild and 100 onward, a delivery
        // scores 10 / 200 = 0.05; a battle with the same distances scores 10 / 400 = 0.025.
        int way = Distance(here->position, from->position) + 40;
        if (battle)
            way += Distance(from->position, battle->position) + Distance(battle->position, to->position) + 200;
        else
            way += Distance(from->position, to->position);
        const double value = static_cast<double>(c->fameReward) / way;
        if (value > bestValue) best = c.get(), bestValue = value, bestBattle = battle;
    }
    if (!best) {
        // None to be had: on to the next guild while the board fills up again.
        Debug("no contract on the board");
        // Moves between two fixed towns, so each such call sets out for the one the company is not
        // in.
        return TravelTo(Here() == "에드란" ? "히엔성" : "에드란");
    }
    const int id = best->id;
    Debug("contract " + std::to_string(id) + " kind " + std::to_string(best->kind) + " from " + plat::Cp949ToUtf8(best->origin));
    if (!TravelTo(best->origin) || !EnterTown()) {
        // Somewhere the company cannot get to now: another contract, while the run has some.
        Debug("the contract's town was not reached");
        skipped.insert(id);
        return true;
    }
    BJobDBItem* job = TakeContract([id](const BJobDBItem& c) { return c.id == id; });
    if (!job) {
        Debug("the contract was not taken");
        skipped.insert(id);
        return true;
    }
    std::printf("contract %d kind %d %s to %s fame %d\n", job->id, job->kind, plat::Cp949ToUtf8(job->origin).c_str(),
                plat::Cp949ToUtf8(job->destination).c_str(), job->fameReward);
    std::fflush(stdout);
    if (bestBattle) {
        // The result is not checked: the contract is already taken, so the company goes with the
        // soldiers it has.
        Reinforce();
        const int before = battles;
        if (!PassBattlePlace(bestBattle->name) && battles == before) Debug("the contract's battle place was not reached");
        if (!Settle()) return false;
    }
    if (!ReportContract(*job)) {
        Debug("the contract was not reported");
        skipped.insert(id);
        // An accepted contract left open would make TakeContract return null from then on, so it
        // has to be handed back before another is tried.
        return GiveUpContract();
    }
    return true;
}

bool StoryPlayer::Reinforce() {
    // As the company's fame draws bigger armies against it, it takes on more mercenaries.
    const int mercenaries = std::min(9, 4 + g_Player.GetFameLevel() / 3);
    return HireMercenaries(mercenaries) && HireSoldiers(INT_MAX);
}

// `wanted` is a threshold, not an order: one mercenary at most is hired per call. Having enough
// already, or being in a town without a guild, is no failure and gives true.
bool StoryPlayer::HireMercenaries(int wanted) {
    const WFTownItem* here = g_WorldMap.FindTown(Here());
    if (!here || !here->HasBuilding(WFTownItem::kGuild) || g_Player.CountHired() >= wanted) return true;
    if (!EnterTown() || !OpenBuilding(WFTownMng::kGuild) || !PressOption(WFTownMng::kHireMembers)) return false;
    ShopGuild& list = g_TownMng.guild;
    if (g_TownMng.panel != &list) return false;
    // The strongest who will sign, for a quarter of the gold at most: the rest goes on soldiers
    // and wages.
    int pick = -1, best = 0;
    for (int i = 0; i < list.RowCount(); ++i) {
        const BGoods* entry = list.GetRow(i)->goods;
        const BMemberItem* m = entry ? entry->member : nullptr;
        // With 1000 gold, somebody costing up to 250 can be considered.
        if (!m || m->fameToHire > g_Player.fame || m->hireCost > g_Player.gold / 4) continue;
        if (m->ap + m->dp > best) pick = i, best = m->ap + m->dp;
    }
    if (pick >= 0) {
        Press(ShowListRow(list, pick));
        PressButton(list.buttons, WFMenuBox::kOK);
        if (DebugLevel() && list.GetRow(pick)->goods)
            std::printf("  hired %s for %d\n", plat::Cp949ToUtf8(list.GetRow(pick)->goods->name).c_str(), best);
    } else {
        PressButton(list.buttons, WFMenuBox::kCancel);
    }
    Step();
    StepUntil([&] { return Idle(); }, 600);
    LeaveBuilding();
    return true;
}

// Chooses soldiers one press at a time and pays for them together with the OK button at the end.
// After each press the squads are planned again with the new soldier included, so the next choice
// goes where the need has moved to.
bool StoryPlayer::HireSoldiers(int wanted) {
    const WFTownItem* here = g_WorldMap.FindTown(Here());
    if (!here || !here->HasBuilding(WFTownItem::kGuild) || g_Player.totalSoldiers >= wanted) return true;
    // The squads the company's mercenaries would form, nine soldiers each.
    std::vector<const BMemberItem*> leaders;
    // GetHired gives null past the last mercenary, which ends the loop. Those in training are left
    // out.
    for (int n = 0; const BMemberItem* m = g_Player.GetHired(n); ++n)
        if (!m->training) leaders.push_back(m);
    if (leaders.empty()) return true;
    if (!EnterTown() || !OpenBuilding(WFTownMng::kGuild) || !PressOption(WFTownMng::kHireSoldiers)) return false;
    ShopGuild& list = g_TownMng.guild;
    if (g_TownMng.panel != &list) return false;
    Stock stock{};
    for (int c = 0; c < BBuildParty::kClasses; ++c)
        for (int g = 0; g < BBuildParty::kGrades; ++g) stock[static_cast<size_t>(c)][static_cast<size_t>(g)] = g_Player.GetSoldiers(c, g);
    const std::vector<int> full(leaders.size(), 9);
    // One soldier a click for the leader with the most room, of a class he can lead; half the
    // gold at most, so the company can still pay its wages.
    for (int n = 0; n < 80 && g_Player.totalSoldiers + n < wanted; ++n) {
        const auto plan = PlanSquads(leaders, full, stock);
        std::vector<size_t> order(plan.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // The smallest planned squad comes first, and being stable the sort keeps equal ones in
        // hiring order. Because of it the loop below can stop at the first full squad.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return plan[a].size() < plan[b].size(); });
        // The best grade he can lead that the gold would buy for every place still open.
        int open = 0;
        // Places still empty over the planned squads: 9 and 5 soldiers leave 4 open.
        for (const auto& squad : plan) open += 9 - static_cast<int>(squad.size());
        const int budget = g_Player.gold / 2 - list.total;
        int pick = -1;
        for (size_t k = 0; k < order.size() && pick < 0 && plan[order[k]].size() < 9; ++k)
            for (int i = 0; i < list.RowCount(); ++i) {
                const BGoods* entry = list.GetRow(i)->goods;
                if (!entry || entry->amount <= entry->chosen || entry->soldierClass >= BBuildParty::kClasses ||
                    !leaders[order[k]]->CanLead(entry->soldierClass))
                    continue;
                // A grade is affordable if its price would do for the open places together. With
                // 2000 gold and 100 already chosen the budget is 900, so for 9 places the price
                // may be 100 at most. The product is taken in 64 bits so that it does not
                // overflow.
                const bool affordable = int64_t{guild::SoldierPrice(entry->soldierClass, entry->soldierGrade)} * open <= budget;
                const BGoods* best = pick < 0 ? nullptr : list.GetRow(pick)->goods;
                // The first row the leader can use is accepted whatever its price, so there is a
                // choice even on a small budget; a later row replaces it if it is both affordable
                // and of a higher grade.
                if (!best || (affordable && entry->soldierGrade > best->soldierGrade)) pick = i;
            }
        if (pick < 0) break;
        const BPoint cell = ShowListRow(list, pick);
        const int before = list.total;
        Press(cell);
        // Checked after the press, when the total includes the new soldier. Going over half the
        // gold is met with a right press on the same cell, and choosing stops.
        if (list.total > g_Player.gold / 2) {
            PressRight(cell);
            break;
        }
        // The press added nothing, and the same plan would lead to the same row again.
        if (list.total == before) break;
        const BGoods* entry = list.GetRow(pick)->goods;
        if (entry->soldierClass < BBuildParty::kClasses && entry->soldierGrade < BBuildParty::kGrades)
            ++stock[static_cast<size_t>(entry->soldierClass)][static_cast<size_t>(entry->soldierGrade)];
    }
    const int before = g_Player.totalSoldiers;
    PressButton(list.buttons, WFMenuBox::kOK);
    Step();
    if (DebugLevel()) std::printf("  hired %d soldiers at %s\n", g_Player.totalSoldiers - before, plat::Cp949ToUtf8(Here()).c_str());
    LeaveBuilding();
    return true;
}

// True means that no contract is active at the end, which includes there having been none to begin
// with. It can be done at a guild in the current town; otherwise the company first travels to one
// of two fixed towns.
bool StoryPlayer::GiveUpContract() {
    if (!g_JobDB.FindActive()) return true;
    const WFTownItem* here = g_WorldMap.FindTown(Here());
    if (!here || !here->HasBuilding(WFTownItem::kGuild)) {
        if (!TravelTo(Here() == "에드란" ? "히엔성" : "에드란")) return false;
    }
    if (!EnterTown() || !OpenBuilding(WFTownMng::kGuild)) return false;
    // The guild master asks once his talk is read; Yes gives the contract back.
    Answer(plat::ID_YES);
    if (!PressOption(WFTownMng::kCommissions)) return false;
    StepUntil([&] { return Idle(); }, 6000);
    LeaveBuilding();
    return !g_JobDB.FindActive();
}

// DoContract can return true without fame having been earned, so the rounds are capped at 60.
bool StoryPlayer::EarnFame(int level) {
    for (int round = 0; round < 60 && g_Player.GetFameLevel() < level && !HasFatalFailure(); ++round)
        if (!DoContract()) return false;
    return g_Player.GetFameLevel() >= level;
}

bool StoryPlayer::ReportContract(const BJobDBItem& job) {
    if (!TravelTo(job.destination) || !EnterTown()) return false;
    // For place kind 6 entering the town is enough; the others are reported in a building.
    if (job.placeKind != 6 && !OpenBuilding(BuildingOfPlaceKind(job.placeKind))) return false;
    StepUntil([&] { return Idle(); }, 6000);
    // The contract's own accepted flag shows the result: while it is still set, the report has not
    // gone through.
    return !job.accepted;
}
