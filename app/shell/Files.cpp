// Whole-file text transfer and thin wrappers of the file built-ins. Names pass through the file
// sandbox: writes go to the save area, reads take the save-area file first.
//
// A file that cannot be opened is not an error here: the transfer does nothing (nothing written, the
// empty text read) and says so in one log line, so a missing or locked preferences file never stops
// the editor. The start folder of the file dialogs is chosen here too.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "commands/kernels/FileFrame.h"
#include "shell/kernels/ByteText.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr int BINARY_READ = 0;
constexpr int BINARY_WRITE = 1;

// True for a handle the open built-ins give; otherwise logs that the file could not be opened.
bool Opened(const krl::Value& handle, const char* script, const krl::Value& fileName)
{
    if (handle >= 0)
        return true;
    krl::CallScript(log, krl::Value(script), krl::Value("cannot open"), fileName);
    return false;
}

}  // namespace

// (text, fileName): one byte per character, the low 8 bits of its code point.
KRL_SCRIPT(StringSave)
{
    const krl::Value text = arg(0);
    const krl::Value fileName = arg(1);
    const int length = krl::string_length(text).Int();
    const krl::Value file = krl::file_bin_open(fileName, BINARY_WRITE);
    if (!Opened(file, "StringSave", fileName))
        return;
    for (int i = 1; i <= length; ++i)
        krl::file_bin_write_byte(file, krl::ord(krl::string_char_at(text, i)) & 255);
    krl::file_bin_close(file);
}

// (fileName): one character per byte, of that code point (a 0 byte adds nothing).
KRL_SCRIPT(StringLoad)
{
    const krl::Value fileName = arg(0);
    const krl::Value file = krl::file_bin_open(fileName, BINARY_READ);
    result = krl::Value("");
    if (!Opened(file, "StringLoad", fileName))
        return;
    const int size = krl::file_bin_size(file).Int();
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(std::max(size, 0)));
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(krl::file_bin_read_byte(file).Int()));
    krl::file_bin_close(file);
    result = krl::Value(qor::shell::TextOfBytes(bytes));
}

// (fileName): the file's lines, each ending in one line feed whatever line ends the file used.
KRL_SCRIPT(FileGetText)
{
    const krl::Value fileName = arg(0);
    const krl::Value file = krl::file_text_open_read(fileName);
    result = krl::Value("");
    if (!Opened(file, "FileGetText", fileName))
        return;
    std::string text;
    while (!krl::file_text_eof(file)) {
        text += krl::file_text_read_string(file).Text() + "\n";
        krl::file_text_readln(file);
    }
    krl::file_text_close(file);
    result = krl::Value(text);
}

KRL_SCRIPT(FileCopy) { result = krl::file_copy(arg(0), arg(1)); }

KRL_SCRIPT(FileDelete) { result = krl::file_delete(arg(0)); }

KRL_SCRIPT(DirectoryCreate) { result = krl::directory_create(arg(0)); }

std::string StartFolder(const krl::Value& last) { return StartFolder(last, g.defaultnolastfolder()); }

void RememberFolderOf(QorController::Handle<krl::kind::Any> folder, const krl::Value& path)
{
    g.set(folder, krl::filename_path(path));
    g.set_settingssave(true);
}

std::string StartFolder(const krl::Value& last, const std::string& fallback)
{
    const std::optional<std::string> remembered
        = last == -1 || last.Raw().kind != VALUE_STRING ? std::nullopt : std::optional<std::string>(last.Text());
    // The dialog runs outside the sandbox, so the folder is looked up as the system has it.
    return qor::commands::StartFolder(remembered, fallback, HomeFolder(), [](const std::string& folder) {
        std::error_code error;
        return std::filesystem::is_directory(folder, error);
    });
}
