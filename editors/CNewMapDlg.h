// Asks the size, tiles and border of a new battle map.
#pragma once

#include <string>

class CNewMapDlg {
public:
    int DoModal();
    // Text that is not a number reads as 0; nothing is checked here.
    int GetWidth() const;
    int GetHeight() const;
    int GetTerrainKind() const { return terrainKind; }
    int GetBorderKind() const { return borderKind; }

    std::string widthText = "16", heightText = "16";
    int borderKind = 0, terrainKind = 0;
};
