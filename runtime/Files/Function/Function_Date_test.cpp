/*
 * Checks the date built-ins through the Call, RealOf and TextOf helpers, mostly against one fixed
 * instant, 12:30:15 UTC on a leap day. Results depend on two pieces of process-wide state, the TZ
 * variable and the module's zone switch, so a test sets the ones it relies on before it creates or
 * reads a date. Asia/Tokyo serves as the contrasting zone because its nine-hour offset makes a
 * mix-up of local time and UTC visible.
 */
#include "Files/Function/Function_Date.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "Files/Function/Function_DateCalendar.h"
#include "Files/Function/Function_MathCalls_test.h"

namespace {

// Date-time values count days, so this is the length of one second in their unit.
constexpr double SECOND = 1.0 / 86400.0;
// 2024-02-29 12:30:15 UTC, a Thursday, as the built-ins store it (half a second added).
constexpr double LEAP_DAY_NOON_UTC = 25569.0 + (1709209815.0 + 0.5) / 86400.0;

// Runs each test in a chosen time zone (TZ set and tzset called) and restores the zone, the date
// zone switch and the error reporter afterwards.
class DateTest : public MathCalls {
protected:
    void TearDown() override
    {
        // The switch outlives the fixture object, so a test that left it on UTC would change the
        // results of the next one in the same process.
        Date_SetUsesUtc(false);
        if (m_savedZone)
            setenv("TZ", m_savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        MathCalls::TearDown();
    }

    void UseZone(const char* zone)
    {
        // Only the first call saves the old value. A test may change zones several times, and a
        // later call would otherwise save the zone set by the earlier one.
        if (!m_zoneChanged) {
            const char* current = std::getenv("TZ");
            if (current != nullptr)
                m_savedZone = current;
            m_zoneChanged = true;
        }
        setenv("TZ", zone, 1);
        // localtime_r need not reread TZ by itself, so the new zone has to be loaded explicitly.
        tzset();
    }

    // Goes through the built-in, so these tests also exercise the script-facing way of setting the
    // switch.
    static void UseUtcSwitch(bool utc) { Call(F_Date_SetTimezone, {utc ? 1.0 : 0.0}); }

    // The fields are read in the zone selected at the time of the call, so the same arguments give
    // values nine hours apart under UTC and Tokyo time.
    static double Create(int year, int month, int day, int hour, int minute, int second)
    {
        return RealOf(F_Date_CreateDateTime, {year, month, day, hour, minute, second});
    }

private:
    // Stays without a value when TZ was not set, which differs from TZ set to an empty text.
    std::optional<std::string> m_savedZone;
    bool m_zoneChanged = false;
};

TEST_F(DateTest, TheEpochInUtcIsDayTwentyFiveThousandFiveHundredSixtyNineAndHalfASecond)
{
    // With the switch on UTC the Tokyo zone must have no influence; if it leaked in, the epoch
    // would move by nine hours.
    UseZone("Asia/Tokyo");
    UseUtcSwitch(true);
    const double epoch = Create(1970, 1, 1, 0, 0, 0);
    EXPECT_EQ(epoch, 25569.0 + 0.5 / 86400.0);
    EXPECT_EQ(RealOf(F_Date_GetSecond, {epoch}), 0.0);
    EXPECT_EQ(RealOf(F_Date_GetYear, {epoch}), 1970.0);
}

TEST_F(DateTest, FieldsOfADateInUtcAndInTokyo)
{
    // One built-in with the result expected for the same instant under each setting of the switch.
    struct Case {
        BuiltinFunction field;
        const char* name;
        double utc;
        double tokyo;  // 2024-02-29 21:30:15 in Tokyo
    };
    // Nine hours later is still the same day, so only the hour and the hour, minute and second of
    // the year differ. Day of year counts from 1 (31 + 29 = 60), whereas the hours count from the
    // start of the year, after 59 whole days: 59 x 24 + 12 = 1428 in UTC. Week 8 is 60 / 7 without
    // its remainder.
    const Case cases[] = {
        {F_Date_GetYear, "year", 2024, 2024},
        {F_Date_GetMonth, "month", 2, 2},
        {F_Date_GetDay, "day", 29, 29},
        {F_Date_GetHour, "hour", 12, 21},
        {F_Date_GetMinute, "minute", 30, 30},
        {F_Date_GetSecond, "second", 15, 15},
        {F_Date_GetWeekday, "weekday", 4, 4},
        {F_Date_GetWeek, "week", 8, 8},
        {F_Date_GetDayOfYear, "day of year", 60, 60},
        {F_Date_GetHourOfYear, "hour of year", 59 * 24 + 12, 59 * 24 + 21},
        {F_Date_GetMinuteOfYear, "minute of year", (59 * 24 + 12) * 60 + 30, (59 * 24 + 21) * 60 + 30},
        {F_Date_GetSecondOfYear, "second of year", ((59 * 24 + 12) * 60 + 30) * 60 + 15,
            ((59 * 24 + 21) * 60 + 30) * 60 + 15},
        {F_Date_DaysInMonth, "days in month", 29, 29},
        {F_Date_DaysInYear, "days in year", 366, 366},
        {F_Date_LeapYear, "leap year", 1, 1},
    };
    UseZone("Asia/Tokyo");
    for (const bool utc : {true, false}) {
        UseUtcSwitch(utc);
        for (const Case& c : cases)
            EXPECT_EQ(RealOf(c.field, {LEAP_DAY_NOON_UTC}), utc ? c.utc : c.tokyo)
                << c.name << (utc ? " in UTC" : " in Tokyo");
    }
}

TEST_F(DateTest, CreatingRebuildsInTheSelectedZone)
{
    UseZone("Asia/Tokyo");
    UseUtcSwitch(true);
    EXPECT_EQ(Create(2024, 2, 29, 12, 30, 15), LEAP_DAY_NOON_UTC);
    UseUtcSwitch(false);
    // 21:30:15 in Tokyo is 12:30:15 UTC, so both calls must name the same instant.
    EXPECT_NEAR(Create(2024, 2, 29, 21, 30, 15), LEAP_DAY_NOON_UTC, 1e-9) << "Tokyo is nine hours ahead";

    UseZone("UTC");
    EXPECT_EQ(Create(2024, 2, 29, 12, 30, 15), LEAP_DAY_NOON_UTC) << "local time in UTC is UTC";
    // Month 13 of 2023 carries over into January 2024, and the check below shows that this raises
    // no report.
    EXPECT_EQ(Create(2023, 13, 1, 0, 0, 0), Create(2024, 1, 1, 0, 0, 0)) << "out-of-range fields normalise";
    EXPECT_TRUE(Reports().empty());
}

// The result stays undefined rather than becoming -1, and each of the two calls leaves its own
// report.
TEST_F(DateTest, CreatingBeforeNineteenSeventyRaisesAndSetsNoValue)
{
    UseZone("UTC");
    EXPECT_EQ(Call(F_Date_CreateDateTime, {1969, 12, 31, 23, 59, 59}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call(F_Date_CreateDateTime, {1200, 1, 1, 0, 0, 0}).Kind(), VALUE_UNDEFINED)
        << "years below 1900 count as 1900";
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect",
            "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect"}));
}

