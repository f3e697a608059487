// The day number that keeps the automatic update check to once a day: a
// count of days that grows by one each day, from the local date.
#pragma once
#include <windows.h>

namespace common {

// With year y, month m and day d: when m < 3, m' = m + 13 and y' = y - 1,
// else m' = m + 1 and y' = y; the number is (y' * 36525) / 100 +
// (m' * 306) / 10 + d, each division an integer one.
int DayNumber(int year, int month, int day);
int DayNumber(const SYSTEMTIME& date);
// Today's, from the local time.
int TodayDayNumber();

}  // namespace common
