// Conversion to text, placeholders and number formatting.

#include "Files/Function/Function_String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Files/Code/Arguments.h"
#include "Files/Support/Support_UTF8.h"
#include "Files/Value/Error.h"
#include "Files/Value/TextBuilder.h"

namespace {

// "{0}", "{1}", ...: made once each and kept for the life of the program.
std::vector<std::string>& PlaceholderCache()
{
    // Built on the first call rather than at program start, so it can be used whatever order other
    // static objects are initialised in.
    static std::vector<std::string> cache;
    return cache;
}

// The returned list may be longer than count, because it never shrinks: after a call for 5, a call
// for 2 still returns five entries. Callers must bound their loops by their own number of values,
// not by the size of this list.
const std::vector<std::string>& Placeholders(size_t count)
{
    std::vector<std::string>& cache = PlaceholderCache();
    // The current size is also the next index to make, which keeps entry i equal to "{i}". With 2
    // entries and a count of 4, the loop adds "{2}" and then "{3}".
    while (cache.size() < count)
        cache.push_back("{" + std::to_string(cache.size()) + "}");
    return cache;
}

// Widths and decimal counts beyond this are limited to it, so a wild argument cannot ask for gigabytes.
constexpr long long FORMAT_FIELD_LIMIT = 1000000;

// Prints twice, first to measure and then to write, so no fixed buffer limits the length. The
// width is a minimum: 3.14159 with width 6 and 2 decimals gives "  3.14", while a longer number is
// kept whole. Both counts must be zero or more, since printf reads a negative width as left
// alignment and a negative precision as none given; F_String_Format clamps them before calling.
std::string FormatNumber(double value, long long width, long long decimals)
{
    // The limit is applied while the value is still a long long; casting first could wrap a large
    // width into a negative or unrelated int.
    const int fieldWidth = static_cast<int>(std::min(width, FORMAT_FIELD_LIMIT));
    const int precision = static_cast<int>(std::min(decimals, FORMAT_FIELD_LIMIT));
    // With a null buffer of size 0, snprintf writes nothing and returns the length the text would
    // have, without the terminating NUL.
    const int needed = std::snprintf(nullptr, 0, "%*.*f", fieldWidth, precision, value);
    if (needed < 0)
        return {};
    // One extra byte, because snprintf counts the NUL in the size it is given and would otherwise
    // drop the last character. For a needed length of 6 the buffer has 7 bytes, and the resize
    // below cuts the NUL off again.
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%*.*f", fieldWidth, precision, value);
    text.resize(static_cast<size_t>(needed));
    return text;
}

// The texts of the elements of an array, each valid until the next frame.
std::vector<std::string_view> ElementTexts(RefDynamicArrayOfRValue* array)
{
    // The array's items are read through the same WZGS accessor as call arguments, so an element
    // is turned into text by the same rules as an argument of string(). The views own nothing;
    // String_FormatFromArray uses them up within the same call.
    std::vector<std::string_view> texts;
    for (int i = 0; i < Array_Length(array); ++i)
        texts.emplace_back(WZGS(array->items, i));
    return texts;
}

}  // namespace

void String_SetResult(RValue& result, std::string_view text)
{
    // SetString takes a bare pointer without a length, while a view need not end in a NUL. The
    // copy supplies that terminator, which matters when the view covers only part of a longer
    // text.
    const std::string copy(text);
    RValue::SetString(&result, copy.c_str());
}

