// A building button of the town screen: the button in row 162 and its name label below it in
// row 178, which shows whether or not the cursor is over the button.
#pragma once

#include <string>

#include "engine/BButton.h"

class BTownButton : public BButton {
public:
    explicit BTownButton(std::string labelText) : label(std::move(labelText)) {}

    // No hover sound: the hover state follows the cursor, then rows 162 and 178.
    void Update() override;
    void Draw() override;
    // The frame of g_sprTownMenu that shows a label; -1 for a text no building has.
    static int LabelFrame(const std::string& text);

    std::string label;
};
