#pragma once
// Packing a manifest into a game-data file, and writing that file safely.

#include "Manifest.h"
#include "Writer.h"

namespace gamedata {

// Chunks in the order the runtime meets them: "GEN8", "OPTN", "CODE" when the manifest gives bytecode,
// "EXTN", "SCPT", "GLOB", "KREN", "OBJT", "ROOM", "TXTR", "TPAG" ("TGIN" and "EMBI" when there are
// texture groups and embedded images) and "SPRT" when the manifest has sprites, tilesets, fonts or
// embedded images, "BGND" when it has tilesets, "SHDR" and "FEDS" when it has shaders and effects, and
// the pooled texts in "STRG" last. None for sprites, tilesets or shaders LoadManifestFiles would have
// refused. The pages of texture groups kept outside the game data, and the files of the audio groups
// after the first, go to pageFiles.
std::optional<GameDataImage> PackGame(const Manifest& manifest, std::vector<PageFile>* pageFiles = nullptr);

// Writes each page file into the folder of the game data, by its relative name (making its folders),
// each as WriteFileReplacing does. False with a message on failure.
bool WritePageFiles(const std::string& gameDataPath, std::span<const PageFile> files, std::string& error);

// Writes bytes to a temporary file in the target's folder and renames it over the target, so the
// target is either the old file or the whole new one. False with a message on failure.
bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

// The folder part of a path: "." when it has none, "/" at the root.
std::string FolderOf(const std::string& path);

}  // namespace gamedata