TEST_F(DateTest, TheCurrentDateDoesNotDependOnTheSwitchButItsHourDoes)
{
    UseZone("Asia/Tokyo");
    UseUtcSwitch(false);
    const double local = RealOf(F_Date_CurrentDateTime);
    // Both hours are read from the same value, so only the switch can make them differ, not the
    // passing of time.
    const double localHour = RealOf(F_Date_GetHour, {local});
    UseUtcSwitch(true);
    const double utc = RealOf(F_Date_CurrentDateTime);
    const double utcHour = RealOf(F_Date_GetHour, {local});

    // The clock may tick between the two calls, so the values need not be equal.
    EXPECT_NEAR(local, utc, 2 * SECOND);
    // The stored value carries an extra half second; with one tick of the clock the gap reaches
    // 1.5 seconds, still within the tolerance.
    EXPECT_NEAR(local, static_cast<double>(std::time(nullptr)) / 86400.0 + 25569.0, 2 * SECOND);
    // The remainder handles the change of day: 20:00 UTC plus 9 is 29, which is 05:00 in Tokyo.
    EXPECT_EQ(std::fmod(utcHour + 9.0, 24.0), localHour);
    EXPECT_EQ(RealOf(F_Date_IsToday, {utc}), 1.0);
    EXPECT_EQ(RealOf(F_Date_IsToday, {utc - 1.0}), 0.0);
}

