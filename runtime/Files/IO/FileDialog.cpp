#include "Files/IO/FileDialog.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "Files/IO/Dialog.h"

namespace {

constexpr size_t NAME_LIMIT = 259;

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::string TextOr(const char* text) { return text ? text : ""; }

// The default name cut to the dialog's name buffer, never inside a character.
std::string DefaultName(const char* name)
{
    std::string text = TextOr(name);
    if (text.size() > NAME_LIMIT) {
        size_t length = NAME_LIMIT;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
        text.resize(length);
    }
    return text;
}

// Runs the dialog and puts the current directory back, whatever the dialog did to it.
std::optional<std::string> Run(const platform::FileDialogRequest& request)
{
    std::error_code error;
    const std::filesystem::path before = std::filesystem::current_path(error);
    std::optional<std::string> chosen = Dialog_Backend().RunFile(request);
    if (!error)
        std::filesystem::current_path(before, error);
    return chosen;
}

platform::FileDialogRequest Request(
    bool save, const char* filter, const char* defaultName, const char* folder, const char* title)
{
    return {save, Dialog_ParseFilter(filter), DefaultName(defaultName), TextOr(folder), TextOr(title)};
}

// True when the last part of the path is a name without a '.', which the default extension completes.
bool LacksExtension(const std::string& path)
{
    const size_t nameStart = path.find_last_of('/') + 1;
    return nameStart < path.size() && path.find('.', nameStart) == std::string::npos;
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The dialog asked before replacing the name the user typed; the name written is that name with
// the extension, so a file of that name is asked about here, through the same backend.
bool MayReplace(const std::string& path, const char* title)
{
    if (!Exists(path))
        return true;
    const std::string caption = title && *title ? title : "Save";
    return Dialog_Backend()
        .Run({platform::DialogKind::Question, caption, path + " already exists. Replace it?", ""})
        .confirmed;
}

}  // namespace

std::vector<platform::FileFilter> Dialog_ParseFilter(const char* filter)
{
    std::vector<platform::FileFilter> filters;
    if (filter == nullptr || *filter == '\0')
        return filters;
    const std::vector<std::string> parts = Split(filter, '|');
    for (size_t index = 0; index + 1 < parts.size(); index += 2)
        filters.push_back({parts[index], Split(parts[index + 1], ';')});
    return filters;
}

std::string Dialog_DefaultExtension(const char* filter)
{
    // The text after the first '.' past the first '|', up to the pattern's end: a filter that opens
    // on an entry with no pattern ("Select one...||...") still names its first extension.
    const std::string text = TextOr(filter);
    const size_t bar = text.find('|');
    if (bar == std::string::npos)
        return {};
    const size_t dot = text.find('.', bar + 1);
    if (dot == std::string::npos)
        return {};
    std::string extension = text.substr(dot + 1, text.find_first_of("|;", dot + 1) - dot - 1);
    if (extension.empty() || extension.find_first_of("*?/") != std::string::npos)
        return {};
    return extension;
}

std::optional<std::string> Dialog_GetOpenFileName(
    const char* filter, const char* defaultName, const char* folder, const char* title)
{
    return Run(Request(false, filter, defaultName, folder, title));
}

std::optional<std::string> Dialog_GetSaveFileName(
    const char* filter, const char* defaultName, const char* folder, const char* title)
{
    const std::string extension = Dialog_DefaultExtension(filter);
    platform::FileDialogRequest request = Request(true, filter, defaultName, folder, title);
    // The dialog is shown the name that would be written, so its own replace question is about it.
    if (!extension.empty() && LacksExtension(request.defaultName))
        request.defaultName += "." + extension;
    std::optional<std::string> chosen = Run(request);
    if (!chosen || extension.empty() || !LacksExtension(*chosen))
        return chosen;
    *chosen += "." + extension;
    if (!MayReplace(*chosen, title))
        return std::nullopt;
    return chosen;
}

std::optional<std::string> Dialog_AskForGameFile()
{
    return Dialog_GetOpenFileName("All Files (*.*)|*", nullptr, nullptr, nullptr);
}
