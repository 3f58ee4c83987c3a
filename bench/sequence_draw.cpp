// Drawing sequences (goal: 1,000 sprite tracks of one sequence element within 1.2x of the same 1,000
// sprites drawn as instances draw them, with the sprite's own transform), on the null device (the
// runtime's own work) and on OpenGL (llvmpipe on SDL's offscreen driver).

#include <benchmark/benchmark.h>

#include <vector>

#include "Files/Draw/Draw_Sequences.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Room.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_Update.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "GraphicsSetUp.h"
#include "platform/null/null_window_system.h"
#include "platform/sdl/sdl_window_system.h"

namespace {

// Times two ways of drawing the same 1,000 sprites: through one sequence element, and by direct
// calls to the sprite's draw. PlaceOf gives both the same positions and angles, so they differ
// only in the path taken. DrawSprites sets up a graphics device, then builds a SpriteScene on it,
// which creates the texture, sprite, sequence and layer before timing starts. Each timed iteration
// draws all sprites, flushes the batch and then settles the device in the way its window system
// needs.
constexpr int SPRITES = 1000;

struct Placed {
    float x, y, angle;
};

// Lays the sprites out in rows of 40, 16 apart, with a new angle for each up to 359. Sprite 85 is
// in column 5 of row 2, so it gets x = 80, y = 32, angle 85.
Placed PlaceOf(int i)
{
    return {static_cast<float>(i % 40) * 16, static_cast<float>(i / 40) * 16, static_cast<float>(i % 360)};
}

// A 16 x 16 sprite on its own page, and a sequence of 1,000 graphic tracks showing it, each placed
// and turned by its parameter tracks, on one element of a layer.
class SpriteScene {
public:
    SpriteScene()
    {
        Sprite_Init();
        std::vector<uint32_t> pixels(16 * 16, 0xFF3080F0u);
        texture = GR_Texture_Create_From_Data(16, 16, pixels.data(), static_cast<int>(pixels.size() * 4));
        entry = {0, 0, 16, 16, 0, 0, 16, 16, 16, 16, static_cast<int16_t>(texture)};
        spriteIndex = Sprite_CreateEmpty();
        sprite = Sprite_Get(spriteIndex);
        sprite->frameCount = 1;
        sprite->width = sprite->height = 16;
        // Half of 16 puts the origin in the sprite's middle.
        sprite->xOrigin = sprite->yOrigin = 8;
        // The sprite points at the scene's own entry member and is told it does not own it, so the
        // scene must outlive the sprite's use of it.
        sprite->entries = {&entry};
        sprite->entriesOwned = false;
        sprite->ComputeCullRadius();

        CSequence* sequence = SequenceManager::CreateSequence();
        sequence->length = 60;
        for (int i = 0; i < SPRITES; ++i) {
            CSequenceBaseTrack* graphic = Track_Create(TRACK_GRAPHIC);
            auto* key = static_cast<CGraphicTrackKey*>(TrackKey_Create(TRACK_GRAPHIC));
            key->spriteIndex = spriteIndex;
            // The key starts at frame 0 and lasts 60, the whole sequence length, so the track
            // shows the sprite at every head position.
            graphic->store->AddKeyframe(0, 60, false, false, {{0, key}});
            const Placed placed = PlaceOf(i);
            // Parameter 14 is the position, with x on channel 0 and y on channel 1; parameter 8 is
            // the rotation, with a single channel.
            graphic->AddSubTrackFront(Constant(14, {placed.x, placed.y}));
            graphic->AddSubTrackFront(Constant(8, {placed.angle}));
            sequence->AddTrackFront(graphic);
        }
        Layer_InitPools();
        layer = Layer_Create(&room, 0, "sequences");
        element = Layer_Pools().sequences.Take();
        // The element refers to its sequence by id, and this must be set before the element is
        // built.
        element->sequence = sequence->id;
        Layer_AddElement(&room, layer, element);
        Layer_BuildElement(&room, layer, element);
        // One sequence pass before the first draw. The timed loop does not run it again, so
        // stepping the sequence is not part of the measurement.
        Sequences_UpdateRoom(&room, 60, [] {});
    }
    // Takes things down from user to used: layer elements, sequences, the sprite, then its
    // texture. The entry list is emptied before the sprites are freed, as the entry belongs to the
    // scene.
    ~SpriteScene()
    {
        Layer_ClearRoom(&room);
        Sequences_Shutdown();
        sprite->entries.clear();
        Sprite_Free();
        GR_Texture_Free_All();
    }
    void DrawSequence()
    {
        const float clip[4] = {0, 0, bench::WIDTH, bench::HEIGHT};
        Layer_DrawSequence(clip, layer, element);
        // Submits the batched vertices within the same iteration, so their cost is not carried
        // into the next one.
        Graphics::FlushBatch();
    }
    // What an instance's default draw does for each of the same sprites.
    void DrawAsInstances()
    {
        for (int i = 0; i < SPRITES; ++i) {
            const Placed placed = PlaceOf(i);
            sprite->Draw(0, placed.x, placed.y, 1, 1, placed.angle, 0xFFFFFF, 1);
        }
        Graphics::FlushBatch();
    }

private:
    // Makes a track with one key per value, where a value's index is its channel: {80, 32} puts 80
    // on channel 0 and 32 on channel 1. The key spans the whole sequence, so the value does not
    // change.
    static CSequenceBaseTrack* Constant(int32_t parameter, std::vector<float> values)
    {
        CSequenceBaseTrack* track = Track_Create(TRACK_REAL);
        track->SetSubType(parameter);
        KeyChannelMap keys;
        for (size_t c = 0; c < values.size(); ++c) {
            auto* key = static_cast<CRealTrackKey*>(TrackKey_Create(TRACK_REAL));
            key->value = values[c];
            keys[static_cast<int32_t>(c)] = key;
        }
        track->store->AddKeyframe(0, 60, false, false, std::move(keys));
        return track;
    }

