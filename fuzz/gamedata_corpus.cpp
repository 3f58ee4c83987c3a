// Writes the seed inputs of gamedata_fuzz, sequence_chunk_fuzz and debug_info_fuzz with the game-data writer, so the
// seeds are made independently of the readers: small sound files of each kind of chunk they read,
// and a few damaged ones. Usage: gamedata_corpus <corpus folder> (writes its gamedata/,
// sequence_chunk/ and debug_info/ folders)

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
#include "SpriteChunk.h"
#include "TextureChunks.h"
#include "SequenceChunk.h"
#include "TimeLineChunk.h"
#include "Writer.h"

namespace {

using gamedata::GameDataWriter;
using Bytes = std::vector<uint8_t>;

// Each builder below passes its chunks as a callback, which runs once on a fresh writer before the
// file is laid out. A layout the writer gives no image for comes back as empty bytes, the same
// content as the bad_empty seed.
Bytes Build(const std::function<void(GameDataWriter&)>& fill)
{
    GameDataWriter writer;
    fill(writer);
    const std::optional<gamedata::GameDataImage> image = writer.Write();
    return image ? image->bytes : Bytes{};
}

// The chunk that the builders of "gamedata" seeds add first. The room order names room 0, which
// exists only in the seeds that also add a room chunk; the others leave it pointing at nothing.
void AddHeader(GameDataWriter& writer, uint8_t version)
{
    gamedata::GeneralHeader header;
    header.formatVersion = version;
    header.projectName = "Seed";
    header.displayName = "Seed";
    header.roomOrder = {0};
    gamedata::AddGeneralHeaderChunk(writer, header);
}

// The smallest seed with a complete header and nothing else. Version 15 also serves as the
// undamaged base for bad_form_length.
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
        // Both code lists name entry 0, though this seed has no code chunk, so the readers meet an
        // index with no entry behind it.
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
        // Each word is appended as its four bytes in the host's order, giving 16 bytes of code:
        // the PUSH words at 0 and 8, their zero words at 4 and 12.
        for (const uint32_t word : {PUSH, 0u, PUSH, 0u})
            entry.bytecode.insert(entry.bytecode.end(), reinterpret_cast<const uint8_t*>(&word),
                reinterpret_cast<const uint8_t*>(&word) + 4);
        // The code chunk goes in first because the variable and function chunks take the handle it
        // returns to reach the bytecode they link into.
        const gamedata::CodeChunk code = gamedata::AddCodeChunk(writer, std::span(&entry, 1), version);
        gamedata::VariableTable variables;
        variables.variables = {{"score", -1, 0, {{0, 0}}}};
        gamedata::AddVariableChunk(writer, code, variables, version);
        // The function is linked through the second PUSH. From version 15 the link gives byte 12,
        // the zero word after the instruction; before that it gives byte 8, the instruction
        // itself.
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
        // These handles are what sprite frames point at, so the entries must be added before the
        // sprites are described.
        const std::vector<gamedata::RecordHandle> entries
            = gamedata::AddTexturePageEntryChunk(writer, std::span(&entry, 1));
        gamedata::SpriteEntry sprite;
        sprite.name = "spr_seed";
        sprite.width = sprite.height = 2;
        // The second frame is a default handle, so the sprite has one frame with a texture entry
        // and one without.
        sprite.frames = {entries[0], gamedata::RecordHandle{}};
        // One mask for a sprite 2 wide and 2 high: a row of two bits rounds up to one byte, so two
        // rows take two bytes.
        sprite.masks = {Bytes{0xC0, 0x40}};
        // Copied only after the frames and masks are set, so both sprites share them and differ
        // just in name and special header.
        gamedata::SpriteEntry special = sprite;
        special.name = "spr_special";
        special.special = gamedata::SpriteSpecialHeader{.version = 3, .nineSlice = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0}};
        // The empty slot sits in the middle, so spr_special keeps index 2 and a reader has to
        // carry on past the gap.
        const std::optional<gamedata::SpriteEntry> sprites[] = {sprite, std::nullopt, special};
        gamedata::AddSpriteChunk(writer, sprites, true);
    });
}

