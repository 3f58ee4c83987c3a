// Writes the seed inputs of gamedata_fuzz with the game-data writer, so the seeds are made
// independently of the loader: small sound files of each kind of chunk the loader reads, and a few
// damaged ones. Usage: gamedata_corpus <folder>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CodeChunks.h"
#include "ExtensionChunk.h"
#include "HeaderChunk.h"
#include "ListChunks.h"
#include "ObjectChunk.h"
#include "OptionsChunk.h"
#include "RoomChunk.h"
#include "TextureChunks.h"
#include "Writer.h"

namespace {

using gamedata::GameDataWriter;
using Bytes = std::vector<uint8_t>;

Bytes Build(const std::function<void(GameDataWriter&)>& fill)
{
    GameDataWriter writer;
    fill(writer);
    const std::optional<gamedata::GameDataImage> image = writer.Write();
    return image ? image->bytes : Bytes{};
}

void AddHeader(GameDataWriter& writer, uint8_t version)
{
    gamedata::GeneralHeader header;
    header.formatVersion = version;
    header.projectName = "Seed";
    header.displayName = "Seed";
    header.roomOrder = {0};
    gamedata::AddGeneralHeaderChunk(writer, header);
}

Bytes Header(uint8_t version)
{
    return Build([version](GameDataWriter& writer) { AddHeader(writer, version); });
}

Bytes Lists()
{
    return Build([](GameDataWriter& writer) {
        AddHeader(writer, 15);
        gamedata::GameOptions options;
        options.constants = {{"VersionMajor", "1"}};
        gamedata::AddOptionsChunk(writer, options);
        const int32_t global[] = {0};
        const int32_t end[] = {0};
        const std::string features[] = {"seed"};
        gamedata::AddGlobalCodeChunk(writer, global);
        gamedata::AddGameEndCodeChunk(writer, end);
        gamedata::AddFeatureChunk(writer, features);
    });
}

// One code entry whose bytecode names a variable and a function through the link chains.
Bytes Code(uint8_t version)
{
    return Build([version](GameDataWriter& writer) {
        AddHeader(writer, version);
        constexpr uint32_t PUSH = 0x40020000u;
        gamedata::CodeEntry entry{"krl_Script_Seed", {}, 0, 0};
        for (const uint32_t word : {PUSH, 0u, PUSH, 0u})
            entry.bytecode.insert(entry.bytecode.end(), reinterpret_cast<const uint8_t*>(&word),
                reinterpret_cast<const uint8_t*>(&word) + 4);
        const gamedata::CodeChunk code = gamedata::AddCodeChunk(writer, std::span(&entry, 1), version);
        gamedata::VariableTable variables;
        variables.variables = {{"score", -1, 0, {{0, 0}}}};
        gamedata::AddVariableChunk(writer, code, variables, version);
        const gamedata::FunctionLink function{"show_debug_message", {{0, version >= 15 ? 12u : 8u}}};
        const gamedata::CodeLocals locals{"krl_Script_Seed", {{0, "arguments"}}};
        gamedata::AddFunctionChunk(writer, code, std::span(&function, 1), std::span(&locals, 1), version);
    });
}

Bytes Textures()
{
    return Build([](GameDataWriter& writer) {
        AddHeader(writer, 15);
        gamedata::TexturePage page;
        page.width = 2;
        page.height = 2;
        page.data = Bytes{1, 2, 3, 4};
        gamedata::AddTexturePageChunk(writer, std::span(&page, 1));
        gamedata::TexturePageEntry entry;
        entry.sourceWidth = entry.sourceHeight = entry.targetWidth = entry.targetHeight = 2;
        gamedata::AddTexturePageEntryChunk(writer, std::span(&entry, 1));
    });
}

Bytes Extensions()
{
    return Build([](GameDataWriter& writer) {
        AddHeader(writer, 15);
        gamedata::ExtensionFunction function{"seed_call", "seed_call", 0, 12, gamedata::ExtensionValueType::Number,
            {gamedata::ExtensionValueType::Text}};
        gamedata::ExtensionFile file{"seed.so", std::nullopt, std::nullopt, 1, {function}};
        gamedata::ExtensionOption option{"colour", "red", gamedata::ExtensionOptionType::Text};
        const std::optional<gamedata::ExtensionPackage> packages[]
            = {gamedata::ExtensionPackage{std::nullopt, "Seed", std::nullopt, {file}, {option}}, std::nullopt};
        gamedata::AddExtensionChunk(writer, packages);
    });
}

Bytes ObjectsAndRooms()
{
    return Build([](GameDataWriter& writer) {
        AddHeader(writer, 15);
        gamedata::ObjectDefinition parent;
        parent.name = "base";
        parent.events = {{0, 0, -1}};
        gamedata::ObjectDefinition child;
        child.name = "ctrl";
        child.parent = 0;
        const std::optional<gamedata::ObjectDefinition> objects[] = {parent, child, std::nullopt};
        gamedata::AddObjectChunk(writer, objects, 15);
        gamedata::RoomDefinition room;
        room.name = "main";
        room.caption = "Seed";
        room.views.resize(1);
        room.backgrounds.resize(1);
        room.instances.resize(1);
        room.instances[0].object = 1;
        room.instances[0].id = 100001;
        room.tiles.resize(1);
        const std::optional<gamedata::RoomDefinition> rooms[] = {room, std::nullopt};
        gamedata::AddRoomChunk(writer, rooms);
    });
}

// ---- Damaged files ----

Bytes WithFormLength(Bytes bytes, uint32_t length)
{
    if (bytes.size() >= 8)
        std::memcpy(bytes.data() + 4, &length, 4);
    return bytes;
}

Bytes CutShort(Bytes bytes)
{
    bytes.resize(bytes.size() / 2);
    return WithFormLength(bytes, static_cast<uint32_t>(bytes.size() - 8));
}

bool Save(const std::filesystem::path& folder, const char* name, const Bytes& bytes)
{
    std::ofstream file(folder / name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gamedata_corpus <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const Bytes header = Header(15);
    const struct {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"header_v15", header},
        {"header_v7", Header(7)},
        {"lists", Lists()},
        {"code_v15", Code(15)},
        {"code_v14", Code(14)},
        {"textures", Textures()},
        {"extensions", Extensions()},
        {"objects_rooms", ObjectsAndRooms()},
        {"bad_empty", {}},
        {"bad_form_only", {'F', 'O', 'R', 'M'}},
        {"bad_form_length", WithFormLength(header, static_cast<uint32_t>(header.size()))},
        {"bad_cut_short", CutShort(ObjectsAndRooms())},
    };
    for (const auto& seed : seeds) {
        if (!Save(folder, seed.name, seed.bytes)) {
            std::fprintf(stderr, "gamedata_corpus: cannot write %s\n", seed.name);
            return 1;
        }
    }
    return 0;
}
