/*
 * Lets the player compose squads from working copies and commits them on Confirm. Init copies the
 * company's soldier counts into stock and builds one row per available mercenary; placing,
 * removing and toggling then move soldiers between stock and the rows' cells. The company's own
 * counts change only in Confirm, and only in battle mode. Items are different: equipping and
 * unequipping change the mercenary and the company's inventory at once. Update advances the story
 * and queues the screen for drawing, while the mouse handlers turn points into cells, slots and
 * list entries for the editing methods.
 */
#include "world/BBuildParty.h"

#include <algorithm>

#include "battle/ZKObjectMng.h"
#include "data/BItemDB.h"
#include "data/BItemObj.h"
#include "data/BMemberList.h"
#include "engine/BPopupDlg.h"
#include "engine/BScreen.h"
#include "engine/BWaveSound.h"
#include "platform/Platform.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"
#include "world/WFPlayer.h"

namespace {

// The number indexes g_Sounds unchecked; callers here pass the k...Sound constants, 10 to 13.
void PlaySound(int n) { g_Sounds[static_cast<size_t>(n)].Play(0, 0); }

// Both edges count as inside, so callers pass the last pixel of an area, not the one after it.
bool In(BPoint p, int x0, int y0, int x1, int y1) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }

// The items that open soldier classes to their bearer.
bool IsLeadItem(int id) { return id >= 33 && id <= 36; }

// The cell under a point of the formation grid (three by three cells of 26 pixels), or -1.
int GridCell(BPoint p) {
    constexpr int kLeft = 422, kTop = 214, kCell = 26, kSide = 3 * kCell;
    // The last pixel is 422 + 78 - 1 = 499 across; one more would give column 3 and a cell of the
    // next line.
    if (!In(p, kLeft, kTop, kLeft + kSide - 1, kTop + kSide - 1)) return -1;
    const int column = (p.x - kLeft) / kCell, line = (p.y - kTop) / kCell;
    return line * 3 + column;
}

struct ButtonPlace {
    int id, x, y, normal, pressed, hover;
};
constexpr ButtonPlace kCommands[] = {
    {BBuildParty::kPrevMember, 13, 33, 22, 23, 22},       {BBuildParty::kNextMember, 13, 139, 25, 26, 25},
    {BBuildParty::kPrevMemberPanel, 414, 4, 37, 38, 37},  {BBuildParty::kNextMemberPanel, 414, 308, 40, 41, 40},
    {BBuildParty::kPrevItem, 13, 273, 28, 29, 28},        {BBuildParty::kNextItem, 13, 375, 31, 32, 31},
    {BBuildParty::kConfirm, 520, 449, 34, 35, 34},
};

}  // namespace

// ---------------------------------------------------------------- setting up

void BBuildParty::AddForced(const std::string& name) {
    // Names belong here before Init, because BuildRows, which Init runs, is what puts a forced
    // mercenary into the party. A name added later only stops ToggleRow from taking him out.
    if (g_MemberList.Contains(name)) forced.push_back(name);
}

