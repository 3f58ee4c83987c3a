// Splitting a text into an array of pieces and joining values back into one text.

#include <climits>
#include <cstring>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_ArrayRange.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Function/Function_String.h"
#include "Files/Support/Support_UTF8.h"
#include "Files/Value/Error.h"

namespace {

// The optional arguments shared by both split functions; the defaults keep empty pieces and allow
// INT_MAX splits.
struct SplitOptions {
    bool removeEmpty = false;
    // Compared as a real number, so a fraction allows one more split: 1.5 admits the splits
    // counted 0 and 1 and stops at 2.
    double maxSplits = INT_MAX;
    bool maxGiven = false;
};

SplitOptions ReadSplitOptions(int argc, RValue* args)
{
    SplitOptions options;
    if (argc > 2)
        options.removeEmpty = WZGB(args, 2);
    if (argc > 3) {
        options.maxSplits = WZGR(args, 3);
        options.maxGiven = true;
    }
    return options;
}

// The length of the first delimiter (in order) that is not empty, fits before the end and begins the
// text at the position; 0 when none does.
size_t MatchDelimiter(const char* at, const char* end, const std::vector<std::string_view>& delimiters)
{
    const size_t remaining = static_cast<size_t>(end - at);
    for (std::string_view delimiter : delimiters) {
        // The size test precedes memcmp so that the comparison stays inside the text. The order of
        // the list decides, not the length, so a short delimiter placed first hides a longer one
        // that begins with it.
        if (!delimiter.empty() && delimiter.size() <= remaining && memcmp(at, delimiter.data(), delimiter.size()) == 0)
            return delimiter.size();
    }
    return 0;
}

// With no usable delimiter the result is SIZE_MAX, which keeps the loop in SplitInto from running
// and leaves the text as one piece.
size_t ShortestDelimiter(const std::vector<std::string_view>& delimiters)
{
    size_t shortest = SIZE_MAX;
    for (std::string_view delimiter : delimiters) {
        if (!delimiter.empty() && delimiter.size() < shortest)
            shortest = delimiter.size();
    }
    return shortest;
}

void AppendPiece(RValue& result, const char* begin, const char* end, bool removeEmpty)
{
    if (begin != end || !removeEmpty)
        Array_AppendText(result, begin, end);
}

// Delimiters found count toward the maximum even when their empty piece is dropped.
void SplitInto(
    RValue& result, const char* text, const std::vector<std::string_view>& delimiters, const SplitOptions& options)
{
    const char* end = text + strlen(text);
    const size_t shortest = ShortestDelimiter(delimiters);
    const char* pieceStart = text;
    const char* at = text;
    double found = 0;
    // With ",,a,b", a maximum of 2 and empty pieces dropped, the two leading commas use up the
    // maximum and the rest stays whole as "a,b".
    while (*at != '\0' && found < options.maxSplits && static_cast<size_t>(end - at) >= shortest) {
        const size_t matched = MatchDelimiter(at, end, delimiters);
        if (matched == 0) {
            // Moving by whole characters keeps a delimiter from matching inside a multi-byte
            // character.
            at += UTF8_CharLength(at);
            continue;
        }
        AppendPiece(result, pieceStart, at, options.removeEmpty);
        at += matched;
        pieceStart = at;
        ++found;
    }
    // The remainder is a piece too, even when empty: ",a," ends with an empty piece, and an empty
    // text gives one empty piece, or none when those are removed.
    AppendPiece(result, pieceStart, end, options.removeEmpty);
}

// Appends the value that was passed in, not a text built from it, so a string argument keeps its
// string reference.
void SetOnlyElement(RValue& result, const RValue& element)
{
    Array_CreateResult(result);
    Array_Append(result, element);
}

// The caller says which piece is first, because testing whether out is empty would lose a
// delimiter: joining "" and "a" with "," must give ",a".
void JoinInto(std::string& out, const char* delimiter, const char* text, bool first)
{
    if (!first)
        out.append(delimiter);
    out.append(text);
}

}  // namespace

void F_String_Split(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const char* text = WZGS(args, 0);
    const char* delimiter = WZGS(args, 1);
    const SplitOptions options = ReadSplitOptions(argc, args);
    // These cases bypass the removal of empty pieces, so even an empty text comes back as one
    // element.
    if ((options.maxGiven && options.maxSplits <= 0) || *delimiter == '\0') {
        SetOnlyElement(result, args[0]);
        return;
    }
    Array_CreateResult(result);
    SplitInto(result, text, {std::string_view(delimiter)}, options);
}

void F_String_SplitExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Created before the arguments are checked, so a refused call still yields an empty array.
    Array_CreateResult(result);
    const char* text = WZGS(args, 0);
    if (args[1].Kind() != VALUE_ARRAY || args[1].pRefArray == nullptr) {
        Error_Raise("string_split_ext :: argument 1 is not an array");
        return;
    }
    const SplitOptions options = ReadSplitOptions(argc, args);
    if (options.maxGiven && options.maxSplits <= 0) {
        SetOnlyElement(result, args[0]);
        return;
    }
    RefDynamicArrayOfRValue* array = args[1].pRefArray;
    std::vector<std::string_view> delimiters;
    // Empty entries are kept in the list here and passed over by ShortestDelimiter and
    // MatchDelimiter.
    for (int i = 0; i < Array_Length(array); ++i)
        delimiters.emplace_back(WZGS(array->items, i));
    SplitInto(result, text, delimiters, options);
}

void F_String_Join(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    std::string out;
    // A delimiter with nothing to join gives an empty text, not an error.
    if (argc >= 2) {
        const char* delimiter = WZGS(args, 0);
        for (int i = 1; i < argc; ++i)
            JoinInto(out, delimiter, WZGS(args, i), i == 1);
    }
    String_SetResult(result, out);
}

void F_String_JoinExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc < 2) {
        String_SetResult(result, "");
        return;
    }
    // On this path the result is not written, in contrast to F_String_SplitExt, which has already
    // made its array.
    if (args[1].Kind() != VALUE_ARRAY || args[1].pRefArray == nullptr) {
        Error_Raise("string_build_ext :: argument 1 is not an array");
        return;
    }
    const char* delimiter = WZGS(args, 0);
    RefDynamicArrayOfRValue* array = args[1].pRefArray;
    const ArrayRange range = Array_RangeFromArguments(Array_Length(array), argc, args, 2);
    std::string out;
    // The first piece is the first one visited, not element 0, so a range that starts later or
    // runs backwards gets no leading delimiter.
    for (int k = 0; k < range.count; ++k)
        JoinInto(out, delimiter, WZGS(array->items, range.At(k)), k == 0);
    String_SetResult(result, out);
}
