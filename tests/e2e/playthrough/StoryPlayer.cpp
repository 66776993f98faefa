#include "StoryPlayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "app/BTitle.h"
#include "battle/BQTCamera.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKRange.h"
#include "battle/ZKSide.h"
#include "data/BDate.h"
#include "data/BJobDB.h"
#include "data/BJobDBItem.h"
#include "data/BMemberItem.h"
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
constexpr int kModeWorld = 5, kModeBattle = 6, kModeTitle = 7, kModeEnding = 10, kModeStepCard = 11;

bool StoryFlag(int id) { return (id >= 701 && id <= 708) || (id >= 80101 && id <= 81002); }

BPoint Centre(const BButton& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }

int Distance(BPoint a, BPoint b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// Answers the player means to give to the next pop-ups, in order; every other pop-up is
// answered OK, as a player presses OK on a message.
std::deque<int> g_meant;
int g_queued = 0;

std::string LogSince(size_t from, const std::string& text) {
    const std::string utf8 = plat::Cp949ToUtf8(text);
    const auto& log = plat::headless::Log();
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].find(utf8) != std::string::npos) return log[i];
    return "";
}

}  // namespace

void StoryPlayer::SetUp() {
    MainWindowPlay::SetUp();
    if (HasFatalFailure()) return;
    g_meant.clear();
    g_queued = 0;
    Frame();  // the movie's hand-back: the title
    ASSERT_EQ(wnd->mode, kModeTitle);
    plat::headless::SetCursor(kRest.x, kRest.y);
}

// ---------------------------------------------------------------- input

void StoryPlayer::TopUpAnswers() {
    int left = 0, drained = 0;
    while (plat::headless::TakeAnswer(left)) ++drained;
    for (int used = g_queued - drained; used > 0 && !g_meant.empty(); --used) g_meant.pop_front();
    g_queued = 0;
    for (int a : g_meant) plat::headless::QueueAnswer(a), ++g_queued;
    for (int i = 0; i < 4; ++i) plat::headless::QueueAnswer(plat::ID_OK), ++g_queued;
}

void StoryPlayer::Answer(int answer) {
    g_meant.push_back(answer);
    TopUpAnswers();
}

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

void StoryPlayer::PressButton(const BButtonList& list, int id) {
    if (const BButton* b = list.Find(id)) Press(Centre(*b));
}

void StoryPlayer::HoldKey(int vk, int frames) {
    plat::headless::SetKeyHeld(vk, true);
    for (int i = 0; i < frames; ++i) Step();
    plat::headless::SetKeyHeld(vk, false);
}

void StoryPlayer::ReadTalkWindow() {
    if (g_TalkMng.NewestWindow() >= 0) Press(wnd->mode == kModeBattle ? kRest : kTalk);
}

// ---------------------------------------------------------------- the frame and the story told

int StoryPlayer::DayOfGame() const {
    BDate d;
    d.Set(startYear, startMonth, startDay, 0);
    int days = 0;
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
        if (!StoryFlag(check->id) || check->value != 1 || told.count(check->id)) continue;
        told.insert(check->id);
        std::printf("story %d %s day %d\n", check->id, plat::Cp949ToUtf8(check->name).c_str(), DayOfGame());
        std::fflush(stdout);
        Shot("story-" + std::to_string(check->id));
    }
}

void StoryPlayer::Step() {
    TopUpAnswers();
    Frame();
    if (HasFatalFailure()) return;
    ReadTalkWindow();
    TellScenes();
}

bool StoryPlayer::StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Step();
        if (HasFatalFailure()) return false;
    }
    return done();
}

void StoryPlayer::Debug(const std::string& what) const {
    if (!std::getenv("VARNHEST_PLAYTHROUGH_DEBUG")) return;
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
    startYear = g_WorldGame.date.year, startMonth = g_WorldGame.date.month, startDay = g_WorldGame.date.day;
    // The opening cut short with Escape, as a player who has seen it.
    Step();
    HoldKey(plat::VK_ESCAPE, 2);
    ASSERT_TRUE(StepUntil([&] { return wnd->mode != 9; }, 3000));
}

// ---------------------------------------------------------------- world map

bool StoryPlayer::OnWorldMap() const { return wnd->mode == kModeWorld; }

