// The battle's scroll speeds: their start values and the range their steps keep to.
#include <gtest/gtest.h>

#include "battle/ZKBattleSettings.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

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

TEST(BattleSettings, TheFileIsTheEdgeThenTheKeySpeed) {
    ZKBattleSettings s;
    s.edgeScrollSpeed = 35;
    s.keyScrollSpeed = 0;
    EXPECT_EQ(s.SaveBytes(), (std::vector<uint8_t>{35, 0, 0, 0, 0, 0, 0, 0}));
    ZKBattleSettings read;
    const std::vector<uint8_t> bytes = s.SaveBytes();
    ASSERT_EQ(read.LoadBytes(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(read.edgeScrollSpeed, 35);
    EXPECT_EQ(read.keyScrollSpeed, 0);
}

TEST(BattleSettings, AShortFileOrASpeedOutOfRangeKeepsBothSpeeds) {
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {10, 0, 0, 0},
        {10, 0, 0, 0, 10, 0, 0},
        {51, 0, 0, 0, 10, 0, 0, 0},
        {10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    for (const auto& b : bad) {
        ZKBattleSettings s;
        EXPECT_EQ(s.LoadBytes(b.data(), b.size()), 0) << b.size();
        EXPECT_EQ(s.edgeScrollSpeed, 20);
        EXPECT_EQ(s.keyScrollSpeed, 30);
    }
}

TEST(BattleSettings, AMissingFileDoesNotLoad) {
    ZKBattleSettings s;
    EXPECT_EQ(s.LoadSettings(".\\Save\\does-not-exist.bgi"), 0);
    EXPECT_EQ(s.edgeScrollSpeed, 20);
}

// The fuzz entry's seeds stay loadable.
TEST(BattleSettings, TheFuzzSeedsLoad) {
    const std::filesystem::path dir =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "seeds" / "battle_settings";
    int seeds = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream f(e.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        EXPECT_EQ(ZKBattleSettings().LoadBytes(bytes.data(), bytes.size()), 1) << e.path();
        ++seeds;
    }
    EXPECT_EQ(seeds, 2);
}
