/*
 * Edits the global item database through a list and a set of text boxes. ShowItem fills the boxes
 * from the selected item and StoreItem parses them back, so typed values reach the database only
 * when a handler calls StoreItem. Choosing another row, adding and saving do so. The selection is
 * held twice, in current and listRow, and counts only while both are set.
 */
#include "editors/CItemDBDlg.h"

#include "data/BItemDB.h"
#include "editors/CNameDlg.h"
#include "editors/EditorCommon.h"
#include "platform/Gui.h"
#include "platform/Platform.h"

namespace gui = plat::gui;
using editors::Decimal;
using editors::Number;

namespace {
const char* const kFilter = "아이템 데이터 (*.idb)|*.idb||";
}

bool CItemDBDlg::IsSelected() const { return current >= 0 && listRow >= 0; }

void CItemDBDlg::SelectRow(int row) {
    if (row >= 0 && row < g_ItemDB.GetSize()) {
        current = row;
        listRow = row;
    } else {
        // Clearing current alone is enough to make IsSelected false, so the boxes then go blank
        // and nothing is stored from them.
        current = -1;
    }
}

void CItemDBDlg::FillList() {
    rows.clear();
    for (int i = 0; i < g_ItemDB.GetSize(); ++i) {
        const BItemObj* it = g_ItemDB.GetAt(i);
        rows.push_back(it->name + " - " + std::to_string(it->price) + " gd.");
    }
    // Drops a highlight that points past the end after the database has shrunk.
    if (listRow >= static_cast<int>(rows.size())) listRow = -1;
}

void CItemDBDlg::ShowItem() {
    const BItemObj* it = IsSelected() ? g_ItemDB.GetAt(current) : nullptr;
    BItemObj empty;
    // Without a selection the boxes take the values of a default item. StoreItem does nothing in
    // that state, so these never overwrite a real item.
    if (!it) it = &empty;
    itemName = it->name;
    englishName = it->englishName;
    attack = Number(it->attack);
    defence = Number(it->defence);
    agility = Number(it->agility);
    hp = Number(it->hp);
    itemId = editors::UnsignedText(it->id);
    bigPicture = Number(it->bigPicture);
    littlePicture = Number(it->littlePicture);
    longRange = Number(it->longRange);
    magicDefence = Number(it->magicDefence);
    movement = Number(it->movement);
    price = Number(it->price);
    trapDefence = Number(it->trapDefence);
    countLimit = Number(it->countLimit);
    knowledge = Number(it->knowledge);
    // The rows show name and price, so they are rebuilt whenever an item is shown; this is also
    // how edits just stored reach the list.
    FillList();
}

void CItemDBDlg::StoreItem() {
    if (!IsSelected()) return;
    BItemObj* it = g_ItemDB.GetAt(current);
    if (!it) return;
    it->name = itemName;
    it->englishName = englishName;
    it->attack = Decimal(attack);
    it->defence = Decimal(defence);
    it->agility = Decimal(agility);
    it->hp = Decimal(hp);
    it->id = editors::Unsigned(itemId);
    it->bigPicture = Decimal(bigPicture);
    it->littlePicture = Decimal(littlePicture);
    it->longRange = Decimal(longRange);
    it->magicDefence = Decimal(magicDefence);
    it->movement = Decimal(movement);
    it->price = Decimal(price);
    it->trapDefence = Decimal(trapDefence);
    it->countLimit = Decimal(countLimit);
    it->knowledge = Decimal(knowledge);
}

void CItemDBDlg::OnChooseRow(int row) {
    // The order matters: StoreItem writes to the item at current, so it must run before SelectRow
    // moves current to the new row.
    StoreItem();
    SelectRow(row);
    ShowItem();
}

void CItemDBDlg::OnAdd() {
    CNameDlg ask;
    if (ask.DoModal() != editors::kOk) return;
    BItemObj item;
    // Nothing is added when Init refuses the name, and the selection and boxes stay as they were.
    if (!item.Init(ask.name, 0)) {
        editors::Message("아이템 생성 실패");
        return;
    }
    g_ItemDB.Add(item);
    StoreItem();
    ShowItem();
    for (int i = 0; i < g_ItemDB.GetSize(); ++i)
        if (g_ItemDB.GetAt(i)->id == 0) {
            // The item to select is looked up by id 0 instead of assuming a position in the
            // database. If several items have id 0, the first is taken.
            SelectRow(i);
            break;
        }
    // The earlier ShowItem ran with the old selection; this one fills the boxes from the item just
    // selected.
    ShowItem();
}

