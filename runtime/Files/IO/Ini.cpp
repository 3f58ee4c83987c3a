#include "Files/IO/Ini.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/SandboxOpen.h"

namespace {

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

IniFile IniFile::Parse(std::string_view text)
{
    IniFile file;
    Section* current = nullptr;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            if (close == std::string_view::npos)
                continue;
            current = &file.m_sections.emplace_back(Section{std::string(Trim(line.substr(1, close - 1))), {}});
            continue;
        }
        const size_t equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos)
            continue;
        current->entries.push_back(
            Entry{std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1)))});
    }
    return file;
}

std::optional<IniFile> IniFile::Load(const char* path)
{
    // The file is taken within its folder: a link in its place, a FIFO or a device is not read.
    const std::string text = path;
    const size_t cut = text.rfind('/');
    const std::string folder = cut == std::string::npos ? "." : text.substr(0, cut + 1);
    const int descriptor = Sandbox_OpenIn(folder, text.substr(cut + 1), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        return std::nullopt;
    int size = 0;
    char* bytes = Sandbox_ReadWholeFile(descriptor, path, SANDBOX_OPTIONS_LIMIT, &size);
    close(descriptor);
    if (!bytes)
        return std::nullopt;
    IniFile file = Parse(std::string_view(bytes, static_cast<size_t>(size)));
    MEM_FREE(bytes);
    return file;
}

std::optional<std::string_view> IniFile::Find(std::string_view section, std::string_view key) const
{
    for (const Section& candidate : m_sections) {
        if (!SameName(candidate.name, section))
            continue;
        for (const Entry& entry : candidate.entries) {
            if (SameName(entry.key, key))
                return entry.value;
        }
    }
    return std::nullopt;
}