// Runs all four pairings of zone and switch, since an offset applied on only one side of the split
// and rebuild would show up in the Tokyo local case.
TEST_F(DateTest, ShiftingAddsToOneFieldWithoutTheZoneOffsetCreepingIn)
{
    for (const char* zone : {"UTC", "Asia/Tokyo"}) {
        UseZone(zone);
        for (const bool utc : {true, false}) {
            UseUtcSwitch(utc);
            const std::string where = std::string(zone) + (utc ? " switch UTC" : " switch local");
            // The tolerance of 1e-9 days is under a tenth of a millisecond, so an error of even
            // one second fails.
            EXPECT_NEAR(RealOf(F_Date_IncDay, {LEAP_DAY_NOON_UTC, 1}), LEAP_DAY_NOON_UTC + 1.0, 1e-9) << where;
            EXPECT_NEAR(RealOf(F_Date_IncWeek, {LEAP_DAY_NOON_UTC, -2}), LEAP_DAY_NOON_UTC - 14.0, 1e-9) << where;
            EXPECT_NEAR(RealOf(F_Date_IncHour, {LEAP_DAY_NOON_UTC, 36}), LEAP_DAY_NOON_UTC + 1.5, 1e-9) << where;
            EXPECT_NEAR(RealOf(F_Date_IncSecond, {LEAP_DAY_NOON_UTC, 90}), LEAP_DAY_NOON_UTC + 90 * SECOND, 1e-9)
                << where;
            // Adding 1 to the year gives 29 February 2025, which normalises to 1 March, 366 days
            // after the start.
            EXPECT_NEAR(RealOf(F_Date_IncYear, {LEAP_DAY_NOON_UTC, 1}), LEAP_DAY_NOON_UTC + 366.0, 1e-9)
                << where << ": 29 February 2025 is 1 March";
        }
    }
    UseZone("UTC");
    const double endOfJanuary = Create(2023, 1, 31, 8, 0, 0);
    // February 2023 has 28 days, so day 31 lies three days past its end, on 3 March.
    EXPECT_EQ(RealOf(F_Date_IncMonth, {endOfJanuary, 1}), Create(2023, 3, 3, 8, 0, 0)) << "31 February overflows";
    // Day 25000 lies before 1970 and cannot be split, so the shift answers -1 instead of a date.
    EXPECT_EQ(RealOf(F_Date_IncDay, {25000.0, 1}), -1.0);
}

TEST_F(DateTest, DatesOutsideTheCalendarGiveTheFixedResults)
{
    UseZone("UTC");
    const double before1970 = 25000.0;
    const double lastSecond = Date_FromSeconds(32536799999);  // 3001-01-19 07:59:59 UTC
    // The smallest whole-second step beyond the limit; the checks after the loop show that the
    // limit itself still splits.
    const double afterLast = lastSecond + SECOND;
    // Covers both ends of the range and NaN, which Date_ToSeconds turns away before any cast. The
    // fixed results differ by function: -1, 0, 365 or a text.
    for (const double outside : {before1970, afterLast, std::nan("")}) {
        EXPECT_EQ(RealOf(F_Date_GetYear, {outside}), -1.0);
        EXPECT_EQ(RealOf(F_Date_GetWeekday, {outside}), -1.0);
        EXPECT_EQ(RealOf(F_Date_GetDayOfYear, {outside}), 0.0);
        EXPECT_EQ(RealOf(F_Date_DaysInMonth, {outside}), 0.0);
        EXPECT_EQ(RealOf(F_Date_DaysInYear, {outside}), 365.0);
        EXPECT_EQ(RealOf(F_Date_LeapYear, {outside}), 0.0);
        EXPECT_EQ(RealOf(F_Date_DateOf, {outside}), -1.0);
        EXPECT_EQ(RealOf(F_Date_TimeOf, {outside}), -1.0);
        EXPECT_EQ(TextOf(Call(F_Date_DateString, {outside})), "invalid time");
    }
    EXPECT_EQ(RealOf(F_Date_GetYear, {lastSecond}), 3001.0);
    EXPECT_EQ(RealOf(F_Date_GetYear, {Date_FromSeconds(0)}), 1970.0);
}

