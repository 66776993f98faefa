// The party-building screen's rules: which mercenaries get rows and take part, soldiers placed
// by class and grade from the free stock, items carried, and what confirming hands back.
#include <gtest/gtest.h>

#include <optional>

#include "WorldFixture.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKSide.h"
#include "data/RuleTables.h"
#include "engine/UiFixtures.h"

namespace {

// A soldier's class is the first index of the stock and his grade the second. A formation cell
// packs both as 11 * grade + class, so an archer of grade 2 is 23 and a flyer of grade 0 is 7; -1
// marks an empty cell.
constexpr int kWarrior = 0, kArcher = 1, kFlyer = 7;
constexpr int kLeadItem = 33;  // opens class 7
constexpr int kSword = 3, kScroll = 19, kGoods = 40;

// Cell centres of the formation grid and the equipment slots, and the rows' lines.
BPoint Cell(int k) { return BPoint{422 + 26 * (k % 3) + 5, 214 + 26 * (k / 3) + 5}; }
BPoint Slot(int s) { return BPoint{519 + 55 * (s % 2) + 5, 195 + 39 * (s / 2) + 5}; }
BPoint RowLine(int line) { return BPoint{100, 35 + 52 * line + 10}; }
BPoint InventoryLine(int line) { return BPoint{200, 286 + 30 * line + 10}; }

// Drives BBuildParty through its mouse handlers and public fields against the global player,
// roster and object manager. Counted sound plays tell acceptance from refusal: 10 goes with a
// refusal, 11 with selecting another row, 12 with equipping and 13 with toggling a row.
class PartyBuilding : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        sounds.emplace(std::initializer_list<int>{10, 11, 12, 13}, 50);
        g_ObjectMng.RemoveAllSides();
        g_ObjectMng.ResetWithPlayerSide();
        for (int id : {kSword, kScroll, kLeadItem, 34, kGoods}) AddItem(id, "item" + std::to_string(id));
    }
    void TearDown() override {
        g_ObjectMng.RemoveAllSides();
        sounds.reset();
        WorldTest::TearDown();
    }

    // A hired mercenary who can lead warriors and archers.
    static BMemberItem& Hired(const std::string& name) {
        BMemberItem& m = AddMember(name);
        m.hired = 1;
        m.leadFlags[kWarrior] = m.leadFlags[kArcher] = 1;
        return m;
    }

    // Mode 1 opens the screen before a battle and mode 0 from the menu. Forced names go in before
    // Init, because Init builds the rows and already makes the forced ones take part. The
    // reference holds until the next Open, which replaces the party.
    BBuildParty& Open(int battleMode, int maxTeams, std::initializer_list<const char*> forcedNames = {}) {
        party = std::make_unique<BBuildParty>();
        for (const char* n : forcedNames) party->AddForced(n);
        party->Init(battleMode, maxTeams);
        return *party;
    }

    static void Press(BBuildParty& p, BPoint at) {
        p.OnLButtonDown(at);
        p.OnLButtonUp(at);
    }
    static void Choose(BBuildParty& p, int soldierClass, int grade) {
        p.classes.currentId = BBuildParty::kFirstClassId + soldierClass;
        p.grades.currentId = BBuildParty::kFirstGradeId + grade;
    }
    // Selects row r (shown at the top) and, pressing again, toggles it.
    static void Toggle(BBuildParty& p, int r) {
        // A press on an unselected row merely selects it; a press on the selected row toggles it.
        // Row 0 is selected on opening, so toggling it first takes one press.
        if (p.selectedRow != r) Press(p, RowLine(r - p.firstRow));
        Press(p, RowLine(r - p.firstRow));
    }
    // Lets a sound that is playing finish, so that the next one is heard.
    static void Later() { plat::headless::AdvanceMs(1000); }
    int Plays(int n) const { return plat::headless::GetSound(sounds->Id(n)).plays; }

    std::unique_ptr<BBuildParty> party;
    std::optional<GeneralSounds> sounds;
};

