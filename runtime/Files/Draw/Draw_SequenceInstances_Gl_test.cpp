// An instance track's instances drawn by their sequence in the frame's draw pass on OpenGL: the layer
// walk leaves them to the sequence element, which draws the active key's instance where the track
// put it; an instance a script takes from the sequence's drawing is drawn by the walk again.

#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Draw/Draw_GlRoom_test.h"
#include "Files/Draw/Draw_Room.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_TrackBuilder_test.h"
#include "Files/Sequence/Sequence_Update.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
using namespace world_test;

constexpr uint32_t BLUE = 0x0000FF, ROOM_COLOUR = 0xC0C0C0;

class SequenceInstancesGlTest : public DrawGlRoomTest {
protected:
    void TearDown() override
    {
        Sequences_Shutdown();
        Sprite_Free();
        DrawGlRoomTest::TearDown();
    }

    // The window pixel at (x, y) as 0xRRGGBB.
    static std::vector<uint32_t> Window()
    {
        int format = 0;
        uint8_t* pixels = Graphics::ReadTargetPixels(0, 0, WIDTH, HEIGHT, &format);
        std::vector<uint32_t> rgb;
        for (int i = 0; pixels != nullptr && i < WIDTH * HEIGHT; ++i)
            rgb.push_back(static_cast<uint32_t>(pixels[4 * i]) << 16 | static_cast<uint32_t>(pixels[4 * i + 1]) << 8
                | pixels[4 * i + 2]);
        MemoryManager_Free(pixels);
        return rgb;
    }
    static uint32_t At(const std::vector<uint32_t>& window, int x, int y)
    {
        return window[static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)];
    }
};

// Two keys of a blue object (0-30 and 30-60), each its own instance, placed at (100 + head, 50).
TEST_F(SequenceInstancesGlTest, TheActiveKeysInstanceIsDrawnWhereTheTrackPutItAndTheWalkLeavesItAlone)
{
    ASSERT_TRUE(s_offscreen);
    Sprite_Init();
    const int sprite = Sprite_CreateEmpty();
    const std::vector<uint32_t> pixels(16, 0xFF0000FFu);
    ASSERT_TRUE(Sprite_Get(sprite)->LoadFromPixels(pixels.data(), 4, 4, SpriteImageOptions{}));
    gamedata::ObjectDefinition blue = Object("blue");
    blue.sprite = sprite;
    gamedata::RoomDefinition room;
    room.name = "scene";
    room.layers = {gamedata::RoomLayer{.name = "Sequences", .id = 1, .depth = 0}};
    ASSERT_TRUE(Load(blue, room));

    CSequence* sequence = SequenceManager::CreateSequence();
    sequence->length = 60;
    sequence->playbackSpeed = 1;
    sequence->playbackSpeedType = 1;
    CSequenceBaseTrack* track = Track_Create(TRACK_INSTANCE);
    for (const float frame : {0.0f, 30.0f}) {
        auto* key = static_cast<CInstanceTrackKey*>(TrackKey_Create(TRACK_INSTANCE));
        key->objectIndex = 0;
        ASSERT_TRUE(track->store->AddKeyframe(frame, 30, false, false, {{0, key}}));
    }
    track->AddSubTrackFront(sequence_test::LinearParameter(14, {{0, 100, 50}, {60, 160, 50}}));
    sequence->AddTrackFront(track);
    CLayer* layer = Layer_FindByID(&m_room->layers, 1);
    ASSERT_NE(layer, nullptr);
    auto* element = Layer_Pools().sequences.Take();
    element->sequence = sequence->id;
    element->headPosition = 9;
    Layer_AddElement(&m_room->layers, layer, element);
    Layer_BuildElement(&m_room->layers, layer, element);

    Sequences_UpdateRoom(&m_room->layers, 60, [] {});  // head 10
    DrawRoom();
    std::vector<uint32_t> window = Window();
    EXPECT_EQ(At(window, 110, 50), BLUE) << "the blue key's instance at the track's place";
    EXPECT_EQ(At(window, 113, 53), BLUE);
    EXPECT_EQ(At(window, 114, 54), ROOM_COLOUR);
    EXPECT_EQ(At(window, 0, 0), ROOM_COLOUR) << "the instances' own places (0, 0) stay empty";

    // A script takes the blue instance from the sequence's drawing: the walk draws it where it stands.
    CSequenceInstance* playing = SequenceManager::GetInstance(element->instanceId);
    ASSERT_NE(playing, nullptr);
    CInstance* shown = nullptr;
    for (const auto& [path, entry] : playing->instanceMap) {
        CInstance* candidate = Instance_FindById(entry.instanceId);
        if (candidate != nullptr && (candidate->flags & INSTANCE_FLAG_VISIBLE) != 0)
            shown = candidate;
    }
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(playing->instanceMap.size(), 2u);
    shown->flags &= ~INSTANCE_FLAG_DRAWN_BY_SEQUENCE;
    shown->SetPosition(200, 200);
    DrawRoom();
    window = Window();
    EXPECT_EQ(At(window, 201, 201), BLUE) << "drawn by the walk";
    EXPECT_EQ(At(window, 110, 50), ROOM_COLOUR) << "and not by the sequence";
    shown->flags |= INSTANCE_FLAG_DRAWN_BY_SEQUENCE;

    for (int step = 0; step < 30; ++step)
        Sequences_UpdateRoom(&m_room->layers, 60, [] {});  // head 40
    DrawRoom();
    window = Window();
    EXPECT_EQ(At(window, 140, 50), BLUE) << "the second key's instance";
    EXPECT_EQ(At(window, 110, 50), ROOM_COLOUR) << "the first one is hidden";
    EXPECT_EQ(At(window, 201, 201), ROOM_COLOUR);
}

}  // namespace
