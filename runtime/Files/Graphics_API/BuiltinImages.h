#pragma once
// The images built into the program, made at build time: 0..14 shapes of 64 x 64 ("RAW "), 15 the
// 256 x 128 debug-font sheet ("RAW ") with its glyph table, 16 a PNG. The table is a 32-bit count,
// then a 32-bit size and offset (from the table's start) per entry, then the data, little-endian.

struct TextureObject;
struct DebugGlyph;

constexpr int BUILTIN_IMAGE_DEBUG_FONT = 15;

int BuiltinImages_Count();
// The entry's data and size; false (and nothing) outside 0..count-1.
bool BuiltinImages_Entry(int index, const unsigned char** data, int* size);
// A texture made from the entry; null for an index outside the table.
TextureObject* BuiltinImages_CreateTexture(int index);
// The debug font's glyphs for codes 32..136.
const DebugGlyph* BuiltinImages_DebugGlyphs();
