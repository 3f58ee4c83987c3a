#pragma once
// Test helpers for layer effects: game data with the built-in filters packed as a game packs them, a
// console that keeps its lines, and script effects whose constructor records the calls it receives.

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "EffectChunk.h"
#include "FilterShaders.h"
#include "Files/Debug/Console.h"
#include "ShaderChunk.h"
#include "Writer.h"

namespace effects_test {

// Packs the named built-in filters (descriptions and shaders) and any further shaders.
inline std::string AddFilters(gamedata::GameDataWriter& writer, const std::vector<std::string>& names,
    const std::vector<gamedata::ShaderDefinition>& more = {})
{
    std::vector<std::optional<gamedata::ShaderDefinition>> shaders;
    std::vector<gamedata::EffectEntry> effects;
    for (const std::string& name : names) {
        shaders.push_back(gamedata::BuiltinFilterShader(name));
        effects.push_back({name, gamedata::BuiltinFilterDescription(name).value_or("")});
    }
    for (const gamedata::ShaderDefinition& shader : more)
        shaders.push_back(shader);
    gamedata::AddEffectChunk(writer, effects);
    return gamedata::AddShaderChunk(writer, shaders);
}

// Keeps every line in place of the console it stands in for, while it lives.
class RecordingConsole : public tagIConsole {
public:
    explicit RecordingConsole(tagIConsole*& console) : m_console(console), m_previous(console) { console = this; }
    ~RecordingConsole() override { m_console = m_previous; }

    int OutputList(const char* format, va_list arguments) override
    {
        char text[1024];
        const int length = std::vsnprintf(text, sizeof text, format, arguments);
        lines.emplace_back(text);
        return length;
    }

    std::vector<std::string> lines;

private:
    tagIConsole*& m_console;
    tagIConsole* m_previous;
};

}  // namespace effects_test
