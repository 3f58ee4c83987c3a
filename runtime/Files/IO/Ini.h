#pragma once
// A read-only INI file: "[section]" lines open sections, "key=value" lines fill them. Blank lines
// and lines starting with ';' or '#' are skipped; names and values are trimmed of blanks. Section
// and key names compare without regard to ASCII letter case; the first of equal keys wins.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    static IniFile Parse(std::string_view text);
    // None when the file cannot be read: a link in the file's place, anything but a regular file and
    // a file larger than the options limit are not read.
    static std::optional<IniFile> Load(const char* path);

    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    const std::vector<Section>& Sections() const { return m_sections; }

private:
    std::vector<Section> m_sections;
};
