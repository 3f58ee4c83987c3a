#pragma once
// The project file's three readers (formats: ProjectLayout.h). A reader names what the file gives,
// block by block in the order the file gives them, for the caller to take one after another; it
// never reads past the end of the file. A block that the file does not hold whole is given as far
// as the file reaches; one that starts at or past the end is empty.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qor::document {

enum class ProjectBlockKind { Name, Chr, Nametables, Palette, Oam, Registers, ChrPage2, Map };

struct ProjectBlock {
    ProjectBlockKind kind;
    std::span<const uint8_t> bytes;  // the block's bytes in the file (Name and Map: those read as text)
    std::string text;                // Name and Map: the text the block reads as
    std::optional<int> emptyTile;    // Map: the last tile whose character is a space (format 3 only)
};

struct ProjectRead {
    // Formats 2 and 3: the entry count at byte 32, 0 when the file ends before it. Entries are read
    // only as far as the file holds them, whatever the count says.
    std::optional<uint32_t> entryCount;
    std::vector<ProjectBlock> blocks;
    // The file is not as a writer of its format lays it out. It holds less than it says (it ends
    // inside its table or a block it names runs past its end), or its table is inconsistent: an
    // asset given twice, a type no writer stores, a size other than the asset's own, an offset into
    // the table, assets that overlap; in format 3 also a magic text other than the writer's, an
    // asset off its 16-byte step, a fill byte that is not zero, or bytes after the last asset. A
    // format-1 file is whole at the size of its image with or without its map.
    bool damaged = false;
};

// True when no block holds a byte of the file: the read gives the document nothing.
bool ReadsNothing(const ProjectRead& read);

// The version digit's value, for a file of a whole header whose byte 31 is a decimal digit.
std::optional<int> ProjectVersion(std::span<const uint8_t> file);

// Format 1, a fixed image: name, PPU memory (all three CHR pages from 0x0000-0x2FFF), registers,
// OAM, a skipped block and the TBL map, the map only when the file holds all of it.
ProjectRead ReadProjectFormat1(std::span<const uint8_t> file);
// Format 2: the entries' types are one less than format 3's and their offsets count from byte 108
// whatever the table's length; the third CHR page is not read, and the map only from a file of at
// least the size of format 1.
ProjectRead ReadProjectFormat2(std::span<const uint8_t> file);
// Format 3: offsets count from the end of the table; the map is read from a file of at least one
// byte less than format 1's size, its byte 254 reading back as the unmapped mark.
ProjectRead ReadProjectFormat3(std::span<const uint8_t> file);

}  // namespace qor::document
