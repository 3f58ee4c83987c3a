// The texts the error report and the consoles lay out, over any bytes: the dialog's layout of a
// report text (within twice the text plus 255 characters) and the consoles' folding of line ends
// (never longer than its input). The input up to its first NUL is the
// text, as a C string reaches them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Debug/Console.h"
#include "Files/Debug/ErrorDialog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));

    const std::string laidOut = ErrorDialog_LayOut(text.c_str());
    if (laidOut.size() > 2 * text.size() + 255)
        std::abort();

    std::vector<char> folded(text.size() + 1);
    const int length = Console_FoldLineEnds(text.data(), static_cast<int>(text.size()), folded.data());
    if (length < 0 || static_cast<size_t>(length) > text.size())
        std::abort();
    return 0;
}
