// A dialog program's answer read back (`ZenityAnswer`) and an answer's number (`Dialog_ReadNumber`).
// A login answer split in two must give back the output it came from.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Files/IO/Dialog.h"
#include "FuzzCheck.h"
#include "platform/zenity_dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const auto kind = static_cast<platform::DialogKind>(data[0] % 4);
    const int exitCode = data[1];
    const std::string output(reinterpret_cast<const char*>(data + 2), size - 2);
    const platform::DialogAnswer answer = platform::ZenityAnswer(kind, exitCode, output);
    // A cancelled dialog answers nothing.
    FuzzCheck(exitCode == 0 || (answer.text.empty() && answer.password.empty()));
    if (kind == platform::DialogKind::Login && exitCode == 0 && !answer.password.empty()) {
        const std::string joined = answer.text + "\n" + answer.password;
        FuzzCheck(joined == output || joined + "\n" == output);
    }
    Dialog_ReadNumber(output.c_str());
    return 0;
}
