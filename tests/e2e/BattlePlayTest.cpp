// Battles played in the test process on the sample data set: the first battle of a new game
// and a battle requested on the world map start, give the sides their turns in order, end by
// the victory rules or the give-up button and hand back to the world map with the story's
// hooks run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowPlay.h"
#include "TestSupport.h"
#include "app/BTitle.h"
#include "app/ZKMainWnd.h"
#include "battle/BQTCamera.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKRunPc.h"
#include "battle/ZKRange.h"
#include "battle/ZKSide.h"
#include "melee/BBattleActor.h"
#include "melee/ZKMeleeMng.h"
#include "data/BMemberList.h"
#include "engine/BButtonList.h"
#include "engine/Cp949.h"
#include "engine/BCanvas.h"
#include "engine/BScreen.h"
#include "engine/RenderTarget.h"
#include "platform/Headless.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/BBuildParty.h"
#include "world/WFGameMng.h"
#include "world/WFPlayer.h"


namespace {

class BattlePlay : public MainWindowPlay {
protected:
    void SetUp() override {
        MainWindowPlay::SetUp();
        if (HasFatalFailure()) return;
        Frame();  // the movie's hand-back: the title
        ASSERT_EQ(wnd->mode, 7);
        plat::headless::SetCursor(320, 200);
    }
    void Click(BPoint p) {
        plat::headless::SetCursor(p.x, p.y);
        wnd->OnMouse(MouseMsg::LeftDown, p);
        wnd->OnMouse(MouseMsg::LeftUp, p);
        plat::headless::SetCursor(320, 200);
    }
    // Frames with the talk read away as it comes, until the condition holds; false when it
    // does not within the limit.
    template <class Condition>
    bool PlayUntil(Condition done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
            if (wnd->mode == 6 && g_TalkMng.NewestWindow() >= 0) Click(BPoint{320, 200});
        }
        return done();
    }
    // The player's side has the turn and its runner waits for orders.
    static bool PlayersTurn() {
        return g_GameMng.state == ZKGameMng::kSideTurn && g_GameMng.GetSideValue() == 0 && g_GameMng.goalsShown &&
               g_TalkMng.IsIdle(nullptr);
    }
    static int Popups(const std::string& text) {
        int n = 0;
        for (const std::string& line : plat::headless::Log())
            n += line.find(plat::Cp949ToUtf8(text)) != std::string::npos && line.rfind("popup", 0) == 0;
        return n;
    }
    // A new game's first battle, the opening cut short, up to the player's first turn.
    void StartTheFirstBattle() {
        plat::headless::QueueAnswer(1);  // the battle goals
        g_EventMng.NewGame();
        Frame();
        TapEscape();
        ASSERT_TRUE(PlayUntil(PlayersTurn));
    }
    // Every enemy troop squad wiped out.
    static void BeatTheEnemy() {
        for (const std::string& name : g_GameMng.sideNames) {
            ZKSide* side = g_ObjectMng.FindSide(name);
            if (!side || side->GetValue() != 1) continue;
            for (const auto& squad : side->squads)
                for (ZKMember& m : squad->members)
                    if (m.IsAlive()) m.SetHp(0);
        }
    }
};

