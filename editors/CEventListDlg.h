// The event-flag list: names, ids and done states of the story's flags; also the flag
// chooser of the contract editor, which reads GetSelectedId after OK.
#pragma once

#include <string>
#include <vector>

class CEventListDlg {
public:
    int DoModal();
    // The id of flag `current`, 0 when no flag is shown.
    int GetSelectedId() const;

    // The dialog's actions, as its buttons run them.
    void OnChooseRow(int row);
    void OnAdd();
    void OnDelete();
    void OnLoad();
    void OnSave();
    void OnOk();

    int doneChecked = 0;
    std::string flagName;
    std::string flagIdText;
    int current = -1;
    int listRow = -1;  // the list's chosen row, -1 for none
    std::vector<std::string> rows;

private:
    void Body();
    void FillList();
    // The table index of the flag list row `current` names (by the id its text begins with).
    int FindShown() const;
    bool IsSelected() const;
    void ShowFlag();
    void StoreFlag();
};

// Sets the company's fame, gold and stress.
class CPlayerInfoDlg {
public:
    int DoModal();
    void OnInit();
    void OnOk();

    std::string fameText, goldText, stressText;
};
