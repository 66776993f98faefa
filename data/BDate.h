// The game's calendar: twelve months of fixed length, no leap years, days and months from 0.
#pragma once

#include <cstdint>

class BByteReader;
class BByteWriter;

struct BDate {
    int32_t year = 0;
    int32_t month = 0;  // 0 to 11
    int32_t day = 0;    // 0 to the month's length - 1
    int32_t hour = 0;   // 0 to 23

    static int MonthLength(int month);

    void Clear() { *this = BDate(); }
    void Set(int y, int m, int d, int h);
    const BDate& Assign(const BDate& other);
    void AddHours(int n);   // 0 <= n <= 24: carries one day at most
    void AddDays(int n);    // n >= 0
    void AddMonths(int n);  // n periods of 30 days
    // -1 earlier, 1 later, 0 on the same day; the hour is ignored.
    int Compare(const BDate& other) const;

    // Files store the four fields as int32 in this order, 16 bytes.
    bool Read(BByteReader& r);
    void Write(BByteWriter& w) const;

private:
    void NormaliseMonth();
    void AddDaysLong(int64_t n);
};
