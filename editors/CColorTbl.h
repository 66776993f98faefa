// The full-screen colour-table editor of main-window mode 1: a 256-entry remap shown as two
// grids of colour cells (each palette index, and what it maps to), or, while Shift is held, a
// soldier class's front and back pictures through the table. Keys: S save, L load, C clear,
// J next soldier class, Backspace maps the entry under the cursor to itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/BColorLut.h"
#include "engine/BDrawObj.h"

class CColorTbl : public BDrawObj {
public:
    void Draw() override;
    // Once a frame in mode 1: the keys, then the editor into row 160 of the current screen.
    void KeyStep();
    // Presses in client coordinates. A press between or beside the cells does nothing.
    void OnLButtonDown(int x, int y);
    void OnRButtonDown(int x, int y);
    void Load();
    void Save();
    void Clear();
    void NextPreviewSet();
    // A table file's bytes: as many entries as it holds, at most 256; the rest stay.
    void LoadBytes(const uint8_t* data, size_t size);

    BColorLut table;  // all zero until edited or loaded
    int cursor = 0;
    int previewSet = 0;
    int frontFrame = 0, backFrame = 0;
};

extern CColorTbl g_ColorTbl;
