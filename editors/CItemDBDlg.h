// The item database editor; also the item chooser of the unit placement and contract editors,
// which read `current` (the shown item's position, -1 for none) after OK.
#pragma once

#include <string>
#include <vector>

class CItemDBDlg {
public:
    int DoModal();

    void OnChooseRow(int row);
    void OnAdd();
    void OnDelete();
    void OnLoad();
    void OnSave();

    int current = -1;
    int listRow = -1;
    std::vector<std::string> rows;
    std::string itemName, englishName;
    // Numbers are edited as text and read as decimal values.
    std::string attack, defence, agility, hp, itemId, bigPicture, littlePicture, longRange, magicDefence, movement,
        price, trapDefence, countLimit, knowledge;

private:
    void Body();
    bool IsSelected() const;
    void SelectRow(int row);
    void ShowItem();
    void StoreItem();
    void FillList();
};
