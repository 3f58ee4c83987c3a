// The gesture recogniser's frame with ten pointers held and circling (ten drags, and the pinch and
// rotate checks over every pair of fingers). Goal: at most 50 us a frame. Two cases: nothing listens
// at the fingers (no event map is made), and a global listener for every gesture (every event's map
// is made, ten drags a frame).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "Files/DS/DS_Tables.h"
#include "Files/GameData/GameData.h"
#include "Files/Input/Input_Gestures.h"
#include "Files/Input/Input_State.h"
#include "Files/Object/Object_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Services/EngineFrameServices.h"
#include "Host/Timing.h"
#include "ObjectChunk.h"
#include "Writer.h"

namespace {

int64_t s_now = 0;
const TimingClock FAKE_CLOCK = {[] { return s_now; }, [](int64_t microseconds) { s_now += microseconds; }};

// An object that listens to every gesture (as instance or global events), read from an "OBJT" chunk
// as the loader reads it.
std::vector<uint8_t> LoadListeningObject(bool global)
{
    gamedata::ObjectDefinition object;
    object.name = "touchable";
    for (int32_t kind = 0; kind <= 12; ++kind)
        object.events.push_back({13, global ? kind + 64 : kind, -1});
    const std::vector<std::optional<gamedata::ObjectDefinition>> objects = {object};
    gamedata::GameDataWriter writer;
    gamedata::AddObjectChunk(writer, objects, 15);
    std::vector<uint8_t> bytes = writer.Write()->bytes;
    for (size_t at = 8; at + 8 <= bytes.size();) {
        uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (std::memcmp(bytes.data() + at, "OBJT", 4) == 0) {
            Object_InitTable();
            Object_Load(GameDataView(bytes.data(), bytes.size()), static_cast<uint32_t>(at + 8), 15);
            ObjectLists_Build();
            break;
        }
        at += 8 + size;
    }
    return bytes;
}

void BM_GesturesTenPointers(benchmark::State& state)
{
    DS_InitLock();
    const std::vector<uint8_t> gameData = LoadListeningObject(state.range(0) != 0);
    Timing_SetClock(&FAKE_CLOCK);
    GameData_State().currentGeneration = true;
    Gestures_Shutdown();
    int frame = 0;
    for (auto _ : state) {
        s_now += 16000;
        ++frame;
        for (int device = 0; device < 10; ++device) {
            const double angle = frame * 0.05 + device * 0.6;
            InputMouseDevice& pointer = IO_State().devices[device];
            pointer.down[0] = 1;
            pointer.x = 500 + static_cast<int>(200 * std::cos(angle));
            pointer.y = 400 + static_cast<int>(200 * std::sin(angle));
        }
        Gestures_Update();
    }
    Gestures_Shutdown();
    for (InputMouseDevice& pointer : IO_State().devices)
        pointer = InputMouseDevice{};
    Object_FreeAll();
    Timing_SetClock(nullptr);
}
BENCHMARK(BM_GesturesTenPointers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
