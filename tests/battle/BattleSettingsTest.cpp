// The battle's scroll speeds: their start values and the range their steps keep to.
#include <gtest/gtest.h>

#include "battle/ZKBattleSettings.h"

TEST(BattleSettings, StartAtTwentyAndThirty) {
    const ZKBattleSettings s;
    EXPECT_EQ(s.edgeScrollSpeed, 20);
    EXPECT_EQ(s.keyScrollSpeed, 30);
}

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
        ZKBattleSettings s;
        s.keyScrollSpeed = c.from;
        s.edgeScrollSpeed = c.from;
        s.AddKeyScrollSpeed(c.n);
        s.AddEdgeScrollSpeed(c.n);
        EXPECT_EQ(s.keyScrollSpeed, c.to) << c.from << " " << c.n;
        EXPECT_EQ(s.edgeScrollSpeed, c.to) << c.from << " " << c.n;
    }
}
