// A sequence element drawn on OpenGL (SDL's offscreen driver): a graphic track moved, turned, scaled
// and coloured by its parameter tracks, read back after chosen steps; the expected pixels are worked
// out here from the keys.

#include <array>
#include <cmath>
#include <vector>

#include "Files/Base/GCWorld_test.h"
#include "Files/Draw/Draw_Sequences.h"
#include "Files/Font/Text.h"
#include "Files/GameData/GameDataChunks.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Room.h"
#include "Files/ParticleSystem/Particle_Assets.h"
#include "Files/ParticleSystem/Particle_Shapes.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Run/Run_Services.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_TrackBuilder_test.h"
#include "Files/Sequence/Sequence_Update.h"
#include "Files/Services/Services.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "ParticleChunks.h"

namespace {

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba BLACK = {0, 0, 0, 255};
constexpr int TARGET = 64;
constexpr int SPRITE_W = 3, SPRITE_H = 2, ORIGIN_X = 1, ORIGIN_Y = 1;

// Six pixels of six colours made of full and empty channels, so a colour multiply stays exact.
Rgba SpritePixel(int x, int y)
{
    static const Rgba colours[SPRITE_H][SPRITE_W] = {
        {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},
        {{255, 255, 0, 255}, {255, 0, 255, 255}, {255, 255, 255, 255}},
    };
    return colours[y][x];
}

class SequenceDrawGlTest : public GlGraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        GCWorld_Start();
        Sprite_Init();
        std::vector<Rgba> page;
        for (int y = 0; y < SPRITE_H; ++y)
            for (int x = 0; x < SPRITE_W; ++x)
                page.push_back(SpritePixel(x, y));
        texture = GR_Texture_Create_From_Data(SPRITE_W, SPRITE_H, page.data(), static_cast<int>(page.size() * 4));
        ASSERT_GE(texture, 0);
        GR_Texture_Set_Filter(false);
        entry = {0, 0, SPRITE_W, SPRITE_H, 0, 0, SPRITE_W, SPRITE_H, SPRITE_W, SPRITE_H, static_cast<int16_t>(texture)};
        spriteIndex = Sprite_CreateEmpty();
        CSprite& sprite = *Sprite_Get(spriteIndex);
        sprite.frameCount = 1;
        sprite.width = SPRITE_W;
        sprite.height = SPRITE_H;
        sprite.xOrigin = ORIGIN_X;
        sprite.yOrigin = ORIGIN_Y;
        sprite.entries = {&entry};
        sprite.entriesOwned = false;
        sprite.ComputeCullRadius();

