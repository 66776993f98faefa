// The building screen frame: grid layout and paging, the three standard buttons, the rows
// reached by presses, the page number and the closed box.
#include <gtest/gtest.h>

#include <vector>

#include "ScreenFixture.h"
#include "world/WFMenuBox.h"

namespace {

// A row that records what reached it.
struct Log {
    std::vector<int> drawn;  // row numbers, in drawing order
    std::vector<int> left, right;
    // Counts destructor runs, which shows whether the box really deleted its rows.
    int deleted = 0;
};

// Stands in for a real row: the box calls it through the SItem interface, and each override notes
// the row's number in the shared log.
class LogRow : public SItem {
public:
    LogRow(Log& logArg, int numberArg) : log(logArg), number(numberArg) {}
    ~LogRow() override { ++log.deleted; }
    void Draw(int cx, int cy) override {
        log.drawn.push_back(number);
        // Keeps the point from the latest draw only, so a test can check where the box centred the
        // cell.
        centre = {cx, cy};
    }
    void OnLeftClick() override { log.left.push_back(number); }
    void OnRightClick() override { log.right.push_back(number); }

    Log& log;
    int number;
    BPoint centre{};
};

class MenuBoxTest : public ScreenTest {
protected:
    // Appends rows numbered from 0 and returns the first, or null for a count of 0. Call Setup
    // first when the grid matters, because it empties the rows and fixes how many fit on a page.
    LogRow* Fill(int count) {
        for (int i = 0; i < count; ++i) box.rows.push_back(std::make_unique<LogRow>(log, i));
        // Rows are pushed straight into the vector, so the page count and the next button's state
        // have to be brought up to date by hand.
        box.UpdatePageCount();
        return static_cast<LogRow*>(box.rows.empty() ? nullptr : box.rows.front().get());
    }
    BButton* Button(int id) { return box.buttons.Find(id); }
    static BPoint Inside(const BButton* b) { return {b->left + 3, b->top + 3}; }
    void Draw() { Frame([this] { box.Update(); }); }

    WFMenuBox box;
    Log log;
};

}  // namespace

TEST_F(MenuBoxTest, ConstructionAndSetup) {
    EXPECT_EQ(box.x, 10);
    EXPECT_EQ(box.y, 100);
    EXPECT_EQ(box.width, 380);
    EXPECT_EQ(box.height, 270);
    EXPECT_EQ(box.open, 0);
    EXPECT_EQ(box.pressedRow, -1);

    // Both values are changed beforehand to tell apart what Setup resets, the result flag, and
    // what it leaves alone, the position.
    box.resultFlag = 1;
    box.x = 5;
    EXPECT_EQ(box.Setup(0x1234, 4, 2), 1);
    EXPECT_EQ(box.open, 1);
    EXPECT_EQ(box.resultFlag, 0);
    EXPECT_EQ(box.resultCode, 0x10010000);
    EXPECT_EQ(box.menuCode, 0x1234);
    // The cells divide the frame evenly: 380 / 4 = 95 wide and 270 / 2 = 135 high.
    EXPECT_EQ(box.cellWidth, 95);
    EXPECT_EQ(box.cellHeight, 135);
    EXPECT_EQ(box.x, 5);  // the rectangle is the screen's own
    const struct {
        int id, x, y, normal, pressed, hover;
    } buttons[] = {
        {0x30010000, 475, 313, 1, 3, 2}, {0x30020000, 537, 313, 4, 6, 5}, {0x30030000, 395, 338, 7, 9, 8}};
    ASSERT_EQ(box.buttons.buttons.size(), 3u);
    for (const auto& e : buttons) {
        const BButton* b = Button(e.id);
        ASSERT_NE(b, nullptr) << std::hex << e.id;
        EXPECT_EQ(b->left, e.x);
        EXPECT_EQ(b->top, e.y);
        // Right and bottom are the last pixels inside the button, hence the minus one.
        EXPECT_EQ(b->right, e.x + kButtonW - 1);
        EXPECT_EQ(b->bottom, e.y + kButtonH - 1);
        EXPECT_EQ(b->normalFrame, e.normal);
        EXPECT_EQ(b->pressedFrame, e.pressed);
        EXPECT_EQ(b->hoverFrame, e.hover);
        EXPECT_EQ(b->disabledFrame, -1);
    }
}

TEST_F(MenuBoxTest, AnEmptyBoxHasNoPagesAndADisabledNextButton) {
    box.Setup(0, 4, 2);
    Fill(0);
    EXPECT_EQ(box.pageCount, 0);
    EXPECT_EQ(Button(WFMenuBox::kNextPage)->disabled, 1);
    Draw();
    EXPECT_TRUE(log.drawn.empty());
    // No page number beside the next-page button: its first digit would be at (395, 339).
    for (int d : {0, 8, 16}) EXPECT_LT(At(395 + d, 340 + d / 4), 200) << d;
    // The point lies inside the first cell, but with no row there the answer is -1.
    EXPECT_EQ(box.HitRow({20, 110}), -1);
}

