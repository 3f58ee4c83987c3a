#pragma once
// The calendar core of the date built-ins: date-time values to seconds since 1970 and back, the zone
// switch, and the split into calendar fields and the rebuild from them in the selected zone.

#include <cstdint>
#include <ctime>
#include <optional>

constexpr double DATE_UNIX_EPOCH_DAY = 25569.0;
constexpr int64_t DATE_SECONDS_PER_DAY = 86400;

// The zone switch: local time (the state at start) or UTC.
bool Date_UsesUtc();
void Date_SetUsesUtc(bool utc);

// Seconds since 1970 of a date-time value, truncated toward zero; none for NaN and values past any
// calendar.
std::optional<int64_t> Date_ToSeconds(double value);
// The added half second makes the round trip land on the same second.
double Date_FromSeconds(int64_t seconds);

// The calendar fields of a date-time value in the selected zone; false before 1970 or past second
// 32536799999.
bool Date_Split(double value, std::tm* fields);
// The current time broken into calendar fields in the selected zone, taken anew on every call.
bool Date_GetTimeParts(std::tm* fields);
// The date-time value of the fields in the selected zone, out-of-range fields normalised (local time
// lets the library decide daylight saving); none when the time lies outside the splittable range.
std::optional<double> Date_Rebuild(std::tm fields);

bool Date_IsLeapYear(int year);
// Days of month 0-11 of a year.
int Date_DaysInMonth(int year, int month);
// (days of the whole months before month 1-12 + day - 1) x 86400 + the time of day; 0 for a
// negative year.
int64_t Date_SecondsIntoYear(int year, int month, int day, int hour, int minute, int second);