std::string String_FormatPlaceholders(const char* format, const std::vector<std::string_view>& values)
{
    // Leaves before the placeholder cache is touched, so a format such as "{0}" without values
    // comes back as it is.
    if (values.empty())
        return format;
    const std::vector<std::string>& placeholders = Placeholders(values.size());
    std::string out;
    out.reserve(strlen(format));
    // Everything from pending up to at is literal text already scanned but not yet copied. Copying
    // it in runs, when a placeholder matches or the format ends, avoids appending character by
    // character.
    const char* pending = format;
    const char* at = format;
    while (*at != '\0') {
        bool replaced = false;
        // The closing brace is part of the comparison, so "{1}" cannot match the start of "{10}"
        // and at most one index fits at a position.
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string& placeholder = placeholders[i];
            if (strncmp(at, placeholder.c_str(), placeholder.size()) == 0) {
                // Literal text goes out before the value to keep the order. Scanning then resumes
                // after the placeholder in the format, so a value that itself contains "{1}" is
                // not expanded again. With the values "x" and "y", "a{0}b{2}" becomes "axb{2}".
                out.append(pending, at);
                out.append(values[i]);
                at += placeholder.size();
                pending = at;
                replaced = true;
                break;
            }
        }
        if (replaced)
            continue;
        // Steps over the current character even when it is a '{', because no placeholder matched
        // there. Without this step the inner loop would stop at once on the same brace and the
        // outer loop would never advance.
        at += UTF8_CharLength(at);
        // Each placeholder starts with '{', so nothing in between needs comparing. Moving by whole
        // characters keeps the scan on UTF-8 boundaries.
        while (*at != '\0' && *at != '{')
            at += UTF8_CharLength(at);
    }
    // Copies the literal tail after the last placeholder, or the whole format when none matched.
    out.append(pending, at);
    return out;
}

// Writes to out only on success; after a reported error the caller's string is unchanged and must
// not be used as a result.
bool String_FormatFromArray(RValue* args, const char* builtinName, std::string* out)
{
    if (args[0].Kind() != VALUE_STRING) {
        Error_Raise("%s :: argument 0 is not a string", builtinName);
        return false;
    }
    // The array pointer is read only once the kind is known to be an array, and an array value
    // without storage is reported in the same way as a wrong kind.
    if (args[1].Kind() != VALUE_ARRAY || args[1].pRefArray == nullptr) {
        Error_Raise("%s :: argument 1 is not an array", builtinName);
        return false;
    }
    *out = String_FormatPlaceholders(WZGS(args, 0), ElementTexts(args[1].pRefArray));
    return true;
}

// Has three forms: no arguments give an empty text, a string followed by more arguments is a
// format, and anything else is the text of the first argument alone.
void F_String_String(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc <= 0) {
        String_SetResult(result, "");
        return;
    }
    // Both conditions matter. A lone string such as "{0}" is converted as plain text, and when the
    // first argument is not a string the further ones are ignored, so string(5, "x") yields the
    // text of 5.
    if (args[0].Kind() == VALUE_STRING && argc >= 2) {
        std::vector<std::string_view> values;
        // Values start at argument 1, so args[1] fills "{0}" and args[2] fills "{1}".
        for (int i = 1; i < argc; ++i)
            values.emplace_back(WZGS(args, i));
        String_SetResult(result, String_FormatPlaceholders(WZGS(args, 0), values));
        return;
    }
    TextBuilder text;
    text.AppendValue(args[0]);
    String_SetResult(result, text.Text());
}

// When the arguments are rejected, the error has already been raised and result is left as it was
// passed in.
void F_String_Ext(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    std::string text;
    if (String_FormatFromArray(args, "string_ext", &text))
        String_SetResult(result, text);
}

void F_String_Format(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // A string is handed back as it is, with no padding and without reading the other two
    // arguments.
    if (args[0].kind == VALUE_STRING) {
        result = args[0];
        return;
    }
    const double value = WZGR(args, 0);
    // This counts the places before the decimal point, not the length of the whole text; a minus
    // sign takes one of them.
    const int total = WZGI32(args, 1);
    const int decimals = WZGI32(args, 2);
    // Negative counts become 0, meaning no decimals or no padding. The long long type keeps the
    // sum below from overflowing when both arguments are near the int maximum; FormatNumber then
    // applies its limit.
    const long long places = std::max(decimals, 0);
    const long long digits = std::max(total, 0);
    // printf's width covers the whole text, so the decimals and the point are added on. For
    // 3.14159 with total 4 and decimals 2 the width is 4 + 2 + 1 = 7, giving "   3.14". Without
    // decimals no point is printed, so none is counted: 12.7 with total 5 and decimals 0 gives "
    // 13".
    const long long width = decimals > 0 ? digits + places + 1 : digits;
    String_SetResult(result, FormatNumber(value, width, places));
}
