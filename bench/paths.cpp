// Paths and grid planning: sampling a smooth path at a million fractions (goal: under 30 ms), and a
// route across a 256 x 256 grid with 30 % of its cells forbidden (goal: under 5 ms, and within 1.5x of
// a plain breadth-first search over the same cells, the anchor below).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Files/Motion/Motion_Grid.h"
#include "Files/Path/Path_Main.h"

namespace {

constexpr int32_t SIDE = 256;
constexpr int32_t CELL = 8;

// The same forbidden cells for the grid and the anchor, with the corners kept free.
std::vector<bool> ForbiddenCells()
{
    std::mt19937 random(7);
    std::bernoulli_distribution forbidden(0.3);
    std::vector<bool> cells(size_t{SIDE} * SIDE);
    for (size_t k = 0; k < cells.size(); ++k)
        cells[k] = forbidden(random);
    cells.front() = false;
    cells.back() = false;
    return cells;
}

void BM_PathSampling(benchmark::State& state)
{
    CPath path;
    path.SetKind(PATH_SMOOTH);
    for (int k = 0; k < 32; ++k)
        path.AddPoint(static_cast<float>(k * 40), static_cast<float>((k % 2) * 120), 100.0f);
    for (auto _ : state) {
        float sum = 0.0f;
        for (int k = 0; k < 1000000; ++k)
            sum += path.GetX(static_cast<float>(k) * 1e-6f);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PathSampling)->Unit(benchmark::kMillisecond);

void BM_GridPath(benchmark::State& state)
{
    const std::vector<bool> cells = ForbiddenCells();
    const int32_t grid = Grid_Create(0, 0, SIDE, SIDE, CELL, CELL);
    for (int32_t x = 0; x < SIDE; ++x)
        for (int32_t y = 0; y < SIDE; ++y)
            Grid_MarkCell(grid, x, y, cells[size_t(y) * SIDE + x]);
    const int32_t path = Path_Add();
    const float far = SIDE * CELL - CELL / 2;
    bool found = false;
    for (auto _ : state)
        found = Grid_FindPath(grid, path, CELL / 2, CELL / 2, far, far, true);
    state.counters["found"] = found ? 1 : 0;
    Grid_FreeAll();
    Path_FreeAll();
}
BENCHMARK(BM_GridPath)->Unit(benchmark::kMillisecond);

// The anchor: a plain breadth-first search with its own distance array and queue.
void BM_PlainBreadthFirst(benchmark::State& state)
{
    const std::vector<bool> cells = ForbiddenCells();
    std::vector<int32_t> distance(cells.size());
    std::vector<int32_t> queue;
    queue.reserve(cells.size());
    int32_t reached = 0;
    for (auto _ : state) {
        std::fill(distance.begin(), distance.end(), 0);
        queue.clear();
        distance[0] = 1;
        queue.push_back(0);
        for (size_t read = 0; read < queue.size(); ++read) {
            const int32_t at = queue[read], x = at % SIDE, y = at / SIDE;
            if (at == SIDE * SIDE - 1)
                break;
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= SIDE || ny >= SIDE)
                        continue;
                    const int32_t next = ny * SIDE + nx;
                    if (!cells[size_t(next)] && distance[size_t(next)] == 0) {
                        distance[size_t(next)] = distance[size_t(at)] + 1;
                        queue.push_back(next);
                    }
                }
            }
        }
        reached = distance.back();
        benchmark::DoNotOptimize(reached);
    }
    state.counters["found"] = reached > 0 ? 1 : 0;
}
BENCHMARK(BM_PlainBreadthFirst)->Unit(benchmark::kMillisecond);

}  // namespace
