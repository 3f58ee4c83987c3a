#pragma once
// UTF-8 walking over NUL-terminated texts, and the strict check of received bytes.
//
// A character's length is decided by its lead byte b alone: below 0x80 one byte; (b & 0xF8) == 0xF0
// four; else b & 0x20 set three; else two. Continuation bits are not validated. A sequence cut short
// by the terminator ends at the terminator: no routine here steps past the end of a text.

#include <cstddef>
#include <cstdint>

// The byte length of the character at `at` by the lead-byte rule, shortened to stop at a terminator
// inside the sequence; 1 at the terminator itself.
int UTF8_CharLength(const char* at);

// Decodes one character and advances the cursor past it. At the terminator it answers 0 and moves
// one byte, so a caller walking two texts together must stop when both have ended.
uint32_t UTF8_GetChar(const char** cursor);
// The code point at the position without moving; 0 at the terminator.
uint32_t UTF8_PeekChar(const char* at);
// Writes the code point in 1 to 4 bytes (bits above 20 dropped, surrogates encoded like any value)
// and advances the cursor; writes no terminator.
void UTF8_PutChar(char** cursor, uint32_t codePoint);

// Moves forward over up to `count` characters, stopping at the terminator; `skipped` (when given)
// receives how many were passed.
const char* UTF8_Skip(const char* at, int count, int* skipped = nullptr);
// The position of the character before `at` (over continuation bytes to the previous lead byte),
// never before `start`.
const char* UTF8_StepBack(const char* start, const char* at);

// The number of code points: the byte length minus the continuation bytes (10xxxxxx).
int UTF8_Length(const char* text);

// Both comparisons stop at the end of either text. When one text ends where the other's character
// still compares equal (it decodes to 0: cut short or an overlong NUL), the shorter text sorts first
// (-1 or 1).
//
// Compares at most n code points: the first differing pair's difference (a minus b), else 0.
int UTF8_CompareN(const char* a, const char* b, int n);
// Compares through the lower-case mapping of each code point's low 16 bits; at the first difference
// answers a's code point minus b's, both unmapped; 0 when both texts end together.
int UTF8_CompareNoCase(const char* a, const char* b);

// The last code point of the text equal to either, or null.
const char* UTF8_FindLastOf(const char* text, uint32_t first, uint32_t second);

// The code point at the position is Unicode whitespace (the terminator is not).
bool UTF8_IsWhitespace(const char* at);

// The bytes are well-formed UTF-8 as received text must be: every sequence complete and in its
// shortest form, no surrogate (U+D800-U+DFFF) and nothing above U+10FFFF. NUL bytes are characters.
bool UTF8_IsValid(const uint8_t* bytes, size_t length);

// Case mapping of single code points through the user's default locale (a UTF-8 locale: C.UTF-8 when
// the default is not one), without touching the process-wide locale. Code points from U+10000 on
// are left as they are.
enum class UTF8Case { Lower, Upper };
uint32_t UTF8_MapCase(uint32_t codePoint, UTF8Case to);
