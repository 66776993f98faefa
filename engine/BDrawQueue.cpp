/*
 * Holds the frame's drawables by row and paints them in ascending row order. Add fills a row from
 * slot 0 up to slotsPerRow, and PaintRows or ClearRows empties it again, so an object is queued
 * anew for each pass. The queue stores plain pointers and only counts entries through AddRef and
 * Release. AllocRows must have made the rows before Add accepts anything.
 */
#include "engine/BDrawQueue.h"

#include <cstddef>
using std::size_t;

int BDrawQueue::Create(BSize size, int rowCountArg, int slotsPerRowArg) {
    BImage::Create(size, 0);
    AllocRows(rowCountArg, slotsPerRowArg);
    currentRow = 0;
    return 1;
}

void BDrawQueue::AllocRows(int rowCountArg, int slotsPerRowArg) {
    FreeRows();
    // A count of zero or less leaves the queue without rows, and Add then refuses every object.
    if (rowCountArg <= 0 || slotsPerRowArg <= 0) return;
    rows.assign(static_cast<size_t>(rowCountArg), DrawRow{});
    for (DrawRow& r : rows) r.slots.assign(static_cast<size_t>(slotsPerRowArg), nullptr);
    rowCount = rowCountArg;
    slotsPerRow = slotsPerRowArg;
}

void BDrawQueue::FreeRows() {
    rows.clear();
    rowCount = 0;
    slotsPerRow = 0;
}

int BDrawQueue::Add(int row, BDrawObj* drawable) {
    // Rows outside the table and null drawables are refused rather than written out of bounds.
    if (row < 0 || row >= rowCount || !drawable) return 0;
    DrawRow& r = rows[static_cast<size_t>(row)];
    if (r.used >= slotsPerRow) return 0;
    const int slot = r.used;
    r.slots[static_cast<size_t>(slot)] = drawable;
    drawable->AddRef();
    ++r.used;
    // Slot 2 of row 174 gives 131072 + 174 = 131246.
    return (slot << 16) | (row & 0xFFFF);
}

void BDrawQueue::ClearRows(int first, int last) {
    // With no rows, last becomes -1 and the test below returns before rows is touched.
    if (last > rowCount - 1) last = rowCount - 1;
    if (first < 0) first = 0;
    if (last < first) return;
    for (int i = first; i <= last; ++i) {
        DrawRow& r = rows[static_cast<size_t>(i)];
        for (int s = 0; s < r.used; ++s) {
            if (BDrawObj* d = r.slots[static_cast<size_t>(s)]) d->Release();
            r.slots[static_cast<size_t>(s)] = nullptr;
        }
        r.used = 0;
    }
}

void BDrawQueue::Clear(int colour) { FillRect(0, 0, width - 1, height - 1, colour); }

void BDrawQueue::PaintRows(int first, int last) {
    if (first < 0) first = 0;
    if (last > rowCount - 1) last = rowCount - 1;
    for (int i = first; i <= last; ++i) {
        currentRow = i;
        DrawRow& r = rows[static_cast<size_t>(i)];
        // used is read again before every step: a drawable may add to the row being painted.
        for (int s = 0; s < r.used; ++s) {
            BDrawObj* d = r.slots[static_cast<size_t>(s)];
            if (d) {
                // The slot is emptied before Draw so that a ClearRows called from inside it finds
                // null here and does not release the object a second time.
                r.slots[static_cast<size_t>(s)] = nullptr;
                d->Draw();
                d->Release();
            }
        }
        r.used = 0;
    }
}
