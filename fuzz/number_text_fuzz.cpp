// The readers of numbers written as text, over any bytes (the text ends at the first NUL): the C-locale
// real, integer and boolean readers, and the script conversion of a string to a number.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Files/Value/JSConversions.h"
#include "Files/Value/String.h"
#include "Files/Value/Value.h"
#include "FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (FuzzQuiet_Start(), true);
    (void)quiet;
    // An exact-size copy with its terminator, so a reader that runs past the text is caught.
    const std::unique_ptr<char[]> text(new char[size + 1]);
    std::copy(data, data + size, text.get());
    text[size] = 0;

    char* end = nullptr;
    Text_ToReal(text.get(), &end);
    double real = 0;
    String_ParseReal(text.get(), &real);
    bool truth = false;
    String_ParseBool(text.get(), &truth);
    int32_t small = 0;
    String_ParseInt32(text.get(), &small);
    int64_t large = 0;
    String_ParseInt64(text.get(), &large);

    RValue value;
    RValue::InitString(&value, text.get());
    for (const bool wantInt64 : {false, true}) {
        RValue number;
        JS_ToNumber(&number, &value, wantInt64);
    }
    return 0;
}