// A page inside the file and one in a group's page file, the groups, and the embedded fall-back image.
Bytes TextureGroups()
{
    return Build([](GameDataWriter& writer) {
        AddHeader(writer, 15);
        gamedata::TexturePage pages[2];
        pages[0].width = pages[0].height = pages[1].width = pages[1].height = 1;
        pages[0].data = Bytes{'R', 'A', 'W', ' ', 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4};
        // Page 1 is given a size and a mip limit but no data, which makes it the one kept outside
        // this file.
        pages[1].mipLimit = 2;
        gamedata::AddTexturePageChunk(writer, pages);
        gamedata::TexturePageEntry entry;
        entry.sourceWidth = entry.sourceHeight = entry.targetWidth = entry.targetHeight = 1;
        const std::vector<gamedata::RecordHandle> entries
            = gamedata::AddTexturePageEntryChunk(writer, std::span(&entry, 1));
        // The first group lists page 0. The second lists pages 1 and 7, while the file has only
        // pages 0 and 1, so one index runs past the page table.
        const gamedata::TextureGroup groups[] = {{"__WZ__seed", "", "", 0, {0}, {}, {}, {}},
            {"level", "pages", ".wztex", 1, {1, 7}, {0}, {}, {0}}};
        gamedata::AddTextureGroupChunk(writer, 1, groups);
        const gamedata::EmbeddedImage images[] = {{"fallbacktexture", entries[0]}};
        gamedata::AddEmbeddedImageChunk(writer, 1, images);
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
        // Strings left out (nullopt) beside ones that are set, then a whole package slot left
        // empty, so the absent case is read at both levels.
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
        // Parents are named by index into the objects array: 0 is "base", which holds the only
        // event.
        child.parent = 0;
        const std::optional<gamedata::ObjectDefinition> objects[] = {parent, child, std::nullopt};
        gamedata::AddObjectChunk(writer, objects, 15);
        gamedata::RoomDefinition room;
        room.name = "main";
        room.caption = "Seed";
        // Each resize makes one element with default values; only the instance is then filled in.
        room.views.resize(1);
        room.backgrounds.resize(1);
        room.instances.resize(1);
        // Index 1 is "ctrl", so the instance is of the object that has a parent and no events of
        // its own.
        room.instances[0].object = 1;
        room.instances[0].id = 100001;
        room.tiles.resize(1);
        const std::optional<gamedata::RoomDefinition> rooms[] = {room, std::nullopt};
        gamedata::AddRoomChunk(writer, rooms);
    });
}

// Two sequences, then a room whose own list names both, one past the table and one below 0.
Bytes RoomSequences()
{
    return Build([](GameDataWriter& writer) {
        AddHeader(writer, 15);
        const std::optional<gamedata::SequenceDefinition> sequences[] = {
            gamedata::SequenceDefinition{.name = "walk", .length = 10}, gamedata::SequenceDefinition{.name = "idle"}};
        gamedata::AddSequenceChunk(writer, sequences);
        gamedata::RoomDefinition room;
        room.name = "main";
        // The valid 0 comes last, behind both bad indexes, so a reader that gave up at the first
        // bad one would never reach it.
        room.sequences = {1, 5, -1, 0};
        const std::optional<gamedata::RoomDefinition> rooms[] = {room};
        gamedata::AddRoomChunk(writer, rooms);
    });
}

// Two time lines (one slot empty) of event moments.
Bytes TimeLines()
{
    return Build([](GameDataWriter& writer) {
        AddHeader(writer, 15);
        // "idle" is a time line with no moments, a different case from the empty slot before it.
        const std::optional<gamedata::TimeLineDefinition> timeLines[]
            = {gamedata::TimeLineDefinition{"walk", {{0, 0}, {10, 1}, {20, 0}}}, std::nullopt,
                gamedata::TimeLineDefinition{"idle", {}}};
        gamedata::AddTimeLineChunk(writer, timeLines);
    });
}

// ---- Debug information ----

// "DBGI" with an index table of three code indexes (the last naming no offset) and an offset table
// pointing into "SCPT" and "INST", as a compiler writes them beside the game.
Bytes DebugInformation()
{
    return Build([](GameDataWriter& writer) {
        // The tables' record is made first, so its chunk comes first, but it is filled last,
        // because its offsets need the handles of the two records made after it.
        const gamedata::RecordHandle tables = writer.AddRecord(writer.AddChunk("DBGI"));
        const gamedata::RecordHandle scripts = writer.AddRecord(writer.AddChunk("SCPT"));
        writer.Edit(scripts).U32(1).U32(0x5EED);
        const gamedata::RecordHandle instances = writer.AddRecord(writer.AddChunk("INST"));
        writer.Edit(instances).U32(1).U32(100001);
        // Three code indexes (0, 1, 2), then two offsets, so index 2 is one past the offset table.
        // Each offset adds 4 to skip the target's count word: the first lands on 0x5EED, the
        // second on 100001.
        writer.Edit(tables).U32(3).U32(0).U32(1).U32(2).U32(2).Offset(scripts, 4).Offset(instances, 4);
    });
}

// An index table whose count runs past the end of the file.
Bytes DebugIndexPastEnd()
{
    // At four bytes an index, 0x40000000 of them take 2^32 bytes, which is 0 in 32-bit arithmetic,
    // so a size check done in 32 bits would let the count through. Only one index follows.
    return Build(
        [](GameDataWriter& writer) { writer.Edit(writer.AddRecord(writer.AddChunk("DBGI"))).U32(0x40000000u).U32(0); });
}

// ---- Damaged files ----

Bytes WithFormLength(Bytes bytes, uint32_t length)
{
    // The length sits in bytes 4 to 7, behind the four-letter tag; anything shorter than 8 bytes
    // is returned as it came. The bytes are taken by value, so the caller's seed stays whole.
    if (bytes.size() >= 8)
        std::memcpy(bytes.data() + 4, &length, 4);
    return bytes;
}

