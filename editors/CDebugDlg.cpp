/*
 * Keeps a list of named texts and shows the chosen one in a window drawn anew on each call of
 * Body. Entries are found by name, and the text box shows a copy taken at selection.
 */
#include "editors/CDebugDlg.h"

#include "platform/Gui.h"

namespace gui = plat::gui;

void CDebugDlg::OnInit() {
    entries.clear();
    entryText.clear();
    listRow = -1;
    closing = false;
}

void CDebugDlg::AddEntry(const std::string& name, const std::string& text) {
    // Names aren't checked for duplicates; lookups find the first match, so choosing a later entry
    // of the same name selects the earlier one.
    entries.push_back(std::make_unique<CDebugItem>(CDebugItem{name, text}));
}

bool CDebugDlg::HasEntry(const std::string& name) const {
    for (const auto& e : entries)
        if (e->name == name) return true;
    return false;
}

int CDebugDlg::IndexOfEntry(const std::string& name) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->name == name) return static_cast<int>(i);
    // 0 is also the first entry's index, so callers need HasEntry to tell the two apart.
    return 0;
}

void CDebugDlg::SelectEntry(const std::string& name) {
    if (!HasEntry(name)) return;
    listRow = IndexOfEntry(name);
    entryText = entries[static_cast<size_t>(listRow)]->text;
}

void CDebugDlg::OnChooseRow(int row) {
    if (row >= 0 && row < static_cast<int>(entries.size())) SelectEntry(entries[static_cast<size_t>(row)]->name);
}

void CDebugDlg::OnClear() {
    // The text shown stays until the entry is chosen again.
    if (listRow >= 0 && listRow < static_cast<int>(entries.size()))
        entries[static_cast<size_t>(IndexOfEntry(entries[static_cast<size_t>(listRow)]->name))]->text.clear();
}

bool CDebugDlg::Body() {
    // Rebuilt on each call, since entries may be added while the window is open.
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e->name);
    int row = listRow;
    if (gui::ListBox("##entries", row, names, 6)) OnChooseRow(row);
    gui::InputText("##text", entryText, 8191, gui::kReadOnly | gui::kMultiline, 90);
    if (gui::Button("CLEAR")) OnClear();
    gui::SameLine();
    gui::Button("저장");  // keeps nothing: the entries live only while the window is open
    gui::SameLine();
    if (gui::Button("닫기")) closing = true;
    if (closing) {
        // Resets the request as it is reported; false tells the caller to close the window.
        closing = false;
        return false;
    }
    return true;
}
