// The battle's scroll speeds: their start values, the range their steps keep to, the settings
// file and the scroll step of a frame.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "battle/ZKGameMng.h"
#include "platform/Platform.h"

// Checks the two scroll speeds of a battle, one for the screen edges and one for the arrow keys:
// how they start, change, are stored and become a frame's movement. Each test makes its own
// ZKGameMng, so nothing carries over between them. The start values 20 and 30 are also what the
// bad-file test and the scroll table build on.
TEST(BattleSettings, StartAtTwentyAndThirty) {
    const ZKGameMng s;
    EXPECT_EQ(s.edgeScrollSpeed, 20);
    EXPECT_EQ(s.keyScrollSpeed, 30);
}

// The sum is judged, not the step: 5 - 5 = 0 is kept, while 3 - 5 = -2 becomes 5. Stepping down
// from 0 therefore turns scrolling on again.
TEST(BattleSettings, BelowZeroBecomesFiveAboveFiftyBecomesFifty) {
    const struct {
        int from, n, to;
    } cases[] = {
        {5, -5, 0},    // no scrolling
        {0, -5, 5},    // and on again
        {50, 5, 50},
        {45, 5, 50},
        {30, -5, 25},
        {48, 5, 50},
        {3, -5, 5},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        ZKGameMng s;
        s.keyScrollSpeed = c.from;
        s.edgeScrollSpeed = c.from;
        s.AddKeyScrollSpeed(c.n);
        s.AddEdgeScrollSpeed(c.n);
        EXPECT_EQ(s.keyScrollSpeed, c.to) << c.from << " " << c.n;
        EXPECT_EQ(s.edgeScrollSpeed, c.to) << c.from << " " << c.n;
    }
}

TEST(BattleSettings, FileHoldsEdgeThenKeySpeed) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    ZKGameMng s;
    s.edgeScrollSpeed = 35;
    s.keyScrollSpeed = 10;
    ASSERT_EQ(s.SaveSettings(".\\Save\\3.bgi"), 1);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFile(".\\Save\\3.bgi", bytes));
    // Two 32-bit values, lowest byte first.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{35, 0, 0, 0, 10, 0, 0, 0}));

    ZKGameMng back;
    ASSERT_EQ(back.LoadSettings(".\\Save\\3.bgi"), 1);
    EXPECT_EQ(back.edgeScrollSpeed, 35);
    EXPECT_EQ(back.keyScrollSpeed, 10);
    EXPECT_EQ(back.LoadSettings(".\\Save\\4.bgi"), 0);  // no such file: unchanged
    EXPECT_EQ(back.edgeScrollSpeed, 35);
}

TEST(BattleSettings, BadFilesKeepOrBoundTheSpeeds) {
    ZKGameMng s;
    // One byte short of two values. Nothing is taken, not even the complete first value of 1.
    const uint8_t shortFile[7] = {1, 0, 0, 0, 2, 0, 0};
    EXPECT_EQ(s.LoadSettingsBytes(shortFile, sizeof shortFile), 0);
    EXPECT_EQ(s.edgeScrollSpeed, 20);
    EXPECT_EQ(s.keyScrollSpeed, 30);
    // 0x7FFFFFFF is cut to 50, and -1 becomes 0 here, not 5 as it would in a step.
    const uint8_t wild[8] = {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF};  // huge, -1
    EXPECT_EQ(s.LoadSettingsBytes(wild, sizeof wild), 1);
    EXPECT_EQ(s.edgeScrollSpeed, 50);
    EXPECT_EQ(s.keyScrollSpeed, 0);
}

// Sideways steps use the full speed and vertical ones half of it: 30 and 15 for keys, 20 and 10
// for edges. Key and edge do not add up, and a cursor beyond the screen counts as on its edge.
TEST(BattleSettings, ScrollStepFromKeysAndEdges) {
    const struct {
        bool left, right, up, down;
        BPoint cursor;
        BPoint step;
    } cases[] = {
        {false, false, false, false, {320, 240}, {0, 0}},
        {true, false, false, false, {320, 240}, {-30, 0}},
        {true, true, false, false, {320, 240}, {30, 0}},    // right wins
        {false, false, true, false, {320, 240}, {0, -15}},  // the up arrow: half the key speed
        {false, false, true, true, {320, 240}, {0, 15}},    // down wins
        {true, false, true, false, {0, 240}, {-20, -15}},   // the edge overrides the key
        {false, true, false, false, {639, 479}, {20, 10}},
        {false, false, false, false, {320, 0}, {0, -10}},
        {false, false, false, false, {-5, -5}, {-20, -10}},
    };
    const ZKGameMng s;
    for (const auto& c : cases) {
        const BPoint step = s.ScrollStep(c.left, c.right, c.up, c.down, c.cursor);
        EXPECT_EQ(step.x, c.step.x) << c.cursor.x << "," << c.cursor.y;
        EXPECT_EQ(step.y, c.step.y) << c.cursor.x << "," << c.cursor.y;
    }
}
