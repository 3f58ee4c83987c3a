/*
 * Converts date-time values to calendar fields and back by way of whole seconds since 1970.
 * Date_Split reaches the seconds through Date_ToSeconds, and Date_Rebuild returns from them
 * through Date_FromSeconds. Both refuse seconds outside InCalendarRange and read the same
 * s_usesUtc, so the switch must not change between a split and its rebuild.
 */
#include "Files/Function/Function_DateCalendar.h"

#include <cmath>

namespace {

// The last second a date may lie on: 3001-01-19 07:59:59 UTC.
constexpr int64_t LAST_SECOND = 32536799999;
constexpr int DAYS_IN_MONTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The switch is read and written by the main thread only, like every built-in's state.
bool s_usesUtc = false;

bool InCalendarRange(int64_t seconds) { return seconds >= 0 && seconds <= LAST_SECOND; }

}  // namespace

bool Date_UsesUtc() { return s_usesUtc; }
void Date_SetUsesUtc(bool utc) { s_usesUtc = utc; }

std::optional<int64_t> Date_ToSeconds(double value)
{
    const double seconds = std::trunc((value - DATE_UNIX_EPOCH_DAY) * static_cast<double>(DATE_SECONDS_PER_DAY));
    // The negated test also catches NaN, which fails both comparisons. The upper bound is 2^63
    // itself, hence the strict less-than; casting a double outside int64_t is undefined.
    if (!(seconds >= -9223372036854775808.0 && seconds < 9223372036854775808.0))
        return std::nullopt;
    return static_cast<int64_t>(seconds);
}

double Date_FromSeconds(int64_t seconds)
{
    // A day fraction is seldom exact in binary, so without the half second a value could fall just
    // short and truncate to the second before.
    return (static_cast<double>(seconds) + 0.5) / static_cast<double>(DATE_SECONDS_PER_DAY) + DATE_UNIX_EPOCH_DAY;
}

bool Date_Split(double value, std::tm* fields)
{
    const std::optional<int64_t> seconds = Date_ToSeconds(value);
    if (!seconds || !InCalendarRange(*seconds))
        return false;
    const time_t time = static_cast<time_t>(*seconds);
    return (s_usesUtc ? gmtime_r(&time, fields) : localtime_r(&time, fields)) != nullptr;
}

bool Date_GetTimeParts(std::tm* fields)
{
    const std::time_t now = std::time(nullptr);
    return (s_usesUtc ? gmtime_r(&now, fields) : localtime_r(&now, fields)) != nullptr;
}

// Takes the fields by value because timegm and mktime normalise them in place.
std::optional<double> Date_Rebuild(std::tm fields)
{
    time_t seconds = 0;
    if (s_usesUtc) {
        seconds = timegm(&fields);
    } else {
        // After a shift the daylight saving flag from the split may no longer fit the new date; -1
        // makes mktime work it out again.
        fields.tm_isdst = -1;
        seconds = mktime(&fields);
    }
    if (!InCalendarRange(seconds))
        return std::nullopt;
    return Date_FromSeconds(seconds);
}

bool Date_IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month is an unchecked index, so callers must keep it within 0-11.
int Date_DaysInMonth(int year, int month)
{
    if (month == 1 && Date_IsLeapYear(year))
        return 29;
    return DAYS_IN_MONTH[month];
}

int64_t Date_SecondsIntoYear(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 0)
        return 0;
    int64_t days = day - 1;
    // For 1 March 2024 this adds 31 and 29 to 0, giving 60 days or 5184000 seconds. The second
    // bound keeps a month above 13 inside the table.
    for (int before = 0; before < month - 1 && before < 12; ++before)
        days += Date_DaysInMonth(year, before);
    return days * DATE_SECONDS_PER_DAY + hour * 3600 + minute * 60 + second;
}
