/*
 * Converts a calendar date and time to ticks counted from the start of year 1, through a day count
 * based on 1970.
 */
#include "persistence/date_time.h"

namespace PersistenceSystem::Core {

namespace {

// Days from 1970-01-01 to a civil date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2 ? 1 : 0;
    // Subtracting 399 makes the division round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr std::int64_t kDaysFromYearOneTo1970 = 719162;

}  // namespace

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second,
                            DateTimeKind kind) {
    // 1970-01-01 gives 0 + 719162 days, and 0001-01-01 gives 0.
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                              kDaysFromYearOneTo1970;
    const std::int64_t seconds = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    return DateTime(days * kTicksPerDay + seconds * kTicksPerSecond, kind);
}

}  // namespace PersistenceSystem::Core
