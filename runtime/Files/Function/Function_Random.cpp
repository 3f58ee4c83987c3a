#include "Files/Function/Function_Random.h"

#include <algorithm>
#include <ctime>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_MathShared.h"
#include "Files/Support/Support_Random.h"
#include "Files/Value/Error.h"

bool Random_SeedLock = false;

namespace {

constexpr uint64_t LOW_63_BITS = 0x7FFFFFFFFFFFFFFFull;

uint64_t Magnitude(int64_t n) { return n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n); }

// The two draws of every random integer, low word first: a non-negative 63-bit number.
uint64_t Draw63()
{
    const uint64_t low = Random_Next();
    const uint64_t high = Random_Next();
    return ((high << 32) | low) & LOW_63_BITS;
}

// A draw modulo the range; a range of 0 stands for 2^64, which no 63-bit draw reaches.
uint64_t DrawBelow(uint64_t range)
{
    const uint64_t drawn = Draw63();
    return range == 0 ? drawn : drawn % range;
}

// The magnitude given n's sign.
int64_t SignedLike(int64_t n, uint64_t magnitude)
{
    return n < 0 ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// An integer in [0, n] for n >= 0, in [n, 0] for n < 0. The range |n| + 1 is worked out unsigned so
// that the extreme integers do not overflow.
int64_t IRandom(int64_t n) { return SignedLike(n, DrawBelow(Magnitude(n) + 1)); }

// Both ends included; the span is worked out unsigned for the same reason.
int64_t IRandomRange(int64_t a, int64_t b)
{
    const int64_t low = std::min(a, b);
    const uint64_t span = static_cast<uint64_t>(std::max(a, b)) - static_cast<uint64_t>(low) + 1;
    return static_cast<int64_t>(static_cast<uint64_t>(low) + DrawBelow(span));
}

double RandomRange(double a, double b)
{
    const double unit = Random_Real(1.0);
    return b > a ? a + unit * (b - a) : b + unit * (a - b);
}

// The argument to pick, after one draw; -1 without arguments (no draw). The index goes through a
// float, as it always has, so it is limited to the last argument.
int ChooseIndex(int count)
{
    if (count <= 0)
        return -1;
    const float drawn = static_cast<float>(Random_Below(count));
    return std::min(static_cast<int>(drawn), count - 1);
}

void StoreChoice(RValue& result, const RValue* chosen)
{
    if (chosen == nullptr)
        result = 0.0;
    else
        result = *chosen;
}

// False, after the error, while a rollback session holds the seed.
bool SeedMayChange()
{
    if (!Random_SeedLock)
        return true;
    Error_Raise("The random number seed is set to be read-only");
    return false;
}

// The monotonic clock in microseconds: the clock's elapsed time plus its reading at start, which
// differs from run to run.
int64_t RandomiseTime()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

uint32_t SeedFromTime(int64_t time)
{
    const uint64_t bits = static_cast<uint64_t>(time);
    const uint32_t high = static_cast<uint32_t>(bits >> 32);
    const uint32_t low = static_cast<uint32_t>(bits);
    const uint32_t middle = static_cast<uint32_t>((time >> 16) & 0xFFFF);
    return (high + low) ^ middle ^ static_cast<uint32_t>(bits << 16);
}

}  // namespace

int64_t Random_Int(int64_t n)
{
    const uint64_t drawn = DrawBelow(Magnitude(n));
    return n == 0 ? 0 : SignedLike(n, drawn);
}

// ---- Helpers for compiled code ----

double Math_Random(double x) { return Random_Real(1.0) * x; }
double Math_IRandom(int64_t n) { return static_cast<double>(IRandom(n)); }
double Math_IRandomRange(int64_t a, int64_t b) { return static_cast<double>(IRandomRange(a, b)); }

// Copies from the caller's value, which may be the result itself.
RValue& Math_Choose(RValue& result, int count, RValue** args)
{
    const int index = ChooseIndex(count);
    StoreChoice(result, index < 0 ? nullptr : args[index]);
    return result;
}

// ---- Built-ins ----

void F_Random_Random(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = Math_Random(WZGR(args, 0)); }

void F_Random_RandomRange(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double a = WZGR(args, 0);
    result = RandomRange(a, WZGR(args, 1));
}

void F_Random_IRandom(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Math_IRandom(Arg_GetInt64(args, 0));
}

void F_Random_IRandomRange(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int64_t a = Arg_GetInt64(args, 0);
    result = Math_IRandomRange(a, Arg_GetInt64(args, 1));
}

void F_Random_Choose(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const int index = ChooseIndex(argc);
    StoreChoice(result, index < 0 ? nullptr : &args[index]);
}

void F_Random_SetSeed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = 0.0;
    if (SeedMayChange())
        Random_SetSeed(WZGU32(args, 0));
}

void F_Random_GetSeed(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    RandomState state{};
    Random_GetState(&state);
    result = static_cast<double>(state.seed);
}

void F_Random_Randomise(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    if (!SeedMayChange())
        return;
    result = static_cast<double>(Random_SetSeed(SeedFromTime(RandomiseTime())));
}