TEST_F(BattlePlay, TheFirstBattleOfANewGameIsFoughtAndWonAndTheWorldMapFollows) {
    plat::headless::QueueAnswer(1);  // the battle goals
    g_EventMng.NewGame();
    ASSERT_EQ(wnd->mode, 9);
    // The opening cut short with Escape; the first battle starts.
    Frame();
    TapEscape();
    ASSERT_EQ(wnd->mode, 6);
    EXPECT_EQ(g_WorldGame.battleMap, "s01-01");
    ASSERT_EQ(g_GameMng.sideNames.size(), 2u);
    EXPECT_EQ(g_GameMng.sideNames[0], "플레이어1");
    // Every squad stands on the map, the company in the south.
    for (const auto& side : g_ObjectMng.sides)
        for (const auto& squad : side->squads) {
            EXPECT_NE(squad->GetCell().x + squad->GetCell().y, 0) << squad->GetName();
            if (side->GetValue() == 0) {
                EXPECT_GT(squad->GetCell().y, 7) << squad->GetName();
            }
        }

    ASSERT_TRUE(PlayUntil(PlayersTurn));
    EXPECT_EQ(g_WorldGame.storyBattle, 1);
    EXPECT_EQ(g_GameMng.turn, 0);
    Frame();
    Shot("battle-first-turn");

    // A click on a squad of the company selects it and shows where it can go.
    ZKParty* own = g_ObjectMng.FindSide("플레이어1")->GetParty(0);
    g_QTCamera.CenterOn(own->GetCell());
    for (int i = 0; i < 30; ++i) Frame();
    const BPoint at = g_QTCamera.CellToScreen(own->GetCell());
    Click(BPoint{at.x + 68, at.y + 34});
    EXPECT_EQ(g_GameMng.playerRunner.GetState(), ZKRunPc::kSelected);
    EXPECT_EQ(g_GameMng.GetCurrentParty(), own);
    EXPECT_EQ(g_GameMng.showMoveRange, 1);
    Frame();
    Shot("battle-first-selected");
    // A click on the nearest enemy shows it in the target panel beside the squad's own.
    ZKParty* nearest = nullptr;
    for (const auto& squad : g_ObjectMng.FindSide(g_GameMng.sideNames[1])->squads)
        if (!nearest || std::abs(squad->cellY - own->cellY) + std::abs(squad->cellX - own->cellX) <
                            std::abs(nearest->cellY - own->cellY) + std::abs(nearest->cellX - own->cellX))
            nearest = squad.get();
    ASSERT_NE(nearest, nullptr);
    // Items in the leader's slots show as icons below the map.
    own->leader->items[0] = 1;
    own->leader->items[1] = 17;
    own->leader->items[2] = 19;
    g_QTCamera.CenterOn(nearest->GetCell());
    for (int i = 0; i < 30; ++i) Frame();
    const BPoint enemyAt = g_QTCamera.CellToScreen(nearest->GetCell());
    Click(BPoint{enemyAt.x + 68, enemyAt.y + 34});
    Frame();
    EXPECT_EQ(g_GameMng.playerRunner.targetPanel.GetLeader(), nearest->leader);
    EXPECT_EQ(g_GameMng.playerRunner.actingPanel.GetLeader(), own->leader);
    Shot("battle-first-panels");
    if (g_GameMng.playerRunner.GetState() == ZKRunPc::kMenu) {  // in reach: the menu's cancel
        wnd->OnMouse(MouseMsg::RightDown, BPoint{320, 200});
        wnd->OnMouse(MouseMsg::RightUp, BPoint{320, 200});
    }
    wnd->OnMouse(MouseMsg::RightDown, BPoint{320, 200});
    wnd->OnMouse(MouseMsg::RightUp, BPoint{320, 200});
    EXPECT_EQ(g_GameMng.playerRunner.GetState(), ZKRunPc::kIdle);

    // Won: the message in the frame of the decisive death, the map back 21 frames later.
    const int soldiers = g_Player.totalSoldiers;
    plat::headless::QueueAnswer(plat::ID_OK);
    BeatTheEnemy();
    Frame();
    EXPECT_EQ(g_GameMng.state, ZKGameMng::kDecided);
    EXPECT_EQ(Popups("전투에서 승리했습니다!"), 1);
    EXPECT_EQ(g_EventMng.GetFlag(901011), 1);
    int frames = 0;
    ASSERT_TRUE(PlayUntil([&] {
        ++frames;
        return wnd->mode == 5;
    }));
    EXPECT_GE(frames, 21);
    EXPECT_EQ(wnd->mode, 5);
    // Back on the map the company has its soldiers back from the battle.
    EXPECT_GT(g_Player.totalSoldiers, soldiers);
    Frame();
    Shot("battle-first-back-on-map");
}

