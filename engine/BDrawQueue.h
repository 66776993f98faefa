// Numbered rows of drawables, painted from the lowest row to the highest.
#pragma once

#include <vector>

#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"

struct DrawRow {
    std::vector<BDrawObj*> slots;  // slotsPerRow entries; not owning
    int used = 0;
};

class BDrawQueue : public BImage {
public:
    ~BDrawQueue() override { FreeRows(); }

    int Create(BSize size, int rowCount, int slotsPerRow);
    void AllocRows(int rowCount, int slotsPerRow);
    void FreeRows();
    // (slot << 16) | row, or 0 when the row is full.
    int Add(int row, BDrawObj* drawable);
    void ClearRows(int first, int last);
    void Clear(int colour);
    // The row walk: every queued drawable's Draw, in row order (used by BScreen::DrawRows).
    void PaintRows(int first, int last);

    std::vector<DrawRow> rows;
    int rowCount = 0;
    int slotsPerRow = 0;
    int currentRow = 0;
};
