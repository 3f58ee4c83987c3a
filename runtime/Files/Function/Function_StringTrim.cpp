// Trimming whitespace or given strings, case conversion and calling a function per character.

#include <cstring>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_ArrayRange.h"
#include "Files/Function/Function_String.h"
#include "Files/Support/Support_UTF8.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"
#include "Files/Value/Struct.h"

namespace {

enum class TrimEnds { Both, Start, End };

// countError is a complete message, while name only prefixes the element type error in Trim.
struct TrimBuiltin {
    const char* name;
    const char* countError;
    TrimEnds ends;
};

constexpr TrimBuiltin TRIM = {"string_trim", "string_trim :: function expects either 1 or 2 arguments", TrimEnds::Both};
constexpr TrimBuiltin TRIM_START
    = {"string_trim_start", "string_trim_start:: function expects either 1 or 2 arguments", TrimEnds::Start};
constexpr TrimBuiltin TRIM_END
    = {"string_trim_end", "string_trim_end :: function expects either 1 or 2 arguments", TrimEnds::End};

bool TrimsStart(TrimEnds ends) { return ends != TrimEnds::End; }
bool TrimsEnd(TrimEnds ends) { return ends != TrimEnds::Start; }

const char* ElementText(const RValue& element)
{
    // The caller has to check the element's kind first, since the pointer is read without looking
    // at it. A missing record or text counts as empty.
    const RefCountedString* record = element.pRefString;
    return record != nullptr && record->text != nullptr ? record->text : "";
}

bool AllStrings(RefDynamicArrayOfRValue* strings)
{
    for (int i = 0; i < Array_Length(strings); ++i) {
        if (strings->items[i].kind != VALUE_STRING)
            return false;
    }
    return true;
}

// The first string of the array (in order, empty ones skipped) that the test accepts; its length or 0.
template <typename Test>
size_t FirstMatching(RefDynamicArrayOfRValue* strings, Test matches)
{
    for (int i = 0; i < Array_Length(strings); ++i) {
        const char* candidate = ElementText(strings->items[i]);
        // An empty string would match anywhere without consuming a byte, and 0 already stands for
        // no match.
        const size_t length = strlen(candidate);
        if (length > 0 && matches(candidate, length))
            return length;
    }
    return 0;
}

std::string_view TrimWhitespace(const char* text, TrimEnds ends)
{
    const char* start = text;
    if (TrimsStart(ends)) {
        while (UTF8_IsWhitespace(start))
            start += UTF8_CharLength(start);
    }
    const char* end = start + strlen(start);
    if (TrimsEnd(ends)) {
        // UTF-8 characters differ in length, so the end is found by walking forward and
        // remembering the place after the last character that is not whitespace. For " a b "
        // trimmed at both ends, start is 1 and end moves to 2, then 4, leaving "a b". Text of
        // whitespace alone leaves end at start.
        end = start;
        for (const char* at = start; *at != '\0';) {
            const bool whitespace = UTF8_IsWhitespace(at);
            at += UTF8_CharLength(at);
            if (!whitespace)
                end = at;
        }
    }
    return {start, static_cast<size_t>(end - start)};
}

void Trim(RValue& result, int argc, RValue* args, const TrimBuiltin& builtin)
{
    if (argc != 1 && argc != 2) {
        Error_Raise("%s", builtin.countError);
        return;
    }
    const RValue& textValue = args[0];
    // A string without record or text leaves the result as it came in, while an empty text goes on
    // and sets an empty result.
    if (textValue.Kind() == VALUE_STRING && (textValue.pRefString == nullptr || textValue.pRefString->text == nullptr))
        return;
    const char* text = WZGS(args, 0);
    if (argc == 1) {
        String_SetResult(result, TrimWhitespace(text, builtin.ends));
        return;
    }
    RefDynamicArrayOfRValue* strings = Arg_GetArray(args, 1, false);
    if (strings == nullptr)
        return;
    if (!AllStrings(strings)) {
        Error_Raise("%s :: argument1 should be an array of strings", builtin.name);
        return;
    }
    // The end is trimmed on what the start trim left, so the two cannot take the same bytes: "aaa"
    // with {"a"} gives offset 3, then length 0. AllStrings has passed by now, which rules out the
    // -1 that the cast below would turn into a huge length.
    const char* start = TrimsStart(builtin.ends) ? text + String_TrimStartSet(text, strings) : text;
    const size_t length
        = TrimsEnd(builtin.ends) ? static_cast<size_t>(String_TrimEndSet(start, strings)) : strlen(start);
    String_SetResult(result, std::string_view(start, length));
}

void ConvertCase(RValue& result, RValue* args, UTF8Case to)
{
    const char* text = WZGS(args, 0);
    std::string out;
    out.reserve(strlen(text));
    for (const char* at = text; *at != '\0';) {
        const char* start = at;
        const uint32_t codePoint = UTF8_GetChar(&at);
        const uint32_t mapped = UTF8_MapCase(codePoint, to);
        // An unchanged character is copied as its source bytes and not encoded again.
        if (mapped == codePoint) {
            out.append(start, at);
            continue;
        }
        char bytes[4];
        char* cursor = bytes;
        UTF8_PutChar(&cursor, mapped);
        out.append(bytes, cursor);
    }
    String_SetResult(result, out);
}

}  // namespace

