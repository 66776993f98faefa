/*
 * Checks the calendar arithmetic, ordering and byte form of BDate. Months and days count from
 * zero, so month 11, day 30, hour 23 is the last hour of a year, and one hour more gives month 0,
 * day 0 of the next. The tables build their dates through one helper, run the carrying methods on
 * them and compare the outcome field by field.
 */
#include <gtest/gtest.h>

#include "data/BDate.h"
#include "engine/ByteReader.h"

namespace {

BDate D(int y, int m, int d, int h) {
    BDate date;
    date.Set(y, m, d, h);
    return date;
}

// Looks at the fields one by one because BDate::Compare leaves the hour out.
void ExpectDate(const BDate& got, const BDate& want) {
    EXPECT_EQ(got.year, want.year);
    EXPECT_EQ(got.month, want.month);
    EXPECT_EQ(got.day, want.day);
    EXPECT_EQ(got.hour, want.hour);
}

TEST(Date, Carries) {
    struct Case {
        BDate from;
        int hours, days, months;
        BDate want;
    };
    // Take the 45 days from day 20 of month 11: 65 less 31 is 34, less 31 again is 3, so the date
    // lands on day 3 of month 1. A negative month count leaves the date as it is.
    const Case cases[] = {
        {D(1999, 11, 30, 23), 1, 0, 0, D(2000, 0, 0, 0)},
        {D(1999, 1, 27, 23), 1, 0, 0, D(1999, 2, 0, 0)},  // no leap years
        {D(1999, 11, 20, 5), 0, 45, 0, D(2000, 1, 3, 5)},
        {D(1999, 4, 10, 7), 0, 0, 0, D(1999, 4, 10, 7)},
        {D(1999, 4, 10, 22), 3, 0, 0, D(1999, 4, 11, 1)},
        {D(1999, 0, 0, 8), 0, 0, 2, D(1999, 2, 1, 8)},  // 60 days cross months of 31 and 28
        {D(1999, 0, 0, 8), 0, 0, -3, D(1999, 0, 0, 8)},
        {D(1999, 2, 5, 0), 0, 365 * 3 + 1, 0, D(2002, 2, 6, 0)},
        {D(1999, 11, 30, 0), 0, 1, 0, D(2000, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        BDate d = c.from;
        d.AddHours(c.hours);
        d.AddDays(c.days);
        d.AddMonths(c.months);
        ExpectDate(d, c.want);
    }
}

TEST(Date, MonthsAreStepsOfThirtyDays) {
    BDate a = D(1999, 0, 15, 0), b = a;
    a.AddMonths(7);
    for (int i = 0; i < 7; ++i) b.AddDays(30);
    ExpectDate(a, b);
}

TEST(Date, CompareIgnoresTheHour) {
    EXPECT_EQ(D(1999, 3, 4, 1).Compare(D(1999, 3, 4, 23)), 0);
    EXPECT_EQ(D(1999, 3, 4, 1).Compare(D(1999, 3, 5, 0)), -1);
    EXPECT_EQ(D(1999, 4, 0, 0).Compare(D(1999, 3, 30, 0)), 1);
    EXPECT_EQ(D(1998, 11, 30, 0).Compare(D(1999, 0, 0, 0)), -1);
}

TEST(Date, BrokenDatesStillCarry) {
    // A month out of range (from a broken file) carries like month 12 and never reads past the table.
    BDate d = D(2147483647, 57, 3, 0);
    d.AddDays(2147483647);
    EXPECT_GE(d.month, 0);
    EXPECT_LE(d.month, 11);
    EXPECT_LT(d.day, BDate::MonthLength(d.month));
    // The extra hour carries into a day that is already longer than a month, under a negative
    // month.
    BDate h = D(1999, -4, 40, 23);
    h.AddHours(1);
    EXPECT_EQ(h.month, 1);
}

TEST(Date, FileFormIsSixteenBytes) {
    BByteWriter w;
    D(1999, 2, 0, 8).Write(w);
    ASSERT_EQ(w.size(), 16u);
    BByteReader r(w.data);
    BDate back;
    ASSERT_TRUE(back.Read(r));
    ExpectDate(back, D(1999, 2, 0, 8));
}

}  // namespace
