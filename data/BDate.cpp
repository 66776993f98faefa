#include "data/BDate.h"

#include "engine/ByteReader.h"

namespace {

constexpr int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kYearLength = 365;

// Dates come from files, so a year at the end of the range wraps instead of overflowing.
int32_t AddYears(int32_t year, int64_t n) {
    return static_cast<int32_t>(static_cast<uint32_t>(year) + static_cast<uint32_t>(n));
}

}  // namespace

int BDate::MonthLength(int m) { return m >= 0 && m < 12 ? kMonthLength[m] : 30; }

void BDate::Set(int y, int m, int d, int h) {
    year = y;
    month = m;
    day = d;
    hour = h;
}

const BDate& BDate::Assign(const BDate& other) {
    *this = other;
    return other;
}

void BDate::NormaliseMonth() {
    // Only a broken file gives a month out of range; it carries like month 12 would.
    if (month > 11) year = AddYears(year, 1);
    if (month < 0 || month > 11) month = 0;
}

void BDate::AddHours(int n) {
    NormaliseMonth();
    int64_t h = static_cast<int64_t>(hour) + n;
    if (h > 23) {
        h -= 24;
        if (day < INT32_MAX) ++day;
    }
    hour = static_cast<int32_t>(h);
    if (day >= MonthLength(month)) {
        day = 0;
        ++month;
    }
    if (month > 11) {
        month = 0;
        year = AddYears(year, 1);
    }
}

void BDate::AddDays(int n) { AddDaysLong(n); }

// n steps of 30 days walk the same months as one step of 30 n days.
void BDate::AddMonths(int n) {
    if (n > 0) AddDaysLong(30 * static_cast<int64_t>(n));
}

void BDate::AddDaysLong(int64_t n) {
    NormaliseMonth();
    int64_t d = static_cast<int64_t>(day) + n;
    // Every year has 365 days, so whole years move the date to the same day of a later year.
    if (d >= kYearLength) {
        year = AddYears(year, d / kYearLength);
        d %= kYearLength;
    }
    while (d >= MonthLength(month)) {
        d -= MonthLength(month);
        if (++month > 11) {
            month = 0;
            year = AddYears(year, 1);
        }
    }
    day = static_cast<int32_t>(d);
}

int BDate::Compare(const BDate& other) const {
    if (year != other.year) return year < other.year ? -1 : 1;
    if (month != other.month) return month < other.month ? -1 : 1;
    if (day != other.day) return day < other.day ? -1 : 1;
    return 0;
}

bool BDate::Read(BByteReader& r) { return r.I32(year) && r.I32(month) && r.I32(day) && r.I32(hour); }

void BDate::Write(BByteWriter& w) const {
    w.I32(year);
    w.I32(month);
    w.I32(day);
    w.I32(hour);
}