// Returns the number of bytes to skip, or -1 if an element is not a string. An empty array skips
// nothing.
int String_TrimStartSet(const char* text, RefDynamicArrayOfRValue* strings)
{
    if (!AllStrings(strings))
        return -1;
    size_t offset = 0;
    for (;;) {
        // The first match in array order wins, not the longest. On "abc", {"a", "ab"} takes "a",
        // finds nothing at "bc" and stops at 1, while {"ab", "a"} reaches 2. strncmp stops at the
        // terminator, so a candidate longer than the remaining text simply fails.
        const size_t matched = FirstMatching(strings,
            [&](const char* candidate, size_t length) { return strncmp(text + offset, candidate, length) == 0; });
        if (matched == 0)
            return static_cast<int>(offset);
        offset += matched;
    }
}

// Returns the byte length to keep, not the number of bytes removed; -1 if an element is not a
// string.
int String_TrimEndSet(const char* text, RefDynamicArrayOfRValue* strings)
{
    if (!AllStrings(strings))
        return -1;
    size_t end = strlen(text);
    for (;;) {
        // The length test has to come first: a candidate longer than what is left would make
        // memcmp start before the text.
        const size_t matched = FirstMatching(strings, [&](const char* candidate, size_t length) {
            return length <= end && memcmp(text + end - length, candidate, length) == 0;
        });
        if (matched == 0)
            return static_cast<int>(end);
        end -= matched;
    }
}

void F_String_Trim(RValue& result, CInstance*, CInstance*, int argc, RValue* args) { Trim(result, argc, args, TRIM); }
void F_String_TrimStart(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Trim(result, argc, args, TRIM_START);
}
void F_String_TrimEnd(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Trim(result, argc, args, TRIM_END);
}

void F_String_Upper(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    ConvertCase(result, args, UTF8Case::Upper);
}
void F_String_Lower(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    ConvertCase(result, args, UTF8Case::Lower);
}

void F_String_Foreach(RValue&, CInstance* self, CInstance* other, int argc, RValue* args)
{
    const char* text = WZGS(args, 0);
    const RValue* function = Arg_GetMethod(args, 1, self, other);
    if (function == nullptr)
        return;
    const int characters = UTF8_Length(text);
    // Positions count from 1, so 1 becomes index 0. A start of 0 stays 0 and also means the first
    // character, and negative values go to Array_Range unchanged.
    int start = argc > 2 ? WZGI32(args, 2) : 1;
    if (start > 0)
        --start;
    const double length = argc > 3 ? WZGR(args, 3) : static_cast<double>(characters);
    const ArrayRange range = Array_Range(characters, start, length);
    // Where each character walked over begins, so a backward range can step back.
    std::vector<const char*> positions;
    const char* at = text;
    for (int k = 0; k < range.count; ++k) {
        const int index = range.At(k);
        // Positions are filled only as far as the index needs. Walking "abcd" backward from index
        // 3 records four places at once, and index 2 then reuses one of them.
        while (static_cast<int>(positions.size()) <= index && *at != '\0') {
            positions.push_back(at);
            at += UTF8_CharLength(at);
        }
        if (index >= static_cast<int>(positions.size()))
            break;
        const char* character = positions[static_cast<size_t>(index)];
        RValue callArguments[2];
        String_SetResult(
            callArguments[0], std::string_view(character, static_cast<size_t>(UTF8_CharLength(character))));
        // The callback gets the position counted from 1, matching the start argument.
        callArguments[1] = index + 1;
        RValue ignored;
        Method_CallValue(Instance_AsObject(self), Instance_AsObject(other), &ignored, function, 2, callArguments);
    }
}