int BBuildParty::Init(int battleModeArg, int maxTeamsArg) {
    rows.clear();
    battleMode = battleModeArg;
    maxTeams = maxTeamsArg;
    takingPart = 0;
    // This must come before BuildRows, which already takes the soldiers of forced mercenaries out
    // of this copy.
    for (int c = 0; c < kClasses; ++c)
        for (int g = 0; g < kGrades; ++g) stock[c][g] = g_Player.GetSoldiers(c, g);
    background.Load(".\\Spr\\BParty.pcx");
    sprites.Load(".\\Spr\\BParty.qz7");
    fontSprites1.Load(".\\Spr\\BPFont1.qz7");
    fontSprites2.Load(".\\Spr\\BPFont2.qz7");
    font1.Init(&fontSprites1, BSprFont::kDigits);
    font2.Init(&fontSprites2, BSprFont::kDigits);

    commands.Init(0);
    for (const ButtonPlace& b : kCommands)
        commands.AddButton(b.id, BRect{b.x, b.y, -1, -1}, &sprites, b.normal, b.pressed, b.hover, -1);

    classes.Init(0);
    classes.sticky = 1;
    // The places follow the screen's order, not the class numbers. Each button's id carries its
    // class, so GetClass gets it back by subtracting kFirstClassId. Class 4 uses frames 6 and 16.
    const struct {
        int soldierClass, x, y;
    } classPlaces[] = {{0, 420, 357}, {2, 460, 357}, {4, 500, 357}, {3, 540, 357}, {1, 580, 357},
                       {5, 420, 400}, {9, 460, 400}, {8, 500, 400}, {7, 540, 400}, {6, 580, 400}};
    for (const auto& c : classPlaces)
        classes.AddButton(kFirstClassId + c.soldierClass, BRect{c.x, c.y, -1, -1}, &sprites, c.soldierClass + 2,
                          c.soldierClass + 12, -1, -1);
    // A class and a grade are current from the start, so GetClass and GetGrade give 0 before the
    // first press and index stock validly.
    classes.currentId = kFirstClassId;

    grades.Init(0);
    grades.sticky = 1;
    for (int g = 0; g < kGrades; ++g)
        grades.AddButton(kFirstGradeId + g, BRect{412 + 35 * g, 448, -1, -1}, &sprites, 43 + 2 * g, 44 + 2 * g, -1, -1);
    grades.currentId = kFirstGradeId;

    BuildRows();
    selectedRow = firstRow = selectedItem = firstItem = 0;
    return 1;
}

bool BBuildParty::IsForced(const std::string& name) const {
    return std::find(forced.begin(), forced.end(), name) != forced.end();
}

bool BBuildParty::IsExcluded(const std::string& name) const {
    return std::find(excluded.begin(), excluded.end(), name) != excluded.end();
}

// Adds rows without clearing old ones; Init empties the list first. Each row points at the
// roster's own mercenary, so changes to his items or formation through a row are changes to the
// roster.
void BBuildParty::BuildRows() {
    for (int i = 0; i < g_MemberList.GetSize(); ++i) {
        BMemberItem* m = g_MemberList.GetAt(i);
        if (!m || !m->hired || m->training || IsExcluded(m->name)) continue;
        auto row = std::make_unique<BBuildPartyItem>();
        row->Init(m);
        // Forced mercenaries draw on the stock in roster order, so an earlier one can use up
        // soldiers that a later one's stored formation asks for. maxTeams is not checked here, so
        // forced rows may exceed it.
        if (IsForced(m->name)) {
            row->takingPart = 1;
            FillFromStored(*row);
        }
        rows.push_back(std::move(row));
    }
    takingPart = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r->takingPart != 0; }));
}

// A cell value holds class + 11 * grade: 26 is class 26 % 11 = 4 and grade 26 / 11 = 2. Values
// below zero are empty. A stored soldier whose kind has run out leaves his cell empty, while the
// mercenary's stored formation stays as it was.
void BBuildParty::FillFromStored(BBuildPartyItem& row) {
    for (int k = 0; k < BBuildPartyItem::kCells; ++k) {
        const int v = row.member->formation[k];
        row.cells[static_cast<size_t>(k)] = BBuildPartyItem::kEmpty;
        if (v < 0 || !HasStock(v % 11, v / 11)) continue;
        TakeFromStock(v % 11, v / 11);
        row.cells[static_cast<size_t>(k)] = v;
    }
}

// ---------------------------------------------------------------- the soldier stock

int BBuildParty::HasStock(int soldierClass, int grade) const {
    return soldierClass >= 0 && soldierClass < kClasses && grade >= 0 && grade < kGrades && stock[soldierClass][grade] >= 1
               ? 1
               : 0;
}

void BBuildParty::ReturnToStock(int soldierClass, int grade) {
    if (soldierClass >= 0 && soldierClass < kClasses && grade >= 0 && grade < kGrades) ++stock[soldierClass][grade];
}

// Only the indices are checked, not the count, so callers ask HasStock first to keep the count
// from going below zero.
void BBuildParty::TakeFromStock(int soldierClass, int grade) {
    if (soldierClass >= 0 && soldierClass < kClasses && grade >= 0 && grade < kGrades) --stock[soldierClass][grade];
}

// Looks at free soldiers only; those standing in a row's cells have already left stock.
int BBuildParty::StockIsEmpty() const {
    for (const auto& byGrade : stock)
        for (const int32_t n : byGrade)
            if (n > 0) return 0;
    return 1;
}

