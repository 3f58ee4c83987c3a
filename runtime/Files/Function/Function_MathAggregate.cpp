// min, max, mean, median, clamp and lerp.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_MathShared.h"

namespace {

enum class Extreme { Largest, Smallest };

// The position of the winning argument, -1 when there is none. Only a strictly better number
// replaces the best, so ties keep the earliest argument and a NaN never wins unless it comes first.
int ExtremeIndex(int count, RValue* args, Extreme extreme)
{
    if (count <= 0)
        return -1;
    int best = 0;
    double bestNumber = WZGR(args, 0);
    for (int i = 1; i < count; ++i) {
        const double number = WZGR(args, i);
        if (extreme == Extreme::Largest ? bestNumber < number : bestNumber > number) {
            best = i;
            bestNumber = number;
        }
    }
    return best;
}

// The result is the winning argument itself, kind and all (strings and arrays shared); no argument
// gives 0.
void StoreWinner(RValue& result, const RValue* winner)
{
    if (winner == nullptr)
        result = 0.0;
    else
        result = *winner;
}

// The pointer forms copy from the caller's value, which may be the result itself.
RValue& SelectExtreme(RValue& result, int count, RValue** args, Extreme extreme)
{
    ContiguousArguments values(count, args);
    const int best = ExtremeIndex(count, values.Values(), extreme);
    StoreWinner(result, best < 0 ? nullptr : args[best]);
    return result;
}

void SelectExtreme(RValue& result, int count, RValue* args, Extreme extreme)
{
    const int best = ExtremeIndex(count, args, extreme);
    StoreWinner(result, best < 0 ? nullptr : &args[best]);
}

// Ascending, NaN after every number: a strict weak order even with NaN among the values, which a
// plain difference test is not.
bool RealLess(double left, double right) { return left < right || (!std::isnan(left) && std::isnan(right)); }

}  // namespace

// ---- Helpers for compiled code ----

RValue& Math_Max(RValue& result, int count, RValue** args)
{
    return SelectExtreme(result, count, args, Extreme::Largest);
}
RValue& Math_Min(RValue& result, int count, RValue** args)
{
    return SelectExtreme(result, count, args, Extreme::Smallest);
}

// ---- Built-ins ----

void F_Math_Max(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SelectExtreme(result, argc, args, Extreme::Largest);
}

void F_Math_Min(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SelectExtreme(result, argc, args, Extreme::Smallest);
}

void F_Math_Mean(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc <= 0) {
        result = 0.0;
        return;
    }
    double sum = 0.0;
    for (int i = 0; i < argc; ++i)
        sum += WZGR(args, i);
    result = sum / argc;
}

// For an even count the upper of the two middle values.
void F_Math_Median(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc <= 0) {
        result = 0.0;
        return;
    }
    std::vector<double> numbers(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i)
        numbers[static_cast<size_t>(i)] = WZGR(args, i);
    std::sort(numbers.begin(), numbers.end(), RealLess);
    result = numbers[static_cast<size_t>(argc / 2)];
}

// With low above high the result is high.
void F_Math_Clamp(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double value = WZGR(args, 0);
    const double low = WZGR(args, 1);
    const double high = WZGR(args, 2);
    const double raised = value < low ? low : value;
    result = raised > high ? high : raised;
}

void F_Math_Lerp(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double from = WZGR(args, 0);
    const double to = WZGR(args, 1);
    result = from + (to - from) * WZGR(args, 2);
}
