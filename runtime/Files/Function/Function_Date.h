#pragma once
// The date built-ins. A date-time value is a real counting days since 1899-12-30 00:00 UTC, the time
// of day as the fraction (day 25569 is 1970-01-01). Dates are split into calendar fields and rebuilt
// in the local time zone or in UTC, by one module-wide switch (local at start, date_set_timezone);
// every built-in splits and rebuilds in the same zone, so shifting a date never moves it by the
// zone's offset. Dates before 1970 or past second 32536799999 (in 3001) cannot be split: each built-in
// answers that with the fixed result its function gives.
//
// Date arguments are read with WZGR, integers with WZGI32; results are reals unless a function says
// otherwise. The texts use the user's locale through a locale object of their own, never the
// process-wide one.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define DATE_BUILTINS(X)                                                                                               \
    X("date_current_datetime", 0, F_Date_CurrentDateTime)                                                              \
    X("date_create_datetime", 6, F_Date_CreateDateTime)                                                                \
    X("date_valid_datetime", 6, F_Date_ValidDateTime)                                                                  \
    X("date_inc_year", 2, F_Date_IncYear)                                                                              \
    X("date_inc_month", 2, F_Date_IncMonth)                                                                            \
    X("date_inc_week", 2, F_Date_IncWeek)                                                                              \
    X("date_inc_day", 2, F_Date_IncDay)                                                                                \
    X("date_inc_hour", 2, F_Date_IncHour)                                                                              \
    X("date_inc_minute", 2, F_Date_IncMinute)                                                                          \
    X("date_inc_second", 2, F_Date_IncSecond)                                                                          \
    X("date_get_year", 1, F_Date_GetYear)                                                                              \
    X("date_get_month", 1, F_Date_GetMonth)                                                                            \
    X("date_get_week", 1, F_Date_GetWeek)                                                                              \
    X("date_get_day", 1, F_Date_GetDay)                                                                                \
    X("date_get_hour", 1, F_Date_GetHour)                                                                              \
    X("date_get_minute", 1, F_Date_GetMinute)                                                                          \
    X("date_get_second", 1, F_Date_GetSecond)                                                                          \
    X("date_get_weekday", 1, F_Date_GetWeekday)                                                                        \
    X("date_get_day_of_year", 1, F_Date_GetDayOfYear)                                                                  \
    X("date_get_hour_of_year", 1, F_Date_GetHourOfYear)                                                                \
    X("date_get_minute_of_year", 1, F_Date_GetMinuteOfYear)                                                            \
    X("date_get_second_of_year", 1, F_Date_GetSecondOfYear)                                                            \
    X("date_year_span", 2, F_Date_YearSpan)                                                                            \
    X("date_month_span", 2, F_Date_MonthSpan)                                                                          \
    X("date_week_span", 2, F_Date_WeekSpan)                                                                            \
    X("date_day_span", 2, F_Date_DaySpan)                                                                              \
    X("date_hour_span", 2, F_Date_HourSpan)                                                                            \
    X("date_minute_span", 2, F_Date_MinuteSpan)                                                                        \
    X("date_second_span", 2, F_Date_SecondSpan)                                                                        \
    X("date_compare_datetime", 2, F_Date_CompareDateTime)                                                              \
    X("date_compare_date", 2, F_Date_CompareDate)                                                                      \
    X("date_compare_time", 2, F_Date_CompareTime)                                                                      \
    X("date_date_of", 1, F_Date_DateOf)                                                                                \
    X("date_time_of", 1, F_Date_TimeOf)                                                                                \
    X("date_datetime_string", 1, F_Date_DateTimeString)                                                                \
    X("date_date_string", 1, F_Date_DateString)                                                                        \
    X("date_time_string", 1, F_Date_TimeString)                                                                        \
    X("date_days_in_month", 1, F_Date_DaysInMonth)                                                                     \
    X("date_days_in_year", 1, F_Date_DaysInYear)                                                                       \
    X("date_leap_year", 1, F_Date_LeapYear)                                                                            \
    X("date_is_today", 1, F_Date_IsToday)                                                                              \
    X("date_set_timezone", 1, F_Date_SetTimezone)                                                                      \
    X("date_get_timezone", 0, F_Date_GetTimezone)

DATE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Registers the 43 built-ins above in the list's order; the miscellaneous family calls it in its place.
void Date_RegisterFunctions();
