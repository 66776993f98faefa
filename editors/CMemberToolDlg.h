// The mercenary roster tool: edits, adds, deletes and finds mercenaries, loads and saves
// rosters and writes the text listing beside every saved roster. The unit placement editor
// runs it as a chooser and reads `current` after OK.
#pragma once

#include <string>
#include <vector>

class CMemberToolDlg {
public:
    int DoModal();

    void OnInit();
    void OnChooseRow(int row);
    void OnAdd();
    void OnDelete();
    void OnFind();
    void OnLoad();
    void OnSave();
    void OnReset() { ShowMember(); }

    int current = -1;
    std::string filePath = "member.mdb";
    int listRow = -1;
    int job = 0;
    std::vector<std::string> rows;
    std::string infoText;
    std::string remarkText, hireCostText, nameText, faceText, dxText, dpText, apText;
    int hiredChecked = 0, extraChecked = 0;
    std::string loyaltyText, intText;
    int leadChecked[10] = {};
    std::string fameToHireText, fameToAppearText, secondNameText;

private:
    void Body();
    void SelectMember(int index);
    void ShowMember();
    void StoreMember();
    void FillList();
    void ShowInfo();
};
