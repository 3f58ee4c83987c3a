// The crash note "crash.txt" over any file, read at the next start as the editor's crash handler
// reads it (the text-file built-ins from the save area: `file_text_read_string` and
// `file_text_readln` up to `file_text_eof`, each line followed by a line feed). The read ends within
// a pass per line, and the note holds no more than the file's bytes and a line feed a line.
//
// Input: the note.

#include <cstdint>
#include <string>

#include "Files/Code/Arguments.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/IO/File_Builtins.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzSandbox.h"

using builtin_calls::Call;
using builtin_calls::Text;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (FuzzQuiet_Start(), FuzzSandbox_Start(), true);
    (void)ready;
    FuzzSandbox_WriteInput(FuzzArea::Save, "crash.txt", data, size);
    const RValue file = Call(F_FileTextOpenRead, {Text("crash.txt")});
    FuzzCheck(file.val >= 0);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t lines = 0;
    for (const char byte : bytes)
        lines += byte == '\n' || byte == '\r';
    std::string note;
    size_t passes = 0;
    while (Call(F_FileTextEof, {file}).val == 0) {
        FuzzCheck(++passes <= lines + 1);
        const RValue line = Call(F_FileTextReadString, {file});
        FuzzCheck(line.Kind() == VALUE_STRING);
        note += std::string(RValue::GetText(&line)) + "\n";
        Call(F_FileTextReadln, {file});
    }
    Call(F_FileTextClose, {file});
    FuzzCheck(note.size() <= size + passes);
    return 0;
}