TEST_F(MenuBoxTest, PageCountsAndTheNextButton) {
    const struct {
        int rows, columns, lines, pages, disabled;
    } cases[] = {{1, 4, 2, 1, 1}, {8, 4, 2, 1, 1}, {9, 4, 2, 2, 0}, {16, 4, 2, 2, 0}, {17, 4, 2, 3, 0}, {9, 1, 4, 3, 0}};
    // Pages are rows divided by cells, rounded up: 9 rows in 4 by 2 need 2 pages, 17 need 3, and 9
    // in 1 by 4 need 3. The next button is disabled when there is just one page.
    for (const auto& c : cases) {
        // Setup also deletes the rows of the previous case, so Fill starts from an empty box.
        box.Setup(0, c.columns, c.lines);
        Fill(c.rows);
        EXPECT_EQ(box.pageCount, c.pages) << c.rows << " rows";
        EXPECT_EQ(Button(WFMenuBox::kNextPage)->disabled, c.disabled) << c.rows << " rows";
    }
}

TEST_F(MenuBoxTest, NineRowsInAFourByTwoGridTakeTwoPages) {
    box.Setup(0, 4, 2);
    Fill(9);
    Draw();
    // Page 1: rows 0-7, row by row; each queued pass draws the same cells.
    ASSERT_GE(log.drawn.size(), 8u);
    EXPECT_EQ(std::vector<int>(log.drawn.begin(), log.drawn.begin() + 8), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    const SItem& sixth = *box.GetRow(5);
    EXPECT_EQ(sixth.left, 10 + 95);
    EXPECT_EQ(sixth.top, 100 + 135);
    EXPECT_EQ(sixth.right, 10 + 95 + 94);
    EXPECT_EQ(sixth.bottom, 100 + 135 + 134);
    EXPECT_EQ(static_cast<const LogRow&>(sixth).centre.x, 105 + 47);
    EXPECT_EQ(static_cast<const LogRow&>(sixth).centre.y, 235 + 67);
    // The page number "1/2" beside the next-page button.
    EXPECT_EQ(At(395, 339), 201);
    // The three characters are 8 pixels apart; 201, 210 and 202 are the values read for the 1, the
    // slash and the 2.
    EXPECT_EQ(At(403, 341), 210);
    EXPECT_EQ(At(411, 343), 202);

    // The next-page button: page 2 shows the ninth row alone, top left.
    Click(box, Inside(Button(WFMenuBox::kNextPage)));
    EXPECT_EQ(box.currentPage, 1);
    // Emptied so that the log holds page 2 alone. Several passes may draw, but each may reach only
    // row 8.
    log.drawn.clear();
    Draw();
    ASSERT_FALSE(log.drawn.empty());
    for (int n : log.drawn) EXPECT_EQ(n, 8);
    // Cells are counted from the start of the page: 8 - 8 = 0 puts the row in the first cell
    // again.
    EXPECT_EQ(box.GetRow(8)->left, 10);
    EXPECT_EQ(box.GetRow(8)->top, 100);
    EXPECT_EQ(box.HitRow({20, 110}), 8);
    // Next page on the last page comes back to the first.
    box.NextPage();
    EXPECT_EQ(box.currentPage, 0);
}

TEST_F(MenuBoxTest, HitRowFindsTheCellUnderThePoint) {
    box.Setup(0, 4, 2);
    Fill(9);
    // The points test the edges: the first cell covers x 10 to 104 and y 100 to 234, so 105 is
    // already row 1. The frame ends at 389 and 369; one pixel further gives -1. On page 1 only the
    // first cell has a row, so its neighbours give -1 too.
    const struct {
        int x, y, page, row;
    } cases[] = {
        {10, 100, 0, 0},  {104, 234, 0, 0}, {105, 100, 0, 1}, {389, 369, 0, 7}, {390, 200, 0, -1}, {200, 370, 0, -1},
        {9, 150, 0, -1},  {50, 99, 0, -1},  {20, 110, 1, 8},  {110, 110, 1, -1}, {20, 240, 1, -1},
    };
    for (const auto& c : cases) {
        box.currentPage = c.page;
        EXPECT_EQ(box.HitRow({c.x, c.y}), c.row) << c.x << "," << c.y << " page " << c.page;
    }
}

TEST_F(MenuBoxTest, PressesReachTheRowUnderTheCursor) {
    box.Setup(0, 4, 2);
    Fill(9);
    // x 110 is past the first column's end at 104, so this is row 1. The right press at y 240 is
    // in the second line, first column, which is row 4.
    box.OnLButtonDown({110, 110});
    EXPECT_EQ(box.pressedRow, 1);
    box.OnLButtonUp({110, 110});
    EXPECT_EQ(box.pressedRow, -1);
    box.OnRButtonDown({20, 240});
    EXPECT_EQ(box.pressedRow, 4);
    box.OnRButtonUp({20, 240});
    EXPECT_EQ(box.pressedRow, -1);
    EXPECT_EQ(log.left, (std::vector<int>{1}));
    EXPECT_EQ(log.right, (std::vector<int>{4}));

    // An empty cell of the last page calls no row.
    box.currentPage = 1;
    box.OnLButtonDown({110, 110});
    box.OnRButtonDown({110, 110});
    // A press that finds no row leaves -1, so nothing is marked as pressed.
    EXPECT_EQ(box.pressedRow, -1);
    EXPECT_EQ(log.left.size(), 1u);
    EXPECT_EQ(log.right.size(), 1u);
}

TEST_F(MenuBoxTest, APressOnAButtonNeverReachesARow) {
    // The grid laid over the OK button.
    box.width = 380;
    // The grid must be moved before Setup. One cell then spans x 400 to 779 and y 300 to 569, with
    // the OK button at (475, 313) inside it.
    box.x = 400;
    box.y = 300;
    box.Setup(0, 1, 1);
    Fill(1);
    box.OnLButtonDown({410, 310});  // a row, not a button
    EXPECT_EQ(box.pressedRow, 0);
    box.OnLButtonDown(Inside(Button(WFMenuBox::kOK)));
    // Buttons are tried before rows, and the press also drops the row marked by the earlier one.
    EXPECT_EQ(box.pressedRow, -1);
    // The single entry comes from the first press. No release was sent, so a row's click is called
    // on the press itself.
    EXPECT_EQ(log.left.size(), 1u);
}

TEST_F(MenuBoxTest, OKAndCancelCloseTheBoxAndDeleteItsRows) {
    for (int id : {WFMenuBox::kOK, WFMenuBox::kCancel}) {
        // Starts the deletion count at 0 for each button; Setup then reopens the box that the
        // previous pass closed.
        log = Log();
        box.Setup(0, 4, 2);
        Fill(3);
        Click(box, Inside(Button(id)));
        EXPECT_EQ(box.open, 0) << std::hex << id;
        EXPECT_EQ(log.deleted, 3);
        EXPECT_TRUE(box.rows.empty());
        EXPECT_TRUE(box.buttons.buttons.empty());
        EXPECT_EQ(box.resultFlag, 0);  // the base reports nothing
    }
}

TEST_F(MenuBoxTest, AReleaseAwayFromThePressedButtonDoesNothing) {
    box.Setup(0, 4, 2);
    Fill(2);
    box.OnLButtonDown(Inside(Button(WFMenuBox::kOK)));
    // A button acts only if press and release fall on the same one, so neither OK nor Cancel
    // closes the box here.
    box.OnLButtonUp(Inside(Button(WFMenuBox::kCancel)));
    EXPECT_EQ(box.open, 1);
    EXPECT_EQ(box.rows.size(), 2u);
}

TEST_F(MenuBoxTest, AClosedBoxDrawsNothingAndIgnoresTheMouse) {
    // Setup is not called, so the box is still closed as constructed even though it holds rows.
    Fill(3);  // rows appended while closed
    Draw();
    EXPECT_TRUE(log.drawn.empty());
    box.OnLButtonDown({20, 110});
    box.OnRButtonDown({20, 110});
    EXPECT_TRUE(log.left.empty());
    EXPECT_TRUE(log.right.empty());
    EXPECT_EQ(box.pressedRow, -1);
}

TEST_F(MenuBoxTest, ClearDeletesEveryRowThroughItsOwnDestructor) {
    {
        // A box in its own scope, so that its destruction happens before the last count is
        // checked.
        WFMenuBox local;
        local.Setup(0, 2, 2);
        for (int i = 0; i < 5; ++i) local.rows.push_back(std::make_unique<LogRow>(log, i));
        local.Setup(0, 2, 2);  // a new setup starts empty
        EXPECT_EQ(log.deleted, 5);
        local.rows.push_back(std::make_unique<LogRow>(log, 9));
    }
    EXPECT_EQ(log.deleted, 6);  // and the box's destruction takes the rest
}

TEST_F(MenuBoxTest, ThePressedNextButtonMovesThePageNumber) {
    box.Setup(0, 4, 2);
    Fill(9);
    box.OnLButtonDown(Inside(Button(WFMenuBox::kNextPage)));
    Draw();
    // Only the press is sent, so the page stays 1. The digit is looked for 2 pixels right and 2
    // down from its resting place at (395, 339), following the pressed button.
    EXPECT_EQ(At(397, 341), 201);
}
