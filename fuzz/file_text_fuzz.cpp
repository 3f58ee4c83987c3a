// The text-file built-ins over any file, read as scripts read one. First, line by line with
// file_text_readln up to file_text_eof: the lines must give back the text (a byte-order mark skipped,
// each line cut at a NUL, as strings hold it). Then again with numbers, strings and line-end checks
// mixed between the lines, which must come to the end too.
//
// Input: first byte, bit 0: the text comes from file_text_open_from_string instead of a file; bit 1:
// the file's area (0 bundle, 1 save). The rest is the text.

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/IO/File_Builtins.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzSandbox.h"

using builtin_calls::Call;
using builtin_calls::Text;

namespace {

constexpr const char* NAME = "input.txt";

std::string TextOf(const RValue& value)
{
    FuzzCheck(value.Kind() == VALUE_STRING);
    return RValue::GetText(&value);
}

bool AtEnd(const RValue& file) { return Call(F_FileTextEof, {file}).val != 0; }

// The text as readln gives it back: its lines, each ending after its line feed and cut at a NUL.
std::string AsLines(const std::string& text)
{
    std::string lines;
    for (size_t start = 0; start < text.size();) {
        const size_t feed = text.find('\n', start);
        const size_t end = feed == std::string::npos ? text.size() : feed + 1;
        lines += text.substr(start, end - start).c_str();
        start = end;
    }
    return lines;
}

// A mixed read takes at least one byte, or finds the end, so it ends within one pass per byte.
void ReadMixed(const RValue& file, size_t size)
{
    for (size_t pass = 0; !AtEnd(file); ++pass) {
        FuzzCheck(pass <= size);
        Call(F_FileTextReadReal, {file});
        Call(F_FileTextEoln, {file});
        TextOf(Call(F_FileTextReadString, {file}));
        Call(F_FileTextEoln, {file});
        TextOf(Call(F_FileTextReadln, {file}));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (FuzzQuiet_Start(), FuzzSandbox_Start(), true);
    (void)ready;
    if (size < 1)
        return 0;
    const bool fromString = data[0] & 1;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (!fromString)
        FuzzSandbox_WriteInput(data[0] & 2 ? FuzzArea::Save : FuzzArea::Bundle, NAME, data + 1, size - 1);
    const auto open = [&] {
        return fromString ? Call(F_FileTextOpenFromString, {Text(text)}) : Call(F_FileTextOpenRead, {Text(NAME)});
    };

    if (fromString)
        text = text.c_str();
    else if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    const RValue lines = open();
    FuzzCheck(lines.val > 0);
    std::string read;
    for (size_t line = 0; !AtEnd(lines); ++line) {
        FuzzCheck(line <= text.size());
        read += TextOf(Call(F_FileTextReadln, {lines}));
    }
    FuzzCheck(read == AsLines(text));
    Call(F_FileTextClose, {lines});

    const RValue mixed = open();
    ReadMixed(mixed, text.size());
    Call(F_FileTextClose, {mixed});
    return 0;
}