TEST_F(BattlePlay, ABattleRequestedOnTheWorldMapTakesTurnsInOrderAndALostOneHandsBack) {
    g_EventMng.NewGame();
    g_WorldGame.battleMap.clear();
    ASSERT_EQ(wnd->EnterWorldMap(), 1);
    ASSERT_EQ(wnd->mode, 5);
    const int fame = g_Player.fame = 40;

    plat::headless::QueueAnswer(1);  // the battle goals
    g_EventMng.AddStoryBattle("field01", 0, nullptr, 1, 20);
    // The party-building screen opens with the hero taking part; six warriors stand in his
    // formation and the screen is confirmed, which makes his squad on the battle's side.
    ASSERT_TRUE(PlayUntil([&] { return g_WorldGame.state == WFGameMng::kPartyBuilding; }, 200));
    ASSERT_TRUE(g_WorldGame.partyBuilding);
    BBuildParty& party = *g_WorldGame.partyBuilding;
    ASSERT_FALSE(party.rows.empty());
    ASSERT_TRUE(party.rows[0]->takingPart);
    party.classes.currentId = BBuildParty::kFirstClassId;  // warriors
    party.grades.currentId = BBuildParty::kFirstGradeId;
    for (int i = 0; i < 6; ++i) party.PlaceSoldier(i);
    party.Confirm();
    ZKSide* company = g_ObjectMng.FindSide("플레이어1");
    ASSERT_NE(company, nullptr);
    ASSERT_EQ(company->GetPartyCount(), 1);
    EXPECT_EQ(company->GetParty(0)->leader, g_MemberList.Find("레이반"));
    ASSERT_TRUE(PlayUntil([&] { return wnd->mode == 6; }, 200));
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kInBattle);
    ASSERT_TRUE(PlayUntil(PlayersTurn));

    // Turns go round the sides in their order; each round adds 6 hours.
    std::vector<std::string> turns;
    BDate before;
    g_WorldGame.GetDate(before);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(PlayUntil(PlayersTurn));
        turns.push_back(g_GameMng.GetCurrentSide()->GetName());
        EXPECT_EQ(g_GameMng.turn, round);
        Click(BPoint{566 + 20, 390 + 20});  // end the side's turn
        ASSERT_TRUE(PlayUntil([&] { return g_GameMng.state == ZKGameMng::kSideTurn && g_GameMng.GetSideValue() == 1; }));
        turns.push_back(g_GameMng.GetCurrentSide()->GetName());
    }
    ASSERT_TRUE(PlayUntil(PlayersTurn));
    EXPECT_EQ(g_GameMng.turn, 2);
    const std::string enemy = g_GameMng.sideNames.back();
    EXPECT_EQ(turns, (std::vector<std::string>{"플레이어1", enemy, "플레이어1", enemy}));
    BDate after;
    g_WorldGame.GetDate(after);
    before.AddHours(6);
    before.AddHours(6);
    EXPECT_EQ(after.Compare(before), 0);
    Frame();
    Shot("battle-field-turn-3");

    // Giving up: No changes nothing, Yes loses.
    plat::headless::QueueAnswer(plat::ID_NO);
    Click(BPoint{500 + 20, 446 + 10});
    EXPECT_EQ(g_GameMng.state, ZKGameMng::kSideTurn);
    plat::headless::QueueAnswer(plat::ID_YES);
    plat::headless::QueueAnswer(plat::ID_OK);
    Click(BPoint{500 + 20, 446 + 10});
    EXPECT_EQ(g_GameMng.state, ZKGameMng::kDecided);
    EXPECT_EQ(Popups("전투에서 졌습니다."), 1);
    EXPECT_EQ(g_Player.fame, fame - 5);  // a lost road battle
    ASSERT_TRUE(PlayUntil([&] { return wnd->mode == 5; }));
    EXPECT_TRUE(g_WorldGame.battleMap.empty() || g_WorldGame.state != WFGameMng::kInBattle);
    int left = 0;
    EXPECT_FALSE(plat::headless::TakeAnswer(left));
}

