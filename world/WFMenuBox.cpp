/*
 * Runs a paged grid of clickable rows from opening to closing. Setup empties the box, fixes the
 * cell sizes and adds the buttons; once rows are appended, UpdatePageCount has to run, since Setup
 * leaves the page count at zero. While the box is open, Update queues it and Draw writes each
 * visible row's rectangle before painting the row. Presses go to the buttons first and then to the
 * row HitRow finds, while OK, Cancel and paging act when the left button is released.
 */
#include "world/WFMenuBox.h"

#include <algorithm>
#include <string>

#include "engine/BScreen.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"

namespace {
constexpr int kBoxRow = 162;
}  // namespace

WFMenuBox::~WFMenuBox() {
    // Not the virtual Clear: a derived part is gone by now.
    WFMenuBox::Clear();
}

void WFMenuBox::Draw() {
    if (!open) return;
    const int perPage = columns * rowsPerPage;
    if (perPage > 0) {
        const int first = currentPage * perPage;
        const int end = std::min(first + perPage, RowCount());
        for (int i = first; i < end; ++i) {
            const int g = i - first;
            // In the default rectangle with 2 columns and 3 rows, cells are 190 by 90. For g = 3
            // that gives left 200 and top 190, with inclusive edges at 389 and 279.
            const int left = x + (g % columns) * cellWidth;
            const int top = y + (g / columns) * cellHeight;
            SItem& row = *rows[i];
            row.left = left;
            row.top = top;
            row.right = left + cellWidth - 1;
            row.bottom = top + cellHeight - 1;
            row.Draw(left + cellWidth / 2, top + cellHeight / 2);
        }
    }
    if (pageCount > 0)
        if (const BButton* next = buttons.Find(kNextPage); next && g_CurScreen->currentRow == next->drawRow)
            DrawPageNumber();
}

void WFMenuBox::Clear() {
    buttons.RemoveAll();
    rows.clear();
}

void WFMenuBox::Update() {
    if (!open) return;
    buttons.Update();
    g_CurScreen->Add(kBoxRow, this);
    if (const BButton* next = buttons.Find(kNextPage); next && next->visible) g_CurScreen->Add(next->drawRow, this);
}

void WFMenuBox::OnKeyDown(int) {}

void WFMenuBox::OnLButtonDown(BPoint p) {
    if (!open) return;
    if (buttons.OnLButtonDown(p)) {
        pressedRow = -1;
        return;
    }
    pressedRow = HitRow(p);
    if (pressedRow >= 0) rows[pressedRow]->OnLeftClick();
}

void WFMenuBox::OnLButtonUp(BPoint p) {
    if (!open) return;
    // A handler may close the box and delete its rows, but the box itself must outlive the call,
    // because pressedRow is written afterwards.
    switch (buttons.OnLButtonUp(p)) {
        case kOK: OnOK(); break;
        case kCancel: OnCancel(); break;
        case kNextPage: NextPage(); break;
        default: break;
    }
    pressedRow = -1;
}

void WFMenuBox::OnRButtonDown(BPoint p) {
    if (!open) return;
    if (buttons.OnRButtonDown(p)) {
        pressedRow = -1;
        return;
    }
    pressedRow = HitRow(p);
    if (pressedRow >= 0) rows[pressedRow]->OnRightClick();
}

void WFMenuBox::OnRButtonUp(BPoint) {
    if (open) pressedRow = -1;
}

void WFMenuBox::NextPage() {
    ++currentPage;
    if (currentPage >= pageCount) currentPage = 0;
}

// The result flag and code stay untouched, so a screen that reports an outcome sets them itself.
// The rows die here: a row's click handler that ends up in this call must not use its own members
// afterwards.
void WFMenuBox::OnOK() {
    open = 0;
    Clear();
}

void WFMenuBox::OnCancel() {
    open = 0;
    Clear();
}

void WFMenuBox::OnEvent(int, int) {}

int WFMenuBox::Setup(int code, int columnsArg, int rowsArg) {
    Clear();
    resultFlag = 0;
    menuCode = code;
    pageCount = 0;
    // A grid of no columns or rows would divide by zero; it holds one cell instead.
    columns = std::max(columnsArg, 1);
    rowsPerPage = std::max(rowsArg, 1);
    // The rectangle must be set before Setup. Division drops the remainder: 380 over 3 columns
    // gives 126, and the last 2 pixels belong to no cell.
    cellWidth = width / columns;
    cellHeight = height / rowsPerPage;
    currentPage = 0;
    open = 1;
    resultCode = kNeutralResult;
    buttons.Init(0);
    buttons.AddButton(kOK, BRect{475, 313, -1, -1}, &g_sprShopMenu, 1, 3, 2, -1);
    buttons.AddButton(kCancel, BRect{537, 313, -1, -1}, &g_sprShopMenu, 4, 6, 5, -1);
    buttons.AddButton(kNextPage, BRect{395, 338, -1, -1}, &g_sprShopMenu, 7, 9, 8, -1);
    pressedRow = -1;
    return 1;
}

void WFMenuBox::UpdatePageCount() {
    BButton* next = buttons.Find(kNextPage);
    if (!next) return;
    const int perPage = columns * rowsPerPage;
    // Rounds up: 7 rows at 6 a page give (7 + 5) / 6 = 2 pages.
    pageCount = perPage > 0 ? (RowCount() + perPage - 1) / perPage : 0;
    next->disabled = pageCount <= 1 ? 1 : 0;
    if (currentPage >= std::max(pageCount, 1)) currentPage = 0;
}

int WFMenuBox::HitRow(BPoint p) const {
    const int dx = p.x - x, dy = p.y - y;
    // Negative offsets are refused before dividing, since -5 / 190 is 0 and would hit the first
    // column.
    if (dx < 0 || dy < 0 || cellWidth <= 0 || cellHeight <= 0) return -1;
    const int c = dx / cellWidth, r = dy / cellHeight;
    if (c >= columns || r >= rowsPerPage) return -1;
    // With 2 columns, 3 rows and page 1, the cell c = 1, r = 2 is row 1 + 2 * (2 + 3) = 11.
    const int index = c + columns * (r + rowsPerPage * currentPage);
    return index < RowCount() ? index : -1;
}

void WFMenuBox::DrawPageNumber() {
    if (pageCount < 1) return;
    const BButton* next = buttons.Find(kNextPage);
    if (!next) return;
    // The number moves by 2 pixels with the pressed button.
    const int shift = next->pressed ? 2 : 0;
    const int bx = next->left + shift, by = next->top + shift;
    g_fontMenu.DrawText(bx, by + 1, std::to_string(currentPage + 1), 0);
    g_fontMenu.DrawText(bx + 8, by + 3, "/", 0);
    g_fontMenu.DrawText(bx + 16, by + 5, std::to_string(pageCount), 0);
}
