// Sequences and curves: reading 1,000 sequences of 20 tracks x 50 keys from the game data (goal: 20 ms,
// memory at most twice the chunk's size), a curve channel evaluated 1 M times (goal: 20 ms, within 2x
// of a tight loop that interpolates the same samples), and the sequence pass over 1,000 playing
// sequence elements (goal, with the evaluation of 10 tracks each: 1 ms a frame).

#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/GameData/GameDataChunks.h"
#include "Files/GameData/GameData_TestBytes.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Room.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Load.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_Update.h"
#include "SequenceChunk.h"

namespace {

// The memory manager's own count of the bytes in use: pool elements by their size and heap blocks
// whole, so that pool pages kept from an earlier pass count as much as new ones.
int64_t BytesInUse()
{
    int64_t used = 0;
    MemoryManager_ReportStats(
        [](void* out, const char* key, int64_t value) {
            if (std::strcmp(key, "totalUsed") == 0)
                *static_cast<int64_t*>(out) = value;
        },
        &used, true);
    return used;
}

std::vector<uint8_t> ThousandSequences()
{
    gamedata::SequenceTrackDefinition track;
    track.kind = "RealTrack";
    track.name = "rotation";
    for (int k = 0; k < 50; ++k)
        track.keyframes.push_back({float(k), 1, false, false, {gamedata::sequence_keys::Real(0, float(k))}});
    gamedata::SequenceDefinition sequence;
    sequence.name = "seq";
    sequence.length = 50;
    sequence.tracks.assign(20, track);
    std::vector<std::optional<gamedata::SequenceDefinition>> sequences(1000, sequence);
    gamedata::GameDataWriter writer;
    gamedata::AddSequenceChunk(writer, sequences);
    return writer.Write()->bytes;
}

// The runner's start-up order: small blocks come from the memory manager's pools, as in a game.
void StartLikeTheRunner() { MemoryManager_Init(); }

void ReadSequences(benchmark::State& state)
{
    StartLikeTheRunner();
    std::vector<uint8_t> bytes = ThousandSequences();
    const size_t body = gamedata_test::ChunkBody(bytes, "SEQN");
    const uint32_t length = gamedata_test::ReadWord(bytes, body - 4);
    Sequence_RegisterChunkLoaders();
    const GameDataChunkLoader load = GameData_RegisteredLoader(GameData_ChunkId("SEQN"));
    const GameDataView view(bytes.data(), bytes.size());
    GC_SetLoaderRunning(true);
    double heapRatio = 0;
    for (auto _ : state) {
        // The memory is counted outside the timing.
        state.PauseTiming();
        const int64_t before = BytesInUse();
        state.ResumeTiming();
        benchmark::DoNotOptimize(load(view, GameDataChunk{0, uint32_t(body - 8), uint32_t(body), length}));
        state.PauseTiming();
        heapRatio = double(BytesInUse() - before) / length;
        Sequences_Shutdown();
        GC_CollectFull();
        state.ResumeTiming();
    }
    GC_SetLoaderRunning(false);
    state.counters["chunk_MB"] = length / 1e6;
    state.counters["heap_per_chunk_byte"] = heapRatio;
}
BENCHMARK(ReadSequences)->Unit(benchmark::kMillisecond)->Iterations(10);

// A real track of the parameter moving linearly from 0 to 60 over the sequence, on the channels.
CSequenceBaseTrack* MovingTrack(int32_t parameter, int32_t channels)
{
    CSequenceBaseTrack* track = Track_Create(TRACK_REAL);
    track->SetSubType(parameter);
    track->interpolation = 1;
    for (const float frame : {0.0f, 60.0f}) {
        KeyChannelMap keys;
        for (int32_t c = 0; c < channels; ++c) {
            auto* key = static_cast<CRealTrackKey*>(TrackKey_Create(TRACK_REAL));
            key->value = frame;
            keys[c] = key;
        }
        track->store->AddKeyframe(frame, 1, false, false, std::move(keys));
    }
    return track;
}

// The sequence pass: every element's head steps, loops and has its crossed moments found, and its
// 10 tracks (each moved and turned by parameter tracks) are evaluated.
void StepSequenceElements(benchmark::State& state)
{
    StartLikeTheRunner();
    Layer_InitPools();
    RoomLayers room;
    CLayer* layer = Layer_Create(&room, 0, "sequences");
    CSequence* sequence = SequenceManager::CreateSequence();
    sequence->loopMode = 1;
    sequence->length = 60;
    for (int t = 0; t < 10; ++t) {
        CSequenceBaseTrack* track = Track_Create(TRACK_GROUP);
        track->AddSubTrackFront(MovingTrack(14, 2));  // position
        track->AddSubTrackFront(MovingTrack(8, 1));   // rotation
        sequence->AddTrackFront(track);
    }
    for (int k = 0; k < 60; k += 6)
        sequence->moments->AddKeyframe(float(k), 0, false, false, {{0, TrackKey_Create(KEY_MOMENT)}});
    for (int e = 0; e < 1000; ++e) {
        auto* element = Layer_Pools().sequences.Take();
        element->sequence = sequence->id;
        element->headPosition = float(e % 60);
        Layer_AddElement(&room, layer, element);
        Layer_BuildElement(&room, layer, element);
    }
    for (auto _ : state)
        Sequences_UpdateRoom(&room, 60, [] {});
    Layer_ClearRoom(&room);
    Sequences_Shutdown();
}
BENCHMARK(StepSequenceElements)->Unit(benchmark::kMicrosecond);

CAnimCurveChannel* SmoothChannel()
{
    auto* channel = new CAnimCurveChannel();
    channel->type = CURVE_SMOOTH;
    for (const float x : {0.0f, 0.3f, 0.6f, 1.0f}) {
        auto* point = new CCurvePoint();
        point->posx = x;
        point->value = x * x * 10;
        channel->points.push_back(point);
    }
    return channel;
}

void EvaluateCurve(benchmark::State& state)
{
    CAnimCurveChannel* channel = SmoothChannel();
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < 1000000; ++i)
            sum += channel->Evaluate(static_cast<float>(i) * 1e-6f);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(EvaluateCurve)->Unit(benchmark::kMillisecond);

// The anchor: the same bisection and interpolation over the channel's samples in a plain loop.
void EvaluateSamplesDirectly(benchmark::State& state)
{
    CAnimCurveChannel* channel = SmoothChannel();
    channel->Evaluate(0);
    const std::vector<CurveSample> samples = channel->samples;
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < 1000000; ++i) {
            const float x = static_cast<float>(i) * 1e-6f;
            size_t lo = 0, hi = samples.size() - 1, mid = hi / 2;
            while (mid != lo) {
                (samples[mid].x <= x ? lo : hi) = mid;
                mid = (lo + hi) / 2;
            }
            const CurveSample& a = samples[mid];
            const CurveSample& b = samples[mid + 1];
            sum += a.x == b.x ? a.y : (x - a.x) / (b.x - a.x) * (b.y - a.y) + a.y;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(EvaluateSamplesDirectly)->Unit(benchmark::kMillisecond);

}  // namespace
