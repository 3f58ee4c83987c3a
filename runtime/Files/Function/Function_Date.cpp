// Creating, shifting, taking apart and comparing date-time values, and the zone switch.

#include "Files/Function/Function_Date.h"

#include <ctime>

#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Function/Function_DateCalendar.h"
#include "Files/Value/Error.h"

namespace {

// std::tm counts years from 1900, so 2024 is held as 124.
constexpr int TM_YEAR_BASE = 1900;

// The fields of argument 0, or none when it cannot be split.
std::optional<std::tm> SplitArgument(RValue* args, int index)
{
    std::tm fields{};
    if (!Date_Split(WZGR(args, index), &fields))
        return std::nullopt;
    return fields;
}

// ---- Shifting: the amount is added to one field and the rebuild normalises the overflow ----

using FieldOf = int std::tm::*;

// The field is chosen by a pointer to member, so all seven shifts share this body. Nothing is
// clamped: one month after 31 January becomes 31 February, which the rebuild turns into 3 March,
// or 2 March in a leap year.
void Increment(RValue& result, RValue* args, FieldOf field, int scale)
{
    // Set first so that a failed split and a failed rebuild both give -1.
    result = -1.0;
    std::optional<std::tm> fields = SplitArgument(args, 0);
    if (!fields)
        return;
    (*fields).*field += WZGI32(args, 1) * scale;
    if (const std::optional<double> shifted = Date_Rebuild(*fields))
        result = *shifted;
}

// ---- Fields ----

int64_t SecondsIntoYear(const std::tm& fields, int dayOffset)
{
    // Turns the std::tm conventions into calendar ones: the full year, and months from 1 instead
    // of 0. dayOffset moves the day before the seconds are counted.
    return Date_SecondsIntoYear(fields.tm_year + TM_YEAR_BASE, fields.tm_mon + 1, fields.tm_mday + dayOffset,
        fields.tm_hour, fields.tm_min, fields.tm_sec);
}

// Shared by the getters, each passing a lambda without captures, which converts to the plain
// function pointer. The failure value is passed in because it differs: -1 for the simple fields, 0
// or 365 for others.
void Field(RValue& result, RValue* args, double (*read)(const std::tm&), double failure)
{
    const std::optional<std::tm> fields = SplitArgument(args, 0);
    result = fields ? read(*fields) : failure;
}

// ---- Comparing ----

int Compare(int64_t left, int64_t right)
{
    if (left == right)
        return 0;
    return left > right ? 1 : -1;
}

int CompareDateTimes(double left, double right)
{
    // Exact comparison with no tolerance, so two values that differ by a fraction of a second are
    // not equal.
    if (left == right)
        return 0;
    return left > right ? 1 : -1;
}

int64_t DateKey(const std::tm& fields) { return fields.tm_year * 366 + fields.tm_mon * 31 + fields.tm_mday; }
// Seconds since midnight: 01:02:03 gives 3600 + 120 + 3 = 3723.
int64_t TimeKey(const std::tm& fields) { return fields.tm_hour * 3600 + fields.tm_min * 60 + fields.tm_sec; }

// Dates that cannot be split have no calendar key; they compare as whole date-time values.
void CompareBy(RValue& result, RValue* args, int64_t (*key)(const std::tm&))
{
    const double left = WZGR(args, 0);
    const double right = WZGR(args, 1);
    std::tm leftFields{};
    std::tm rightFields{};
    // Both sides must split. If just one fails, neither key is used, since a key and a raw
    // date-time value are on different scales.
    if (Date_Split(left, &leftFields) && Date_Split(right, &rightFields))
        result = static_cast<double>(Compare(key(leftFields), key(rightFields)));
    else
        result = static_cast<double>(CompareDateTimes(left, right));
}

}  // namespace

void Date_RegisterFunctions()
{
// DATE_BUILTINS applies this macro to each entry of its list, so a built-in is added there and not
// here. The macro is undefined right after use to keep it out of the rest of the code.
#define DATE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 1);
    DATE_BUILTINS(DATE_REGISTER_BUILTIN)
#undef DATE_REGISTER_BUILTIN
}

// ---- Creating ----

void F_Date_CurrentDateTime(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = Date_FromSeconds(static_cast<int64_t>(std::time(nullptr)));
}

