// The UTF-8 walkers and the string built-ins over any bytes. First byte: a count (signed) for the
// routines that take one; the rest is two texts, split at the first NUL (the second may hold none).
// Each text is an exact-size heap copy ending in its terminator, so a walk past the end is caught.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Files/Function/Function_String.h"
#include "Files/Support/Support_UTF8.h"
#include "Files/Value/Value.h"
#include "FuzzCollector.h"
#include "FuzzQuiet.h"

namespace {

std::unique_ptr<char[]> Text(const uint8_t* begin, const uint8_t* end)
{
    std::unique_ptr<char[]> text(new char[static_cast<size_t>(end - begin) + 1]);
    std::copy(begin, end, text.get());
    text[end - begin] = 0;
    return text;
}

void Walk(const char* text, int count)
{
    UTF8_Length(text);
    for (const char* at = text; *at != 0;) {
        UTF8_IsWhitespace(at);
        UTF8_MapCase(UTF8_GetChar(&at), UTF8Case::Upper);
    }
    const char* end = text + std::strlen(text);
    for (const char* at = end; at > text;)
        at = UTF8_StepBack(text, at);
    UTF8_Skip(text, count);
    UTF8_FindLastOf(text, UTF8_PeekChar(text), '/');
}

bool SetUp()
{
    FuzzQuiet_Start();
    FuzzCollector_Start();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = SetUp();
    (void)ready;
    if (size == 0)
        return 0;
    const int count = static_cast<int8_t>(data[0]);
    const uint8_t* rest = data + 1;
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(rest, end, uint8_t{0});
    const std::unique_ptr<char[]> first = Text(rest, split);
    const std::unique_ptr<char[]> second = Text(split == end ? end : split + 1, end);

    Walk(first.get(), count);
    Walk(second.get(), count);
    UTF8_CompareN(first.get(), second.get(), count);
    UTF8_CompareNoCase(first.get(), second.get());
    {
        // Texts first, then the count; string_repeat takes its count second, and from the fuzz's count
        // rather than a text that may read as billions of repeats (a script may ask for that, but not
        // in every fuzz run).
        RValue textsFirst[3];
        RValue::InitString(&textsFirst[0], first.get());
        RValue::InitString(&textsFirst[1], second.get());
        textsFirst[2] = RValue(static_cast<double>(count));
        RValue countSecond[3] = {textsFirst[0], textsFirst[2], textsFirst[1]};
#define CALL_BUILTIN(name, argumentCount, function, flag)                                                              \
    {                                                                                                                  \
        RValue result;                                                                                                 \
        RValue* arguments = std::strcmp(name, "string_repeat") == 0 ? countSecond : textsFirst;                        \
        function(result, nullptr, nullptr, (argumentCount) < 0 ? 3 : (argumentCount), arguments);                      \
    }
        STRING_CONVERSION_BUILTINS(CALL_BUILTIN)
        STRING_BUILTINS(CALL_BUILTIN)
#undef CALL_BUILTIN
    }
    FuzzCollector_FreeGarbage();
    return 0;
}
