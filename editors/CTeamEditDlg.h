// The unit placement editor (a modeless tool dialog): the sides and squads a battle map starts
// with, each squad's nine soldier slots, leader, behaviour and items; loads and saves team
// files.
#pragma once

#include <string>
#include <vector>

class ZKSide;
class ZKParty;

// Soldier slot list positions: 0 empty, 1 to 30 classes 0 to 9 by grade, 31 to 33 classes 10
// to 12.
int SlotClassOf(int position);
int SlotGradeOf(int position);
int SlotPositionOf(int soldierClass, int grade);

class CTeamEditDlg {
public:
    bool Body();
    void OnInit();
    // Closing by OK or the close box stores the shown squad.
    void OnClosed();

    void OnAddSide();
    void OnRemoveSide();
    void OnAddSquad();
    void OnRemoveSquad();
    void OnChooseSide(int row);
    void OnChooseSquad(int row);
    void OnSideValue();
    void OnBehaviour();
    void OnChooseLeader();
    void OnAddItem();
    void OnRemoveItem();
    void OnLoad();
    void OnSave();

    std::string sideName, squadName;
    std::string squadNameText, sideNameText;
    int slotChoice[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::string leaderText;
    int sideValue = -1, behaviour = -1;
    bool behaviourEnabled = false;
    std::vector<std::string> sideRows, squadRows, itemRows;
    int sideRow = -1, squadRow = -1, itemRow = -1;

private:
    ZKSide* Side() const;
    ZKParty* Squad() const;
    void Select(const std::string& side, const std::string& squad);
    void ShowAll();
    void StoreSquad();
    void FillItems(const ZKParty& squad);
    bool closing = false;
};