void CItemDBDlg::OnDelete() {
    if (!IsSelected()) return;
    const BItemObj* it = g_ItemDB.GetAt(current);
    if (!it) return;
    const std::string text = it->name + " - " + std::to_string(it->price) + " gd.";
    if (plat::MessageBox(text, "해당 아이템을 지울까요?", plat::MB_YESNO) != plat::ID_YES) return;
    g_ItemDB.RemoveAt(current);
    // After the removal the same index would name another item or none, so the selection is
    // cleared before ShowItem reads it.
    current = -1;
    listRow = -1;
    ShowItem();
}

void CItemDBDlg::OnLoad() {
    std::string path;
    if (!gui::OpenFileDialog(kFilter, path)) return;
    g_ItemDB.Load(path);
    // An index that still fits stays selected and now shows the loaded database's item at that
    // place. The boxes aren't stored first, so edits made before loading don't get into the new
    // data.
    if (current >= g_ItemDB.GetSize()) current = -1;
    ShowItem();
}

void CItemDBDlg::OnSave() {
    // Stored before the file is chosen, so the edits stay in the database even if saving is
    // cancelled.
    StoreItem();
    std::string path;
    if (!gui::SaveFileDialog(kFilter, path)) return;
    g_ItemDB.Save(path);
    ShowItem();
}

void CItemDBDlg::Body() {
    gui::BeginColumns("items", 2);
    // A copy, so that listRow doesn't change before OnChooseRow has stored the old item.
    int row = listRow;
    if (gui::ListBox("##items", row, rows, 20)) OnChooseRow(row);
    gui::NextColumn();
    gui::BeginGroup("설정치");
    const float w = 64;
    gui::ItemWidth(180);
    gui::InputText("이름", itemName, 255);
    gui::ItemWidth(180);
    gui::InputText("영어이름", englishName, 47);
    struct Field {
        const char* label;
        std::string* text;
        int flags;
    };
    // Each entry points to the member string its box edits in place. A new numeric property needs
    // an entry here and a line in both ShowItem and StoreItem.
    const Field fields[] = {
        {"ID", &itemId, gui::kDigits},           {"작은컷", &littlePicture, gui::kDigits},
        {"큰 컷", &bigPicture, gui::kDigits},     {"가격", &price, gui::kDigits},
        {"공격력", &attack, gui::kNumber},        {"방어력", &defence, gui::kNumber},
        {"민첩성", &agility, gui::kNumber},       {"HP", &hp, gui::kNumber},
        {"이동력", &movement, gui::kNumber},      {"마법방어", &magicDefence, gui::kDigits},
        {"장거리", &longRange, gui::kDigits},     {"트랩방어", &trapDefence, gui::kDigits},
        {"갯수제한", &countLimit, gui::kNumber},  {"지식력", &knowledge, gui::kDigits},
    };
    int n = 0;
    for (const Field& f : fields) {
        // Lays the fields out in pairs: n is 0 for ID, which starts a line, and 1 for the next
        // field, which joins it at offset 150.
        if (n++ % 2) gui::SameLine(150);
        gui::ItemWidth(w);
        gui::InputText(f.label, *f.text, 11, f.flags);
    }
    gui::EndGroup();
    if (gui::Button("추가")) OnAdd();
    gui::SameLine();
    if (gui::Button("삭제")) OnDelete();
    gui::SameLine();
    if (gui::Button("Load")) OnLoad();
    gui::SameLine();
    if (gui::Button("Save")) OnSave();
    gui::SameLine();
    if (gui::Button("OK")) gui::EndDialog(editors::kOk);
    gui::EndColumns();
}

int CItemDBDlg::DoModal() {
    // Each opening starts with nothing selected; ShowItem then blanks the boxes and fills the
    // list.
    current = -1;
    listRow = -1;
    ShowItem();
    return gui::RunDialog("아이템 DB", [this] { Body(); }, 620, 420);
}
