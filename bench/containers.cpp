// Container speed: the editor's flood fills walk a 128 x 128 grid through a queue, and its
// preferences go through a list's hex text on every save and load.

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Queue.h"
#include "Files/DS/DS_Tables.h"
#include "Files/DS/DS_Text.h"
#include "Files/Function/Function_DS.h"
#include "Files/Value/String.h"

namespace {

constexpr int PAGE = 128;

// A four-way flood fill of a CHR page from its centre, cells held in a grid and positions in a queue.
void BM_FloodFillPage(benchmark::State& state)
{
    DS_InitLock();
    int grid = DsGrid_Create(PAGE, PAGE);
    RValue zero(0.0), one(1.0);
    for (auto _ : state) {
        g_DsGrids.slots[grid]->ClearTo(&zero);
        CDS_Queue queue;
        RValue start(static_cast<double>(PAGE / 2 * PAGE + PAGE / 2));
        queue.Enqueue(&start);
        while (RValue* taken = queue.Dequeue()) {
            int position = static_cast<int>(taken->val);
            int x = position % PAGE;
            int y = position / PAGE;
            RValue cell;
            if (DsGrid_Get(&cell, grid, x, y)->val != 0.0)
                continue;
            DsGrid_Set(grid, x, y, &one);
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& step : steps) {
                int nextX = x + step[0];
                int nextY = y + step[1];
                if (nextX < 0 || nextX >= PAGE || nextY < 0 || nextY >= PAGE)
                    continue;
                RValue next(static_cast<double>(nextY * PAGE + nextX));
                queue.Enqueue(&next);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * PAGE * PAGE);
    DS_FreeAll();
}
BENCHMARK(BM_FloodFillPage);

// A preferences list of 200 mixed values written to text and read back.
void BM_PreferencesTextRoundTrip(benchmark::State& state)
{
    DS_InitLock();
    CDS_List list;
    for (int i = 0; i < 200; ++i) {
        RValue value(static_cast<double>(i));
        if (i % 3 == 0)
            RValue::SetString(&value, ("setting " + std::to_string(i)).c_str());
        list.Add(&value);
    }
    CDS_List copy;
    for (auto _ : state) {
        char* text = DS_WriteList(&list);
        DS_ReadList(&copy, text, false);
        MEM_FREE(text);
    }
    benchmark::DoNotOptimize(copy.Size());
}
BENCHMARK(BM_PreferencesTextRoundTrip);

// Lookups in a map of n string keys with the default 256 buckets, which never grow.
void BM_MapFind(benchmark::State& state)
{
    DS_InitLock();
    CDS_Map map;
    int count = static_cast<int>(state.range(0));
    std::vector<RValue> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        RValue::SetString(&keys[static_cast<size_t>(i)], ("key" + std::to_string(i)).c_str());
        map.Add(&keys[static_cast<size_t>(i)], &keys[static_cast<size_t>(i)]);
    }
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.Find(&keys[static_cast<size_t>(next)]));
        next = next + 1 == count ? 0 : next + 1;
    }
}
BENCHMARK(BM_MapFind)->Arg(64)->Arg(4096);

// An event map as the runtime posts one: 20 number values under the same key texts each time, made
// and destroyed.
void BM_EventMapCreateDestroy(benchmark::State& state)
{
    DS_InitLock();
    static const char* const KEYS[] = {"gesture", "touch", "posX", "posY", "rawposX", "rawposY", "guiposX", "guiposY",
        "diffX", "diffY", "rawdiffX", "rawdiffY", "guidiffX", "guidiffY", "rawstartposX", "rawstartposY",
        "guistartposX", "guistartposY", "viewstartposX", "viewstartposY"};
    DsMapPair pairs[std::size(KEYS)];
    for (size_t i = 0; i < std::size(KEYS); ++i)
        pairs[i] = {KEYS[i], static_cast<double>(i), nullptr};
    for (auto _ : state)
        DsMap_Destroy(DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs));
}
BENCHMARK(BM_EventMapCreateDestroy);

// A script's map: n string keys added one by one, then the map cleared.
void BM_MapAddAndClear(benchmark::State& state)
{
    DS_InitLock();
    const int count = static_cast<int>(state.range(0));
    std::vector<RValue> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        RValue::SetString(&keys[static_cast<size_t>(i)], ("key" + std::to_string(i)).c_str());
    CDS_Map map;
    const RValue value(1.0);
    for (auto _ : state) {
        for (const RValue& key : keys)
            map.Add(&key, &value);
        map.Clear();
    }
}
BENCHMARK(BM_MapAddAndClear)->Arg(20)->Arg(1000);

}  // namespace
