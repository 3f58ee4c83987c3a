#include "Files/Support/Support_UTF8.h"

#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <wctype.h>

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

int LeadLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return (lead & 0x20) != 0 ? 3 : 2;
}

// ---- The strict check ----

// What a lead byte asks of the bytes after it: how many, and the range of the first of them (the
// ones after it are plain continuations). The narrowed ranges refuse overlong forms (E0, F0),
// surrogates (ED) and code points past U+10FFFF (F4).
struct LeadRule {
    int continuations;
    uint8_t lowest;
    uint8_t highest;
};

LeadRule RuleOf(uint8_t lead)
{
    if (lead < 0x80)
        return {0, 0, 0};
    if (lead < 0xC2 || lead > 0xF4)
        return {-1, 0, 0};  // a continuation, an overlong two-byte lead, or past U+10FFFF
    if (lead < 0xE0)
        return {1, 0x80, 0xBF};
    if (lead < 0xF0)
        return {2, lead == 0xE0 ? uint8_t{0xA0} : uint8_t{0x80}, lead == 0xED ? uint8_t{0x9F} : uint8_t{0xBF}};
    return {3, lead == 0xF0 ? uint8_t{0x90} : uint8_t{0x80}, lead == 0xF4 ? uint8_t{0x8F} : uint8_t{0xBF}};
}

// ---- Locale of the case mapping ----

bool IsUTF8Locale(locale_t locale)
{
    const char* codeset = nl_langinfo_l(CODESET, locale);
    return codeset != nullptr && (strcmp(codeset, "UTF-8") == 0 || strcmp(codeset, "utf8") == 0);
}

locale_t MakeCaseLocale()
{
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (user != static_cast<locale_t>(0) && IsUTF8Locale(user))
        return user;
    if (user != static_cast<locale_t>(0))
        freelocale(user);
    locale_t fallback = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return fallback != static_cast<locale_t>(0) ? fallback : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
}

// Made once, thread-safely, and kept for the life of the process.
locale_t CaseLocale()
{
    static const locale_t locale = MakeCaseLocale();
    return locale;
}

uint32_t LowerOfLow16(uint32_t codePoint)
{
    return static_cast<uint32_t>(towlower_l(static_cast<wint_t>(codePoint & 0xFFFF), CaseLocale()));
}

// ---- Length: one 64-bit word at a time once aligned ----

constexpr uint64_t LOW_BITS = 0x0101010101010101ull;
constexpr uint64_t HIGH_BITS = 0x8080808080808080ull;

bool WordHasZeroByte(uint64_t word) { return ((word - LOW_BITS) & ~word & HIGH_BITS) != 0; }

// Bytes of the form 10xxxxxx: bit 7 set and bit 6 clear.
int ContinuationsInWord(uint64_t word) { return __builtin_popcountll(word & ~(word << 1) & HIGH_BITS); }

// ---- Comparing two texts ----

struct PairStep {
    int difference;
    bool stop;
};

// Decodes the next code point of each text and compares them with `same`. The walk stops at the first
// difference (a's code point minus b's) and as soon as either text has ended, so it never steps past a
// terminator. A text that ended sorts before one that goes on even when the other's next character
// decodes to 0 (a sequence cut short, an overlong NUL).
template <typename Same>
PairStep ComparePair(const char** a, const char** b, Same same)
{
    const bool aEnded = **a == '\0';
    const bool bEnded = **b == '\0';
    const uint32_t left = UTF8_GetChar(a);
    const uint32_t right = UTF8_GetChar(b);
    if (!same(left, right))
        return {static_cast<int>(left - right), true};
    if (aEnded != bEnded)
        return {aEnded ? -1 : 1, true};
    return {0, aEnded};
}

}  // namespace

int UTF8_CharLength(const char* at)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(at);
    const int length = LeadLength(bytes[0]);
    int reached = 1;
    while (reached < length && bytes[reached] != 0)
        ++reached;
    return reached;
}

uint32_t UTF8_GetChar(const char** cursor)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(*cursor);
    const int length = UTF8_CharLength(*cursor);
    uint32_t codePoint;
    switch (LeadLength(bytes[0])) {
    case 1:
        codePoint = bytes[0];
        break;
    case 2:
        codePoint = bytes[0] & 0x1F;
        break;
    case 3:
        codePoint = bytes[0] & 0x0F;
        break;
    default:
        codePoint = bytes[0] & 0x07;
        break;
    }
    for (int i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    *cursor += length;
    return codePoint;
}

uint32_t UTF8_PeekChar(const char* at) { return UTF8_GetChar(&at); }