    int texture = -1;
    TPAGEntry entry{};
    int spriteIndex = -1;
    CSprite* sprite = nullptr;
    RoomLayers room;
    CLayer* layer = nullptr;
    CLayerSequenceElement* element = nullptr;
};

template <typename System, bool asSequence>
void DrawSprites(benchmark::State& state)
{
    bench::GraphicsSetUp<System> graphics;
    if (!graphics.Ready()) {
        state.SkipWithError("no device");
        return;
    }
    // Declared after graphics, so it is destroyed first, while the device its texture lives on
    // still exists.
    SpriteScene scene;
    for (auto _ : state) {
        if (asSequence)
            scene.DrawSequence();
        else
            scene.DrawAsInstances();
        // The null device's recorded calls are dropped so that they do not pile up over the
        // iterations. On OpenGL, reading back one pixel makes the iteration wait for the drawing.
        // The choice is made at compile time, so ClearCalls is compiled only for the null device.
        if constexpr (std::is_same_v<System, platform::NullWindowSystem>)
            graphics.Windows().LastDevice()->ClearCalls();
        else
            GR_D3D_Device->ReadTexture({}, {0, 0, 1, 1}, std::vector<uint32_t>(1).data(), 4);
    }
    state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(DrawSprites<platform::NullWindowSystem, true>)
    ->Name("SequenceSpriteTracksNullDevice")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawSprites<platform::NullWindowSystem, false>)
    ->Name("SpritesAsInstancesNullDevice")
    ->Unit(benchmark::kMicrosecond);
// Wall-clock time is used because llvmpipe renders on worker threads, whose work the main thread's
// CPU time would miss.
BENCHMARK(DrawSprites<platform::sdl::SdlWindowSystem, true>)
    ->Name("SequenceSpriteTracksOpenGl")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(DrawSprites<platform::sdl::SdlWindowSystem, false>)
    ->Name("SpritesAsInstancesOpenGl")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
