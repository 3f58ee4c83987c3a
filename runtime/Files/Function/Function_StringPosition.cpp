// Lengths, characters, bytes, copying, deleting, inserting and searching by position.

#include <algorithm>
#include <cstring>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_String.h"
#include "Files/Support/Support_UTF8.h"
#include "Files/Value/Error.h"

namespace {

// At the terminator the view is empty, which is what a position past the end yields. The view
// points into the text and owns nothing.
std::string_view CharacterAt(const char* at)
{
    return {at, static_cast<size_t>(*at == '\0' ? 0 : UTF8_CharLength(at))};
}

// The substring's bytes begin the text at this position (a comparison that meets the text's end fails).
bool BeginsWith(const char* at, const char* substring, size_t substringLength)
{
    return strncmp(at, substring, substringLength) == 0;
}

// string_pos from a position: the first character position from `at` (numbered `position`) at which
// the substring begins while it still fits in the remaining bytes; 0 when none.
int SearchForward(const char* at, int position, const char* end, const char* substring, size_t substringLength)
{
    // The caller passes a position that matches `at`, and both advance together, one character per
    // step. Searching "c" in "éc" fails at position 1, moves two bytes, and returns 2. An empty
    // substring matches at once and gives the starting position.
    for (;;) {
        // Ends the search as soon as the remaining bytes cannot hold the substring, without
        // walking the last few characters.
        if (static_cast<size_t>(end - at) < substringLength)
            return 0;
        if (BeginsWith(at, substring, substringLength))
            return position;
        if (*at == '\0')
            return 0;
        at += UTF8_CharLength(at);
        ++position;
    }
}

// string_last_pos from a position: compares there, then one character back at a time.
int SearchBackward(const char* text, const char* at, int position, const char* substring, size_t substringLength)
{
    for (;;) {
        if (BeginsWith(at, substring, substringLength))
            return position;
        // Tested before stepping, so the pointer does not move in front of the text; a match at
        // the first character has already been returned by then.
        if (at == text)
            return 0;
        at = UTF8_StepBack(text, at);
        --position;
    }
}

}  // namespace

void F_String_Length(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = UTF8_Length(WZGS(args, 0)); }

// Counts bytes where F_String_Length counts characters: "é" gives 2 here and 1 there.
void F_String_ByteLength(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(strlen(WZGS(args, 0)));
}

void F_String_CharAt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = WZGS(args, 0);
    // Positions count from 1, and anything lower is read as 1. Past the end, the skip stops at the
    // terminator and the result is an empty text.
    const int position = std::max(WZGI32(args, 1), 1);
    String_SetResult(result, CharacterAt(UTF8_Skip(text, position - 1)));
}

void F_String_OrdAt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = WZGS(args, 0);
    const int position = std::max(WZGI32(args, 1), 1);
    int skipped = 0;
    // For "ab", position 3 skips both characters and reads the terminator, giving 0; position 4
    // wants three skips, gets two, and gives -1.
    const char* at = UTF8_Skip(text, position - 1, &skipped);
    // Just past the last character reads the terminator (0); further on there is nothing.
    if (skipped < position - 1)
        result = -1;
    else
        result = static_cast<double>(UTF8_PeekChar(at));
}

void F_String_ByteAt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = WZGS(args, 0);
    const int length = static_cast<int>(strlen(text));
    // Clamps to the existing bytes, so position 9 in "ab" reads "b". The inner maximum keeps
    // position 1 valid for an empty text, where the terminator is read and the result is 0.
    const int position = std::min(std::max(WZGI32(args, 1), 1), std::max(length, 1));
    // Without the unsigned cast, bytes from 0x80 up could come out negative where char is signed.
    result = static_cast<double>(static_cast<unsigned char>(text[position - 1]));
}

void F_String_SetByteAt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Edits a copy, so the argument's own text stays as it was. A position outside 1 to the byte
    // length is reported, and the unchanged copy is still returned.
    std::string text = WZGS(args, 0);
    const int position = WZGI32(args, 1);
    const int byte = WZGI32(args, 2);
    if (position < 1 || position > static_cast<int>(text.size()))
        Error_Raise("string_set_byte_at : index beyond end of string");
    else
        text[static_cast<size_t>(position - 1)] = static_cast<char>(byte & 0xFF);
    String_SetResult(result, text);
}

void F_String_Ord(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(UTF8_PeekChar(WZGS(args, 0)));
}

void F_String_Chr(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Four bytes hold the longest UTF-8 sequence. The result's length is the distance the cursor
    // moved, so code point 0, which writes nothing, gives an empty text.
    char bytes[4];
    char* cursor = bytes;
    const uint32_t codePoint = static_cast<uint32_t>(WZGI32(args, 0));
    if (codePoint != 0)
        UTF8_PutChar(&cursor, codePoint);
    String_SetResult(result, std::string_view(bytes, static_cast<size_t>(cursor - bytes)));
}