TEST_F(BattlePlay, ACompanyWithoutSoldiersGivesUpTheBattleFromThePartyBuildingScreen) {
    g_EventMng.NewGame();
    g_WorldGame.battleMap.clear();
    ASSERT_EQ(wnd->EnterWorldMap(), 1);
    const int fame = g_Player.fame = 40;
    for (int c = 0; c < WFPlayer::kClasses; ++c)
        for (int g = 0; g < WFPlayer::kGrades; ++g) g_Player.RemoveSoldiers(c, g, g_Player.GetSoldiers(c, g));
    ASSERT_EQ(g_Player.totalSoldiers, 0);
    const int hired = g_Player.CountHired();

    g_EventMng.AddStoryBattle("field01", 0, nullptr, 1, 20);
    ASSERT_TRUE(PlayUntil([&] { return g_WorldGame.state == WFGameMng::kPartyBuilding; }, 200));
    ReadTalk();
    BBuildParty& party = *g_WorldGame.partyBuilding;
    const BButton* confirm = party.commands.Find(BBuildParty::kConfirm);
    ASSERT_NE(confirm, nullptr);
    const BPoint confirmAt{(confirm->left + confirm->right) / 2, (confirm->top + confirm->bottom) / 2};

    // No: the question goes and the screen stays.
    plat::headless::QueueAnswer(plat::ID_NO);
    Click(confirmAt);
    EXPECT_EQ(Popups("출전할 병사가 없습니다. 전투를 포기하시겠습니까?"), 1);
    EXPECT_EQ(Popups("최소한 한 팀 이상은 출전해야합니다."), 0);
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kPartyBuilding);
    ASSERT_FALSE(party.rows.empty());
    Frames(5);
    EXPECT_EQ(wnd->mode, 5);

    // Yes: the battle starts with no squad of the company and is lost in its first frame; it
    // hands back to the world map as any lost road battle does.
    plat::headless::QueueAnswer(plat::ID_YES);
    plat::headless::QueueAnswer(plat::ID_OK);
    Click(confirmAt);
    EXPECT_EQ(Popups("출전할 병사가 없습니다. 전투를 포기하시겠습니까?"), 2);
    ASSERT_EQ(wnd->mode, 6);
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kInBattle);
    ASSERT_EQ(g_ObjectMng.FindSide("플레이어1")->GetPartyCount(), 0);
    Frame();
    EXPECT_EQ(g_GameMng.state, ZKGameMng::kDecided);
    EXPECT_EQ(Popups("전투에서 졌습니다."), 1);
    EXPECT_EQ(g_Player.fame, fame - 5);
    ASSERT_TRUE(PlayUntil([&] { return wnd->mode == 5; }));
    EXPECT_EQ(g_GameMng.running, 0);  // handed back through the battle's end
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kAtTown);
    EXPECT_EQ(g_Player.totalSoldiers, 0);
    EXPECT_EQ(g_Player.CountHired(), hired);
    int left = 0;
    EXPECT_FALSE(plat::headless::TakeAnswer(left));
}