        // With a depth and stencil buffer: clip masks and clipped texts draw through the stencil.
        target = PushRenderTarget(TARGET, TARGET, CREATE_TEXTURE_DEPTH);
        Layer_InitPools();
        layer = Layer_Create(&room, 0, "sequences");
    }
    void TearDown() override
    {
        // What a particle track made.
        ParticleSystem_Reset();
        ParticleAssets_Clear();
        Particle_FreeTextures();
        Services_Clear();
        Layer_Globals().usesLayers = false;
        Layer_ClearRoom(&room);
        Sequences_Shutdown();
        Sprite_Get(spriteIndex)->entries.clear();
        Sprite_Free();
        PopRenderTarget(target);
        GR_Texture_Free_All();
        GCWorld_End();
        GraphicsFixture::TearDown();
    }

    // A graphic track showing the sprite over the whole sequence: it moves from (20, 30) by one pixel a
    // frame to the right, turned a quarter, twice as wide, its green taken away.
    CSequence* MovingSprite()
    {
        CSequence* sequence = SequenceManager::CreateSequence();
        sequence->length = 20;
        sequence->playbackSpeed = 1;
        sequence->playbackSpeedType = 1;
        CSequenceBaseTrack* graphic = Track_Create(TRACK_GRAPHIC);
        auto* key = static_cast<CGraphicTrackKey*>(TrackKey_Create(TRACK_GRAPHIC));
        key->spriteIndex = spriteIndex;
        EXPECT_TRUE(graphic->store->AddKeyframe(0, 20, false, false, {{0, key}}));
        graphic->AddSubTrackFront(sequence_test::LinearParameter(14, {{0, 20, 30}, {20, 40, 30}}));
        graphic->AddSubTrackFront(sequence_test::LinearParameter(8, {{0, 90}}));
        graphic->AddSubTrackFront(sequence_test::LinearParameter(15, {{0, 2, 1}}));
        CSequenceBaseTrack* colour = Track_Create(TRACK_COLOUR);
        colour->SetSubType(10);
        auto* magenta = static_cast<CColorTrackKey*>(TrackKey_Create(TRACK_COLOUR));
        magenta->colour = 0xFFFF00FFu;
        EXPECT_TRUE(colour->store->AddKeyframe(0, 20, false, false, {{0, magenta}}));
        graphic->AddSubTrackFront(colour);
        sequence->AddTrackFront(graphic);
        return sequence;
    }
    // A graphic track of the sprite at (x, y), scaled.
    CSequenceBaseTrack* SpriteAt(float x, float y, float scale)
    {
        CSequenceBaseTrack* graphic = Track_Create(TRACK_GRAPHIC);
        auto* key = static_cast<CGraphicTrackKey*>(TrackKey_Create(TRACK_GRAPHIC));
        key->spriteIndex = spriteIndex;
        EXPECT_TRUE(graphic->store->AddKeyframe(0, 20, false, false, {{0, key}}));
        graphic->AddSubTrackFront(sequence_test::LinearParameter(14, {{0, x, y}}));
        graphic->AddSubTrackFront(sequence_test::LinearParameter(15, {{0, scale, scale}}));
        return graphic;
    }
    CSequence* Holding(CSequenceBaseTrack* track)
    {
        CSequence* sequence = SequenceManager::CreateSequence();
        sequence->length = 20;
        sequence->playbackSpeed = 1;
        sequence->playbackSpeedType = 1;
        sequence->AddTrackFront(track);
        return sequence;
    }
    CLayerSequenceElement* Place(CSequence* sequence)
    {
        auto* element = Layer_Pools().sequences.Take();
        element->sequence = sequence->id;
        Layer_AddElement(&room, layer, element);
        Layer_BuildElement(&room, layer, element);
        return element;
    }
    std::vector<Rgba> Draw(CLayerSequenceElement* element)
    {
        Graphics::Clear(0xFF000000u, 1.0f, 0, 7);
        const float clip[4] = {0, 0, TARGET, TARGET};
        Layer_DrawSequence(clip, layer, element);
        return Graphics_ReadTarget(target, TARGET, TARGET);
    }

    int texture = -1;
    int spriteIndex = -1;
    TPAGEntry entry{};
    TextureObject* target = nullptr;
    RoomLayers room;
    CLayer* layer = nullptr;
};