int BBuildParty::CountTeams() const {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return !r->IsEmpty(); }));
}

// ---------------------------------------------------------------- one frame

void BBuildParty::Update() {
    // The story runs before anything is queued, since its action can replace this screen. The rows
    // and buttons are then left alone for this frame.
    g_TalkMng.Update();
    g_EventMng.RunHead();
    // The story's next action may have opened another party-building screen in this one's place.
    if (replaced) return;
    for (int i = 0; i < kRowsShown; ++i) {
        const size_t r = static_cast<size_t>(firstRow + i);
        if (r >= rows.size()) break;
        BBuildPartyItem& row = *rows[r];
        row.sprites = &sprites;
        row.font = &font2;
        row.position = i;
        row.Update();
    }
    // The screen queues itself three times, under 1, 161 and 179; Draw tells the passes apart by
    // these numbers, so both places must change together.
    g_CurScreen->Add(1, this);
    g_CurScreen->Add(161, this);
    g_CurScreen->Add(179, this);
    commands.Update();
    classes.Update();
    grades.Update();
}

// ---------------------------------------------------------------- the mouse

int BBuildParty::OnLButtonDown(BPoint p) {
    // Buttons get the press first, and a press they take never reaches the areas below.
    if (commands.OnLButtonDown(p) || classes.OnLButtonDown(p) || grades.OnLButtonDown(p)) return 1;
    if (In(p, 44, 35, 399, 241)) {
        ClickRows(p);
    } else if (const int cell = GridCell(p); cell >= 0) {
        PlaceSoldier(cell);
    } else if (In(p, 50, 286, 397, 465)) {
        ClickInventory(p);
    } else if (In(p, 519, 195, 628, 311)) {
        // Slots lie two to a line, each 55 by 39 pixels. The point (580, 240) gives 45 / 39 * 2 +
        // 61 / 55 = 2 + 1, slot 3.
        EquipIntoSlot((p.y - 195) / 39 * 2 + (p.x - 519) / 55);
    }
    return 1;
}

int BBuildParty::OnRButtonDown(BPoint p) {
    if (const int cell = GridCell(p); cell >= 0)
        RemoveSoldier(cell);
    else if (In(p, 519, 195, 628, 311))
        Unequip((p.y - 195) / 39 * 2 + (p.x - 519) / 55);
    return 1;
}

int BBuildParty::OnLButtonUp(BPoint p) {
    classes.OnLButtonUp(p);
    grades.OnLButtonUp(p);
    // All three lists receive the release, but only the commands act on it. Classes and grades are
    // read later through their currentId.
    switch (commands.OnLButtonUp(p)) {
        case kPrevMember:
        case kPrevMemberPanel: PrevMember(); break;
        case kNextMember:
        case kNextMemberPanel: NextMember(); break;
        case kPrevItem: PrevItem(); break;
        case kNextItem: NextItem(); break;
        case kConfirm: Confirm(); return 1;  // the screen may be gone
        default: break;
    }
    return 1;
}

int BBuildParty::OnRButtonUp(BPoint) { return 1; }

void BBuildParty::ClickRows(BPoint p) {
    const int line = (p.y - 35) / 52;
    const int index = firstRow + line;
    if (line >= kRowsShown || index >= static_cast<int>(rows.size())) return;
    // The first press on a row only selects it; a press on the row already selected toggles it.
    // The toggle sound plays even when ToggleRow then refuses.
    if (index != selectedRow) {
        selectedRow = index;
        PlaySound(kSelectSound);
        return;
    }
    PlaySound(kToggleSound);
    ToggleRow(*rows[static_cast<size_t>(index)]);
}

void BBuildParty::ToggleRow(BBuildPartyItem& row) {
    const std::string& name = row.member->name;
    if (row.takingPart) {
        if (IsForced(name)) return;
        for (int k = 0; k < BBuildPartyItem::kCells; ++k) {
            const int v = row.cells[static_cast<size_t>(k)];
            if (v >= 0) ReturnToStock(v % 11, v / 11);
            // The formation is stored before the cell is emptied, so FillFromStored can rebuild it
            // when the mercenary joins again, as far as the stock still allows.
            row.member->formation[k] = v;
            row.cells[static_cast<size_t>(k)] = BBuildPartyItem::kEmpty;
        }
        row.takingPart = 0;
        --takingPart;
        return;
    }
    if (IsExcluded(name)) return;
    // Holding K, J and H together lifts the maxTeams limit.
    const bool unlimited = plat::KeyHeld('K') && plat::KeyHeld('J') && plat::KeyHeld('H');
    if (takingPart >= maxTeams && !unlimited) return;
    FillFromStored(row);
    row.takingPart = 1;
    ++takingPart;
}