bool StoryPlayer::Idle() const {
    if (wnd->mode != kModeWorld) return false;
    const int s = g_WorldGame.state;
    return g_TalkMng.IsIdle(nullptr) && g_EventMng.actions.empty() && !g_Player.moving &&
           (s == WFGameMng::kAtTown || s == WFGameMng::kInTown || s == WFGameMng::kOnRoad) &&
           (s != WFGameMng::kInTown || g_WorldGame.framesInState > 12);
}

const std::string& StoryPlayer::Here() const { return g_Player.townName; }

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

bool StoryPlayer::TravelTo(const std::string& town) {
    const WFTownItem* goal = g_WorldMap.FindTown(town);
    if (!goal) return false;
    for (int attempt = 0; attempt < 6; ++attempt) {
        if (!StepUntil([&] { return Idle(); }, 6000)) return false;
        if (g_WorldGame.state == WFGameMng::kInTown && !LeaveTown()) return false;
        if (Here() == town && g_WorldGame.state == WFGameMng::kAtTown) return true;
        Press(ScrollWorldTo(goal->position));
        if (!g_Player.moving) {
            Step();
            continue;
        }
        // Walking: the story's talk read, battles on the way fought, until the company halts.
        for (int f = 0; f < 20000 && !HasFatalFailure(); ++f) {
            if (wnd->mode == kModeBattle) {
                if (!FightBattle()) return false;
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
    return Here() == town;
}

bool StoryPlayer::EnterTown() {
    if (!StepUntil([&] { return Idle(); }, 6000)) return false;
    if (g_WorldGame.state == WFGameMng::kInTown) return true;
    if (g_WorldGame.state != WFGameMng::kAtTown) return false;
    Press(g_WorldCamera.WorldToScreen(g_Player.position));
    Step();
    return StepUntil([&] { return Idle() || wnd->mode != kModeWorld || g_WorldGame.state == WFGameMng::kPartyBuilding; },
                     6000) &&
           g_WorldGame.state == WFGameMng::kInTown;
}

bool StoryPlayer::LeaveTown() {
    if (g_WorldGame.state != WFGameMng::kInTown) return true;
    if (!LeaveBuilding()) return false;
    PressButton(g_TownMng.buttons, WFTownMng::kLeave);
    return StepUntil([&] { return g_WorldGame.state != WFGameMng::kLeavingTown && g_WorldGame.state != WFGameMng::kInTown; },
                     600);
}

bool StoryPlayer::OpenBuilding(int command) {
    if (!LeaveBuilding()) return false;
    if (!g_TownMng.buttons.Find(command)) return false;
    PressButton(g_TownMng.buttons, command);
    Step();
    return StepUntil([&] { return Idle() || wnd->mode != kModeWorld || g_WorldGame.state == WFGameMng::kPartyBuilding; }, 6000);
}

bool StoryPlayer::PressOption(int option) {
    if (g_TownMng.panel != &g_TownMng.options) return false;
    PressButton(g_TownMng.options.buttons, option);
    Step();
    return StepUntil([&] { return Idle() || wnd->mode != kModeWorld; }, 6000);
}

bool StoryPlayer::LeaveBuilding() {
    for (int i = 0; i < 10 && g_WorldGame.state == WFGameMng::kInTown && g_TownMng.panel; ++i) {
        if (!StepUntil([&] { return Idle(); }, 6000)) return false;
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

bool StoryPlayer::Visit(const std::string& town, int building) {
    if (!TravelTo(town) || !EnterTown()) return false;
    return OpenBuilding(building);
}

// ---------------------------------------------------------------- party building

bool StoryPlayer::BuildParty() {
    if (!StepUntil([&] { return g_WorldGame.state == WFGameMng::kPartyBuilding && g_TalkMng.IsIdle(nullptr); }, 600)) return false;
    BBuildParty& party = *g_WorldGame.partyBuilding;
    // Soldiers shared out over the mercenaries who may go.
    int stock = 0;
    for (const auto& c : party.stock)
        for (int n : c) stock += n;
    const int teams = std::max(1, std::min<int>(party.maxTeams, static_cast<int>(party.rows.size())));
    const int each = std::max(1, std::min(9, stock / teams));
    for (size_t i = 0; i < party.rows.size(); ++i) {
        for (int k = 0; k < 40 && party.selectedRow != static_cast<int>(i); ++k) {
            PressButton(party.commands, party.selectedRow < static_cast<int>(i) ? BBuildParty::kNextMember : BBuildParty::kPrevMember);
            Step();
        }
        if (party.selectedRow != static_cast<int>(i)) break;
        BBuildPartyItem& row = *party.rows[i];
        const BPoint rowPoint{100, 35 + 52 * (party.selectedRow - party.firstRow) + 20};
        if (!row.takingPart && party.CountTeams() < party.maxTeams) Press(rowPoint);
        if (!row.takingPart) continue;
        int placed = 0;
        for (int v : row.cells) placed += v >= 0;
        for (int cell = 0; cell < BBuildPartyItem::kCells && placed < each; ++cell) {
            if (row.cells[static_cast<size_t>(cell)] >= 0) continue;
            int cls = -1, grade = -1;
            for (int g = BBuildParty::kGrades - 1; g >= 0 && cls < 0; --g)
                for (int c = 0; c < BBuildParty::kClasses && cls < 0; ++c)
                    if (row.member->CanLead(c) && party.HasStock(c, g)) cls = c, grade = g;
            if (cls < 0) break;
            PressButton(party.classes, BBuildParty::kFirstClassId + cls);
            PressButton(party.grades, BBuildParty::kFirstGradeId + grade);
            Press(BPoint{422 + 26 * (cell % 3) + 13, 214 + 26 * (cell / 3) + 13});
            ++placed;
        }
        Step();
    }
    Shot("party-building-" + std::to_string(battles + 1));
    PressButton(party.commands, BBuildParty::kConfirm);
    return StepUntil([&] { return g_WorldGame.state != WFGameMng::kPartyBuilding; }, 600);
}

// ---------------------------------------------------------------- battle

namespace {

bool PlayersTurn() {
    return g_GameMng.state == ZKGameMng::kSideTurn && g_GameMng.GetSideValue() == 0 && g_GameMng.goalsShown &&
           !g_GameMng.sceneRunning && g_TalkMng.IsIdle(nullptr) && g_EventMng.actions.empty();
}

ZKSide* PlayerSide() {
    for (const auto& side : g_ObjectMng.sides)
        if (side->GetValue() == 0) return side.get();
    return nullptr;
}

std::vector<ZKParty*> Hostiles(const ZKParty& own) {
    std::vector<ZKParty*> out;
    for (const auto& side : g_ObjectMng.sides)
        for (const auto& s : side->squads)
            if (s->active && g_GameMng.IsHostileParty(&own, s.get())) out.push_back(s.get());
    return out;
}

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

}  // namespace

ZKParty* StoryPlayer::NearestEnemy(const ZKParty& squad) const {
    ZKParty* best = nullptr;
    for (ZKParty* s : Hostiles(squad))
        if (!best || Distance(s->GetCell(), squad.GetCell()) < Distance(best->GetCell(), squad.GetCell())) best = s;
    return best;
}

bool StoryPlayer::ShowCell(BPoint cell) {
    for (int i = 0; i < 200; ++i) {
        if (g_QTCamera.gliding) {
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
            const BPoint c = g_QTCamera.ScreenToCell(p);
            return c.x == cell.x && c.y == cell.y;
        }
        const int x = g_QTCamera.scrollX, y = g_QTCamera.scrollY;
        HoldKey(vk, 1);
        if (g_QTCamera.scrollX == x && g_QTCamera.scrollY == y) return false;  // the view ends there
    }
    return false;
}

void StoryPlayer::PressCell(BPoint cell) {
    ShowCell(cell);
    const BPoint s = g_QTCamera.CellToScreen(cell);
    Press(BPoint{s.x + 68, s.y + 34});
}

void StoryPlayer::BattleTurnStep() {
    ZKRunPc& runner = g_GameMng.playerRunner;
    const int state = runner.GetState();
    ZKParty* acting = runner.GetActing();
    // A squad that gets nowhere is ended, as a player would end it.
    if (state == lastRunnerState) {
        if (++stallFrames > 240) {
            stallFrames = 0;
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
    switch (state) {
        case ZKRunPc::kIdle: {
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
            if (acting != movedSquad) movedSquad = nullptr, squadMoves = 0;
            const std::vector<ZKParty*> enemies = Hostiles(*acting);
            if (acting->CanAct()) {
                ZKParty* target = nullptr;
                for (ZKParty* e : enemies)
                    if (g_Range.InMeleeReach(e->cellX, e->cellY) && Distance(e->GetCell(), acting->GetCell()) == 1) target = e;
                if (!target)
                    for (ZKParty* e : enemies)
                        if ((acting->CanVolley() && g_Range.InVolleyReach(e->cellX, e->cellY)) ||
                            (acting->CanBombard() && g_Range.InBombardReach(e->cellX, e->cellY)))
                            target = e;
                if (target) {
                    PressCell(target->GetCell());
                    return;
                }
            }
            // Toward the nearest enemy: the reachable free cell closest to one.
            if (squadMoves == 0 && !enemies.empty()) {
                BPoint best = acting->GetCell();
                int bestDistance = INT_MAX;
                for (ZKParty* e : enemies) bestDistance = std::min(bestDistance, Distance(e->GetCell(), best));
                const int now = bestDistance;
                for (int y = 0; y < g_Range.Height(); ++y)
                    for (int x = 0; x < g_Range.Width(); ++x) {
                        if (!g_Range.IsReachable(x, y) || g_GameMng.PartyAt(BPoint{x, y})) continue;
                        for (ZKParty* e : enemies) {
                            const int d = Distance(e->GetCell(), BPoint{x, y});
                            if (d < bestDistance) bestDistance = d, best = {x, y};
                        }
                    }
                if (bestDistance < now) {
                    movedSquad = acting;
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
            if (acting->CanAct())
                for (ZKParty* e : Hostiles(*acting))
                    if ((g_Range.InMeleeReach(e->cellX, e->cellY) && Distance(e->GetCell(), runner.pendingCell) == 1) ||
                        (acting->CanVolley() && g_Range.InVolleyReach(e->cellX, e->cellY)) ||
                        (acting->CanBombard() && g_Range.InBombardReach(e->cellX, e->cellY))) {
                        PressCell(e->GetCell());
                        return;
                    }
            PressCell(runner.pendingCell);  // the move confirmed
            return;
        }
        case ZKRunPc::kMenu: {
            for (int id : {ZKRunPc::kMelee, ZKRunPc::kVolley, ZKRunPc::kBombard, ZKRunPc::kCharge, ZKRunPc::kCancel})
                if (const BButton* b = runner.menu.Find(id)) {
                    Press(Centre(*b));
                    return;
                }
            PressRight(kRest);
            return;
        }
        case ZKRunPc::kFacing:
        case ZKRunPc::kItemTarget: PressRight(kRest); return;
        default: return;
    }
}

void StoryPlayer::MeleeSceneStep() {
    const int index = g_GameMng.sceneIndex;
    if (index < 0 || index >= 4) return;
    ZKMeleeMng& scene = g_MeleeScenes[index];
    if (scene.control != 1 || scene.orientation != 1) return;
    auto livingA = [](int slot) { return g_actorsA[slot] && g_actorsA[slot]->Living(); };
    auto livingB = [](int slot) { return g_actorsB[slot] && g_actorsB[slot]->Living(); };
    if (scene.phase == 0 && !scene.busy) {
        // A row that has not acted yet.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (livingA(r * 3 + c) && !scene.acted[r][c]) {
                    Press(BPoint{230 - 60 * r, 345 + 30 * r});
                    return;
                }
    } else if (scene.phase == 1000 && scene.menu.state == WCommandMenu::kOpen) {
        // The menu's attack button; the cursor stays on it until the menu has closed.
        BSprite* set = EffectSprite(kSetMenu9x9);
        const BCanvas* lit = set ? set->FrameAt(5) : nullptr;
        const BPoint p{scene.menu.x + 20 + (lit ? lit->width / 2 : 10), scene.menu.y + 35 + (lit ? lit->height / 2 : 8)};
        plat::headless::SetCursor(p.x, p.y);
        wnd->OnMouse(MouseMsg::LeftDown, p);
        wnd->OnMouse(MouseMsg::LeftUp, p);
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
                    Press(BPoint{410 + 60 * r, 255 - 30 * r});
                    return;
                }
    }
}

bool StoryPlayer::FightBattle(int giveUpInRound) {
    if (!StepUntil([&] { return wnd->mode == kModeBattle; }, 600)) return false;
    const std::string map = g_WorldGame.battleMap;
    const size_t logFrom = plat::headless::Log().size();
    const int number = ++battles;
    const auto [alive0, all] = SquadsStanding();
    (void)alive0;
    bool pictured = false, gaveUp = false;
    int lastTurn = 0;
    std::pair<int, int> standing{0, all};
    for (int f = 0; f < 60000 && wnd->mode == kModeBattle && !HasFatalFailure(); ++f) {
        if (g_GameMng.state != ZKGameMng::kDecided && g_GameMng.state != ZKGameMng::kHandBack) {
            standing = SquadsStanding();
            lastTurn = g_GameMng.turn;
        }
        if (g_GameMng.sceneRunning) {
            MeleeSceneStep();
        } else if (PlayersTurn()) {
            if (!pictured) {
                Shot("battle-" + std::to_string(number) + "-" + map + "-first");
                pictured = true;
            }
            if (giveUpInRound > 0 && g_GameMng.turn + 1 >= giveUpInRound && !gaveUp) {
                gaveUp = true;
                Answer(plat::ID_YES);
                Press(BPoint{520, 456});  // the give-up button
            } else {
                BattleTurnStep();
            }
        }
        if (g_GameMng.state == ZKGameMng::kDecided && g_GameMng.GetStateFrames() == 1)
            Shot("battle-" + std::to_string(number) + "-" + map + "-last");
        Step();
    }
    const bool won = !LogSince(logFrom, "전투에서 승리했습니다!").empty();
    const bool scripted = map == "s10-01" && !gaveUp && !won && !LogSince(logFrom, "전투에서 졌습니다.").empty();
    lastBattleResult = won ? "won" : scripted ? "scripted" : gaveUp ? "given up" : "lost";
    if (!won) ++lostBattles;
    std::printf("battle %s %s turns %d squads %d/%d\n", map.empty() ? "road" : map.c_str(), lastBattleResult.c_str(),
                lastTurn + 1, standing.first, standing.second);
    std::fflush(stdout);
    return wnd->mode != kModeBattle;
}

// ---------------------------------------------------------------- contracts

namespace {

int BuildingOfPlaceKind(int placeKind) {
    static constexpr int kCommands[] = {WFTownMng::kGuild, WFTownMng::kPub,    WFTownMng::kTemple, WFTownMng::kItemShop,
                                        WFTownMng::kCastle, WFTownMng::kInn};
    return placeKind >= 0 && placeKind < 6 ? kCommands[placeKind] : 0;
}

}  // namespace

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
        if (c && std::getenv("VARNHEST_PLAYTHROUGH_DEBUG"))
            std::printf("  board %s: %d kind %d fame %d pay %d to %s/%d target %s file %s\n", plat::Cp949ToUtf8(Here()).c_str(), c->id,
                        c->kind, c->fameReward, c->pay, plat::Cp949ToUtf8(c->destination).c_str(), c->placeKind,
                        plat::Cp949ToUtf8(c->targetPlace).c_str(), c->battleFile.c_str());
        if (c && !c->accepted && !c->completed && wanted(*c) && c->fameReward > bestFame) pick = i, bestFame = c->fameReward;
    }
    if (pick < 0) {
        LeaveBuilding();
        return nullptr;
    }
    BJobDBItem* job = list.GetRow(pick)->goods->contract;
    const int perPage = std::max(1, list.columns * list.rowsPerPage);
    for (int k = 0; k < 20 && list.currentPage != pick / perPage; ++k) {
        PressButton(list.buttons, WFMenuBox::kNextPage);
        Step();
    }
    const int at = pick % perPage;
    Answer(plat::ID_YES);
    Press(BPoint{list.x + (at % list.columns) * list.cellWidth + list.cellWidth / 2,
                 list.y + (at / list.columns) * list.cellHeight + list.cellHeight / 2});
    Step();
    StepUntil([&] { return Idle(); }, 6000);
    LeaveBuilding();
    return job->accepted ? job : nullptr;
}

bool StoryPlayer::ReportContract(const BJobDBItem& job) {
    if (!TravelTo(job.destination) || !EnterTown()) return false;
    if (job.placeKind != 6 && !OpenBuilding(BuildingOfPlaceKind(job.placeKind))) return false;
    StepUntil([&] { return Idle(); }, 6000);
    return !job.accepted;
}