TEST_F(PartyBuilding, RowsAreTheHiredMercenariesNotInTrainingInRosterOrder) {
    Hired("A");
    AddMember("B");  // not hired
    Hired("C").training = 1;
    Hired("D");
    Hired("E");
    BBuildParty& p = Open(0, 9);
    // Init runs again once excluded is set, since the list takes effect there. The rows are
    // rebuilt, not added to, as the count of 2 shows.
    p.excluded = {"E"};
    p.Init(0, 9);
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0]->member->name, "A");
    EXPECT_EQ(p.rows[1]->member->name, "D");
    EXPECT_EQ(p.takingPart, 0);
    EXPECT_FALSE(p.rows[0]->takingPart);
    EXPECT_TRUE(p.rows[0]->IsEmpty());
}

TEST_F(PartyBuilding, AForcedRowTakesPartWithWhatTheStockAllowsAndCannotBeWithdrawn) {
    BMemberItem& hero = Hired("Hero");
    Hired("Other");
    g_Player.AddSoldiers(kWarrior, 0, 2);
    g_Player.AddSoldiers(kArcher, 1, 1);
    // The two warriors in stock fill cells 0 and 1 and cell 2 is left empty; the one archer takes
    // cell 3 and not cell 4. The values 99 and -5 name no soldier and end up as -1.
    const int32_t stored[9] = {0, 0, 0, 12, 12, -1, 99, -5, -1};  // three warriors, two archers of grade 1
    std::copy(std::begin(stored), std::end(stored), hero.formation);
    BBuildParty& p = Open(1, 9, {"Hero", "Nobody"});
    EXPECT_EQ(p.forced, (std::vector<std::string>{"Hero"}));
    ASSERT_TRUE(p.rows[0]->takingPart);
    EXPECT_EQ(p.takingPart, 1);
    EXPECT_EQ(p.rows[0]->cells, (std::array<int32_t, 9>{0, 0, -1, 12, -1, -1, -1, -1, -1}));
    EXPECT_EQ(p.stock[kWarrior][0], 0);
    EXPECT_EQ(p.stock[kArcher][1], 0);
    Toggle(p, 0);
    EXPECT_TRUE(p.rows[0]->takingPart);
    EXPECT_EQ(p.takingPart, 1);
    EXPECT_EQ(g_Player.GetSoldiers(kWarrior, 0), 2) << "the stock is a working copy";
}

TEST_F(PartyBuilding, NoMoreRowsTakePartThanTheMaximumUnlessKJHAreHeld) {
    for (const char* n : {"A", "B", "C"}) Hired(n);
    BBuildParty& p = Open(0, 2);
    Toggle(p, 0);
    EXPECT_EQ(Plays(13), 1);
    Toggle(p, 1);
    EXPECT_EQ(Plays(11), 1);
    // The press that selects row 2 works; the one that toggles it is refused, as two rows already
    // take part. Row 2 stays selected, so with the keys held a single press is enough.
    Toggle(p, 2);
    EXPECT_EQ(p.takingPart, 2);
    EXPECT_FALSE(p.rows[2]->takingPart);
    for (int key : {'K', 'J', 'H'}) plat::headless::SetKeyHeld(key, true);
    Press(p, RowLine(2));
    for (int key : {'K', 'J', 'H'}) plat::headless::SetKeyHeld(key, false);
    EXPECT_TRUE(p.rows[2]->takingPart);
    EXPECT_EQ(p.takingPart, 3);
}

TEST_F(PartyBuilding, APressBelowTheLastRowOrOutsideTheListDoesNothing) {
    Hired("A");
    BBuildParty& p = Open(0, 9);
    Press(p, RowLine(2));
    Press(p, RowLine(2));
    Press(p, BPoint{420, 60});
    EXPECT_EQ(p.selectedRow, 0);
    EXPECT_FALSE(p.rows[0]->takingPart);
    EXPECT_EQ(Plays(11) + Plays(13), 0);
}

