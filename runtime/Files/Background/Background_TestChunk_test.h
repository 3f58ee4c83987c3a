#pragma once
// Test helper: a "BGND" chunk written in memory and loaded as the background table. Every slot is a
// tileset of current-generation game data unless it is left empty; the chunk body starts at offset 0.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"

namespace background_test {

struct Tileset {
    std::string name;
    int32_t tileWidth = 8, tileHeight = 8;
    int32_t columns = 4;
    int32_t frames = 1;
    int32_t tiles = 8;
    int64_t frameLength = 0;
    // tiles x frames ids; empty gives each tile itself in every frame.
    std::vector<uint32_t> ids;
    uint32_t pageEntry = 0;
};

class Chunk {
public:
    void Word(uint32_t value)
    {
        m_bytes.insert(m_bytes.end(), reinterpret_cast<uint8_t*>(&value), reinterpret_cast<uint8_t*>(&value) + 4);
    }
    void Put(size_t at, uint32_t value) { std::memcpy(m_bytes.data() + at, &value, 4); }
    std::vector<uint8_t>& Bytes() { return m_bytes; }

    // The chunk of these slots; the texts follow the entries.
    explicit Chunk(const std::vector<std::optional<Tileset>>& slots)
    {
        Word(static_cast<uint32_t>(slots.size()));
        const size_t offsets = m_bytes.size();
        m_bytes.resize(m_bytes.size() + slots.size() * 4, 0);
        std::vector<size_t> namePlaces;
        for (size_t slot = 0; slot < slots.size(); ++slot) {
            if (!slots[slot])
                continue;
            const Tileset& set = *slots[slot];
            Put(offsets + slot * 4, static_cast<uint32_t>(m_bytes.size()));
            namePlaces.push_back(m_bytes.size());
            for (uint32_t word : {0u, 0u, 0u, 0u, set.pageEntry, 2u, uint32_t(set.tileWidth), uint32_t(set.tileHeight),
                     0u, 0u, uint32_t(set.columns), uint32_t(set.frames), uint32_t(set.tiles), 0u})
                Word(word);
            Word(static_cast<uint32_t>(set.frameLength));
            Word(static_cast<uint32_t>(static_cast<uint64_t>(set.frameLength) >> 32));
            for (int32_t tile = 0; tile < set.tiles; ++tile)
                for (int32_t frame = 0; frame < set.frames; ++frame)
                    Word(set.ids.empty() ? uint32_t(tile) : set.ids[size_t(tile * set.frames + frame)]);
        }
        size_t named = 0;
        for (const auto& slot : slots) {
            if (!slot)
                continue;
            Put(namePlaces[named++], static_cast<uint32_t>(m_bytes.size()));
            m_bytes.insert(m_bytes.end(), slot->name.begin(), slot->name.end());
            m_bytes.push_back(0);
        }
    }

    // Loads the chunk as current-generation game data; the view stays valid while the chunk lives.
    bool Load()
    {
        GameData_State().currentGeneration = true;
        m_view = GameDataView(m_bytes.data(), m_bytes.size());
        const GameDataChunk chunk{0, 0, 0, static_cast<uint32_t>(m_bytes.size())};
        return Background_Load(m_view, chunk);
    }
    const GameDataView& View() const { return m_view; }

private:
    std::vector<uint8_t> m_bytes;
    GameDataView m_view;
};

}  // namespace background_test