TEST_F(DateTest, WeeksCountFromTheSeventhDayAndTheLeapRuleHoldsForCenturies)
{
    UseZone("UTC");
    UseUtcSwitch(true);
    EXPECT_EQ(RealOf(F_Date_GetWeek, {Create(2023, 1, 1, 12, 0, 0)}), 0.0);
    EXPECT_EQ(RealOf(F_Date_GetWeek, {Create(2023, 1, 6, 12, 0, 0)}), 0.0);
    // The sixth day still gives 0 and the seventh gives 1, so the week number steps on the seventh
    // day whatever its weekday.
    EXPECT_EQ(RealOf(F_Date_GetWeek, {Create(2023, 1, 7, 0, 0, 0)}), 1.0);
    EXPECT_EQ(RealOf(F_Date_DaysInMonth, {Create(2000, 2, 10, 0, 0, 0)}), 29.0);
    // 2100 divides by 100 but not by 400 and is no leap year, while 2000 above divides by 400 and
    // is one.
    EXPECT_EQ(RealOf(F_Date_DaysInMonth, {Create(2100, 2, 10, 0, 0, 0)}), 28.0);
    // The core function counts months from 0, so 1 is February here, unlike the built-ins'
    // arguments.
    EXPECT_EQ(Date_DaysInMonth(1900, 1), 28);
    EXPECT_EQ(Date_SecondsIntoYear(-1, 3, 1, 0, 0, 0), 0);
}