TEST_F(PartyBuilding, ARowTakenOffAndOnAgainGetsItsFormationBack) {
    BMemberItem& a = Hired("A");
    g_Player.AddSoldiers(kWarrior, 2, 3);
    BBuildParty& p = Open(0, 9);
    Toggle(p, 0);
    Choose(p, kWarrior, 2);
    for (int k : {0, 4, 8}) Press(p, Cell(k));
    EXPECT_EQ(p.stock[kWarrior][2], 0);
    // Taking the row off copies its cells to the member's formation and returns the three soldiers
    // to the stock; taking it on again fills the cells from that formation. The value 22 is 11 * 2
    // + 0, a warrior of grade 2.
    Toggle(p, 0);
    EXPECT_FALSE(p.rows[0]->takingPart);
    EXPECT_TRUE(p.rows[0]->IsEmpty());
    EXPECT_EQ(p.stock[kWarrior][2], 3);
    EXPECT_EQ(a.formation[4], 22);
    EXPECT_EQ(a.formation[1], -1);
    Toggle(p, 0);
    EXPECT_EQ(p.rows[0]->cells, (std::array<int32_t, 9>{22, -1, -1, -1, 22, -1, -1, -1, 22}));
    EXPECT_EQ(p.stock[kWarrior][2], 0);
}

TEST_F(PartyBuilding, PressesOnTheGridsEdgesHitTheirCellAndPressesBesideItNothing) {
    Hired("A");
    g_Player.AddSoldiers(kWarrior, 0, 20);
    BBuildParty& p = Open(0, 9);
    p.ToggleRow(*p.rows[0]);
    Choose(p, kWarrior, 0);
    const BBuildPartyItem& row = *p.rows[0];
    // Each cell's first and last pixels in both directions.
    for (int k = 0; k < 9; ++k) {
        const int x0 = 422 + 26 * (k % 3), y0 = 214 + 26 * (k / 3);
        // A cell is 26 pixels wide and high, so x0 + 25 is its last column; for cell 0 that is
        // 447, and 448 already belongs to cell 1.
        for (BPoint at : {BPoint{x0, y0}, BPoint{x0 + 25, y0}, BPoint{x0, y0 + 25}, BPoint{x0 + 25, y0 + 25}}) {
            p.OnRButtonDown(at);
            ASSERT_EQ(row.cells[static_cast<size_t>(k)], BBuildPartyItem::kEmpty) << k;
            Press(p, at);
            EXPECT_EQ(row.cells[static_cast<size_t>(k)], BBuildPartyItem::CellValue(kWarrior, 0))
                << k << " at " << at.x << "," << at.y;
            for (int other = 0; other < 9; ++other) {
                if (other != k) {
                    EXPECT_EQ(row.cells[static_cast<size_t>(other)], BBuildPartyItem::kEmpty) << k;
                }
            }
            p.OnRButtonDown(at);
        }
    }
    // The strips right of and below the nine cells, up to where the old square ended.
    const int free = p.stock[kWarrior][0];
    std::vector<BPoint> beside;
    // The cells end before x = 422 + 3 * 26 = 500 and y = 214 + 3 * 26 = 292. The loop walks six
    // columns from 500 and six lines from 292; adding 208 turns a y of the grid into the matching
    // x, as 214 + 208 = 422.
    for (int d = 0; d < 6; ++d)
        for (int along : {214, 240, 266, 291, 297}) {
            beside.push_back(BPoint{500 + d, along});
            beside.push_back(BPoint{along + 208, 292 + d});
        }
    for (BPoint at : beside) {
        Press(p, at);
        p.OnRButtonDown(at);
    }
    EXPECT_EQ(p.stock[kWarrior][0], free);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(row.cells[static_cast<size_t>(k)], BBuildPartyItem::kEmpty) << k;
}

