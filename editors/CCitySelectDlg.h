// The town chooser of the town and contract editors.
#pragma once

#include <string>

#include "engine/BCanvas.h"

class CCitySelectDlg {
public:
    int DoModal();
    std::string GetCityName() const { return cityName; }

    std::string cityName;
    BPoint cityPos{0, 0};
    int row = -1;
};
