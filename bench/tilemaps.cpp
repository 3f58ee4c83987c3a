// Tilemaps: one 256 x 240 view of 8 x 8 tiles (32 x 30 = 960 cells) drawn from a map through the
// vertex batch on the null device (the runtime's own CPU work), and 10,000 tilemap_set calls on one
// map of the current room.

#include <SDL_hints.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Files/Background/Background_TestChunk_test.h"
#include "Files/Graphics/Graphics_TilemapDraw.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Tilemap.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Value/Value.h"
#include "Files/Window/Run_Window.h"
#include "platform/null/null_window_system.h"

namespace {

// The view is 32 x 30 tiles. The map's size and its cell count are written out as numbers below,
// so they must change together with these.
constexpr int VIEW_WIDTH = 256, VIEW_HEIGHT = 240, TILE = 8;
constexpr int SETS = 10000;

void BM_TilemapViewNullDevice(benchmark::State& state)
{
    platform::NullWindowSystem system;
    Window_SetSystem(&system);
    auto window = system.OpenWindow({.caption = "bench", .clientSize = {VIEW_WIDTH, VIEW_HEIGHT}}).window;
    if (window == nullptr || !GR_D3D_Init(window.get(), VIEW_WIDTH, VIEW_HEIGHT, 0) || !Start_Frame()) {
        state.SkipWithError("no device");
        return;
    }
    const std::vector<uint32_t> pixels(128 * 128, 0xFFFFFFFFu);
    const int page = GR_Texture_Create_From_Data(128, 128, pixels.data(), 128 * 128 * 4);
    // One entry covers the whole page. The tileset only points to it, so it has to live as long as
    // the drawing.
    TPAGEntry entry = {0, 0, 128, 128, 0, 0, 128, 128, 128, 128, static_cast<int16_t>(page)};
    CBackground tileset;
    tileset.pageEntry = &entry;
    tileset.tileWidth = tileset.tileHeight = TILE;
    // 128 / 8 gives 16 columns, and 16 rows of them make the 256 tiles.
    tileset.tileColumns = 16;
    tileset.tileCount = 256;
    std::vector<uint32_t> cells(32 * 30);
    // Indices run from 1 to 255 and start again, so index 0 does not occur. Every third cell also
    // has bit 28 set: cell 0 holds 0x10000001, cell 1 holds 2.
    for (size_t cell = 0; cell < cells.size(); ++cell)
        cells[cell] = static_cast<uint32_t>(1 + cell % 255) | (cell % 3 == 0 ? 0x10000000u : 0u);
    CLayerTilemapElement tilemap;
    tilemap.width = 32;
    tilemap.height = 30;
    // The map reads the vector's memory directly, so the vector must keep its 32 * 30 cells and
    // not be resized while the map is in use.
    tilemap.cells = cells.data();
    // Right and bottom are the last pixels of the view, 255 and 239.
    const float clip[4] = {0, 0, VIEW_WIDTH - 1, VIEW_HEIGHT - 1};
    for (auto _ : state) {
        Tilemap_Draw(clip, tilemap, tileset, 0, 0, 0);
        Graphics::FlushBatch();
        Graphics::EndFrameStatistics();
        system.LastDevice()->ClearCalls();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
    // Closes the frame that Start_Frame opened, then frees textures, device and window in that
    // order. The runtime's pointer to the local window system is cleared last.
    End_Frame(false);
    GR_Texture_Free_All();
    GR_D3D_Finish();
    window.reset();
    Window_SetSystem(nullptr);
}
BENCHMARK(BM_TilemapViewNullDevice)->Unit(benchmark::kMicrosecond);

void BM_TilemapSet(benchmark::State& state)
{
    background_test::Chunk chunk({background_test::Tileset("tiles", TILE, TILE, 16, 1, 256)});
    chunk.Load();
    Layer_InitPools();
    auto room = std::make_unique<CRoom>();
    // The room is made current before the layer and the map are created in it, because the
    // built-ins below get only ids and no room.
    Run_SetCurrentRoom(room.get());
    CLayer* layer = Layer_Create(&room->layers, 0, "tiles");
    std::vector<RValue> args
        = {RValue(static_cast<double>(layer->id)), RValue(0.0), RValue(0.0), RValue(0.0), RValue(64.0), RValue(64.0)};
    RValue result;
    F_Layer_Tilemap_Create(result, nullptr, nullptr, 6, args.data());
    // The id is copied out now, since the calls in the loop reuse result.
    const double id = result.val;
    for (auto _ : state) {
        for (int call = 0; call < SETS; ++call) {
            // Walks the 64 x 64 map row by row and wraps after 4,096 calls, so 10,000 calls make
            // two full passes and part of a third. As 255 does not divide 4,096, a later pass
            // writes a different tile: cell 0, 0 gets 1 at call 0 and 17 at call 4,096.
            RValue set[4] = {RValue(id), RValue(static_cast<double>(1 + call % 255)),
                RValue(static_cast<double>(call % 64)), RValue(static_cast<double>(call / 64 % 64))};
            F_Tilemap_Set(result, nullptr, nullptr, 4, set);
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * SETS);
    // The layers are cleared while the room is still current and alive; the room itself is freed
    // when the function returns, after the runtime has dropped its pointer.
    Layer_ClearRoom(&room->layers);
    Run_SetCurrentRoom(nullptr);
    Background_Free();
}
BENCHMARK(BM_TilemapSet)->Unit(benchmark::kMicrosecond);

}  // namespace