void UTF8_PutChar(char** cursor, uint32_t codePoint)
{
    auto* out = reinterpret_cast<unsigned char*>(*cursor);
    int length;
    if (codePoint < 0x80) {
        out[0] = static_cast<unsigned char>(codePoint);
        length = 1;
    } else if (codePoint < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | ((codePoint >> 6) & 0x1F));
        out[1] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        length = 2;
    } else if (codePoint < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | ((codePoint >> 12) & 0x0F));
        out[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        length = 3;
    } else {
        out[0] = static_cast<unsigned char>(0xF0 | ((codePoint >> 18) & 0x07));
        out[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[3] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        length = 4;
    }
    *cursor += length;
}

const char* UTF8_Skip(const char* at, int count, int* skipped)
{
    int passed = 0;
    while (passed < count && *at != '\0') {
        at += UTF8_CharLength(at);
        ++passed;
    }
    if (skipped != nullptr)
        *skipped = passed;
    return at;
}

const char* UTF8_StepBack(const char* start, const char* at)
{
    if (at <= start)
        return start;
    --at;
    if (static_cast<unsigned char>(*at) < 0x80)
        return at;
    while (at > start && IsContinuation(static_cast<unsigned char>(*at)))
        --at;
    return at;
}

// Whole aligned words are read, which may run past the terminator but never past the word (and so never
// into another page): the address sanitizer would see bytes outside the text's block.
__attribute__((no_sanitize("address"))) int UTF8_Length(const char* text)
{
    const char* cursor = text;
    int continuations = 0;
    while ((reinterpret_cast<uintptr_t>(cursor) & 7) != 0) {
        if (*cursor == '\0')
            return static_cast<int>(cursor - text) - continuations;
        continuations += IsContinuation(static_cast<unsigned char>(*cursor));
        ++cursor;
    }
    for (;;) {
        uint64_t word;
        memcpy(&word, cursor, sizeof word);
        if (WordHasZeroByte(word))
            break;
        continuations += ContinuationsInWord(word);
        cursor += sizeof word;
    }
    while (*cursor != '\0') {
        continuations += IsContinuation(static_cast<unsigned char>(*cursor));
        ++cursor;
    }
    return static_cast<int>(cursor - text) - continuations;
}

int UTF8_CompareN(const char* a, const char* b, int n)
{
    for (; n > 0; --n) {
        const PairStep step = ComparePair(&a, &b, [](uint32_t left, uint32_t right) { return left == right; });
        if (step.stop)
            return step.difference;
    }
    return 0;
}

int UTF8_CompareNoCase(const char* a, const char* b)
{
    for (;;) {
        const PairStep step = ComparePair(
            &a, &b, [](uint32_t left, uint32_t right) { return LowerOfLow16(left) == LowerOfLow16(right); });
        if (step.stop)
            return step.difference;
    }
}

const char* UTF8_FindLastOf(const char* text, uint32_t first, uint32_t second)
{
    const char* at = text + strlen(text);
    while (at > text) {
        at = UTF8_StepBack(text, at);
        const uint32_t codePoint = UTF8_PeekChar(at);
        if (codePoint == first || codePoint == second)
            return at;
    }
    return nullptr;
}

bool UTF8_IsWhitespace(const char* at)
{
    const uint32_t c = UTF8_PeekChar(at);
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E
        || (c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060
        || c == 0x3000 || c == 0xFEFF;
}

uint32_t UTF8_MapCase(uint32_t codePoint, UTF8Case to)
{
    if (codePoint >= 0x10000)
        return codePoint;
    const auto wide = static_cast<wint_t>(codePoint);
    const locale_t locale = CaseLocale();
    if (to == UTF8Case::Upper)
        return iswlower_l(wide, locale) ? static_cast<uint32_t>(towupper_l(wide, locale)) : codePoint;
    return iswupper_l(wide, locale) ? static_cast<uint32_t>(towlower_l(wide, locale)) : codePoint;
}

bool UTF8_IsValid(const uint8_t* bytes, size_t length)
{
    size_t at = 0;
    while (at < length) {
        // Plain ASCII a word at a time: a received text is mostly that.
        if (length - at >= sizeof(uint64_t)) {
            uint64_t word;
            std::memcpy(&word, bytes + at, sizeof word);
            if ((word & HIGH_BITS) == 0) {
                at += sizeof word;
                continue;
            }
        }
        const LeadRule rule = RuleOf(bytes[at]);
        if (rule.continuations < 0 || length - at - 1 < static_cast<size_t>(rule.continuations))
            return false;
        if (rule.continuations > 0 && (bytes[at + 1] < rule.lowest || bytes[at + 1] > rule.highest))
            return false;
        for (int i = 2; i <= rule.continuations; ++i) {
            if (!IsContinuation(bytes[at + i]))
                return false;
        }
        at += 1 + static_cast<size_t>(rule.continuations);
    }
    return true;
}
