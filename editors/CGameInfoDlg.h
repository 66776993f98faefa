// The editor hub "게임 정보": the battle map's new, load and save, and the doors to the battle
// properties, contract, event-flag and player editors; it also reloads the rule tables.
#pragma once

class CGameInfoDlg {
public:
    int DoModal();
    void OnNewMap();
    // Closes the hub once a file was chosen, whether the map loaded or not.
    void OnLoadMap();
    void OnSaveMap();
    void OnReloadTables();
};
