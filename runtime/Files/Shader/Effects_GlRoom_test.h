#pragma once
// A packed room with layer effects drawn by the frame's draw pass on OpenGL: the built-in tint and
// invert packed beside it, the stored rooms given their effects before the live room copies them,
// and a frame run as the step and the draw pass run it.

#include <optional>
#include <string>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Draw/Draw_Events.h"
#include "Files/Draw/Draw_GlRoom_test.h"
#include "Files/Draw/Draw_Room.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Effects.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Shader/EffectsManager.h"
#include "Files/Shader/Effects_test.h"

namespace effects_test {
using namespace world_test;

constexpr uint32_t DRAW = 8;

struct Rgb {
    int r, g, b;
};

class EffectsGlTest : public DrawGlRoomTest {
protected:
    void SetUp() override
    {
        DrawGlRoomTest::SetUp();
        Shader_RegisterChunkLoader();
        Effects_RegisterChunkLoader();
    }

    void TearDown() override
    {
        EffectsManager_Clear();
        Effects_FreeAll();
        Shader_FreeAll();
        DrawGlRoomTest::TearDown();
    }

    void PrepareStoredRooms() override
    {
        if (m_prepare)
            EffectsManager_PrepareRooms();
    }

    // Instances fill 100 x 100 squares from their place: red left of x 200, green from there on.
    gamedata::ObjectDefinition Painter()
    {
        gamedata::ObjectDefinition object = Object("painter");
        object.events.push_back({DRAW, DRAW_EVENT_DRAW, 0});
        HandlerAt(0) = [](CInstance* self, CInstance*) {
            GR_Draw_Set_Colour(self->x < 200 ? 0x0000FF : 0x00FF00);
            GR_Draw_Rectangle(self->x, self->y, self->x + 99, self->y + 99, false);
        };
        return object;
    }

    // A backdrop, a red square on "Things", an effect layer above it and a green square on "Top",
    // which carries its own effect.
    static gamedata::RoomDefinition Room(std::optional<gamedata::RoomLayer> effectLayer, std::optional<std::string> topEffect)
    {
        gamedata::RoomDefinition room;
        room.name = "effects";
        gamedata::RoomLayer backdrop{
            .name = "Backdrop", .id = 1, .type = gamedata::RoomLayerType::Background, .depth = 100};
        backdrop.background.colour = 0xFF804020u;
        gamedata::RoomLayer things{.name = "Things", .id = 2, .depth = 50};
        things.instanceIds = {100001};
        gamedata::RoomLayer top{.name = "Top", .id = 4, .depth = 10};
        top.instanceIds = {100002};
        top.effectType = topEffect;
        room.layers = {backdrop, things, top};
        if (effectLayer)
            room.layers.push_back(*effectLayer);
        room.instances = {{.x = 100, .y = 100, .object = 0, .id = 100001}, {.x = 300, .y = 100, .object = 0, .id = 100002}};
        return room;
    }

    static gamedata::RoomLayer TintLayer(const char* colour)
    {
        gamedata::RoomLayer tint{.name = "Tint", .id = 3, .type = gamedata::RoomLayerType::Effect, .depth = 40};
        tint.effectType = "_filter_tint";
        tint.properties = {{.type = 1, .name = "g_TintColour", .value = colour}};
        return tint;
    }

    bool LoadRoom(const gamedata::RoomDefinition& room, const std::vector<gamedata::ShaderDefinition>& more = {})
    {
        return Load(Painter(), room,
            [&](gamedata::GameDataWriter& writer) {
                EXPECT_EQ(effects_test::AddFilters(writer, {"_filter_tint", "_filter_invert"}, more), "");
            },
            {"SHDR", "FEDS"});
    }

    // A frame as the step and the draw pass run it; the window as pixels.
    std::vector<Rgb> Frame()
    {
        EffectsManager_Step(m_room);
        DrawRoom();
        int format = 0;
        uint8_t* pixels = Graphics::ReadTargetPixels(0, 0, WIDTH, HEIGHT, &format);
        std::vector<Rgb> out;
        if (pixels == nullptr)
            return out;
        for (int at = 0; at < WIDTH * HEIGHT; ++at)
            out.push_back({pixels[at * 4], pixels[at * 4 + 1], pixels[at * 4 + 2]});
        MemoryManager_Free(pixels);
        return out;
    }

    // A fresh world for the next load.
    void Unload()
    {
        EffectsManager_Clear();
        Effects_FreeAll();
        Shader_FreeAll();
        Layer_ClearRoom(&m_room->layers);
        Room_FreeAll();
        EndWorld();
        BeginWorld();
        Layer_InitPools();
        GameData_State().currentGeneration = true;
    }

    // The layers' effects switched off or on, as the next step latches them.
    void SwitchEffects(bool on)
    {
        for (CLayer* layer = m_room->layers.list.head; layer != nullptr; layer = layer->next)
            layer->effectRequested = on;
    }

    bool m_prepare = true;
};

}  // namespace effects_test
