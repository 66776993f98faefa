// The party-building screen, opened from the world map's bottom menu (menu mode) or before a
// battle (battle mode). The player chooses which mercenaries take part, which soldiers stand in
// each one's formation and which items each carries. Confirming a battle turns the formed
// squads into squads of the player's side and takes their soldiers out of the company; in menu
// mode it only keeps each mercenary's formation. Confirm is the only way back to the world map;
// before a battle, a company with no soldier at all is asked there whether to give it up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/BButtonList.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"
#include "engine/BPcxImage.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "world/BBuildPartyItem.h"

class BItemObj;
class BMemberItem;

class BBuildParty : public BDrawObj {
public:
    enum Command { kPrevMember = 1, kNextMember = 2, kPrevMemberPanel = 3, kNextMemberPanel = 4,
                   kPrevItem = 5, kNextItem = 6, kConfirm = 7 };
    static constexpr int kFirstClassId = 10, kFirstGradeId = 20;
    static constexpr int kClasses = 10, kGrades = 3;
    static constexpr int kRowsShown = 4, kItemsShown = 6;
    static constexpr int kRefuseSound = 10, kSelectSound = 11, kEquipSound = 12, kToggleSound = 13;

    BBuildParty() = default;
    BBuildParty(const BBuildParty&) = delete;
    BBuildParty& operator=(const BBuildParty&) = delete;

    // A mercenary who must take part; names the roster does not know are passed over.
    void AddForced(const std::string& name);
    // 1 (battle) or 0 (menu), and how many mercenaries may take part; 1.
    int Init(int battleModeArg, int maxTeamsArg);
    // One frame: talk windows and the story's next action, then the rows, the screen and its
    // buttons queued.
    void Update();
    int OnLButtonDown(BPoint p);
    int OnRButtonDown(BPoint p);
    int OnLButtonUp(BPoint p);
    int OnRButtonUp(BPoint p);
    // Hands the squads over (battle mode) or keeps the formations (menu mode) and goes back to
    // the world map; a battle with no formed squad shows a message and keeps the screen, unless
    // the stock holds no soldier: then the player is asked, and Yes starts the battle without
    // squads, which loses it.
    void Confirm();
    void Draw() override;

    int GetClass() const { return classes.currentId - kFirstClassId; }
    int GetGrade() const { return grades.currentId - kFirstGradeId; }
    int HasStock(int soldierClass, int grade) const;
    void ReturnToStock(int soldierClass, int grade);
    void TakeFromStock(int soldierClass, int grade);
    int CountTeams() const;
    // 1 when no soldier of any class or grade is free.
    int StockIsEmpty() const;

    // The row, the inventory entry and the items a mercenary may carry.
    BBuildPartyItem* SelectedRow() const;
    int SelectedItemId() const;
    int CanEquip(const BMemberItem& member, int itemId) const;
    // Starts or stops the row taking part, by the rules of a press on the selected row.
    void ToggleRow(BBuildPartyItem& row);
    void PlaceSoldier(int cell);
    void RemoveSoldier(int cell);
    void EquipFromList();
    void EquipIntoSlot(int slot);
    void Unequip(int slot);
    void PrevMember();
    void NextMember();
    void PrevItem();
    void NextItem();

    int battleMode = 0;
    int maxTeams = 0;
    // Set when another party-building screen took this one's place during its own frame.
    int replaced = 0;
    int takingPart = 0;
    BPcxImage background;
    BSprite sprites;
    BSprite fontSprites1, fontSprites2;
    BSprFont font1, font2;
    BButtonList commands;
    BButtonList classes;
    BButtonList grades;
    int selectedRow = 0;
    int firstRow = 0;
    int selectedItem = 0;
    int firstItem = 0;
    std::vector<std::unique_ptr<BBuildPartyItem>> rows;
    std::vector<std::string> excluded;
    std::vector<std::string> forced;
    int32_t stock[kClasses][kGrades] = {};

private:
    void BuildRows();
    bool IsForced(const std::string& name) const;
    bool IsExcluded(const std::string& name) const;
    // Fills an empty row's cells from the mercenary's stored formation, as the stock allows.
    void FillFromStored(BBuildPartyItem& row);
    // Soldiers whose class the mercenary can no longer lead go back to the stock.
    void DropUnledSoldiers(BBuildPartyItem& row);
    void OnLeadItemLeft(BBuildPartyItem& row, int itemId);
    void ClickRows(BPoint p);
    void ClickInventory(BPoint p);
    void DrawPanel();
};
