/*
 * Checks a draw queue that files drawables by row, paints a range of rows in ascending order and
 * counts how often each drawable is queued. Probe drawables record the row being painted and can
 * add others in the middle of a paint. Painting and clearing are separate steps, and what was
 * queued in a row that did not get painted stays counted until ClearRows reaches it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/BDrawQueue.h"

namespace {

struct Probe : BDrawObj {
    std::function<void()> onDraw;
    std::vector<int> rowsSeen;
    BDrawQueue* queue = nullptr;
    void Draw() override {
        // Tests that only count paints leave queue unset and get -1 for each one.
        rowsSeen.push_back(queue ? queue->currentRow : -1);
        if (onDraw) onDraw();
    }
};

struct DrawQueueTest : ::testing::Test {
    BDrawQueue q;
    void SetUp() override { q.Create(BSize{64, 48}, 180, 100); }
};

}  // namespace

TEST_F(DrawQueueTest, AddReturnsSlotAndRowAndRefusesAFullRow) {
    Probe p[101];
    EXPECT_EQ(q.Add(0, &p[0]), 0);  // the first entry of row 0 looks like a refusal
    EXPECT_EQ(q.Add(5, &p[1]), 5);
    q.Add(7, &p[2]);
    q.Add(7, &p[3]);
    // The result carries the slot in the upper 16 bits and the row in the lower ones: slot 2 of
    // row 7 is 131079.
    EXPECT_EQ(q.Add(7, &p[4]), (2 << 16) | 7);
    // The same drawable may be queued twice in one row; it simply takes the next slot.
    EXPECT_EQ(q.Add(7, &p[4]), 131079 + (1 << 16));

    BDrawQueue full;
    full.Create(BSize{8, 8}, 4, 100);
    for (int i = 0; i < 100; ++i) full.Add(2, &p[i]);
    EXPECT_EQ(full.Add(2, &p[100]), 0);
    EXPECT_EQ(p[100].QueuedCount(), 0);
    full.PaintRows(0, 3);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(p[i].rowsSeen.size(), 1u);
    EXPECT_TRUE(p[100].rowsSeen.empty());
}

TEST_F(DrawQueueTest, AFrameLeavesEveryCountAsItWas) {
    Probe a, b;
    q.Add(3, &a);
    q.Add(9, &a);
    q.Add(170, &b);
    EXPECT_EQ(a.QueuedCount(), 2);
    q.PaintRows(0, 100);  // b's row is not painted here
    q.ClearRows(0, 1999);  // cut to the last row
    EXPECT_EQ(a.QueuedCount(), 0);
    EXPECT_EQ(b.QueuedCount(), 0);
    EXPECT_TRUE(b.rowsSeen.empty());

    q.Add(12, &a);
    // A range whose end lies before its start clears nothing.
    q.ClearRows(10, 5);  // nothing
    EXPECT_EQ(a.QueuedCount(), 1);
    q.ClearRows(12, 12);
    EXPECT_EQ(a.QueuedCount(), 0);
}

TEST_F(DrawQueueTest, DrawablesAddedDuringThePaintOnlyShowInRowsStillAhead) {
    Probe adder, sameRow, laterRow, earlierRow;
    for (Probe* p : {&adder, &sameRow, &laterRow, &earlierRow}) p->queue = &q;
    // While row 20 is painted, an entry added to it lands behind the running one and is still
    // reached, and so is row 21. Row 19 has already passed, so its entry waits for ClearRows.
    adder.onDraw = [&] {
        q.Add(q.currentRow, &sameRow);
        q.Add(q.currentRow + 1, &laterRow);
        q.Add(q.currentRow - 1, &earlierRow);
    };
    q.Add(20, &adder);
    q.PaintRows(0, 179);
    EXPECT_EQ(sameRow.rowsSeen, std::vector<int>{20});
    EXPECT_EQ(laterRow.rowsSeen, std::vector<int>{21});
    EXPECT_TRUE(earlierRow.rowsSeen.empty());
    EXPECT_EQ(earlierRow.QueuedCount(), 1);
    q.ClearRows(0, 1999);
    EXPECT_EQ(earlierRow.QueuedCount(), 0);
}

TEST_F(DrawQueueTest, ADrawableInTwoRowsPaintsTwiceInRowOrder) {
    Probe p;
    p.queue = &q;
    q.Add(162, &p);
    q.Add(160, &p);
    q.PaintRows(0, 179);
    EXPECT_EQ(p.rowsSeen, (std::vector<int>{160, 162}));
}

TEST_F(DrawQueueTest, RowsOutsideTheTableAreRefused) {
    Probe p;
    EXPECT_EQ(q.Add(180, &p), 0);
    EXPECT_EQ(q.Add(-1, &p), 0);
    EXPECT_EQ(q.Add(1, nullptr), 0);
    // Since 0 can also be the slot and row of a good Add, the count is what proves the refusals.
    EXPECT_EQ(p.QueuedCount(), 0);
}
