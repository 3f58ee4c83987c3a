// The number tokens of a JSON text, checked before the parser sees them: the parser takes "0.1e" as
// 0.1 and clamps an integer beyond 64 bits to the largest one.

#include <algorithm>
#include <cctype>

#include "Files/IO/JSON.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from `at`; false when there are none.
bool SkipDigits(std::string_view token, size_t& at)
{
    const size_t start = at;
    while (at < token.size() && IsDigit(token[at]))
        ++at;
    return at > start;
}

// A number's shape: integer digits, then a fraction and an exponent each with digits of its own.
bool IsWellFormed(std::string_view token, bool* integer)
{
    size_t at = token[0] == '-' ? 1 : 0;
    if (!SkipDigits(token, at))
        return false;
    *integer = true;
    if (at < token.size() && token[at] == '.') {
        *integer = false;
        if (!SkipDigits(token, ++at))
            return false;
    }
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        *integer = false;
        ++at;
        if (at < token.size() && (token[at] == '+' || token[at] == '-'))
            ++at;
        if (!SkipDigits(token, at))
            return false;
    }
    return at == token.size();
}

// An integer outside the signed 64-bit range, leading zeros aside.
bool PastInt64(std::string_view token)
{
    const bool negative = token[0] == '-';
    std::string_view digits = token.substr(negative ? 1 : 0);
    while (digits.size() > 1 && digits[0] == '0')
        digits.remove_prefix(1);
    const std::string_view largest = negative ? "9223372036854775808" : "9223372036854775807";
    return digits.size() > largest.size() || (digits.size() == largest.size() && digits > largest);
}

bool IsNumberCharacter(char c) { return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The end of the comment or string that starts at `at`, or `at` when none starts there.
size_t SkipQuotedOrComment(std::string_view text, size_t at)
{
    if (text[at] == '"' || text[at] == '\'') {
        const char quote = text[at];
        for (++at; at < text.size() && text[at] != quote; ++at) {
            if (text[at] == '\\')
                ++at;
        }
        return std::min(at + 1, text.size());
    }
    if (text.compare(at, 2, "/*") == 0) {
        const size_t end = text.find("*/", at + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    if (text.compare(at, 2, "//") == 0) {
        const size_t end = text.find('\n', at);
        return end == std::string_view::npos ? text.size() : end + 1;
    }
    return at;
}

}  // namespace

std::optional<std::string> JSON_CheckNumbers(std::string_view text)
{
    std::string checked;
    checked.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t skipped = SkipQuotedOrComment(text, at);
        if (skipped != at) {
            checked.append(text.substr(at, skipped - at));
            at = skipped;
            continue;
        }
        // A number starts with a digit or a minus sign where no word runs on into it.
        const bool starts = (IsDigit(text[at]) || text[at] == '-')
            && (at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'));
        if (!starts) {
            checked += text[at++];
            continue;
        }
        size_t end = at + 1;
        while (end < text.size() && IsNumberCharacter(text[end]))
            ++end;
        const std::string_view token = text.substr(at, end - at);
        // A lone minus sign is the parser's to judge (it may start a word such as -Infinity).
        if (token == "-") {
            checked += text[at++];
            continue;
        }
        bool integer = false;
        if (!IsWellFormed(token, &integer))
            return std::nullopt;
        checked.append(token);
        // Read as a real: the parser keeps only 64 bits of an integer.
        if (integer && PastInt64(token))
            checked += ".0";
        at = end;
    }
    return checked;
}
