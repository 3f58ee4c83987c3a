#pragma once
// The project file's fixed layout, shared by its writer and its readers. Every format starts with
// 31 bytes of magic text and the version digit. Format 1 is a fixed image; formats 2 and 3 follow
// the header with an entry count and (type, offset, size) entries, unsigned 32-bit little-endian.

#include <cstdint>

#include "document/Nes.h"

namespace qor::document {

// The fixed image's format and the one the writer writes.
inline constexpr int RAW_PROJECT_FORMAT = 1;
inline constexpr int PROJECT_FORMAT = 3;
inline constexpr const char* PROJECT_MAGIC = "Vornaltskeppingrove Format Ver ";
inline constexpr int PROJECT_VERSION_BYTE = 31;
inline constexpr int PROJECT_HEADER_BYTES = 32;
inline constexpr int PROJECT_ENTRY_BYTES = 12;
// Format 1's name field, before its PPU image.
inline constexpr int PROJECT_NAME_FIELD_BYTES = 32;
// The editor's register block and TBL map (a character code a CHR tile).
inline constexpr int REGISTERS_BYTES = 32;
inline constexpr int TBL_MAP_BYTES = nes::PAGE_TILES;

// A project file is about 21 KB and its name; a file far past that is no project, and is refused
// before it is read.
inline constexpr int64_t PROJECT_FILE_LIMIT = int64_t{16} << 20;

// Format 3's asset types; format 2 stores each one less.
enum ProjectAsset : uint32_t { PROJECT_NAME = 1, PPU_IMAGE, OAM, REGISTERS, CHR_PAGE_2, TBL_MAP };

}  // namespace qor::document
