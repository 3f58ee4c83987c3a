/*
 * Turns a parsed manifest into the bytes of a game-data file and puts such bytes on disk. PackGame
 * passes one writer through the chunk builders, so the order of its calls matters, and the
 * writer's Write at the end yields the image. Files that belong beside the game data collect in
 * the caller's pageFiles, which WritePageFiles later stores through WriteFileReplacing. That
 * function completes a temporary file before it touches the target.
 */
#include "Pack.h"

#include "CodeChunks.h"
#include "ManifestSprites.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gamedata {

std::optional<GameDataImage> PackGame(const Manifest& manifest, std::vector<PageFile>* pageFiles)
{
    GameDataWriter writer;
    const uint8_t version = manifest.header.formatVersion;
    AddGeneralHeaderChunk(writer, manifest.header);
    AddOptionsChunk(writer, manifest.options);
    // Before the objects and rooms: the loader gives their code units bytecode as it reads them.
    if (!manifest.bytecode.empty())
        AddCodeChunk(writer, manifest.bytecode, version);
    AddExtensionChunk(writer, manifest.extensions);
    AddScriptChunk(writer, manifest.scripts);
    AddGlobalCodeChunk(writer, manifest.globalCode);
    AddGameEndCodeChunk(writer, manifest.gameEndCode);
    AddObjectChunk(writer, manifest.objects, version);
    // Before the rooms: a room's own sequences are looked up in the sequence table as it is read.
    if (!manifest.curves.empty())
        AddCurveChunk(writer, manifest.curves);
    if (!manifest.sequences.empty())
        AddSequenceChunk(writer, manifest.sequences);
    AddRoomChunk(writer, manifest.rooms);
    std::string spriteError;
    // Font sheets go on the sprites' pages whole.
    std::vector<SpriteSource> fontSheets;
    // fontSheets keeps the order of manifest.fonts, because the shared index is what joins a font
    // to its page entry further down.
    for (const FontSource& font : manifest.fonts)
        fontSheets.push_back({.fields = {.name = font.fields.assetName}, .frames = {font.sheet}, .trim = false});
    std::vector<RecordHandle> fontPages;
    if ((!manifest.sprites.empty() || !manifest.tilesets.empty() || !fontSheets.empty()
            || !manifest.textures.embedded.empty())
        && !AddPackedSprites(writer, manifest.sprites, SPRITE_PAGE_SIZE, manifest.header.generation >= 2, spriteError,
            manifest.tilesets, fontSheets, &fontPages, &manifest.textures, pageFiles))
        return std::nullopt;
    if (!manifest.fonts.empty()) {
        std::vector<std::optional<FontDefinition>> fonts;
        // Any font has put a sheet into fontSheets, so the packing above has run and fontPages[i]
        // belongs to font i. The fields are copied because the manifest is const and the page
        // entry is known only now.
        for (size_t i = 0; i < manifest.fonts.size(); ++i) {
            fonts.push_back(manifest.fonts[i].fields);
            fonts.back()->pageEntry = fontPages[i];
        }
        AddFontChunk(writer, version, fonts);
    }
    if (!manifest.shaders.empty() && !AddShaderChunk(writer, manifest.shaders).empty())
        return std::nullopt;
    if (!manifest.effects.empty())
        AddEffectChunk(writer, manifest.effects);
    if (!manifest.languages.languages.empty())
        AddLanguageChunk(writer, manifest.languages.entryIds, manifest.languages.languages);
    if (!manifest.tags.empty())
        AddTagChunk(writer, manifest.tags);
    if (!manifest.paths.empty())
        AddPathChunk(writer, manifest.paths);
    if (!manifest.particles.systems.empty())
        AddParticleChunks(writer, manifest.particles.emitters, manifest.particles.systems);
    if (!manifest.sounds.groups.empty())
        AddAudioGroupChunk(writer, manifest.sounds.groups);
    if (!manifest.sounds.sounds.empty()) {
        AddSoundChunk(writer, manifest.sounds.sounds);
        // Group 0's files lie in the game data, every other group's in a file of its own beside it.
        std::vector<std::vector<std::vector<uint8_t>>> entries(std::max<size_t>(manifest.sounds.groups.size(), 1));
        // audio[i] is the file of sounds[i], and files keep manifest order within their group.
        // With sounds in groups 0, 1, 1, the third file becomes entry 1 of group 1.
        for (size_t i = 0; i < manifest.sounds.audio.size(); ++i)
            entries[static_cast<size_t>(manifest.sounds.sounds[i]->group)].push_back(manifest.sounds.audio[i]);
        // The table has at least one list even when the manifest names no groups, so index 0
        // exists.
        AddAudioChunk(writer, entries[0]);
        // Without pageFiles to receive them, the other groups are left out. A group that has no
        // sounds still gets its file, built from an empty list.
        for (size_t group = 1; group < entries.size() && pageFiles != nullptr; ++group) {
            GameDataWriter file;
            AddAudioChunk(file, entries[group]);
            pageFiles->push_back({"audiogroup" + std::to_string(group) + ".dat", file.Write()->bytes});
        }
    }
    return writer.Write();
}

namespace {

bool WriteAll(int descriptor, std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        // write may take only part of the bytes, so the span shrinks by what was taken; an
        // interrupted call is simply repeated.
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // A slash at index 0 would leave an empty substring, hence the separate case; "out/game.dat"
    // gives "out".
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes, std::string& error)
{
    // The temporary file shares the target's folder because rename cannot cross file systems.
    // mkstemp fills in the X's in place, so the later messages and unlink use the real name.
    std::string temporary = path + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        error = "cannot create a temporary file in " + FolderOf(path) + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp creates the file readable by its owner only, so the mode is widened here. The fsync
    // comes before the rename so that the new name does not reach the disk ahead of the contents.
    const bool written = WriteAll(descriptor, bytes) && ::fchmod(descriptor, 0644) == 0 && ::fsync(descriptor) == 0;
    // Saved at once, since close may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        error = "cannot write " + temporary + ": " + std::strerror(written ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool WritePageFiles(const std::string& gameDataPath, std::span<const PageFile> files, std::string& error)
{
    const std::string folder = FolderOf(gameDataPath);
    for (const PageFile& file : files) {
        // The names were checked when the manifest was read: relative, with no ".." part.
        for (size_t slash = file.name.find('/'); slash != std::string::npos; slash = file.name.find('/', slash + 1)) {
            // For "a/b/page.png" this makes "a" and then "a/b"; the last part has no slash after
            // it and is left for the file itself.
            const std::string part = folder + "/" + file.name.substr(0, slash);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
                error = "cannot create " + part + ": " + std::strerror(errno);
                return false;
            }
        }
        // The first failure stops the loop, and files already replaced stay replaced.
        if (!WriteFileReplacing(folder + "/" + file.name, file.bytes, error))
            return false;
    }
    return true;
}

}  // namespace gamedata
