// The town and route editor (a modeless tool dialog): for the chosen town its four exits, its
// battle file, the battle-place flag, its alias and the soldiers that can appear there; loads
// and saves town files.
#pragma once

#include <string>
#include <vector>

class CRouteEditDlg {
public:
    CRouteEditDlg();

    // The window's frame; false once it closes.
    bool Body();
    void OnInit();

    void OnChooseRow(int row);
    void OnExitCheck(int direction);
    void OnBattleOnly();
    void OnBattleFile();
    void OnAlias();
    void OnPick(int direction);
    void OnLoad();
    void OnSave();
    void OnOk();
    // The window closed by its close box or OK: the shown town's soldiers are stored.
    void OnClosed();

    std::string townName;
    int pickArmed = 0;
    int pickExit = 0;
    int battleOnly = 0;
    // By exit direction: 0 north, 1 south, 2 west, 3 east.
    std::string exitNames[4];
    int exitChecks[4] = {};
    int soldierChecks[10][3] = {};
    std::string infoText, battleFileText, aliasText;
    int listRow = -1;
    std::vector<std::string> rows;

private:
    void ShowTown();
    void StoreTown();
    void SelectTown(const std::string& name);
    bool IsTownSelected() const;
    void FillList();
    bool closing = false;
};