TEST_F(PartyBuilding, PlacingOverASoldierReturnsHimToTheStock) {
    Hired("A");
    g_Player.AddSoldiers(kWarrior, 0, 1);
    g_Player.AddSoldiers(kArcher, 1, 1);
    BBuildParty& p = Open(0, 9);
    Toggle(p, 0);
    Choose(p, kWarrior, 0);
    Press(p, Cell(5));
    EXPECT_EQ(p.rows[0]->CellClass(1, 2), kWarrior);
    EXPECT_EQ(p.stock[kWarrior][0], 0);
    Choose(p, kArcher, 1);
    Press(p, Cell(5));
    EXPECT_EQ(p.rows[0]->CellClass(1, 2), kArcher);
    EXPECT_EQ(p.rows[0]->CellGrade(1, 2), 1);
    EXPECT_EQ(p.stock[kWarrior][0], 1);
    EXPECT_EQ(p.stock[kArcher][1], 0);
    EXPECT_EQ(Plays(10), 0);
    // A right press takes him off again.
    p.OnRButtonDown(Cell(5));
    EXPECT_TRUE(p.rows[0]->IsEmpty());
    EXPECT_EQ(p.stock[kArcher][1], 1);
}

TEST_F(PartyBuilding, PlacementsThatBreakARuleAreRefusedWithTheirSound) {
    Hired("A");
    Hired("B");
    g_Player.AddSoldiers(kWarrior, 0, 1);
    g_Player.AddSoldiers(kFlyer, 0, 5);
    BBuildParty& p = Open(0, 9);
    // Each case breaks a single rule while the others hold, so the refusal can be put down to that
    // rule: a warrior of grade 0 is free, the mercenary can lead warriors, and five flyers are in
    // stock.
    struct Case {
        const char* what;
        int soldierClass, grade;
        bool takesPart;
    } cases[] = {
        {"the row does not take part", kWarrior, 0, false},
        {"no soldier of that grade is free", kWarrior, 1, true},
        {"he cannot lead the class", kFlyer, 0, true},
    };
    int refusals = 0;
    for (const Case& c : cases) {
        if (c.takesPart != (p.rows[0]->takingPart != 0)) Toggle(p, 0);
        Choose(p, c.soldierClass, c.grade);
        Later();
        Press(p, Cell(0));
        EXPECT_TRUE(p.rows[0]->IsEmpty()) << c.what;
        EXPECT_EQ(Plays(10), ++refusals) << c.what;
    }
    EXPECT_EQ(p.stock[kWarrior][0], 1);
    EXPECT_EQ(p.stock[kFlyer][0], 5);
}

TEST_F(PartyBuilding, ItemsAreEquippedFromTheInventoryAndGoBack) {
    BMemberItem& a = Hired("A");
    a.intel = 10;
    const int savedNeed = REQ_INT_FOR_SCROLL[0];
    // One point above his intel of 10, so the scroll is refused by the narrowest margin. The table
    // is global, so the old value is put back at the end.
    REQ_INT_FOR_SCROLL[0] = 11;
    g_Player.AddItem(kSword);
    g_Player.AddItem(kSword);
    g_Player.AddItem(kScroll);  // asks for more knowledge than he has
    g_Player.AddItem(kGoods);   // never carried
    BBuildParty& p = Open(0, 9);
    Press(p, InventoryLine(0));
    EXPECT_EQ(Plays(10), 1) << "the row does not take part";
    Toggle(p, 0);
    Press(p, InventoryLine(0));
    EXPECT_EQ(a.items[0], kSword);
    EXPECT_EQ(Plays(12), 1);
    std::string name;
    int count = 0;
    g_Player.GetItem(0, name, count);
    EXPECT_EQ(count, 1);
    // The scroll and the goods cannot be carried.
    for (int line : {1, 2}) {
        // The first press selects the line and the second tries to equip it; the press on slot 3
        // tries the other way in. The sword in slot 0 stays the one item carried, hence five
        // zeros.
        Press(p, InventoryLine(line));
        Press(p, InventoryLine(line));
        p.OnLButtonDown(Slot(3));
    }
    EXPECT_EQ(std::count(a.items, a.items + 6, 0), 5);
    EXPECT_EQ(Plays(12), 1);
    // The last sword into slot 3, then back.
    Press(p, InventoryLine(0));
    // Pressing a slot puts the selected inventory entry there. The last piece leaving removes its
    // entry, so the scroll moves up to index 0; on its return the sword sorts in front of it
    // again.
    p.OnLButtonDown(Slot(3));
    EXPECT_EQ(a.items[3], kSword);
    EXPECT_EQ(g_Player.GetItemId(0), kScroll);
    p.OnRButtonDown(Slot(3));
    EXPECT_EQ(a.items[3], 0);
    EXPECT_EQ(g_Player.GetItemId(0), kSword);
    // Past the second column is no slot.
    p.OnLButtonDown(BPoint{660, 200});
    EXPECT_EQ(a.items[1], 0);
    REQ_INT_FOR_SCROLL[0] = savedNeed;
}