TEST_F(BattlePlay, AnEnemyBesideTheSelectedSquadOpensTheAttackMenuWithItsCommandsInSight) {
    StartTheFirstBattle();
    if (HasFatalFailure()) return;

    // An enemy squad stands right in front of the company's first squad.
    ZKParty* own = g_ObjectMng.FindSide("플레이어1")->GetParty(0);
    ZKParty* enemy = nullptr;
    for (const auto& side : g_ObjectMng.sides)
        if (side->GetValue() == 1 && !side->squads.empty()) enemy = side->squads.front().get();
    ASSERT_NE(enemy, nullptr);
    enemy->SetCell(BPoint{own->GetCell().x, own->GetCell().y - 1});
    g_QTCamera.CenterOn(own->GetCell());
    for (int i = 0; i < 30; ++i) Frame();
    const BPoint at = g_QTCamera.CellToScreen(own->GetCell());
    Click(BPoint{at.x + 68, at.y + 34});
    ASSERT_EQ(g_GameMng.playerRunner.GetState(), ZKRunPc::kSelected);
    const BPoint there = g_QTCamera.CellToScreen(enemy->GetCell());
    Click(BPoint{there.x + 68, there.y + 34});
    ASSERT_EQ(g_GameMng.playerRunner.GetState(), ZKRunPc::kMenu);
    ASSERT_TRUE(PlayUntil([] { return g_TalkMng.IsIdle(nullptr); }));  // the first menu's explanation
    ASSERT_EQ(g_GameMng.playerRunner.GetState(), ZKRunPc::kMenu);

    // Each command is a button a player can see and hit, not a speck.
    const BButtonList& menu = g_GameMng.playerRunner.menu;
    ASSERT_NE(menu.Find(ZKRunPc::kMelee), nullptr);
    ASSERT_NE(menu.Find(ZKRunPc::kCancel), nullptr);
    for (const auto& b : menu.buttons) {
        EXPECT_GE(b->Width(), 40) << b->id;
        EXPECT_GE(b->bottom - b->top + 1, 20) << b->id;
    }
    Frame();
    Shot("battle-attack-menu");

    // A click on the middle of the melee button chooses it.
    const BButton& melee = *menu.Find(ZKRunPc::kMelee);
    Click(BPoint{(melee.left + melee.right) / 2, (melee.top + melee.bottom) / 2});
    EXPECT_EQ(g_GameMng.playerRunner.GetState(), ZKRunPc::kMeleeWait);

    // The close-combat round is the player's: he clicks his rows, back row first, each the
    // moment the scene waits for one, gives each the attack command and, where the row's
    // weapons let him, clicks the enemy's front row. Every row strikes in its turn, and the
    // battle gets the map back only after the last.
    ASSERT_TRUE(PlayUntil([] { return g_GameMng.sceneRunning != 0; }, 200));
    const ZKMeleeMng& scene = g_MeleeScenes[g_GameMng.sceneIndex];
    ASSERT_EQ(scene.control, 1);
    std::vector<int> order, struck;
    for (int f = 0; f < 3000 && g_GameMng.sceneRunning; ++f) {
        for (int i = 0; i < 9; ++i)
            if (g_actorsA[i] && g_actorsA[i]->Living() && g_actorsA[i]->action == BBattleActor::kAttack &&
                std::find(struck.begin(), struck.end(), i / 3) == struck.end())
                struck.push_back(i / 3);
        if (scene.phase == 0 && !scene.busy) {
            for (int r = 2; r >= 0; --r)
                if (!scene.acted[r][0] || !scene.acted[r][1] || !scene.acted[r][2]) {
                    order.push_back(r);
                    Click(BPoint{230 - 60 * r, 345 + 30 * r});
                    break;
                }
        } else if (scene.phase == 1000 && scene.menu.state == WCommandMenu::kOpen) {
            const BPoint attack{scene.menu.x + 21, scene.menu.y + 36};
            plat::headless::SetCursor(attack.x, attack.y);
            wnd->OnMouse(MouseMsg::LeftDown, attack);
            wnd->OnMouse(MouseMsg::LeftUp, attack);
            for (int i = 0; i < 12 && scene.phase == 1000; ++i) Frame();
            plat::headless::SetCursor(320, 200);
        } else if (scene.phase == 1 && scene.autoTarget == 0) {
            for (int r = 0; r < 3; ++r)
                if (g_actorsB[r * 3]->Living() || g_actorsB[r * 3 + 1]->Living() || g_actorsB[r * 3 + 2]->Living()) {
                    Click(BPoint{410 + 60 * r, 255 - 30 * r});
                    break;
                }
        }
        Frame();
    }
    EXPECT_EQ(g_GameMng.sceneRunning, 0);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(struck, order);
    EXPECT_EQ(wnd->mode, 6);
}

// What one draw row of an object paints, alone on an empty picture: the rectangle it covers.
BRect PaintedBox(BDrawObj& object, int row) {
    BImage picture;
    picture.Create(BSize{640, 480}, 0);
    const RenderTarget saved = g_Target;
    BeginDraw(&picture);
    const int was = g_CurScreen->currentRow;
    g_CurScreen->currentRow = row;
    object.Draw();
    g_CurScreen->currentRow = was;
    g_Target = saved;
    BRect box{640, 480, -1, -1};
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (picture.pixels[static_cast<size_t>(y * 640 + x)] != 0)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    return box;
}