TEST_F(DateTest, ValidDateTimeChecksEveryField)
{
    struct Case {
        int year, month, day, hour, minute, second;
        double expected;
    };
    // Each rejected row has a single bad field, so a failure points at the check for that field.
    // The accepted rows are the last second of a leap day and the first moment of 1970.
    const Case cases[] = {
        {2024, 2, 29, 23, 59, 59, 1},
        {2023, 2, 29, 0, 0, 0, 0},
        {1969, 12, 31, 0, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, 0, 60, 0, 0},
        {2024, 1, 1, 0, 0, 60, 0},
        {1970, 1, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RealOf(F_Date_ValidDateTime, {c.year, c.month, c.day, c.hour, c.minute, c.second}), c.expected)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
}

TEST_F(DateTest, ComparingDatesTimesAndWholeValues)
{
    UseZone("Asia/Tokyo");
    const double morning = Create(2024, 5, 1, 10, 0, 0);
    const double evening = Create(2024, 5, 1, 20, 0, 0);
    const double nextMorning = Create(2024, 5, 2, 10, 0, 0);
    struct Case {
        BuiltinFunction compare;
        const char* what;
        double left, right, expected;
    };
    // The result is the sign of left against right: 1 when left is later, -1 when it is earlier.
    // NaN and a date that cannot be split give -1 as well.
    const Case cases[] = {
        {F_Date_CompareDate, "same day", morning, evening, 0},
        {F_Date_CompareDate, "next day", nextMorning, evening, 1},
        {F_Date_CompareTime, "10:00 on two days", morning, nextMorning, 0},
        {F_Date_CompareTime, "earlier", morning, evening, -1},
        {F_Date_CompareDateTime, "equal", evening, evening, 0},
        {F_Date_CompareDateTime, "later", evening, morning, 1},
        {F_Date_CompareDateTime, "NaN", std::nan(""), morning, -1},
        {F_Date_CompareDate, "unsplittable", 25000.0, morning, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RealOf(c.compare, {c.left, c.right}), c.expected) << c.what;
}

TEST_F(DateTest, DateOfAndTimeOfKeepTheirHalfInTheSelectedZone)
{
    UseZone("Asia/Tokyo");
    UseUtcSwitch(true);
    EXPECT_EQ(RealOf(F_Date_DateOf, {LEAP_DAY_NOON_UTC}), Create(2024, 2, 29, 0, 0, 0));
    // The time of day is placed on 1 January 1970: 12:30:15 is 45015 seconds, plus the half second
    // that stored values carry.
    EXPECT_EQ(RealOf(F_Date_TimeOf, {LEAP_DAY_NOON_UTC}), 25569.0 + (12 * 3600 + 30 * 60 + 15 + 0.5) / 86400.0);

    UseUtcSwitch(false);
    const double tokyoMidnight = Create(2024, 2, 29, 0, 0, 0);
    // Midnight in Tokyo comes nine hours before midnight UTC, hence the 32400 seconds taken off.
    EXPECT_NEAR(tokyoMidnight, 25569.0 + (1709164800.0 - 9 * 3600 + 0.5) / 86400.0, 1e-9);
    EXPECT_EQ(RealOf(F_Date_DateOf, {LEAP_DAY_NOON_UTC}), tokyoMidnight);
    EXPECT_EQ(RealOf(F_Date_GetHour, {RealOf(F_Date_TimeOf, {LEAP_DAY_NOON_UTC})}), 21.0);
    // 03:00 in Tokyo on that day is 10800 - 32400 = -21600 seconds, below the range Date_Rebuild
    // accepts, so the result is -1.
    EXPECT_EQ(RealOf(F_Date_TimeOf, {Create(2024, 2, 29, 3, 0, 0)}), -1.0)
        << "03:00 on 1 January 1970 in Tokyo is before 1970 in UTC";
}

TEST_F(DateTest, SpansAreAbsoluteDifferencesInTheirUnits)
{
    // Quarters and the difference of 10.5 days are exact in binary, which allows exact comparison.
    // The hour case swaps the arguments to show that the sign is dropped.
    const double a = 45000.25;
    const double b = 45010.75;
    EXPECT_EQ(RealOf(F_Date_DaySpan, {a, b}), 10.5);
    EXPECT_EQ(RealOf(F_Date_HourSpan, {b, a}), 252.0);
    EXPECT_EQ(RealOf(F_Date_MinuteSpan, {a, b}), 15120.0);
    EXPECT_EQ(RealOf(F_Date_SecondSpan, {a, b}), 907200.0);
    EXPECT_EQ(RealOf(F_Date_WeekSpan, {a, b}), 10.5 * 0.14285714285714285);
    EXPECT_EQ(RealOf(F_Date_MonthSpan, {a, b}), 10.5 * 0.03285420944558522);
    EXPECT_EQ(RealOf(F_Date_YearSpan, {a, b}), 10.5 * 0.0027378507871321013);
}

TEST_F(DateTest, TextsLeaveTheProcessLocaleAlone)
{
    UseZone("UTC");
    UseUtcSwitch(true);
    // A null locale name only queries the setting. The answer is copied because a later setlocale
    // call may overwrite its buffer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const std::string time = TextOf(Call(F_Date_TimeString, {LEAP_DAY_NOON_UTC}));
    const std::string dateTime = TextOf(Call(F_Date_DateTimeString, {LEAP_DAY_NOON_UTC}));
    // Searches for the time instead of comparing the whole text, as the user's locale decides what
    // surrounds it.
    EXPECT_NE(time.find("12:30:15"), std::string::npos) << time;
    EXPECT_NE(dateTime.find("2024"), std::string::npos) << dateTime;
    EXPECT_FALSE(TextOf(Call(F_Date_DateString, {LEAP_DAY_NOON_UTC})).empty());
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

TEST_F(DateTest, TheZoneSwitchTakesAnyNonZeroNumberAsUtc)
{
    EXPECT_EQ(RealOf(F_Date_GetTimezone), 0.0) << "local at start";
    // The setter itself answers 0. Reading the switch back gives 1 and not 5, because only the
    // choice between UTC and local time is stored.
    EXPECT_EQ(RealOf(F_Date_SetTimezone, {5.0}), 0.0);
    EXPECT_EQ(RealOf(F_Date_GetTimezone), 1.0);
    Call(F_Date_SetTimezone, {0.0});
    EXPECT_EQ(RealOf(F_Date_GetTimezone), 0.0);
}

}  // namespace