void F_String_AnsiChar(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Keeps the low eight bits as one raw byte, not encoded as UTF-8: 233 gives the single byte
    // 0xE9, where F_String_Chr gives two bytes. 256 masks to 0 and so gives an empty text.
    const char byte = static_cast<char>(WZGI32(args, 0) & 0xFF);
    String_SetResult(result, std::string_view(&byte, byte != 0 ? 1 : 0));
}

void F_String_Copy(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = WZGS(args, 0);
    const int position = WZGI32(args, 1);
    const int count = WZGI32(args, 2);
    int skipped = 0;
    // A position below 1 starts at the first character and the count is not shortened for it.
    // Copying 2 characters from position 2 of "héllo" skips one character and gives "él".
    const int wanted = std::max(position, 1) - 1;
    const char* start = UTF8_Skip(text, wanted, &skipped);
    if (skipped < wanted) {
        String_SetResult(result, "");
        return;
    }
    // A negative count is taken as 0, and a count beyond the end stops at the terminator.
    const char* end = UTF8_Skip(start, std::max(count, 0));
    String_SetResult(result, std::string_view(start, static_cast<size_t>(end - start)));
}

void F_String_Delete(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = WZGS(args, 0);
    const int position = WZGI32(args, 1);
    const int count = WZGI32(args, 2);
    // Unlike F_String_Copy, a position below 1 is not moved up to 1; the text is returned whole.
    if (position < 1 || count <= 0) {
        String_SetResult(result, text);
        return;
    }
    int skipped = 0;
    const char* start = UTF8_Skip(text, position - 1, &skipped);
    if (skipped < position - 1 || *start == '\0') {
        String_SetResult(result, text);
        return;
    }
    // Everything from start up to end is left out: deleting 2 characters at position 2 of "abcd"
    // joins "a" and "d". A count that runs over the end removes the rest.
    const char* end = UTF8_Skip(start, count);
    std::string out(text, start);
    out.append(end);
    String_SetResult(result, out);
}

void F_String_Insert(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* substring = WZGS(args, 0);
    const char* text = WZGS(args, 1);
    const int position = WZGI32(args, 2);
    // A position past the end stops at the terminator, so the substring is appended: "X" into "ab"
    // gives "aXb" at position 2 and "abX" at position 9.
    const char* at = UTF8_Skip(text, std::max(position, 1) - 1);
    std::string out;
    out.reserve(strlen(text) + strlen(substring));
    out.append(text, at);
    out.append(substring);
    out.append(at);
    String_SetResult(result, out);
}

void F_String_Pos(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* substring = WZGS(args, 0);
    const char* text = WZGS(args, 1);
    result = SearchForward(text, 1, text + strlen(text), substring, strlen(substring));
}

void F_String_PosExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* substring = WZGS(args, 0);
    const char* text = WZGS(args, 1);
    const int start = WZGI32(args, 2);
    if (start < 0) {
        result = 0;
        return;
    }
    // Starts 0 and 1 both mean the first character. The number passed on below is clamped the same
    // way, so it agrees with the pointer.
    const char* at = UTF8_Skip(text, std::max(start - 1, 0));
    result = SearchForward(at, std::max(start, 1), text + strlen(text), substring, strlen(substring));
}

void F_String_LastPos(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* substring = WZGS(args, 0);
    const char* text = WZGS(args, 1);
    const size_t length = strlen(text);
    const size_t substringLength = strlen(substring);
    // Stepping back from the end needs at least one character, so an empty text must leave here.
    if (length == 0 || length < substringLength) {
        result = 0;
        return;
    }
    // The scan begins at the last character, whose number is the length in characters. For "ab" in
    // "abab" it fails at 4 and matches at 3.
    const char* last = UTF8_StepBack(text, text + length);
    result = SearchBackward(text, last, UTF8_Length(text), substring, substringLength);
}

void F_String_LastPosExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* substring = WZGS(args, 0);
    const char* text = WZGS(args, 1);
    const int start = WZGI32(args, 2);
    const size_t substringLength = strlen(substring);
    if (start < 0 || strlen(text) < substringLength) {
        result = 0;
        return;
    }
    const char* at = text;
    int position = start;
    if (start >= 2) {
        int skipped = 0;
        at = UTF8_Skip(text, start - 1, &skipped);
        // Uses the skips really made, since start may lie past the end. With "abab" and start 9,
        // four skips give position 5 at the terminator, and searching back for "ab" returns 3.
        position = 1 + skipped;
    }
    result = SearchBackward(text, at, position, substring, substringLength);
}

void F_String_Count(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* substring = WZGS(args, 0);
    const char* text = WZGS(args, 1);
    const size_t substringLength = strlen(substring);
    const char* end = text + strlen(text);
    int count = 0;
    // Moves on by one character even after a match, so overlapping matches count: "aa" is found
    // twice in "aaa", though F_String_ReplaceAll would replace it once.
    for (const char* at = text; *at != '\0' && static_cast<size_t>(end - at) >= substringLength;
         at += UTF8_CharLength(at)) {
        if (BeginsWith(at, substring, substringLength))
            ++count;
    }
    result = count;
}
