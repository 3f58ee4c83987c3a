#pragma once
// Script chunk bytes for tests, laid out by hand: u32 count, count offsets of {u32 name offset,
// u32 code index}, then the NUL-terminated names. A slot without a name is an empty slot (offset 0).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ScriptChunkSlot {
    std::optional<std::string> name;
    uint32_t codeIndex = 0;
};

inline std::vector<uint8_t> ScriptChunkOf(const std::vector<ScriptChunkSlot>& slots)
{
    std::vector<uint8_t> bytes;
    auto put = [&bytes](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    const auto count = static_cast<uint32_t>(slots.size());
    const uint32_t entries = 4 + count * 4;
    uint32_t text = entries + count * 8;
    put(count);
    for (uint32_t i = 0; i < count; ++i)
        put(slots[i].name ? entries + i * 8 : 0);
    for (const ScriptChunkSlot& slot : slots) {
        put(slot.name ? text : 0);
        put(slot.codeIndex);
        if (slot.name)
            text += static_cast<uint32_t>(slot.name->size()) + 1;
    }
    for (const ScriptChunkSlot& slot : slots) {
        if (slot.name)
            bytes.insert(bytes.end(), slot.name->c_str(), slot.name->c_str() + slot.name->size() + 1);
    }
    return bytes;
}

// Names in order, code index = position.
inline std::vector<uint8_t> ScriptChunkOfNames(const std::vector<std::string>& names)
{
    std::vector<ScriptChunkSlot> slots;
    for (size_t i = 0; i < names.size(); ++i)
        slots.push_back({names[i], static_cast<uint32_t>(i)});
    return ScriptChunkOf(slots);
}
