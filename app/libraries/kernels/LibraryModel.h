#pragma once
// The asset libraries' data, as plain values: the asset buffer's layout, the library kinds, the slots
// that bind assets to the document, and the ranges a binding copies.
//
// An asset is one buffer:
//   bytes 0-31   the name, one byte per character (the low 8 bits of its code), no terminator; a
//                reader stops before the first "!" and skips zero bytes
//   bytes 32-33  the size in chunks, high byte first
//   bytes 34-    size x chunk bytes of data: raw 2-bitplane CHR (1024-byte chunks, a quarter page)
//                or NES colour indices (4-byte chunks, one sub-palette)
// A slot list holds, per slot, the index of the asset bound there or -1. A binding lives in the
// asset's lowest slot only; deleting and moving assets renumber the entries so each follows its asset.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "document/Nes.h"
#include "shell/kernels/ModuleNumbers.h"

namespace qor::libraries {

// ---- The asset buffer ----
inline constexpr int NAME_BYTES = 32;
inline constexpr int SIZE_OFFSET = NAME_BYTES;
inline constexpr int DATA_OFFSET = NAME_BYTES + 2;
inline constexpr char NAME_END = '!';

// The name field's text: at most NAME_BYTES bytes, ending before the first "!", zero bytes left out,
// codes 128-255 as those characters (UTF-8).
std::string ReadName(std::span<const uint8_t> asset);
// Writes the low 8 bits of each character's code from byte 0, at most NAME_BYTES of them and never
// past the asset's end; no terminator, so later bytes of the field keep their value.
void WriteName(std::span<uint8_t> asset, std::string_view name);

// The size field: 256 x byte 32 + byte 33; 0 for a buffer too short to hold it.
int ReadSize(std::span<const uint8_t> asset);
// Writes size div 256 and size mod 256 as unsigned bytes; nothing into a buffer too short.
void WriteSize(std::span<uint8_t> asset, int size);

// The name of a copy: " copy" appended, cut to NAME_BYTES characters.
std::string DupliName(std::string_view name);

// ---- Kinds ----
inline constexpr int NO_KIND = -1;
inline constexpr int CHR_KIND = 7;
inline constexpr int PALETTE_KIND = 8;
inline constexpr int METATILE_KIND = 12;
inline constexpr int FIRST_KIND = 7;
inline constexpr int LAST_KIND = 17;

// The library kind of each module, modules 1 to 11; every other module has none.
inline constexpr std::array<int, 11> KIND_OF_MODULE = {9, 17, 7, 8, 12, 11, 13, 14, 15, 16, 10};
int KindOfModule(int module);

// The kinds whose libraries get a list, in the order the clearing goes through them; 16 (cut) and 17
// (OAM) never get one.
inline constexpr std::array<int, 9> LISTED_KINDS = {7, 8, 12, 9, 10, 11, 13, 14, 15};

// The two kinds that hold data for the document, the module that shows each, and their limits.
struct DataKind {
    int kind;
    int module;
    int chunk;        // bytes a size unit
    int largest;      // chunks; the smallest is 1
    int defaultSize;  // chunks of a new asset
    const char* defaultName;
};
inline constexpr int CHR_PAGES = nes::PATTERN_TABLES + 1;  // the third page is the MMC5 one
inline constexpr int CHR_SLOTS_PER_PAGE = 4;
inline constexpr int CHR_CHUNK = nes::PAGE_BYTES / CHR_SLOTS_PER_PAGE;
inline constexpr DataKind CHR_DATA = {CHR_KIND, qor::module::CHR, CHR_CHUNK, 1024, 4, "empty chr"};
inline constexpr DataKind PALETTE_DATA
    = {PALETTE_KIND, qor::module::PALETTE, nes::SUBPALETTE_COLOURS, nes::SUBPALETTES, 4, "empty pal"};

// The data kind of a kind, or of the module's kind; null for the others.
const DataKind* DataKindOf(int kind);
const DataKind* DataKindOfModule(int module);

// A size brought into 1 to the kind's largest.
int ClampSize(const DataKind& kind, int size);
// The size one chunk up (step 1) or down (step -1), within 1 to the kind's largest; nullopt when the
// size is already at that end.
std::optional<int> StepSize(const DataKind& kind, int size, int step);
// The buffer length of an asset of that many chunks.
constexpr int AssetBytes(const DataKind& kind, int size) { return DATA_OFFSET + size * kind.chunk; }

// ---- Slots ----
inline constexpr int NO_SLOT = -1;
inline constexpr int CHR_SLOTS = CHR_PAGES * CHR_SLOTS_PER_PAGE;
inline constexpr int PALETTE_SLOTS = nes::SUBPALETTES;
inline constexpr int METATILE_SLOTS = 1;
// Slots of kinds 7, 8 and 12; -1 for the others.
int SlotCount(int kind);

// The slots' labels, in slot order: "chr{page}-{quarter + 1}" and the sub-palettes.
std::string ChrSlotLabel(int slot);
inline constexpr std::array<const char*, PALETTE_SLOTS> PALETTE_SLOT_LABELS
    = {"bg1", "bg2", "bg3", "bg4", "sp1", "sp2", "sp3", "sp4"};

// The lowest slot holding the index, or NO_SLOT.
int SlotOf(std::span<const int> slots, int index);
// After asset `index` left its library: its slot is freed and every entry above it moves down one.
void RenumberAfterDelete(std::span<int> slots, int index);
// After assets a and b changed places, with sa and sb their slots taken before: each slot follows its
// asset to its neighbouring position (a before b when `aBeforeB`).
void SwapSlots(std::span<int> slots, int sa, int sb, bool aBeforeB);

// ---- What a binding copies ----
// A run of bytes in the document and, at the same length, in the asset.
struct Range {
    int document = 0;  // offset in the document buffer
    int asset = DATA_OFFSET;
    int length = 0;
};
// The document range of an asset of `size` chunks at `slot`, clipped to the document buffer's
// `documentBytes` and to the asset buffer's `assetBytes`; empty for NO_SLOT.
Range Region(const DataKind& kind, int slot, int size, int documentBytes, int assetBytes);

// The CHR pages a range touches, first to last; last < first for an empty range.
struct Pages {
    int first = 0;
    int last = -1;
};
Pages PagesOf(const Range& range);

// After a palette asset was written at `slot`: a background slot takes the background colour from the
// asset's first colour (when the copy held one), and every sub-palette's entry 0 gets it. Gives the
// background colour.
int SpreadBackgroundColour(std::span<uint8_t> palette, int slot, std::span<const uint8_t> written, int background);

// ---- Defaults ----
// The two CHR assets of every new or loaded project: pages 0 and 1, at the slots of those pages.
struct DefaultAsset {
    const char* name;
    int slot;
};
inline constexpr int DEFAULT_CHR_SIZE = CHR_SLOTS_PER_PAGE;
inline constexpr std::array<DefaultAsset, 2> DEFAULT_CHR_ASSETS = {{{"Default CHR 0!", 0}, {"Default CHR 1!", 4}}};

// The metatile set the libraries start with.
inline constexpr const char* DEFAULT_METATILE_SET = "Default";
inline constexpr int DEFAULT_METATILE_SIZE = 2;

}  // namespace qor::libraries
