// Insert and find with int keys and text keys: the runtime's Robin Hood maps against
// std::unordered_map on the same keys.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Files/Base/OpenHashMap.h"

namespace {

// Variable ids as object variable maps see them: user ids from 100000 on, in scattered order.
std::vector<int32_t> IntKeys(int64_t count)
{
    std::vector<int32_t> keys;
    for (int64_t index = 0; index < count; ++index)
        keys.push_back(100000 + static_cast<int32_t>(index));
    // The fixed seed gives each call with the same count the same order, so both maps insert and
    // look up one identical sequence. With 16 keys it is a permutation of 100000 to 100015,
    // without duplicates.
    std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
    return keys;
}

// Index times 7919 makes the texts distinct: variable_name_0, variable_name_7919,
// variable_name_15838. All share a 14-character prefix, so two keys differ only in their digits.
std::vector<std::string> TextKeys(int64_t count)
{
    std::vector<std::string> keys;
    for (int64_t index = 0; index < count; ++index)
        keys.push_back("variable_name_" + std::to_string(index * 7919));
    return keys;
}

// The standard hash of a const char* takes the address. Hashing the characters instead lets a
// probe held in another buffer reach the stored key.
struct TextHash {
    size_t operator()(const char* text) const { return Hash_String(text); }
};
// Has to agree with TextHash: texts that compare equal here must hash alike, or the map would miss
// keys it holds.
struct TextEqual {
    bool operator()(const char* a, const char* b) const { return Hash_StringEquals(a, b); }
};
using StdTextMap = std::unordered_map<const char*, int, TextHash, TextEqual>;

void IntInsert_HashMap(benchmark::State& state)
{
    const std::vector<int32_t> keys = IntKeys(state.range(0));
    for (auto _ : state) {
        // Built anew in each iteration, so construction, any growth and destruction are timed
        // along with the inserts, while making the keys is not.
        HashMap<intptr_t> map(8);
        for (int32_t key : keys)
            map.Insert(key, key);
        // Makes the result observable, so the compiler cannot drop the filling as dead work.
        benchmark::DoNotOptimize(map.Used());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IntInsert_StdUnorderedMap(benchmark::State& state)
{
    const std::vector<int32_t> keys = IntKeys(state.range(0));
    for (auto _ : state) {
        // Starts without a size hint, so the rehashes on the way to the full count are part of the
        // time.
        std::unordered_map<int32_t, intptr_t> map;
        for (int32_t key : keys)
            map[key] = key;
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IntFind_HashMap(benchmark::State& state)
{
    const std::vector<int32_t> keys = IntKeys(state.range(0));
    HashMap<intptr_t> map(8);
    for (int32_t key : keys)
        map.Insert(key, key);
    // The map is filled before this loop, so only lookups are timed, in the order of insertion.
    for (auto _ : state) {
        for (int32_t key : keys)
            benchmark::DoNotOptimize(map.Find(key));
        // One miss per pass: keys start at 100000, so -1 is never present.
        benchmark::DoNotOptimize(map.Find(-1));
    }
    // The extra one counts the miss: 16 keys give 17 lookups per iteration.
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}

void IntFind_StdUnorderedMap(benchmark::State& state)
{
    const std::vector<int32_t> keys = IntKeys(state.range(0));
    std::unordered_map<int32_t, intptr_t> map;
    for (int32_t key : keys)
        map[key] = key;
    for (auto _ : state) {
        for (int32_t key : keys)
            benchmark::DoNotOptimize(map.find(key));
        benchmark::DoNotOptimize(map.find(-1));
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}

void TextInsert_StringHashMap(benchmark::State& state)
{
    const std::vector<std::string> keys = TextKeys(state.range(0));
    for (auto _ : state) {
        StringHashMap<int> map(128);
        for (size_t index = 0; index < keys.size(); ++index)
            map.Insert(keys[index].c_str(), static_cast<int>(index));
        benchmark::DoNotOptimize(map.Used());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void TextInsert_StdUnorderedMap(benchmark::State& state)
{
    const std::vector<std::string> keys = TextKeys(state.range(0));
    for (auto _ : state) {
        // 128 is the least bucket count. At the default load factor of 1, 16 keys fit without a
        // rehash, while 1024 and 65536 force some.
        StdTextMap map(128);
        // The map stores only the pointers, so the strings in keys must stay alive and unchanged
        // as long as it does.
        for (size_t index = 0; index < keys.size(); ++index)
            map[keys[index].c_str()] = static_cast<int>(index);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Lookups with texts at other addresses than the stored keys, as a name resolved from game data.
void TextFind_StringHashMap(benchmark::State& state)
{
    const std::vector<std::string> keys = TextKeys(state.range(0));
    const std::vector<std::string> probes = keys;
    StringHashMap<int> map(128);
    for (size_t index = 0; index < keys.size(); ++index)
        map.Insert(keys[index].c_str(), static_cast<int>(index));
    for (auto _ : state) {
        for (const std::string& probe : probes)
            benchmark::DoNotOptimize(map.Find(probe.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void TextFind_StdUnorderedMap(benchmark::State& state)
{
    const std::vector<std::string> keys = TextKeys(state.range(0));
    // Copying the vector gives each string its own storage, so a match has to come from comparing
    // characters, not addresses.
    const std::vector<std::string> probes = keys;
    StdTextMap map(128);
    for (size_t index = 0; index < keys.size(); ++index)
        map[keys[index].c_str()] = static_cast<int>(index);
    for (auto _ : state) {
        for (const std::string& probe : probes)
            benchmark::DoNotOptimize(map.find(probe.c_str()));
    }
    // No miss is probed here, so the items are just the keys.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Each Arg arrives as state.range(0). Both maps of a pair need the same sizes for their rates to
// be comparable.
BENCHMARK(IntInsert_HashMap)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(IntInsert_StdUnorderedMap)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(IntFind_HashMap)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(IntFind_StdUnorderedMap)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(TextInsert_StringHashMap)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(TextInsert_StdUnorderedMap)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(TextFind_StringHashMap)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(TextFind_StdUnorderedMap)->Arg(16)->Arg(1024)->Arg(65536);