void F_Date_CreateDateTime(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    std::tm fields{};
    const int year = WZGI32(args, 0);
    // Years below 1900 are raised to 1900, so tm_year never goes negative here.
    fields.tm_year = (year < TM_YEAR_BASE ? TM_YEAR_BASE : year) - TM_YEAR_BASE;
    // Scripts count months from 1 and std::tm from 0. The other fields go in unchecked, and values
    // beyond their range are left to the rebuild.
    fields.tm_mon = WZGI32(args, 1) - 1;
    fields.tm_mday = WZGI32(args, 2);
    fields.tm_hour = WZGI32(args, 3);
    fields.tm_min = WZGI32(args, 4);
    fields.tm_sec = WZGI32(args, 5);
    const std::optional<double> value = Date_Rebuild(fields);
    // On failure the error is raised and result is not written, unlike the shifts, which return -1
    // quietly.
    if (!value) {
        Error_Raise("invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");
        return;
    }
    result = *value;
}

void F_Date_ValidDateTime(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int year = WZGI32(args, 0);
    const int month = WZGI32(args, 1);
    const int day = WZGI32(args, 2);
    const int hour = WZGI32(args, 3);
    const int minute = WZGI32(args, 4);
    const int second = WZGI32(args, 5);
    // The month range is tested before Date_DaysInMonth, so && keeps an index outside 0 to 11 from
    // reaching it. 29 February passes for 2024 and fails for 2023. Years before 1970 are refused,
    // as is a second of 60.
    const bool valid = year >= 1970 && month >= 1 && month <= 12 && day >= 1 && day <= Date_DaysInMonth(year, month - 1)
        && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
    result = valid ? 1.0 : 0.0;
}

// ---- Shifting ----

void F_Date_IncYear(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // 29 February 2024 plus one year becomes 29 February 2025, which the rebuild moves to 1 March.
    Increment(result, args, &std::tm::tm_year, 1);
}
void F_Date_IncMonth(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Increment(result, args, &std::tm::tm_mon, 1);
}
void F_Date_IncWeek(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // There is no week field, so weeks are added as days: 2 weeks add 14 to tm_mday. A negative
    // amount shifts backwards.
    Increment(result, args, &std::tm::tm_mday, 7);
}
void F_Date_IncDay(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Increment(result, args, &std::tm::tm_mday, 1);
}
void F_Date_IncHour(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Hours past the end of the day carry over: 23:00 plus 2 hours gives 01:00 on the next day.
    Increment(result, args, &std::tm::tm_hour, 1);
}
void F_Date_IncMinute(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Increment(result, args, &std::tm::tm_min, 1);
}
void F_Date_IncSecond(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Increment(result, args, &std::tm::tm_sec, 1);
}

// ---- Fields ----

void F_Date_GetYear(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Field(
        result, args, [](const std::tm& fields) { return static_cast<double>(fields.tm_year + TM_YEAR_BASE); }, -1.0);
}

void F_Date_GetMonth(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Undoes the zero-based month, so January reads as 1.
    Field(
        result, args, [](const std::tm& fields) { return static_cast<double>(fields.tm_mon + 1); }, -1.0);
}

// Days 1-6 of the year give week 0, days 7-13 week 1.
void F_Date_GetWeek(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Field(
        result, args, [](const std::tm& fields) { return static_cast<double>((fields.tm_yday + 1) / 7); }, -1.0);
}

void F_Date_GetDay(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Field(
        result, args, [](const std::tm& fields) { return static_cast<double>(fields.tm_mday); }, -1.0);
}

void F_Date_GetHour(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Field(
        result, args, [](const std::tm& fields) { return static_cast<double>(fields.tm_hour); }, -1.0);
}

void F_Date_GetMinute(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Field(
        result, args, [](const std::tm& fields) { return static_cast<double>(fields.tm_min); }, -1.0);
}

void F_Date_GetSecond(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Field(
        result, args, [](const std::tm& fields) { return static_cast<double>(fields.tm_sec); }, -1.0);
}

void F_Date_GetWeekday(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Counts from Sunday as 0 to Saturday as 6.
    Field(
        result, args, [](const std::tm& fields) { return static_cast<double>(fields.tm_wday); }, -1.0);
}

void F_Date_GetDayOfYear(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The offset of 1 raises the result by one day, while the hour, minute and second counts below
    // use offset 0. Failure gives 0 here and not -1.
    Field(
        result, args,
        [](const std::tm& fields) { return static_cast<double>(SecondsIntoYear(fields, 1) / DATE_SECONDS_PER_DAY); },
        0.0);
}