// ---------------------------------------------------------------- soldiers

BBuildPartyItem* BBuildParty::SelectedRow() const {
    return selectedRow >= 0 && selectedRow < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(selectedRow)].get()
                                                                            : nullptr;
}

void BBuildParty::PlaceSoldier(int cell) {
    BBuildPartyItem* row = SelectedRow();
    const int c = GetClass(), g = GetGrade();
    // The stock is checked before the cell's present soldier goes back, so he does not count as
    // available for his own replacement.
    if (!row || !row->takingPart || !row->member->CanLead(c) || !HasStock(c, g)) {
        PlaySound(kRefuseSound);
        return;
    }
    int32_t& v = row->cells[static_cast<size_t>(cell)];
    if (v >= 0) ReturnToStock(v % 11, v / 11);
    TakeFromStock(c, g);
    v = BBuildPartyItem::CellValue(c, g);
}

void BBuildParty::RemoveSoldier(int cell) {
    BBuildPartyItem* row = SelectedRow();
    if (!row || !row->takingPart) return;
    int32_t& v = row->cells[static_cast<size_t>(cell)];
    if (v < 0) return;
    ReturnToStock(v % 11, v / 11);
    v = BBuildPartyItem::kEmpty;
}

// Asks CanLead afresh for each soldier, so it has to run after the item has left the mercenary's
// slot.
void BBuildParty::DropUnledSoldiers(BBuildPartyItem& row) {
    for (int32_t& v : row.cells) {
        if (v < 0 || row.member->CanLead(v % 11)) continue;
        ReturnToStock(v % 11, v / 11);
        v = BBuildPartyItem::kEmpty;
    }
}

void BBuildParty::OnLeadItemLeft(BBuildPartyItem& row, int itemId) {
    if (IsLeadItem(itemId)) DropUnledSoldiers(row);
}

// ---------------------------------------------------------------- items

int BBuildParty::SelectedItemId() const {
    // An index outside the inventory gives 0, which the equip methods take as no item.
    // ClickInventory relies on this, as it may select a line below the last entry.
    return selectedItem >= 0 && selectedItem < g_Player.GetItemCount() ? g_Player.GetItemId(selectedItem) : 0;
}

int BBuildParty::CanEquip(const BMemberItem& member, int itemId) const {
    const BItemObj* item = g_ItemDB.FindById(itemId);
    if (!item || !item->IsEquippable()) return 0;
    const int required = item->GetRequiredInt();
    // The items already carried count towards the required knowledge. The sum is made in 64 bits
    // so that it cannot overflow.
    if (required > 0 && static_cast<int64_t>(member.GetINT()) + member.SumItemKnowledge() < required) return 0;
    return 1;
}

void BBuildParty::ClickInventory(BPoint p) {
    const int index = firstItem + (p.y - 286) / 30;
    if (index != selectedItem) {
        selectedItem = index;
        return;
    }
    EquipFromList();
}

void BBuildParty::EquipFromList() {
    BBuildPartyItem* row = SelectedRow();
    const int id = SelectedItemId();
    if (!row || !row->takingPart || id == 0) {
        PlaySound(kRefuseSound);
        return;
    }
    if (!CanEquip(*row->member, id)) return;
    int32_t* slots = row->member->items;
    // A slot holding 0 is free. With no free slot nothing happens and no sound plays;
    // EquipIntoSlot is the way to exchange an item.
    int32_t* free = std::find(slots, slots + BMemberItem::kItemSlots, 0);
    if (free == slots + BMemberItem::kItemSlots) return;
    *free = id;
    g_Player.RemoveItem(id);
    PlaySound(kEquipSound);
}

