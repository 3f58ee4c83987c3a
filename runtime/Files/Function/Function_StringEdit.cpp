// Replacing, repeating, joining arguments, character classes, prefixes and the '#' line breaks.

#include <cstring>
#include <memory>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_ArrayRange.h"
#include "Files/Function/Function_String.h"
#include "Files/Support/Support_UTF8.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"

namespace {

// Bytes from 0x80 up fail these range tests whether char is signed or not, so the filters built on
// them drop every multi-byte character.
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiLetterOrDigit(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

// The characters of the text whose lead byte passes the test.
void KeepCharacters(RValue& result, const char* text, bool (*keep)(char))
{
    std::string out;
    // Steps by whole characters, so the test sees lead bytes only: in "é1" both bytes of é are
    // passed over together, then "1" is kept.
    for (const char* at = text; *at != '\0';) {
        const int length = UTF8_CharLength(at);
        if (keep(*at))
            out.append(at, static_cast<size_t>(length));
        at += length;
    }
    String_SetResult(result, out);
}

}  // namespace

// Scans once from left to right and copies in runs; pending marks the first byte not yet in out.
// Inserted replacements are not searched again and matches do not overlap, so replacing all "aa"
// in "aaa" with "b" gives "ba".
std::string String_Replace(const char* text, const char* search, const char* replacement, bool all)
{
    const size_t searchLength = strlen(search);
    // An empty search would match at every position without moving the scan forward, so the text
    // is returned unchanged.
    if (searchLength == 0)
        return text;
    std::string out;
    out.reserve(strlen(text));
    const char* pending = text;
    const char* at = text;
    while (*at != '\0') {
        if (strncmp(at, search, searchLength) == 0) {
            out.append(pending, at);
            out.append(replacement);
            at += searchLength;
            pending = at;
            if (!all)
                break;
        } else {
            at += UTF8_CharLength(at);
        }
        // Moves to the next character that shares the first byte of the search text, so the full
        // comparison runs only where a match is possible. Right after a match it may not move at
        // all, which is how adjacent matches are found.
        while (*at != '\0' && *at != search[0])
            at += UTF8_CharLength(at);
    }
    // Adds the tail after the last match, or the whole text when nothing matched.
    out.append(pending);
    return out;
}

void F_String_Replace(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    String_SetResult(result, String_Replace(WZGS(args, 0), WZGS(args, 1), WZGS(args, 2), false));
}

void F_String_ReplaceAll(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    String_SetResult(result, String_Replace(WZGS(args, 0), WZGS(args, 1), WZGS(args, 2), true));
}

void F_String_Repeat(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = WZGS(args, 0);
    const int count = WZGI32(args, 1);
    std::string out;
    // A negative count cast to size_t would request an enormous block, so only a positive count
    // reserves; zero or less gives an empty text.
    if (count > 0)
        out.reserve(strlen(text) * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out.append(text);
    String_SetResult(result, out);
}

namespace {

// Each text is measured once (a string by its stored length) and copied once into the result; the
// common few pieces need no block of their own. Out of line, so that the two-text call needs no frame.
[[gnu::noinline]] void JoinArguments(RValue& result, int argc, RValue* args)
{
    constexpr int INLINE_TEXTS = 4;
    std::string_view inlineTexts[INLINE_TEXTS];
    // Four arguments still fit the inline array, five allocate a block of five. The block must
    // outlive the String_SetJoined call, which reads the views through texts.
    std::unique_ptr<std::string_view[]> moreTexts(
        argc > INLINE_TEXTS ? new std::string_view[static_cast<size_t>(argc)] : nullptr);
    std::string_view* texts = moreTexts ? moreTexts.get() : inlineTexts;
    // Values that are not strings are converted by WZGS and measured up to their terminator.
    for (int i = 0; i < argc; ++i)
        texts[i] = args[i].Kind() == VALUE_STRING ? String_StoredText(&args[i]) : std::string_view(WZGS(args, i));
    String_SetJoined(&result, texts, argc);
}

}  // namespace

void F_String_Concat(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Two texts, the common call, join as += joins them.
    if (argc == 2 && args[0].Kind() == VALUE_STRING && args[1].Kind() == VALUE_STRING) [[likely]] {
        String_Join(&result, &args[0], &args[1]);
        return;
    }
    // Reached only when the two-string shortcut did not apply; a single argument or a number among
    // two goes on to JoinArguments. The error leaves the result unset here.
    if (argc < 1) {
        Error_Raise("string_contact :: needs at least 1 argument to operate on");
        return;
    }
    JoinArguments(result, argc, args);
}

void F_String_ConcatExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc < 1 || args[0].Kind() != VALUE_ARRAY || args[0].pRefArray == nullptr) {
        Error_Raise("string_build_ext :: argument 0 is not an array");
        return;
    }
    RefDynamicArrayOfRValue* array = args[0].pRefArray;
    // The optional range arguments start at index 1, after the array. At(k) turns the k-th step
    // into an element index, so the loop need not know the direction of the range.
    const ArrayRange range = Array_RangeFromArguments(Array_Length(array), argc, args, 1);
    std::string out;
    for (int k = 0; k < range.count; ++k)
        out.append(WZGS(array->items, range.At(k)));
    String_SetResult(result, out);
}

void F_String_Digits(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    KeepCharacters(result, WZGS(args, 0), IsAsciiDigit);
}

void F_String_Letters(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    KeepCharacters(result, WZGS(args, 0), IsAsciiLetter);
}

void F_String_LettersDigits(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    KeepCharacters(result, WZGS(args, 0), IsAsciiLetterOrDigit);
}

void F_String_StartsWith(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = WZGS(args, 0);
    const char* prefix = WZGS(args, 1);
    // A text shorter than the prefix differs at its terminator, and an empty prefix gives true.
    result = strncmp(text, prefix, strlen(prefix)) == 0;
}

void F_String_EndsWith(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = WZGS(args, 0);
    const char* suffix = WZGS(args, 1);
    const size_t length = strlen(text);
    const size_t suffixLength = strlen(suffix);
    // The length test must come first, or the pointer could land before the start of the text.
    // With "abc" and "bc", 2 <= 3 holds and the comparison starts at offset 1.
    result = suffixLength <= length && memcmp(text + length - suffixLength, suffix, suffixLength) == 0;
}

// Turns '#' into CR LF and a backslash followed by '#' into a plain '#'. The backslash was already
// copied when its '#' is met, so out is not empty and its last byte is overwritten: a\#b#c becomes
// a#b, CR LF, c.
void F_String_HashToNewline(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = WZGS(args, 0);
    std::string out;
    out.reserve(strlen(text));
    char previous = '\0';
    for (const char* at = text; *at != '\0';) {
        const int length = UTF8_CharLength(at);
        if (*at != '#')
            out.append(at, static_cast<size_t>(length));
        else if (previous == '\\')
            out.back() = '#';
        else
            out.append("\r\n");
        // The lead byte is enough here, because in UTF-8 no byte of a multi-byte character equals
        // a backslash.
        previous = *at;
        at += length;
    }
    String_SetResult(result, out);
}