Bytes CutShort(Bytes bytes)
{
    bytes.resize(bytes.size() / 2);
    // The outer length is made to match what is left: 400 bytes cut to 200 say 192. The damage is
    // then met in the chunks inside, not at the outer check. Below 8 bytes the subtraction wraps,
    // but the length is then not written.
    return WithFormLength(bytes, static_cast<uint32_t>(bytes.size() - 8));
}

// Sequences with a track of several kinds, nested sub-tracks, a link tag, keys shaped by curves and
// event keyframes, and a curve chunk.
Bytes Sequences()
{
    namespace keys = gamedata::sequence_keys;
    // The same curve is used three times: embedded in the real track, attached to that track's
    // second key, and alone in the curve chunk.
    const gamedata::CurveDefinition ramp{"ramp", {{"x", 1, 4, {{0, 0}, {0.5f, 2}, {1, 1}}}}};
    gamedata::SequenceTrackDefinition real{"RealTrack", "position", 14, 0, true, {{1, -1}}, {ramp}, {}, 1,
        {{0, 2, false, false, {keys::Real(0, 1, 0)}}, {5, 1, true, false, {keys::Real(1, 2, -1, ramp)}}}};
    // The group has no keyframes of its own; the text and audio tracks nested in it carry them.
    gamedata::SequenceTrackDefinition group{"GroupTrack", "group", 0, 0, false, {{0, 0}}, {},
        {{"TextTrack", "text", 0, 0, false, {}, {}, {}, 0, {{1, 1, false, false, {keys::Text(0, "hi", 1, 0x0101, 2)}}}},
            {"AudioTrack", "audio", 0, 0, false, {}, {}, {}, 0, {{0, 4, false, false, {keys::Audio(0, 1, 2, 0)}}}}},
        0, {}};
    // The moment's key is at 9.99995, just under the length of 10, where rounding would move it
    // onto the end.
    gamedata::SequenceDefinition sequence{"seq", 1, 30, 0, 10, 4, 4, 1,
        {{2, 0, false, false, {keys::Message(0, {"a", "b"})}}}, {real, group}, {{0, "scr"}},
        {{9.99995f, 0, false, false, {keys::Moment(0, "m")}}}};
    // No general header here, only curves and sequences. Capturing by reference is fine because
    // Build runs the callback before it returns.
    return Build([&](GameDataWriter& writer) {
        const gamedata::CurveDefinition curves[] = {ramp};
        gamedata::AddCurveChunk(writer, curves);
        const std::optional<gamedata::SequenceDefinition> sequences[] = {sequence, std::nullopt};
        gamedata::AddSequenceChunk(writer, sequences);
    });
}

bool Save(const std::filesystem::path& folder, const char* name, const Bytes& bytes)
{
    // Binary mode keeps bytes equal to a newline from being translated. If the open fails, the
    // write does nothing and the stream stays failed, so the one test at the end covers both.
    std::ofstream file(folder / name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gamedata_corpus <corpus folder>\n");
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    // These two are kept because bad_form_length and bad_length need their sizes. Writing the full
    // size as the length claims 8 bytes more than follow it, since the tag and length are not
    // counted.
    const Bytes header = Header(15);
    const Bytes debug = DebugInformation();
    const struct {
        const char* folder;
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"gamedata", "header_v15", header},
        {"gamedata", "header_v7", Header(7)},
        {"gamedata", "lists", Lists()},
        {"gamedata", "code_v15", Code(15)},
        {"gamedata", "code_v14", Code(14)},
        {"gamedata", "textures", Textures()},
        {"gamedata", "texture_groups", TextureGroups()},
        {"gamedata", "extensions", Extensions()},
        {"gamedata", "objects_rooms", ObjectsAndRooms()},
        {"gamedata", "time_lines", TimeLines()},
        {"gamedata", "room_sequences", RoomSequences()},
        {"gamedata", "bad_empty", {}},
        {"gamedata", "bad_form_only", {'F', 'O', 'R', 'M'}},
        {"gamedata", "bad_form_length", WithFormLength(header, static_cast<uint32_t>(header.size()))},
        {"gamedata", "bad_cut_short", CutShort(ObjectsAndRooms())},
        {"sequence_chunk", "sequences", Sequences()},
        {"sequence_chunk", "bad_cut_short", CutShort(Sequences())},
        {"debug_info", "tables", debug},
        {"debug_info", "bad_index_past_end", DebugIndexPastEnd()},
        {"debug_info", "bad_length", WithFormLength(debug, static_cast<uint32_t>(debug.size()))},
        {"debug_info", "bad_cut_short", CutShort(debug)},
    };
    for (const auto& seed : seeds) {
        // A folder that already exists is no error, so a second run overwrites the seeds. The
        // first one that cannot be written ends the run, and those before it stay.
        std::filesystem::create_directories(corpus / seed.folder);
        if (!Save(corpus / seed.folder, seed.name, seed.bytes)) {
            std::fprintf(stderr, "gamedata_corpus: cannot write %s/%s\n", seed.folder, seed.name);
            return 1;
        }
    }
    return 0;
}
