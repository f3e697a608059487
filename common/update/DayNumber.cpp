/*
 * Numbers days by integer arithmetic, with January and February counted as months 14 and 15 of the
 * year before.
 */
#include "common/update/DayNumber.h"

namespace common {

int DayNumber(int year, int month, int day) {
  if (month < 3) {
    month += 13;
    year -= 1;
  } else {
    month += 1;
  }
  // 28 February 2023 gives 738535 + 459 + 28 = 739022, and 1 March gives 738900 + 122 + 1 =
  // 739023.
  return (year * 36525) / 100 + (month * 306) / 10 + day;
}

int DayNumber(const SYSTEMTIME& date) { return DayNumber(date.wYear, date.wMonth, date.wDay); }

int TodayDayNumber() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return DayNumber(now);
}

}  // namespace common
