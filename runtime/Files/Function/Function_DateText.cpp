// Spans between date-time values and their texts in the user's locale.

#include <clocale>
#include <cmath>
#include <ctime>
#include <locale.h>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_Date.h"
#include "Files/Function/Function_DateCalendar.h"

namespace {

constexpr size_t TEXT_SIZE = 1024;

// Works on the raw values without splitting them, so neither the zone switch nor the 1970 limit
// matters, and the order of the arguments is irrelevant. The result keeps its fraction.
void Span(RValue& result, RValue* args, double unitsPerDay)
{
    const double left = WZGR(args, 0);
    result = std::fabs(left - WZGR(args, 1)) * unitsPerDay;
}

// The user's default locale (the environment's), made once; the "C" locale when the environment
// names one that is not installed. Only this object is used, so no thread's locale changes.
locale_t UserLocale()
{
    // The static initialiser runs on the first call only, so later changes to the environment's
    // locale settings have no effect. The object is kept for the life of the process.
    static const locale_t locale = [] {
        locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
        return user != static_cast<locale_t>(nullptr) ? user
                                                      : newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return locale;
}

// The fields come from the selected zone, so the same value can read differently after the switch
// changes.
void Text(RValue& result, RValue* args, const char* format)
{
    std::tm fields{};
    if (!Date_Split(WZGR(args, 0), &fields)) {
        RValue::SetString(&result, "invalid time");
        return;
    }
    char text[TEXT_SIZE];
    // A return of 0 means the text did not fit or was empty. The buffer's contents are then
    // unspecified, so it is made an empty string before use.
    if (strftime_l(text, sizeof text, format, &fields, UserLocale()) == 0)
        text[0] = '\0';
    RValue::SetString(&result, text);
}

}  // namespace

// ---- Spans ----

void F_Date_YearSpan(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // A fixed factor, not a calendar count: 365 days give about 0.9993, and 365.25 days give 1.
    Span(result, args, 0.0027378507871321013);
}
void F_Date_MonthSpan(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Month lengths play no part: 31 days give about 1.0185 and 28 days about 0.9199.
    Span(result, args, 0.03285420944558522);
}
void F_Date_WeekSpan(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Span(result, args, 0.14285714285714285);
}
void F_Date_DaySpan(RValue& result, CInstance*, CInstance*, int, RValue* args) { Span(result, args, 1.0); }
void F_Date_HourSpan(RValue& result, CInstance*, CInstance*, int, RValue* args) { Span(result, args, 24.0); }
void F_Date_MinuteSpan(RValue& result, CInstance*, CInstance*, int, RValue* args) { Span(result, args, 1440.0); }
void F_Date_SecondSpan(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Span(result, args, static_cast<double>(DATE_SECONDS_PER_DAY));
}

// ---- Texts ----

void F_Date_DateTimeString(RValue& result, CInstance*, CInstance*, int, RValue* args) { Text(result, args, "%c"); }
void F_Date_DateString(RValue& result, CInstance*, CInstance*, int, RValue* args) { Text(result, args, "%x"); }
void F_Date_TimeString(RValue& result, CInstance*, CInstance*, int, RValue* args) { Text(result, args, "%X"); }