void F_Date_GetHourOfYear(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Integer division drops the unfinished hour.
    Field(
        result, args, [](const std::tm& fields) { return static_cast<double>(SecondsIntoYear(fields, 0) / 3600); },
        0.0);
}

void F_Date_GetMinuteOfYear(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Field(
        result, args, [](const std::tm& fields) { return static_cast<double>(SecondsIntoYear(fields, 0) / 60); }, 0.0);
}

void F_Date_GetSecondOfYear(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Field(
        result, args, [](const std::tm& fields) { return static_cast<double>(SecondsIntoYear(fields, 0)); }, 0.0);
}

void F_Date_DaysInMonth(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Field(
        result, args,
        [](const std::tm& fields) {
            // Takes the zero-based month as std::tm holds it, which is why F_Date_ValidDateTime
            // passes month - 1.
            return static_cast<double>(Date_DaysInMonth(fields.tm_year + TM_YEAR_BASE, fields.tm_mon));
        },
        0.0);
}

void F_Date_DaysInYear(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // A value that cannot be split gives 365, the same as an ordinary year, so the result alone
    // does not reveal a failure.
    Field(
        result, args,
        [](const std::tm& fields) { return Date_IsLeapYear(fields.tm_year + TM_YEAR_BASE) ? 366.0 : 365.0; }, 365.0);
}

void F_Date_LeapYear(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Field(
        result, args, [](const std::tm& fields) { return Date_IsLeapYear(fields.tm_year + TM_YEAR_BASE) ? 1.0 : 0.0; },
        0.0);
}

void F_Date_IsToday(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = 0.0;
    const std::optional<std::tm> fields = SplitArgument(args, 0);
    std::tm today{};
    // The current time goes through the same split as the argument, so both sets of fields are in
    // the same zone setting when compared.
    if (!fields || !Date_Split(Date_FromSeconds(static_cast<int64_t>(std::time(nullptr))), &today))
        return;
    // Year and day of year already fix the date; the time of day is ignored.
    if (fields->tm_year == today.tm_year && fields->tm_mon == today.tm_mon && fields->tm_yday == today.tm_yday)
        result = 1.0;
}

// ---- Truncating ----

void F_Date_DateOf(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    std::optional<std::tm> fields = SplitArgument(args, 0);
    if (!fields)
        return;
    // Midnight is set on the split fields and not by cutting off the value's fraction, so it is
    // midnight in the zone the split used.
    fields->tm_hour = 0;
    fields->tm_min = 0;
    fields->tm_sec = 0;
    if (const std::optional<double> day = Date_Rebuild(*fields))
        result = *day;
}

// The time of day on 1970-01-01 (day 25569). In zones east of UTC an early time of day lies before
// 1970 in UTC; that rebuild fails and gives -1 as a failed split does.
void F_Date_TimeOf(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    std::optional<std::tm> fields = SplitArgument(args, 0);
    if (!fields)
        return;
    fields->tm_year = 70;
    fields->tm_mon = 0;
    fields->tm_mday = 1;
    // 1 January 1970 was a Thursday, so the weekday and day of year are kept in step with the date
    // set above.
    fields->tm_wday = 4;
    fields->tm_yday = 0;
    if (const std::optional<double> time = Date_Rebuild(*fields))
        result = *time;
}

// ---- Comparing ----

void F_Date_CompareDateTime(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Compares the raw values without splitting them, so it also works for dates outside the
    // calendar range.
    const double left = WZGR(args, 0);
    result = static_cast<double>(CompareDateTimes(left, WZGR(args, 1)));
}

void F_Date_CompareDate(RValue& result, CInstance*, CInstance*, int, RValue* args) { CompareBy(result, args, DateKey); }
void F_Date_CompareTime(RValue& result, CInstance*, CInstance*, int, RValue* args) { CompareBy(result, args, TimeKey); }

// ---- The zone switch ----

void F_Date_SetTimezone(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Any nonzero number selects UTC. F_Date_GetTimezone reports the setting back as 1 or 0, so
    // setting 5 reads as 1.
    Date_SetUsesUtc(WZGI32(args, 0) != 0);
    result = 0.0;
}

void F_Date_GetTimezone(RValue& result, CInstance*, CInstance*, int, RValue*) { result = Date_UsesUtc() ? 1.0 : 0.0; }