// A mark lies on the cell it marks: inside the cell's diamond, the top 68 rows of its 136-pixel
// tile box, and centred on it.
void ExpectOnCell(const BRect& mark, BPoint cell) {
    ASSERT_GE(mark.right, 0) << "nothing painted";
    const BPoint box = g_QTCamera.CellToScreen(cell);
    EXPECT_GE(mark.left, box.x);
    EXPECT_LE(mark.right, box.x + 135);
    EXPECT_GE(mark.top, box.y);
    EXPECT_LE(mark.bottom, box.y + 67);
    EXPECT_NEAR((mark.top + mark.bottom) / 2.0, box.y + 34, 2.0);
    EXPECT_NEAR((mark.left + mark.right) / 2.0, box.x + 68, 2.0);
}

// The marks over enemies in reach of the selected squad lie on the enemies' cells: the melee
// mark over the one beside it, the volley and bombardment marks over the one two cells off. The
// ring and facing arrow of a squad being turned lie on its own cell.
TEST_F(BattlePlay, TheMapsMarksLieOnTheCellsTheyMark) {
    StartTheFirstBattle();
    if (HasFatalFailure()) return;
    ZKParty* own = g_ObjectMng.FindSide("플레이어1")->GetParty(0);
    own->members[8].SetSoldier(5, 0);  // a cannon, so that the squad can bombard
    std::vector<ZKParty*> enemies;
    for (const auto& side : g_ObjectMng.sides)
        if (side->GetValue() == 1)
            for (const auto& squad : side->squads) enemies.push_back(squad.get());
    ASSERT_GE(enemies.size(), 2u);
    const BPoint cell = own->GetCell();
    enemies[0]->SetCell(BPoint{cell.x, cell.y - 1});
    enemies[1]->SetCell(BPoint{cell.x - 2, cell.y});
    g_QTCamera.CenterOn(cell);
    for (int i = 0; i < 30; ++i) Frame();
    const BPoint at = g_QTCamera.CellToScreen(cell);
    Click(BPoint{at.x + 68, at.y + 34});
    ASSERT_EQ(g_GameMng.playerRunner.GetState(), ZKRunPc::kSelected);

    const struct {
        ZKParty* squad;
        bool melee, volley, bombard;
    } cases[] = {{enemies[0], true, false, false}, {enemies[1], false, true, true}};
    for (const auto& c : cases) {
        const BPoint e = c.squad->GetCell();
        SCOPED_TRACE(testing::Message() << "enemy at " << e.x << "," << e.y);
        ASSERT_EQ(g_Range.InMeleeReach(e.x, e.y) != 0, c.melee);
        ASSERT_EQ(g_Range.InVolleyReach(e.x, e.y) != 0, c.volley);
        ASSERT_EQ(g_Range.InBombardReach(e.x, e.y) != 0, c.bombard);
        ExpectOnCell(PaintedBox(*c.squad, 110), e);
    }
    Frame();
    Shot("battle-reach-marks");

    // The squad's own menu and its turn command; the cursor on the cell to the squad's right.
    Click(BPoint{at.x + 68, at.y + 34});
    ASSERT_EQ(g_GameMng.playerRunner.GetState(), ZKRunPc::kMenu);
    ASSERT_TRUE(PlayUntil([] { return g_TalkMng.IsIdle(nullptr); }));
    const BButton* turn = g_GameMng.playerRunner.menu.Find(ZKRunPc::kTurn);
    ASSERT_NE(turn, nullptr);
    Click(BPoint{(turn->left + turn->right) / 2, (turn->top + turn->bottom) / 2});
    ASSERT_EQ(g_GameMng.playerRunner.GetState(), ZKRunPc::kFacing);
    const BPoint right = g_QTCamera.CellToScreen(BPoint{cell.x + 1, cell.y});
    plat::headless::SetCursor(right.x + 68, right.y + 34);
    Frame();
    EXPECT_EQ(g_GameMng.playerRunner.facingPreview, 3);
    ExpectOnCell(PaintedBox(g_GameMng.playerRunner, 150), cell);
    Shot("battle-facing");
}

}  // namespace
