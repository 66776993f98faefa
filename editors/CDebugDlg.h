// The debug window (a modeless tool dialog): named entries, each with a text, and the text of
// the chosen one. Code under test may add entries while it is open.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct CDebugItem {
    std::string name;
    std::string text;
};

class CDebugDlg {
public:
    bool Body();
    // Opening the window starts with no entries.
    void OnInit();
    void OnChooseRow(int row);
    void OnClear();

    void AddEntry(const std::string& name, const std::string& text);
    bool HasEntry(const std::string& name) const;
    int IndexOfEntry(const std::string& name) const;  // 0 when absent
    void SelectEntry(const std::string& name);

    std::vector<std::unique_ptr<CDebugItem>> entries;
    std::string entryText;
    int listRow = -1;

private:
    bool closing = false;
};
