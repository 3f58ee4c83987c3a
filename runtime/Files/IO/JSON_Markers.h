#pragma once
// The marker strings that carry values JSON has no form for (see JSON.h), shared by the writer and
// the reader.

#include <cstdint>

constexpr const char JSON_NAN_MARKER[] = "@@nan$$";
constexpr const char JSON_INFINITY_MARKER[] = "@@infinity$$";
constexpr const char JSON_NEGATIVE_INFINITY_MARKER[] = "@@-infinity$$";
constexpr const char JSON_INT64_PREFIX[] = "@i64@";
constexpr const char JSON_INT64_SUFFIX[] = "$i64$";
// 64-bit integers in this range are written as JSON integers.
constexpr int64_t JSON_INT_LOWEST = -2147483647;
constexpr int64_t JSON_INT_HIGHEST = 2147483646;