TEST_F(PartyBuilding, ALeadItemLeavingTakesTheSoldiersItOpenedAndOthersDoNot) {
    BMemberItem& a = Hired("A");
    a.items[0] = kLeadItem;
    a.items[1] = kSword;
    g_Player.AddSoldiers(kFlyer, 0, 2);
    g_Player.AddSoldiers(kWarrior, 0, 1);
    g_Player.AddItem(34);
    BBuildParty& p = Open(0, 9);
    Toggle(p, 0);
    Choose(p, kFlyer, 0);
    Press(p, Cell(0));
    Press(p, Cell(1));
    Choose(p, kWarrior, 0);
    Press(p, Cell(2));
    p.OnRButtonDown(Slot(1));
    EXPECT_EQ(p.rows[0]->cells, (std::array<int32_t, 9>{7, 7, 0, -1, -1, -1, -1, -1, -1}));
    // Replacing the lead item with another one empties the flyers' cells too.
    Press(p, InventoryLine(1));
    p.OnLButtonDown(Slot(0));
    EXPECT_EQ(a.items[0], 34);
    // The flyers are back in stock, making it 2 again, while the warrior in cell 2 stays because
    // leadFlags lets this mercenary lead warriors without an item.
    EXPECT_EQ(p.rows[0]->cells, (std::array<int32_t, 9>{-1, -1, 0, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(p.stock[kFlyer][0], 2);
    EXPECT_EQ(g_Player.GetItemId(0), kSword);
}

TEST_F(PartyBuilding, ScrollingKeepsTheSelectionShown) {
    for (const char* n : {"A", "B", "C", "D", "E", "F"}) Hired(n);
    for (int id = 1; id <= 8; ++id) {
        AddItem(100 + id, "goods");
        g_Player.AddItem(100 + id);
    }
    BBuildParty& p = Open(0, 9);
    struct Step {
        void (BBuildParty::*move)();
        int selected, first;
    };
    // Four rows are visible and the list scrolls by one: selecting row 4 makes row 1 the first.
    // Moving up scrolls once the selection would pass above the first visible row. At either end a
    // further move changes nothing.
    const Step members[] = {{&BBuildParty::PrevMember, 0, 0}, {&BBuildParty::NextMember, 1, 0},
                            {&BBuildParty::NextMember, 2, 0}, {&BBuildParty::NextMember, 3, 0},
                            {&BBuildParty::NextMember, 4, 1}, {&BBuildParty::NextMember, 5, 2},
                            {&BBuildParty::NextMember, 5, 2}, {&BBuildParty::PrevMember, 4, 2},
                            {&BBuildParty::PrevMember, 3, 2}, {&BBuildParty::PrevMember, 2, 2},
                            {&BBuildParty::PrevMember, 1, 1}};
    for (const Step& s : members) {
        (p.*s.move)();
        EXPECT_EQ(p.selectedRow, s.selected);
        EXPECT_EQ(p.firstRow, s.first) << s.selected;
    }
    // Six lines are visible and scrolling goes by two: selecting entry 6 moves the first line from
    // 0 to 2, and stepping back from 2 to 1 moves it to 0 again.
    const Step items[] = {{&BBuildParty::NextItem, 1, 0}, {&BBuildParty::NextItem, 2, 0},
                          {&BBuildParty::NextItem, 3, 0}, {&BBuildParty::NextItem, 4, 0},
                          {&BBuildParty::NextItem, 5, 0}, {&BBuildParty::NextItem, 6, 2},
                          {&BBuildParty::NextItem, 7, 2}, {&BBuildParty::NextItem, 7, 2},
                          {&BBuildParty::PrevItem, 6, 2}, {&BBuildParty::PrevItem, 5, 2},
                          {&BBuildParty::PrevItem, 4, 2}, {&BBuildParty::PrevItem, 3, 2},
                          {&BBuildParty::PrevItem, 2, 2}, {&BBuildParty::PrevItem, 1, 0}};
    for (const Step& s : items) {
        (p.*s.move)();
        EXPECT_EQ(p.selectedItem, s.selected);
        EXPECT_EQ(p.firstItem, s.first) << s.selected;
    }
}

TEST_F(PartyBuilding, AnEmptyInventoryEquipsNothing) {
    Hired("A");
    BBuildParty& p = Open(0, 9);
    Toggle(p, 0);
    p.NextItem();
    EXPECT_EQ(p.selectedItem, 0);
    EXPECT_EQ(p.SelectedItemId(), 0);
    Press(p, InventoryLine(0));
    EXPECT_EQ(Plays(10), 1);
    p.OnLButtonDown(Slot(0));
    EXPECT_EQ(std::count(p.rows[0]->member->items, p.rows[0]->member->items + 6, 0), 6);
}

TEST_F(PartyBuilding, ConfirmingABattleMakesTheSquadsOfThePlayersSide) {
    BMemberItem& hero = Hired("Hero");
    Hired("Idle");
    BMemberItem& c = Hired("Second");
    g_Player.AddSoldiers(kWarrior, 0, 4);
    g_Player.AddSoldiers(kArcher, 2, 2);
    ZKSide* side = g_ObjectMng.FindSide("플레이어1");
    ASSERT_NE(side, nullptr);
    // A squad left from before must be gone after confirming, or the side would count three squads
    // instead of two.
    side->AddParty("old");
    BBuildParty& p = Open(1, 9, {"Hero"});
    Choose(p, kWarrior, 0);
    Press(p, Cell(0));
    Choose(p, kArcher, 2);
    Press(p, Cell(8));
    // Row 2 is Second, because Idle keeps row 1 without taking part. Squads follow row order and
    // skip him, so Second leads squad 1.
    Toggle(p, 2);
    Choose(p, kWarrior, 0);
    Press(p, Cell(4));
    p.Confirm();
    ASSERT_EQ(side->GetPartyCount(), 2);
    ZKParty* first = side->GetParty(0);
    EXPECT_EQ(first->GetName(), "Hero");
    EXPECT_EQ(first->leader, &hero);
    EXPECT_EQ(first->MemberAt(0, 0).soldierClass, kWarrior);
    EXPECT_EQ(first->MemberAt(0, 0).grade, 0);
    EXPECT_EQ(first->MemberAt(2, 2).soldierClass, kArcher);
    EXPECT_EQ(first->MemberAt(2, 2).grade, 2);
    EXPECT_EQ(first->MemberAt(1, 1).soldierClass, -1);
    EXPECT_EQ(side->GetParty(1)->leader, &c);
    EXPECT_EQ(side->GetParty(1)->MemberAt(1, 1).soldierClass, kWarrior);
    // Unlike the menu, a battle takes the placed soldiers from the player: 4 - 2 warriors and 2 -
    // 1 archers are left.
    EXPECT_EQ(g_Player.GetSoldiers(kWarrior, 0), 2);
    EXPECT_EQ(g_Player.GetSoldiers(kArcher, 2), 1);
    EXPECT_EQ(hero.formation[8], 23);
    EXPECT_EQ(c.formation[4], 0);
    EXPECT_TRUE(p.rows.empty());
}

TEST_F(PartyBuilding, ABattleWithoutASquadKeepsTheScreen) {
    Hired("Hero");
    g_Player.AddSoldiers(kFlyer, 2, 1);  // free, but in no formation
    g_WorldGame.state = WFGameMng::kPartyBuilding;
    BBuildParty& p = Open(1, 9, {"Hero"});
    // The answer is queued before the popup asks for it. The forced row does take part, but a row
    // with no soldiers makes no squad.
    plat::headless::QueueAnswer(plat::ID_OK);
    p.Confirm();
    EXPECT_EQ(Popups(), (std::vector<std::string>{Utf8("최소한 한 팀 이상은 출전해야합니다.")}));
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kPartyBuilding);
    EXPECT_EQ(p.rows.size(), 1u);
    EXPECT_EQ(g_Player.GetSoldiers(kFlyer, 2), 1);
}

TEST_F(PartyBuilding, ACompanyWithoutSoldiersIsAskedToGiveUpTheBattleAndNoKeepsTheScreen) {
    Hired("Hero");
    g_WorldGame.state = WFGameMng::kPartyBuilding;
    BBuildParty& p = Open(1, 9, {"Hero"});
    // With no soldiers at all, the question about giving up replaces the message that one squad
    // must go, and answering no leaves rows and state as they were.
    ASSERT_TRUE(p.StockIsEmpty());
    plat::headless::QueueAnswer(plat::ID_NO);
    p.Confirm();
    EXPECT_EQ(Popups(), (std::vector<std::string>{Utf8("출전할 병사가 없습니다. 전투를 포기하시겠습니까?")}));
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kPartyBuilding);
    EXPECT_EQ(p.rows.size(), 1u);
    EXPECT_TRUE(p.rows[0]->takingPart);
}

TEST_F(PartyBuilding, TheMenuWithoutSoldiersClosesWithoutAQuestion) {
    Hired("Hero");
    g_WorldGame.state = WFGameMng::kPartyBuilding;
    BBuildParty& p = Open(0, 9);
    p.Confirm();
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kOnRoad);
}

