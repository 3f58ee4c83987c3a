#pragma once
// Test helper: game data holding a "BGND" chunk written by the packer's writer, loaded as the
// background table. Slots are current-generation tilesets unless left empty.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "BackgroundChunk.h"
#include "Files/Background/Background_Main.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"
#include "Files/GameData/GameData_TestBytes.h"

namespace background_test {

// A tileset of tiles of tileWidth x tileHeight in columns; ids empty: each tile is its own only frame.
inline gamedata::BackgroundEntry Tileset(std::string name, int32_t tileWidth = 8, int32_t tileHeight = 8,
    int32_t columns = 4, int32_t frames = 1, int32_t tiles = 8, int64_t frameLength = 0, std::vector<uint32_t> ids = {})
{
    gamedata::BackgroundEntry entry;
    entry.name = std::move(name);
    entry.tileWidth = tileWidth;
    entry.tileHeight = tileHeight;
    entry.columns = columns;
    entry.framesPerTile = frames;
    entry.tileCount = tiles;
    entry.frameLengthMicroseconds = frameLength;
    entry.tileIds = std::move(ids);
    return entry;
}

class Chunk {
public:
    explicit Chunk(const std::vector<std::optional<gamedata::BackgroundEntry>>& slots)
    {
        gamedata::GameDataWriter writer;
        gamedata::AddBackgroundChunk(writer, slots);
        const auto image = writer.Write();
        m_bytes = image ? image->bytes : std::vector<uint8_t>{};
        m_body = gamedata_test::ChunkBody(m_bytes, "BGND");
    }

    // The file offset of a slot's entry (0 for an empty slot).
    size_t Entry(size_t slot) const { return gamedata_test::ReadWord(m_bytes, m_body + 4 + 4 * slot); }
    size_t Body() const { return m_body; }
    void Put(size_t at, uint32_t value) { gamedata_test::WriteWord(m_bytes, at, value); }

    // Loads the chunk; the view stays valid while the chunk lives.
    bool Load(bool currentGeneration = true)
    {
        GameData_State().currentGeneration = currentGeneration;
        m_view = GameDataView(m_bytes.data(), m_bytes.size());
        const GameDataChunk chunk{gamedata::ChunkId("BGND"), static_cast<uint32_t>(m_body - 8),
            static_cast<uint32_t>(m_body), gamedata_test::ReadWord(m_bytes, m_body - 4)};
        return Background_Load(m_view, chunk);
    }
    const GameDataView& View() const { return m_view; }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_body = 0;
    GameDataView m_view;
};

}  // namespace background_test