void BBuildParty::EquipIntoSlot(int slot) {
    BBuildPartyItem* row = SelectedRow();
    const int id = SelectedItemId();
    if (!row || !row->takingPart || slot < 0 || slot >= BMemberItem::kItemSlots || id == 0 ||
        !CanEquip(*row->member, id))
        return;
    int32_t& s = row->member->items[slot];
    const int previous = s;
    if (previous != 0) g_Player.AddItem(previous);
    s = id;
    g_Player.RemoveItem(id);
    // Called only once the new item is in the slot, so the check on the soldiers sees the new
    // equipment.
    OnLeadItemLeft(*row, previous);
    PlaySound(kEquipSound);
}

void BBuildParty::Unequip(int slot) {
    BBuildPartyItem* row = SelectedRow();
    if (!row || !row->takingPart || slot < 0 || slot >= BMemberItem::kItemSlots) return;
    int32_t& s = row->member->items[slot];
    const int previous = s;
    if (previous == 0) return;
    g_Player.AddItem(previous);
    s = 0;
    OnLeadItemLeft(*row, previous);
}

// ---------------------------------------------------------------- scrolling

void BBuildParty::PrevMember() {
    if (selectedRow > 0) --selectedRow;
    if (selectedRow < firstRow) firstRow = selectedRow;
}

void BBuildParty::NextMember() {
    if (selectedRow + 1 < static_cast<int>(rows.size())) ++selectedRow;
    // Scrolls just far enough to make the selected row the last one shown: with firstRow 0,
    // selecting row 4 sets firstRow to 1.
    if (selectedRow > firstRow + kRowsShown - 1) firstRow = selectedRow - (kRowsShown - 1);
}

void BBuildParty::PrevItem() {
    if (selectedItem > 0) --selectedItem;
    // Rounds down to an even entry: moving from entry 4 to 3 with firstItem 4 sets firstItem to 2.
    if (selectedItem < firstItem) firstItem = selectedItem / 2 * 2;
}

void BBuildParty::NextItem() {
    if (selectedItem + 1 < g_Player.GetItemCount()) ++selectedItem;
    // The list moves on by two entries: selecting entry 6 with firstItem 0 gives (6 - 4) / 2 * 2 =
    // 2, so entries 2 to 7 show.
    if (selectedItem > firstItem + kItemsShown - 1) firstItem = std::max(0, (selectedItem - 4) / 2 * 2);
}

// ---------------------------------------------------------------- confirming

void BBuildParty::Confirm() {
    if (battleMode) {
        std::vector<SquadOrder> orders;
        for (const auto& row : rows)
            if (!row->IsEmpty()) orders.push_back({row->member, row->cells});
        // The orders are read again below for their placed marks, which decide whose soldiers are
        // removed.
        g_ObjectMng.SetPlayerSquads(orders);
        if (CountTeams() == 0) {
            // A company without a single soldier can never form a squad: it may give the battle
            // up instead, which sends its side in empty, so the battle is lost in its first frame
            // and the defeat runs its usual course.
            if (!StockIsEmpty()) {
                BPopupDlg().ShowMessage("최소한 한 팀 이상은 출전해야합니다.", 0);
                return;
            }
            if (BPopupDlg().ShowMessage("출전할 병사가 없습니다. 전투를 포기하시겠습니까?", 4) != plat::ID_YES) return;
        }
        // The soldiers of the squads the battle took leave the company's reserve.
        for (const SquadOrder& order : orders) {
            // A squad that was not placed keeps its soldiers in the company, and its leader's
            // stored formation stays unchanged.
            if (!order.placed) continue;
            for (int k = 0; k < BBuildPartyItem::kCells; ++k) {
                const int v = order.cells[static_cast<size_t>(k)];
                order.leader->formation[k] = v;
                if (v >= 0 && v % 11 < kClasses && v / 11 < kGrades) g_Player.RemoveSoldiers(v % 11, v / 11, 1);
            }
        }
    } else {
        // A row without soldiers is skipped, so that mercenary keeps the formation he had stored
        // before.
        for (const auto& row : rows)
            if (!row->IsEmpty()) std::copy(row->cells.begin(), row->cells.end(), row->member->formation);
    }
    rows.clear();
    // This call comes last because the screen may not outlive it; nothing after it may touch a
    // member.
    g_WorldGame.OnPartyBuildingDone();
}