TEST_F(PartyBuilding, ConfirmingTheMenuKeepsOnlyTheFormations) {
    BMemberItem& a = Hired("A");
    BMemberItem& b = Hired("B");
    // Nine warriors of grade 1 are remembered, but the stock has one: toggling the row fills cell
    // 0 alone, and confirming writes the shortened formation back.
    std::fill(std::begin(b.formation), std::end(b.formation), 11);
    g_Player.AddSoldiers(kArcher, 0, 1);
    g_Player.AddSoldiers(kWarrior, 1, 1);
    g_WorldGame.state = WFGameMng::kPartyBuilding;
    BBuildParty& p = Open(0, 9);
    Toggle(p, 0);
    Choose(p, kArcher, 0);
    Press(p, Cell(3));
    Toggle(p, 1);  // one warrior of grade 1 of the nine stored
    p.Confirm();
    EXPECT_EQ(a.formation[3], 1);
    EXPECT_EQ(b.formation[0], 11);
    EXPECT_EQ(b.formation[1], -1);
    // The menu worked on the screen's copy of the stock, so the player's own counts are untouched
    // and no squad is made.
    EXPECT_EQ(g_Player.GetSoldiers(kArcher, 0), 1);
    EXPECT_EQ(g_Player.GetSoldiers(kWarrior, 1), 1);
    EXPECT_EQ(g_ObjectMng.FindSide("플레이어1")->GetPartyCount(), 0);
    EXPECT_EQ(g_WorldGame.state, WFGameMng::kOnRoad);
}

}  // namespace
