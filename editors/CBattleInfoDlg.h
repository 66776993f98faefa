// The battle-properties editor "배틀 전체 특성 지시": the battle file's header (name, map,
// victory rule, turn limit, castle, leader and wagon ids), with loading, saving and the
// battle's script file.
#pragma once

#include <string>

class CBattleInfoDlg {
public:
    int DoModal();
    // The dialog's texts from the battle information record.
    void Refresh();

    void OnRename();
    void OnChooseMap();
    void OnLoad();
    void OnSave();
    void OnReload();
    void OnScript();

    std::string descriptionText, leaderIdText, castleNameText, wagonIdText, nameText, mapFileText, turnCountText;
    int turnLimitChecked = 0;
    int victoryKind = 0;

private:
    void Body();
};
