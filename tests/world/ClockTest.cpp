/*
 * Drives the world clock through frames, hours and days and checks the hooks it calls, its save
 * format, the start date and the clouds. The fixture makes the hooks visible from outside: a day
 * adds one stress to the player and a month opens a popup, so the tests count days and months by
 * reading those two. Dates count month and day from 0, so month 3, day 29 is the last of April.
 * The game object is global, and within a test the counts run on from one step to the next.
 */
#include <cstring>

#include "TestSupport.h"
#include "WorldFixture.h"

namespace {

class Clock : public WorldTest {
protected:
    // The story's day hook adds a day's stress, its month hook pays the wages with a message.
    void SetUp() override {
        WorldTest::SetUp();
        STRESS[1] = 1;
        // The month's message waits for an answer, so a few are queued ahead; a test that crosses
        // more than four month ends needs more of them.
        for (int i = 0; i < 4; ++i) plat::headless::QueueAnswer(plat::ID_OK);
    }
    static int Days() { return g_Player.stress; }
    static int Months() { return static_cast<int>(Popups().size()); }
    // Frames until the hour changes.
    static int FramesPerHour(int period) {
        const int hour = g_WorldGame.date.hour;
        int frames = 0;
        while (g_WorldGame.date.hour == hour) {
            g_WorldGame.Tick(period);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Clock, AnHourEvery5FramesOnTheRoadAnd21AtATown) {
    EXPECT_EQ(FramesPerHour(WFGameMng::kRoadPeriod), 5);
    EXPECT_EQ(g_WorldGame.hourFrames, 0);
    EXPECT_EQ(FramesPerHour(WFGameMng::kTownPeriod), 21);
    for (int expected : {1, 2, 3, 4, 0}) {
        g_WorldGame.Tick(WFGameMng::kRoadPeriod);
        EXPECT_EQ(g_WorldGame.hourFrames, expected);
    }
}

TEST_F(Clock, MidnightCallsTheDayHookOnceAndTheMonthsEndTheMonthHook) {
    g_WorldGame.date.Set(460, 2, 10, 23);
    // Five road frames make one hour, so 23:00 becomes midnight exactly and hourFrames is back at
    // 0 for the next part.
    for (int i = 0; i < 5; ++i) g_WorldGame.Tick(WFGameMng::kRoadPeriod);
    EXPECT_EQ(g_WorldGame.date.hour, 0);
    EXPECT_EQ(Days(), 1);
    EXPECT_EQ(Months(), 0);
    // 22:00 on the last day of April, then two hours.
    g_WorldGame.date.Set(460, 3, 29, 22);
    for (int i = 0; i < 10; ++i) g_WorldGame.Tick(WFGameMng::kRoadPeriod);
    EXPECT_EQ(g_WorldGame.date.month, 4);
    EXPECT_EQ(Days(), 2);
    EXPECT_EQ(Months(), 1);
}

TEST_F(Clock, AddedHoursAndDaysCallEachHookAtMostOnce) {
    g_WorldGame.date.Set(460, 11, 30, 22);
    g_WorldGame.AdvanceHours(3);
    EXPECT_EQ(g_WorldGame.date.year, 461);
    EXPECT_EQ(g_WorldGame.date.hour, 1);
    EXPECT_EQ(Days(), 1);
    EXPECT_EQ(Months(), 1);
    // A jump of 100 days from 1 January passes three month ends, yet each hook runs once per call,
    // not once per day or month passed.
    g_WorldGame.AddDays(100);
    EXPECT_EQ(Days(), 2);
    EXPECT_EQ(Months(), 2);
    // From 1:00, 50 hours lead to 3:00 two days later, again with a single day hook. Zero or
    // negative amounts, tried below, call no day hook.
    g_WorldGame.AddHours(50);
    EXPECT_EQ(g_WorldGame.date.hour, 3);
    EXPECT_EQ(Days(), 3);
    g_WorldGame.AddHours(0);
    g_WorldGame.AddDays(-4);
    EXPECT_EQ(Days(), 3);
}

TEST_F(Clock, StartDateAndItemSteps) {
    TIME_TO_START_GAME[0] = 461;
    TIME_TO_START_GAME[1] = 3;
    TIME_TO_START_GAME[2] = 30;
    g_WorldGame.hourFrames = 7;
    g_WorldGame.SetStartDate();
    // The rule values count from 1 and the date from 0, so each of the three is lowered by one.
    // The day starts at 8:00 with no frames carried over.
    EXPECT_EQ(g_WorldGame.date.year, 460);
    EXPECT_EQ(g_WorldGame.date.month, 2);
    EXPECT_EQ(g_WorldGame.date.day, 29);
    EXPECT_EQ(g_WorldGame.date.hour, 8);
    EXPECT_EQ(g_WorldGame.hourFrames, 0);

    STEP_ITEM_UNIT = 2;
    EXPECT_EQ(g_WorldGame.ItemStepsSinceStart(), 0);
    g_WorldGame.AddHours(15);  // the same day
    EXPECT_EQ(g_WorldGame.ItemStepsSinceStart(), 0);
    g_WorldGame.AddDays(1);
    // A step is a started period of 30 days times the unit. With a unit of 2, days 1 to 60 count
    // as step 1 and day 61 opens step 2; with the unit taken as 1, the same 61 days give 3.
    EXPECT_EQ(g_WorldGame.ItemStepsSinceStart(), 1);
    g_WorldGame.AddDays(59);
    EXPECT_EQ(g_WorldGame.ItemStepsSinceStart(), 1);
    g_WorldGame.AddDays(1);
    EXPECT_EQ(g_WorldGame.ItemStepsSinceStart(), 2);
    // Before the rules are read the period counts as one month, not as none.
    STEP_ITEM_UNIT = 0;
    EXPECT_EQ(g_WorldGame.ItemStepsSinceStart(), 3);
    g_WorldGame.date.Set(1000000, 0, 0, 0);
    // A million years are about 365 million days, or some 12 million steps. The same span in hours
    // would not fit in 32 bits.
    EXPECT_GT(g_WorldGame.ItemStepsSinceStart(), 1000000);
}

TEST_F(Clock, StartDateWithoutRulesIsARealDate) {
    // With start values of 0, lowering by one would give month and day -1, so both are held at 0.
    g_WorldGame.SetStartDate();
    EXPECT_EQ(g_WorldGame.date.month, 0);
    EXPECT_EQ(g_WorldGame.date.day, 0);
}

TEST_F(Clock, TheWgiFile) {
    // Month, day, hour and frames sit at offsets 4, 8, 12 and 16. The first three hold their
    // highest valid value here, so the bad cases below can go just one past the limit.
    g_WorldGame.date.Set(461, 11, 30, 23);
    g_WorldGame.hourFrames = 17;
    const std::vector<uint8_t> good = g_WorldGame.SaveBytes();
    ASSERT_EQ(good.size(), 20u);
    WFGameMng loaded;
    ASSERT_EQ(loaded.LoadBytes(good.data(), good.size()), 1);
    EXPECT_EQ(loaded.SaveBytes(), good);

    const auto put = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    // Month, day (December has 31 days), hour, frames out of range, and every short file.
    std::vector<std::vector<uint8_t>> bad = {put(4, 12), put(4, -1), put(8, 31), put(8, -1),
                                             put(12, 24), put(16, 21), put(16, -1)};
    for (size_t n = 0; n < good.size(); ++n) bad.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    for (const auto& b : bad) {
        ASSERT_EQ(loaded.LoadBytes(b.data(), b.size()), 0);
        // The loaded clock must keep its old state after a rejected file, so a failed load cannot
        // leave it half changed.
        ASSERT_EQ(loaded.SaveBytes(), good);
    }

    TempDir dir;
    ScopedDataRoot root(dir.path());
    ASSERT_EQ(g_WorldGame.Save(".\\Save\\3.wgi"), 1);
    EXPECT_EQ(loaded.Load(".\\Save\\4.wgi"), 0);
    EXPECT_EQ(loaded.Load(".\\Save\\3.wgi"), 1);
}

TEST_F(Clock, TheGameDataReadsTheWorldClock) {
    BDate today;
    DataToday(today);
    EXPECT_EQ(today.year, 460);
    g_WorldGame.AddDays(1);
    EXPECT_EQ(DataItemStepsSinceStart(), g_WorldGame.ItemStepsSinceStart());
    Town("A", 1, 1);
    Town("B", 2, 2)->alias = "b";
    EXPECT_EQ(DataTownIndex("b"), 1);
}

TEST_F(Clock, CloudsDriftAndComeBackLeftOfTheMap) {
    g_WorldMap.SetWorldSize(BSize{1000, 800});
    g_WorldGame.Init();
    for (int i = 0; i < WFGameMng::kClouds; ++i) {
        EXPECT_GE(g_WorldGame.cloudPos[i].x, 0);
        EXPECT_LT(g_WorldGame.cloudPos[i].x, 1000);
        EXPECT_GE(g_WorldGame.cloudHeight[i], 60);
        EXPECT_LE(g_WorldGame.cloudHeight[i], 129);
    }
    g_WorldGame.cloudPos[0] = BPoint{1000, 50};
    g_WorldGame.cloudDx[0] = 4;
    g_WorldGame.StepClouds();
    // A cloud exactly at the world's width still drifts on. Only the next step, which finds it at
    // 1004, puts it back at a random place left of the map.
    EXPECT_EQ(g_WorldGame.cloudPos[0].x, 1004);
    g_WorldGame.StepClouds();
    EXPECT_GE(g_WorldGame.cloudPos[0].x, -449);
    EXPECT_LE(g_WorldGame.cloudPos[0].x, -400);
}

TEST_F(Clock, CloudsOfAWorldWithoutAPicture) {
    g_WorldMap.SetWorldSize(BSize{0, 0});
    g_WorldGame.Init();
    // A world 0 pixels wide leaves no range to pick a random x from, so the cloud starts at 0.
    EXPECT_EQ(g_WorldGame.cloudPos[3].x, 0);
    EXPECT_EQ(g_WorldGame.cloudPos[3].y, -30);
}

TEST_F(Clock, TheCompanysReportsSetTheState) {
    Town("A", 5, 5);
    g_Player.StartNewGame("A", 0);
    g_WorldGame.state = 2;
    g_WorldGame.framesInState = 9;
    g_WorldGame.HaltAtTown("A");
    EXPECT_EQ(g_WorldGame.state, 4);
    EXPECT_EQ(g_WorldGame.framesInState, 0);
    EXPECT_EQ(g_WorldCamera.edgeScroll, 1);
    g_WorldGame.StepCursor();
    EXPECT_EQ(g_WorldCamera.edgeScroll, 1);
    g_WorldGame.SetOnRoad();
    EXPECT_EQ(g_WorldGame.state, 0);
    g_WorldGame.EnterTown("A");
    EXPECT_EQ(g_WorldGame.state, 1);
    EXPECT_EQ(g_TownMng.townName, "A");
    // The edge scroll flag is checked after StepCursor because that call runs once per state here:
    // it leaves scrolling on in state 4 and the flag is off after it in state 1.
    g_WorldGame.StepCursor();
    EXPECT_EQ(g_WorldCamera.edgeScroll, 0);
}

}  // namespace
