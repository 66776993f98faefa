/*
 * Edits the contracts of the global g_JobDB through members that mirror one contract at a time.
 * ShowContract fills them from the contract at `current`, and StoreContract writes most of them
 * back; some pickers also write their field at once. Talk lines work the same way one level down:
 * ShowLine and StoreLine move the line at `page` and `lineIndex` between its list and the
 * controls. The store functions use the present indices, so each handler has to store before it
 * changes an index.
 */
#include "editors/CQuestEditDlg.h"

#include <memory>

#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "editors/CCitySelectDlg.h"
#include "editors/CEventListDlg.h"
#include "editors/CItemDBDlg.h"
#include "editors/CNameDlg.h"
#include "editors/EditorCommon.h"
#include "engine/GameRandom.h"
#include "platform/Gui.h"
#include "platform/Platform.h"
#include "world/WFMapMng.h"

namespace gui = plat::gui;
using editors::Decimal;
using editors::Number;

namespace {

// The position in the list is the value kept in the contract's `kind`, so entries must stay in
// step with BJobDBItem's kinds.
const std::vector<std::string> kKinds = {"배달(전투X)", "수송(전투O)", "호위(전투O)", "일반전투", "대장살해", "정찰탐색",
                                         "성 공략",    "성 방어",    "마을 공략",  "마을 방어", "물건 구하기"};
const std::vector<std::string> kResults = {"미결", "성공", "실패"};
const std::vector<std::string> kPlaces = {"1. 길드", "2. 주점", "3. 사원", "4. 상점", "5. 성", "6. 여관", "7. 마을입구"};
// These positions run opposite to payInAdvance: entry 0 stands for 1 there, entry 1 for 0.
const std::vector<std::string> kPayments = {"1. 선불", "2. 후불"};
const std::vector<std::string> kVictories = {"1. 적전멸", "2. 대장살해", "3. 성함락", "4. 성방어", "5. 수송"};
// Entry i names talk[i]. There must not be more entries than talk lists, since the line handlers
// index `talk` with the chosen page directly.
const std::vector<std::string> kPages = {"1.설명", "2.YES", "3.NO", "4.보수-성공", "5.보수-실패"};

// "%04d"
std::string Zero4(int v) {
    // The sign counts towards the four places: 42 gives "0042", -7 gives "-007", and 12345 stays
    // whole. Widening before the negation keeps the lowest int from overflowing.
    std::string digits = std::to_string(v < 0 ? -static_cast<long long>(v) : v);
    const size_t width = v < 0 ? 3 : 4;
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return (v < 0 ? "-" : "") + digits;
}

std::string Padded(const std::string& s, size_t width) {
    return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

// OnDeleteItem reads the position back from the digits before the first ".", so the row must keep
// starting this way. A position without an item still gets a row, with an empty name.
std::string ItemRow(int position, int count) {
    const BItemObj* item = g_ItemDB.GetAt(position);
    return std::to_string(position) + "." + (item ? item->name : std::string()) + " - " + std::to_string(count);
}

}  // namespace

BJobDBItem* CQuestEditDlg::Contract() const { return current >= 0 ? g_JobDB.GetAt(current) : nullptr; }

// Both indices are needed: FillList may drop the highlighted row while `current` still holds a
// number.
bool CQuestEditDlg::IsSelected() const { return listRow >= 0 && current != -1; }

void CQuestEditDlg::FillList() {
    rows.clear();
    for (int i = 0; i < g_JobDB.GetCount(); ++i) {
        const BJobDBItem* c = g_JobDB.GetAt(i);
        // Rows count from 1, while `current` and `listRow` count from 0.
        rows.push_back(std::to_string(i + 1) + "." + Padded(c->title, 20) + " - " + Zero4(c->id));
    }
    if (listRow >= static_cast<int>(rows.size())) listRow = -1;
}

void CQuestEditDlg::FillItems() {
    itemRows.clear();
    // The rows are built anew, so an old choice could point at a different item.
    itemRow = -1;
    const BJobDBItem* c = Contract();
    if (!c) return;
    // Positions with no count are skipped, so a row number is not an item position: counts at 3
    // and 8 become rows 0 and 1.
    for (int i = 0; i < BJobDBItem::kItemCounts; ++i)
        if (c->itemCounts[i] > 0) itemRows.push_back(ItemRow(i, c->itemCounts[i]));
}

void CQuestEditDlg::ShowContract() {
    const BJobDBItem* c = IsSelected() ? Contract() : nullptr;
    if (!c) return;
    title = c->title;
    idText = editors::UnsignedText(c->id);
    fameText = Number(c->fameReward);
    payText = Number(c->pay);
    daysText = Number(c->days);
    fameToAppearText = Number(c->fameToAppear);
    // A value outside the list is shown as -1, and StoreContract skips -1, so an unknown kind in a
    // loaded contract is not overwritten. The result, place and victory lists follow the same
    // rule.
    kind = c->kind >= 0 && c->kind < BJobDBItem::kKinds ? c->kind : -1;
    battleResult = c->battleResult >= 0 && c->battleResult <= 2 ? c->battleResult : -1;
    completed = c->completed != 0;
    accepted = c->accepted != 0;
    origin = c->origin;
    // Zero means no condition and is shown as a word; StoreContract turns the same word back into
    // 0, so the two texts must stay equal.
    appearFlagText = c->appearFlag == 0 ? std::string("없음") : Number(c->appearFlag);
    destination = c->destination;
    placeKind = c->placeKind >= 0 && c->placeKind <= 6 ? c->placeKind : -1;
    // Anything but 1 counts as payment afterwards, and the next store writes it as 0.
    payment = c->payInAdvance == 1 ? 0 : 1;
    autoBattle = c->autoBattle != 0;
    victoryKind = c->victoryKind >= 0 && c->victoryKind <= 4 ? c->victoryKind : -1;
    teamText = Number(c->team);
    turnLimitText = Number(c->turnLimit);
    wagonsText = Number(c->wagons);
    teamFile = c->teamFile;
    targetPlace = c->targetPlace;
    battleFile = c->battleFile;
    battleEventText = Number(c->battleEventId);
    // The page list keeps its choice while list 0 is shown, until another page is chosen.
    lineIndex = 0;
    pageChoice = page;
    page = 0;
    ShowLine();
    FillItems();
}

void CQuestEditDlg::StoreContract() {
    // With nothing to store, `current` is also reset, so callers must fetch the contract again
    // after this call and expect null.
    if (current == -1 || g_JobDB.GetCount() == 0) {
        current = -1;
        return;
    }
    BJobDBItem* c = Contract();
    if (!c) {
        current = -1;
        return;
    }
    // The talk line is kept along with the contract, so callers need not store it separately.
    // teamFile, autoBattle and the item counts are absent below because their own handlers write
    // them at once.
    StoreLine();
    c->title = title;
    c->id = editors::Unsigned(idText);
    if (kind >= 0) c->kind = kind;
    c->fameReward = Decimal(fameText);
    c->pay = Decimal(payText);
    c->days = Decimal(daysText);
    c->payInAdvance = payment == 0 ? 1 : 0;
    if (placeKind >= 0) c->placeKind = placeKind;
    c->destination = destination;
    c->fameToAppear = Decimal(fameToAppearText);
    c->origin = origin;
    c->appearFlag = appearFlagText == "없음" ? 0 : Decimal(appearFlagText);
    c->completed = completed;
    c->accepted = accepted;
    if (battleResult >= 0) c->battleResult = battleResult;
    c->targetPlace = targetPlace;
    c->battleFile = battleFile;
    c->battleEventId = Decimal(battleEventText);
    c->team = Decimal(teamText);
    if (victoryKind >= 0) c->victoryKind = victoryKind;
    c->wagons = Decimal(wagonsText);
    c->turnLimit = Decimal(turnLimitText);
}

void CQuestEditDlg::StoreLine() {
    BJobDBItem* c = IsSelected() ? Contract() : nullptr;
    if (!c || page < 0 || page >= BJobDBItem::kTalkLists) return;
    auto& lines = c->talk[page];
    // In an empty list no index passes, so text typed there has no line to go to and is not kept.
    // OnAddLine has to create the line first.
    if (lineIndex < 0 || lineIndex >= static_cast<int>(lines.size())) return;
    lines[static_cast<size_t>(lineIndex)].speaker = speaker;
    lines[static_cast<size_t>(lineIndex)].text = lineText;
}

void CQuestEditDlg::ShowLine() {
    BJobDBItem* c = IsSelected() ? Contract() : nullptr;
    if (!c || page < 0 || page >= BJobDBItem::kTalkLists) return;
    const auto& lines = c->talk[page];
    if (!lines.empty()) {
        // An index left over from a longer list falls back to the first line.
        if (lineIndex >= static_cast<int>(lines.size()) || lineIndex < 0) lineIndex = 0;
        speaker = lines[static_cast<size_t>(lineIndex)].speaker;
        lineText = lines[static_cast<size_t>(lineIndex)].text;
        lineInfo = std::to_string(lineIndex + 1) + " / " + std::to_string(lines.size());
    } else {
        speaker.clear();
        lineText.clear();
        lineInfo = "없음";
    }
}

void CQuestEditDlg::OnChooseRow(int row) {
    // Stores under the old index first. The page is then reset before ShowContract, which copies
    // it to the page list, so both start at 0; FillList comes last to show a title or id that was
    // just edited.
    StoreContract();
    listRow = row;
    current = row;
    lineIndex = page = 0;
    ShowContract();
    FillList();
}

void CQuestEditDlg::OnAdd() {
    // The shown contract is stored first so that HasId also sees an id typed but not yet written.
    StoreContract();
    auto c = std::make_unique<BJobDBItem>();
    // Ids are drawn again while one is taken: a contract is found and deleted by its id.
    int id = GameRand();
    for (int tries = 0; tries < 100 && g_JobDB.HasId(id); ++tries) id = GameRand();
    c->Init("의뢰", id);
    // The list takes over the contract, and `c` is empty afterwards. The selection does not move
    // to the new one.
    g_JobDB.Add(std::move(c));
    FillList();
}

void CQuestEditDlg::OnDelete() {
    if (!IsSelected()) return;
    // The question and the removal both use the stored title and id, so edits are written first.
    StoreContract();
    const BJobDBItem* c = Contract();
    if (!c) return;
    if (editors::Ask(c->title + ":" + Zero4(c->id) + " 를 없앨까요?") == plat::ID_YES) {
        g_JobDB.RemoveById(c->id);
        // Without a selection, a later StoreContract cannot write the deleted contract's texts
        // into another one.
        current = -1;
        listRow = -1;
    }
    // Also needed after a No, since the store may have changed the row text.
    FillList();
}

void CQuestEditDlg::OnLoad() {
    std::string path;
    if (!gui::OpenFileDialog("의뢰정보 (*.jdb)|*.jdb||", path)) return;
    if (!g_JobDB.Load(path)) editors::Message("Loading Failed.");
    // The old position is shown again from the new list if it still exists. Otherwise ShowContract
    // returns early and the controls keep their last texts.
    if (current >= g_JobDB.GetCount()) current = -1;
    ShowContract();
    FillList();
}

void CQuestEditDlg::OnSave() {
    // Runs before the file is asked for, so the edits reach the list in memory even when the file
    // dialog is cancelled.
    StoreContract();
    std::string path;
    if (!gui::SaveFileDialog("의뢰 정보(*.jdb)|*.jdb||", path)) return;
    if (!g_JobDB.Save(path)) editors::Message("Fail to Save...");
}

void CQuestEditDlg::OnTalkPage() {
    if (!IsSelected()) return;
    // The old line is written while `page` still names its list; `pageChoice` already holds the
    // new one.
    StoreLine();
    page = pageChoice;
    lineIndex = 0;
    ShowLine();
}

void CQuestEditDlg::OnPrevLine() {
    if (!IsSelected()) return;
    StoreLine();
    const BJobDBItem* c = Contract();
    if (!c) return;
    const int n = static_cast<int>(c->talk[page].size());
    // Wraps to the end: with 3 lines, index 0 goes to 2. An empty list leaves the index alone, and
    // ShowLine then clears the controls.
    if (n > 0) lineIndex = lineIndex <= 0 ? n - 1 : lineIndex - 1;
    ShowLine();
}

void CQuestEditDlg::OnNextLine() {
    if (!IsSelected()) return;
    StoreLine();
    const BJobDBItem* c = Contract();
    if (!c) return;
    const int n = static_cast<int>(c->talk[page].size());
    // Wraps to the start: with 3 lines, index 2 goes to 0.
    if (n > 0) lineIndex = lineIndex >= n - 1 ? 0 : lineIndex + 1;
    ShowLine();
}

void CQuestEditDlg::OnAddLine() {
    if (!IsSelected()) return;
    StoreLine();
    BJobDBItem* c = Contract();
    if (!c) return;
    BEventItem line;
    line.type = 1;
    line.style = 0;
    c->talk[page].push_back(line);
    // The new line goes to the end and is shown: after two lines it gets index 2 and reads "3 /
    // 3".
    lineIndex = static_cast<int>(c->talk[page].size()) - 1;
    ShowLine();
}

void CQuestEditDlg::OnDeleteLine() {
    if (!IsSelected()) return;
    StoreLine();
    BJobDBItem* c = Contract();
    if (!c) return;
    auto& lines = c->talk[page];
    if (!lines.empty() && lineIndex >= 0 && lineIndex < static_cast<int>(lines.size())) {
        lines.erase(lines.begin() + lineIndex);
        // The index stays, so the following line moves up into view. Deleting the last of 3 lines
        // lowers it from 2 to 1, and deleting the only line gives -1, which is raised to 0.
        if (lineIndex >= static_cast<int>(lines.size())) lineIndex = static_cast<int>(lines.size()) - 1;
        if (lineIndex < 0) lineIndex = 0;
    }
    // The controls still hold the deleted line, so they must be refilled before anything calls
    // StoreLine, which would put it over its neighbour.
    ShowLine();
}

void CQuestEditDlg::OnChooseTown(int which) {
    if (!IsSelected()) return;
    CCitySelectDlg chooser;
    if (chooser.DoModal() != editors::kOk) return;
    BJobDBItem* c = Contract();
    std::string& shown = which == 0 ? origin : which == 1 ? destination : targetPlace;
    // Both the control and the contract get the name. If only the contract did, the next
    // StoreContract would write the old control text over it.
    shown = chooser.GetCityName();
    if (c) (which == 0 ? c->origin : which == 1 ? c->destination : c->targetPlace) = shown;
}

void CQuestEditDlg::OnChooseFlag(int which) {
    if (!IsSelected()) return;
    CEventListDlg chooser;
    if (chooser.DoModal() != editors::kOk) return;
    BJobDBItem* c = Contract();
    const int id = chooser.GetSelectedId();
    if (which == 0) {
        appearFlagText = Number(id);
        if (c) c->appearFlag = id;
    } else {
        battleEventText = Number(id);
        if (c) c->battleEventId = id;
    }
}

void CQuestEditDlg::OnBattleFile() {
    if (!IsSelected()) return;
    std::string path;
    if (!gui::OpenFileDialog("Battle file (*.bif)|*.bif||", path)) return;
    // The contract keeps the bare file name, without its folder. Cancelling leaves the previous
    // file in place.
    battleFile = editors::FileName(path);
    if (BJobDBItem* c = Contract()) c->battleFile = battleFile;
}

void CQuestEditDlg::OnClearBattleFile() {
    if (!IsSelected()) return;
    battleFile.clear();
    if (BJobDBItem* c = Contract()) c->battleFile.clear();
}

// Only the control is cleared; the contract follows at the next StoreContract.
void CQuestEditDlg::OnClearTarget() { targetPlace.clear(); }

void CQuestEditDlg::OnTeamFile() {
    if (!IsSelected()) return;
    std::string path;
    // Unlike the battle file, cancelling here clears the team file.
    teamFile = gui::OpenFileDialog("팀 정보 (*.def)|*.def||", path) ? editors::FileName(path) : std::string();
    if (BJobDBItem* c = Contract()) c->teamFile = teamFile;
}

void CQuestEditDlg::OnAutoBattle() {
    if (!IsSelected()) return;
    // StoreContract does not write this field, so the click has to.
    if (BJobDBItem* c = Contract()) c->autoBattle = autoBattle;
}

void CQuestEditDlg::OnAddItem() {
    // Tests the kind chosen in the control, which need not be stored yet.
    if (!IsSelected() || kind != BJobDBItem::kItemRequest) return;
    CItemDBDlg items;
    if (items.DoModal() != editors::kOk) return;
    CNameDlg count;
    // The item chooser may close with OK and nothing chosen, which leaves -1.
    if (count.DoModal() != editors::kOk || items.current < 0) return;
    // The contract keeps counts for the first positions of the database only.
    if (items.current >= BJobDBItem::kItemCounts) return;
    BJobDBItem* c = Contract();
    if (!c) return;
    c->itemCounts[items.current] = Decimal(count.name);
    itemRows.push_back(ItemRow(items.current, c->itemCounts[items.current]));
}

void CQuestEditDlg::OnDeleteItem() {
    if (!IsSelected() || itemRow < 0 || itemRow >= static_cast<int>(itemRows.size())) return;
    const std::string& text = itemRows[static_cast<size_t>(itemRow)];
    // Must be read before the erase, because `text` refers into itemRows. "12.abc - 3" has its
    // first "." at 2, which gives position 12.
    const int position = Decimal(text.substr(0, text.find('.')));
    itemRows.erase(itemRows.begin() + itemRow);
    itemRow = -1;
    BJobDBItem* c = Contract();
    if (c && position >= 0 && position < BJobDBItem::kItemCounts) c->itemCounts[position] = 0;
}

void CQuestEditDlg::OnAutoFill() {
    if (!IsSelected()) return;
    BJobDBItem* c = Contract();
    // Uses the town and kind in the controls, stored or not.
    if (c && g_WorldMap.HasTown(origin) && kind >= 0) {
        g_JobDB.SetupJob(*c, kind, origin);
        // Loads the generated values into the controls; without this the next StoreContract would
        // write the old texts over them.
        ShowContract();
    } else {
        editors::Message("장소와 종류는 지정해주셔야합니다.");
    }
}

void CQuestEditDlg::OnOk() {
    StoreContract();
    gui::EndDialog(editors::kOk);
}

void CQuestEditDlg::Body() {
    gui::BeginColumns("quest", 3, 200);
    // The list box changes a copy, so OnChooseRow still finds the old `listRow` when it stores the
    // old contract.
    int row = listRow;
    if (gui::ListBox("##contracts", row, rows, 22)) OnChooseRow(row);
    if (gui::Button("ADD")) OnAdd();
    gui::SameLine();
    if (gui::Button("DEL")) OnDelete();
    if (gui::Button("LOAD")) OnLoad();
    gui::SameLine();
    if (gui::Button("SAVE")) OnSave();
    gui::SameLine();
    if (gui::Button("OK")) OnOk();
    gui::NextColumn();

    const float w = 90;
    gui::BeginGroup("의뢰정보");
    gui::ItemWidth(w);
    gui::InputText("의뢰명", title, 256);
    gui::ItemWidth(w);
    gui::InputText("ID", idText, 10, gui::kDigits);
    gui::ItemWidth(w);
    gui::InputText("명성치", fameText, 10, gui::kDigits);
    gui::ItemWidth(w);
    gui::InputText("의뢰비", payText, 10, gui::kDigits);
    gui::ItemWidth(w);
    gui::InputText("제한일수", daysText, 10, gui::kDigits);
    gui::ItemWidth(w);
    gui::InputText("등장명성", fameToAppearText, 10, gui::kDigits);
    gui::ItemWidth(w);
    gui::Combo("의뢰종류", kind, kKinds);
    gui::ItemWidth(w);
    gui::Combo("##result", battleResult, kResults);
    gui::Checkbox("수행됐음", completed);
    gui::SameLine();
    gui::Checkbox("수행중임", accepted);
    gui::ItemWidth(w);
    gui::InputText("##origin", origin, 255, gui::kReadOnly);
    gui::SameLine();
    if (gui::Button("등장도시")) OnChooseTown(0);
    gui::ItemWidth(w);
    gui::InputText("##appear", appearFlagText, 20, gui::kReadOnly);
    gui::SameLine();
    if (gui::Button("등장조건")) OnChooseFlag(0);
    if (gui::Button("자동생성")) OnAutoFill();
    // A click needs no handler: the chosen row stays in itemRow until OnDeleteItem uses it.
    gui::ListBox("##items", itemRow, itemRows, 3);
    if (gui::Button("추가")) OnAddItem();
    gui::SameLine();
    if (gui::Button("삭제")) OnDeleteItem();
    gui::EndGroup();
    gui::NextColumn();

    gui::BeginGroup("지급 정보");
    gui::ItemWidth(w);
    gui::InputText("##destination", destination, 255, gui::kReadOnly);
    gui::SameLine();
    if (gui::Button("지급도시")) OnChooseTown(1);
    gui::ItemWidth(w);
    gui::Combo("지급위치", placeKind, kPlaces);
    gui::ItemWidth(w);
    gui::Combo("지급방식", payment, kPayments);
    gui::EndGroup();
    gui::BeginGroup("관련 전투 정보");
    if (gui::Checkbox("자동전투", autoBattle)) OnAutoBattle();
    gui::ItemWidth(w);
    gui::Combo("전투종류", victoryKind, kVictories);
    gui::ItemWidth(w);
    gui::InputText("용병단", teamText, 10, gui::kNumber);
    gui::ItemWidth(w);
    gui::InputText("제한 턴", turnLimitText, 10, gui::kNumber);
    gui::ItemWidth(w);
    gui::InputText("마차 수", wagonsText, 10, gui::kNumber);
    gui::ItemWidth(w);
    gui::InputText("##teamfile", teamFile, 255, gui::kReadOnly);
    gui::SameLine();
    if (gui::Button("팀 파일")) OnTeamFile();
    gui::ItemWidth(70);
    gui::InputText("##target", targetPlace, 255, gui::kReadOnly);
    gui::SameLine();
    if (gui::Button("발생장소")) OnChooseTown(2);
    gui::SameLine();
    if (gui::Button("A")) OnClearTarget();
    gui::ItemWidth(70);
    gui::InputText("##battlefile", battleFile, 255, gui::kReadOnly);
    gui::SameLine();
    if (gui::Button("연계전투")) OnBattleFile();
    gui::SameLine();
    if (gui::Button("X")) OnClearBattleFile();
    gui::ItemWidth(w);
    gui::InputText("##battleevent", battleEventText, 12, gui::kReadOnly);
    gui::SameLine();
    if (gui::Button("전투 Event")) OnChooseFlag(1);
    gui::EndGroup();
    gui::BeginGroup("의뢰설명대사");
    gui::ItemWidth(w);
    // Bound to pageChoice and not to `page`, so that OnTalkPage can still store the line of the
    // page being left.
    if (gui::Combo("##page", pageChoice, kPages)) OnTalkPage();
    gui::ItemWidth(w);
    gui::InputText("##speaker", speaker, 255);
    gui::InputText("##line", lineText, 1024, gui::kMultiline, 50);
    gui::ItemWidth(60);
    gui::InputText("##lineinfo", lineInfo, 20, gui::kReadOnly);
    if (gui::Button("<")) OnPrevLine();
    gui::SameLine();
    if (gui::Button(">")) OnNextLine();
    gui::SameLine();
    if (gui::Button("ADD##line")) OnAddLine();
    gui::SameLine();
    if (gui::Button("DEL##line")) OnDeleteLine();
    gui::EndGroup();
    gui::EndColumns();
}

int CQuestEditDlg::DoModal() {
    // Rebuilds the rows for changes made since the last run. The selection of an earlier run on
    // the same object is kept unless its row no longer exists.
    FillList();
    return gui::RunDialog("의뢰 에디터", [this] { Body(); }, 636, 470);
}