TEST_F(SequenceDrawGlTest, FramesAtChosenStepsShowTheSpriteWhereItsKeysPutIt)
{
    ASSERT_TRUE(s_offscreen);
    CLayerSequenceElement* element = Place(MovingSprite());
    int steps = 0;
    for (const int step : {1, 4, 9}) {
        for (; steps < step; ++steps)
            Sequences_UpdateRoom(&room, 60, [] {});
        const std::vector<Rgba> pixels = Draw(element);
        const float posx = 20 + static_cast<float>(step), posy = 30;
        int covered = 0;
        for (int y = 0; y < TARGET; ++y) {
            for (int x = 0; x < TARGET; ++x) {
                // Undo the move, the quarter turn ((u, v) lands at (v, -u)) and the scale.
                const float vx = x + 0.5f - posx, vy = y + 0.5f - posy;
                const float u = -vy / 2 + ORIGIN_X, v = vx + ORIGIN_Y;
                const int ix = static_cast<int>(std::floor(u)), iy = static_cast<int>(std::floor(v));
                Rgba expected = BLACK;
                if (ix >= 0 && ix < SPRITE_W && iy >= 0 && iy < SPRITE_H) {
                    expected = SpritePixel(ix, iy);
                    expected[1] = 0;
                    ++covered;
                }
                ASSERT_EQ(pixels[static_cast<size_t>(y * TARGET + x)], expected)
                    << "step " << step << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(covered, SPRITE_W * SPRITE_H * 2);
    }
}

TEST_F(SequenceDrawGlTest, AnInvisibleTrackOrAnElementWithoutSequenceDrawsNothing)
{
    ASSERT_TRUE(s_offscreen);
    CSequence* sequence = MovingSprite();
    CLayerSequenceElement* element = Place(sequence);
    Sequences_UpdateRoom(&room, 60, [] {});
    sequence->firstTrack->SetTag(TAG_INVISIBLE, true);
    for (const Rgba& pixel : Draw(element))
        ASSERT_EQ(pixel, BLACK);
    auto* empty = Layer_Pools().sequences.Take();
    Layer_AddElement(&room, layer, empty);
    Layer_BuildElement(&room, layer, empty);
    for (const Rgba& pixel : Draw(empty))
        ASSERT_EQ(pixel, BLACK);
}

// A clip mask whose mask is the sprite four times its size at (20, 20) and whose subject is the sprite
// eight times its size at (8, 8): the subject shows only where the mask covers, and the mask not at all.
TEST_F(SequenceDrawGlTest, AClipMaskShowsItsSubjectOnlyWhereItsMaskCovers)
{
    ASSERT_TRUE(s_offscreen);
    CSequenceBaseTrack* clip = Track_Create(TRACK_CLIP_MASK);
    CSequenceBaseTrack* mask = Track_Create(TRACK_CLIP_MASK_MASK);
    mask->AddSubTrackFront(SpriteAt(20, 20, 4));
    CSequenceBaseTrack* subject = Track_Create(TRACK_CLIP_MASK_SUBJECT);
    subject->AddSubTrackFront(SpriteAt(8, 8, 8));
    clip->AddSubTrackFront(subject);
    clip->AddSubTrackFront(mask);
    CLayerSequenceElement* element = Place(Holding(clip));
    Sequences_UpdateRoom(&room, 60, [] {});
    const std::vector<Rgba> pixels = Draw(element);
    // The mask covers (16..27, 16..23); the subject (0..23, 0..15) in blocks of 8 pixels.
    for (int y = 0; y < TARGET; ++y) {
        for (int x = 0; x < TARGET; ++x) {
            const bool masked = x >= 16 && x < 28 && y >= 16 && y < 24;
            const bool subjectCovers = x < 24 && y < 16;
            Rgba expected = BLACK;
            if (masked && subjectCovers)
                expected = SpritePixel(x / 8, y / 8);
            ASSERT_EQ(pixels[static_cast<size_t>(y * TARGET + x)], expected) << "at " << x << "," << y;
        }
    }
    // The states of the clip are put back: a sprite drawn afterwards shows whole.
    CLayerSequenceElement* after = Place(Holding(SpriteAt(40, 40, 1)));
    Sequences_UpdateRoom(&room, 60, [] {});
    const std::vector<Rgba> again = Draw(after);
    EXPECT_EQ(again[39 * TARGET + 39], SpritePixel(0, 0));
    EXPECT_EQ(again[40 * TARGET + 41], SpritePixel(2, 1));
}

// A text key in a frame of 30 x 24 pixels at (10, 10): wrapped, its four lines, far taller than the
// frame, are cut to it (and the pixel past each side), so only the top of the first shows; unwrapped
// it runs on in one line.
TEST_F(SequenceDrawGlTest, AWrappedTextThatOverflowsItsFrameIsCutToTheFrame)
{
    ASSERT_TRUE(s_offscreen);
    CSequenceBaseTrack* text = Track_Create(TRACK_TEXT);
    auto* key = static_cast<CTextTrackKey*>(TrackKey_Create(TRACK_TEXT));
    key->text.Set("MMMM MMMM MMMM MMMM");
    key->wrap = true;
    EXPECT_TRUE(text->store->AddKeyframe(0, 20, false, false, {{0, key}}));
    text->AddSubTrackFront(sequence_test::LinearParameter(14, {{0, 10, 10}}));
    text->AddSubTrackFront(sequence_test::LinearParameter(20, {{0, 30, 24}}));
    CLayerSequenceElement* element = Place(Holding(text));
    Sequences_UpdateRoom(&room, 60, [] {});
    const auto lit = [](const std::vector<Rgba>& pixels, bool inFrame) {
        int count = 0;
        for (int y = 0; y < TARGET; ++y)
            for (int x = 0; x < TARGET; ++x)
                if (pixels[static_cast<size_t>(y * TARGET + x)] != BLACK
                    && (x >= 10 && x < 42 && y >= 10 && y < 36) == inFrame)
                    ++count;
        return count;
    };
    const std::vector<Rgba> clipped = Draw(element);
    EXPECT_GT(lit(clipped, true), 0) << "the frame shows the text";
    EXPECT_EQ(lit(clipped, false), 0) << "nothing outside the frame";
    key->wrap = false;
    const std::vector<Rgba> running = Draw(element);
    EXPECT_GT(lit(running, false), 0) << "an unwrapped text is not cut";
    EXPECT_EQ(Text_GetFont(), -1) << "the font in use is put back";
}

// A sprite of three frames (the columns of the texture) that plays its own looping sequence, frames
// keys showing images 2, 0, 1 at 0, 1, 2: a graphic key shows the frame that sequence shows at the
// time since the key started (both sequences play 30 frames a second).
TEST_F(SequenceDrawGlTest, AGraphicKeysSpriteShowsTheFramesOfItsOwnSequence)
{
    ASSERT_TRUE(s_offscreen);
    std::vector<TPAGEntry> columns;
    for (int16_t x = 0; x < SPRITE_W; ++x)
        columns.push_back({x, 0, 1, SPRITE_H, 0, 0, 1, SPRITE_H, 1, SPRITE_H, static_cast<int16_t>(texture)});
    const int framed = Sprite_CreateEmpty();
    CSprite& sprite = *Sprite_Get(framed);
    sprite.frameCount = SPRITE_W;
    sprite.height = SPRITE_H;
    for (TPAGEntry& column : columns)
        sprite.entries.push_back(&column);
    sprite.entriesOwned = false;
    sprite.ComputeCullRadius();
    auto* own = new CSequence();
    own->length = 3;
    own->loopMode = 1;
    own->playbackSpeed = 30;
    CSequenceBaseTrack* frames = Track_Create(TRACK_SPRITE_FRAMES);
    for (const int image : {2, 0, 1}) {
        auto* key = static_cast<CSpriteFramesTrackKey*>(TrackKey_Create(TRACK_SPRITE_FRAMES));
        key->imageIndex = image;
        EXPECT_TRUE(frames->store->AddKeyframe(float(frames->store->GetKeyframeCount()), 1, false, false, {{0, key}}));
    }
    own->AddTrackFront(frames);
    sprite.SetSequence(own);

    CSequenceBaseTrack* graphic = Track_Create(TRACK_GRAPHIC);
    auto* key = static_cast<CGraphicTrackKey*>(TrackKey_Create(TRACK_GRAPHIC));
    key->spriteIndex = framed;
    EXPECT_TRUE(graphic->store->AddKeyframe(0, 20, false, false, {{0, key}}));
    CSequence* sequence = Holding(graphic);
    sequence->playbackSpeed = 30;
    sequence->playbackSpeedType = 0;
    CLayerSequenceElement* element = Place(sequence);
    element->x = element->y = 32;
    const int shownAt[3] = {2, 0, 1};
    for (int head = 1; head <= 5; ++head) {
        Sequences_UpdateRoom(&room, 30, [] {});
        EXPECT_EQ(Draw(element)[32 * TARGET + 32], SpritePixel(shownAt[head % 3], 0)) << "at head " << head;
    }
    sprite.entries.clear();
}

// A looping sequence whose particle track shows an asset of one burst emitter: 20 red squares at
// the element's place, drawn on the track and stepped by the sequence, never by themselves.
TEST_F(SequenceDrawGlTest, AParticleTrackMakesItsSystemWhenDrawnAndBurstsAgainEachTimeTheSequenceWraps)
{
    ASSERT_TRUE(s_offscreen);
    gamedata::ParticleEmitterDefinition burst;
    burst.mode = 1;
    burst.number = 20;
    burst.shape = 2;  // the square
    burst.colours[0] = burst.colours[1] = burst.colours[2] = 0xFF0000FFu;
    burst.lifeMin = burst.lifeMax = 1000;
    burst.size[0] = burst.size[1] = 0.25f;
    const std::vector<uint8_t> bytes = gamedata_test::Build([&](gamedata::GameDataWriter& writer) {
        gamedata::AddParticleChunks(
            writer, std::vector{burst}, std::vector<gamedata::ParticleSystemDefinition>{{"burst", {0}}});
    });
    ASSERT_TRUE(ParticleAssets_RegisterChunkLoaders());
    const GameDataView view(const_cast<uint8_t*>(bytes.data()), bytes.size());
    for (const char* id : {"PSEM", "PSYS"}) {
        const auto body = static_cast<uint32_t>(gamedata_test::ChunkBody(bytes, id));
        const GameDataChunk chunk{GameData_ChunkId({id[0], id[1], id[2], id[3], 0}), body - 8, body,
            gamedata_test::ReadWord(bytes, body - 4)};
        ASSERT_TRUE(GameData_RegisteredLoader(chunk.id)(view, chunk));
    }
    Layer_Globals().usesLayers = true;
    AnimationServices_Install();
    Particle_CreateTextures();

    CSequence* sequence = SequenceManager::CreateSequence();
    sequence->length = 10;
    sequence->playbackSpeed = 1;
    sequence->playbackSpeedType = 1;
    sequence->loopMode = 1;
    CSequenceBaseTrack* track = Track_Create(TRACK_PARTICLE);
    auto* key = static_cast<CParticleTrackKey*>(TrackKey_Create(TRACK_PARTICLE));
    key->particleSystemIndex = 0;
    EXPECT_TRUE(track->store->AddKeyframe(0, 10, false, false, {{0, key}}));
    sequence->AddTrackFront(track);
    CLayerSequenceElement* element = Place(sequence);
    element->x = element->y = 32;
    CSequenceInstance* instance = SequenceManager::GetInstance(element->instanceId);
    ASSERT_NE(instance, nullptr);

    Sequences_UpdateRoom(&room, 60, [] {});
    EXPECT_TRUE(instance->particleMap.empty()) << "the draw makes the system";
    std::vector<Rgba> pixels = Draw(element);
    ASSERT_EQ(instance->particleMap.count(track->id), 1u);
    const int32_t system = instance->particleMap.at(track->id);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 20);
    EXPECT_FALSE(ParticleSystem_Get(system)->automaticUpdate);
    EXPECT_FALSE(ParticleSystem_Get(system)->automaticDraw);
    EXPECT_EQ(pixels[32 * TARGET + 32], (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixels[32 * TARGET + 20], BLACK);

    int updates = 0;
    for (; updates < 12 && !instance->wrapped; ++updates) {
        Sequences_UpdateRoom(&room, 60, [] {});
        EXPECT_EQ(ParticleEmitter_Get(system, 0)->particles[0].age, updates + 1);
    }
    ASSERT_TRUE(instance->wrapped);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 40) << "after " << updates << " updates";

    // A key of no asset ends the running system.
    key->particleSystemIndex = 7;
    Draw(element);
    EXPECT_FALSE(ParticleSystem_Exists(system));
    EXPECT_EQ(instance->particleMap.count(track->id), 0u);
}

}  // namespace
