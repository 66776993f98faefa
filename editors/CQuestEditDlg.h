// The contract editor: every field of every contract on the board, its five talk lists line by
// line and the items an item request asks for; adds, deletes, fills a contract with the board's
// generator, loads and saves contract files.
#pragma once

#include <string>
#include <vector>

class BJobDBItem;

class CQuestEditDlg {
public:
    int DoModal();

    void OnChooseRow(int row);
    void OnAdd();
    void OnDelete();
    void OnLoad();
    void OnSave();
    void OnTalkPage();
    void OnPrevLine();
    void OnNextLine();
    void OnAddLine();
    void OnDeleteLine();
    // which: 0 origin, 1 destination, 2 target place.
    void OnChooseTown(int which);
    // which: 0 the appearance flag, 1 the battle event.
    void OnChooseFlag(int which);
    void OnBattleFile();
    void OnClearBattleFile();
    void OnClearTarget();
    void OnTeamFile();
    void OnAutoBattle();
    void OnAddItem();
    void OnDeleteItem();
    void OnAutoFill();
    void OnOk();

    int current = -1;
    int lineIndex = 0;
    int page = 0;
    int listRow = -1;
    std::vector<std::string> rows;
    // The controls.
    std::string title, idText, fameText, payText, daysText, fameToAppearText;
    int kind = -1, battleResult = -1, completed = 0, accepted = 0;
    std::string origin, appearFlagText, destination;
    int placeKind = -1, payment = -1, autoBattle = 0, victoryKind = -1;
    std::string teamText, turnLimitText, wagonsText, teamFile, targetPlace, battleFile, battleEventText;
    int pageChoice = 0;
    std::string speaker, lineText, lineInfo;
    std::vector<std::string> itemRows;
    int itemRow = -1;

private:
    void Body();
    bool IsSelected() const;
    BJobDBItem* Contract() const;
    void FillList();
    void ShowContract();
    void StoreContract();
    void ShowLine();
    void StoreLine();
    void FillItems();
};
