#pragma once

#include <cstdint>

namespace PersistenceSystem::Core {

/// Whether a date-time is local, universal or unspecified.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A date-time value: a 64-bit count of ticks (100-nanosecond intervals since
/// 0001-01-01 00:00:00) and a kind.
class DateTime {
  public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {}

    /// The date-time of a calendar date and time of day (proleptic Gregorian calendar).
    static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             DateTimeKind kind = DateTimeKind::Unspecified);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }

    bool operator==(const DateTime&) const = default;

  private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace PersistenceSystem::Core
