#pragma once
// A packed room drawn by the frame's draw pass on OpenGL (SDL's offscreen driver, Mesa in software):
// the fixture packs an object and a room, with whatever chunks a test adds, loads them and starts the
// room; each test then draws and reads the window back.

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "Files/Draw/Draw_Layers.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataChunks.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Object/Object_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Room/Room.h"
#include "RoomChunk.h"

class DrawGlRoomTest : public SurfaceFixture<GlGraphicsFixture>, protected world_test::WorldBuilder {
protected:
    void SetUp() override
    {
        SurfaceFixture::SetUp();
        BeginWorld();
        Platform_ResetState();
        Display_State().surfaceInUse = false;
        Display_State().surfaceWidth = Display_State().surfaceHeight = 0;
        Layer_InitPools();
        Layer_Globals() = LayerGlobals{};
        GameData_State().currentGeneration = true;
        Draw_InstallElementDraws();
    }

    void TearDown() override
    {
        Layer_ClearRoom(&m_room->layers);
        Room_FreeAll();
        GameData_State().currentGeneration = false;
        Layer_Globals() = LayerGlobals{};
        Draw_ResetStateForTests();
        EndWorld();
        Platform_ResetState();
        SurfaceFixture::TearDown();
    }

    // What the game's start does to the stored rooms before the first room is copied from them.
    virtual void PrepareStoredRooms() { }

    // Packs the object, the room and what `more` writes, reads the chunks named in `loaded` through
    // their registered loaders, then the object and the room, and starts the room.
    bool Load(const gamedata::ObjectDefinition& object, const gamedata::RoomDefinition& room,
        const std::function<void(gamedata::GameDataWriter&)>& more = {}, std::initializer_list<const char*> loaded = {})
    {
        m_bytes = gamedata_test::Build([&](gamedata::GameDataWriter& writer) {
            gamedata::AddObjectChunk(writer, world_test::ObjectList{object}, 15);
            gamedata::AddRoomChunk(writer, std::vector<std::optional<gamedata::RoomDefinition>>{room});
            if (more)
                more(writer);
        });
        const GameDataView view(m_bytes.data(), m_bytes.size());
        for (const char* id : loaded) {
            const auto body = static_cast<uint32_t>(gamedata_test::ChunkBody(m_bytes, id));
            const GameDataChunk chunk{GameData_ChunkId({id[0], id[1], id[2], id[3], 0}), body - 8, body,
                gamedata_test::ReadWord(m_bytes, body - 4)};
            if (!GameData_RegisteredLoader(chunk.id)(view, chunk))
                return false;
        }
        Object_InitTable();
        if (!Object_Load(view, static_cast<uint32_t>(gamedata_test::ChunkBody(m_bytes, "OBJT")), 15)
            || !Room_LoadAll(view, static_cast<uint32_t>(gamedata_test::ChunkBody(m_bytes, "ROOM"))))
            return false;
        ObjectLists_Build();
        PrepareStoredRooms();
        m_room->Instantiate(Room_Get(0), false, true);
        Layer_PrepareRoomStart(&m_room->layers);
        return true;
    }
};
