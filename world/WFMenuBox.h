// The frame every building screen is built on: a list of rows laid out as a paged grid inside a
// rectangle, the OK, Cancel and next-page buttons, the mouse routed to the buttons and to the row
// under the cursor, and a result flag and code that the owner polls once the box has closed.
#pragma once

#include <memory>
#include <vector>

#include "engine/BButtonList.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"
#include "engine/BPcxImage.h"

struct BGoods;

// One row of a building screen. The box writes its rectangle each time it draws it.
class SItem {
public:
    virtual ~SItem() = default;
    // Draws the row around the centre of its cell.
    virtual void Draw(int cx, int cy) = 0;
    virtual void OnLeftClick() = 0;
    virtual void OnRightClick() = 0;

    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
    BGoods* goods = nullptr;  // the entry the row shows; owned only where its screen says so
};

class WFMenuBox : public BDrawObj {
public:
    static constexpr int kOK = 0x30010000;
    static constexpr int kCancel = 0x30020000;
    static constexpr int kNextPage = 0x30030000;
    static constexpr int kLeave = 0x30040000;  // the building option menus' leave button
    static constexpr int kNeutralResult = 0x10010000;

    WFMenuBox() = default;
    ~WFMenuBox() override;
    WFMenuBox(const WFMenuBox&) = delete;
    WFMenuBox& operator=(const WFMenuBox&) = delete;

    // Lays out and draws the rows of the current page; the page number when the row being
    // painted is the next-page button's.
    void Draw() override;
    // Deletes every button and every row.
    virtual void Clear();
    // Per frame while open: the buttons, then queued in row 162 and again in the next-page
    // button's row while that button is visible.
    virtual void Update();
    virtual void OnKeyDown(int key);
    virtual void OnLButtonDown(BPoint p);
    virtual void OnLButtonUp(BPoint p);
    virtual void OnRButtonDown(BPoint p);
    virtual void OnRButtonUp(BPoint p);
    virtual void NextPage();
    virtual void OnOK();
    virtual void OnCancel();
    // Story callbacks from the event queue.
    virtual void OnEvent(int message, int value);

    // Opens the box empty with the three standard buttons; 1. The rectangle stays.
    int Setup(int code, int columnsArg, int rowsArg);
    // Pages for the rows there are; the next-page button is disabled with one page or none.
    void UpdatePageCount();
    // The row whose cell holds the point, -1 when none.
    int HitRow(BPoint p) const;
    SItem* GetRow(int index) const { return rows[index].get(); }
    int RowCount() const { return static_cast<int>(rows.size()); }
    void DrawPageNumber();

    int x = 10, y = 100;
    int width = 380, height = 270;
    int menuCode = 0;
    int open = 0;
    int resultFlag = 0;
    int resultCode = 0;
    BPcxImage picture;
    BButtonList buttons;
    std::vector<std::unique_ptr<SItem>> rows;  // in display order; building screens append
    int pageCount = 0;
    int columns = 0;
    int rowsPerPage = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int currentPage = 0;
    int pressedRow = -1;
};
