#pragma once
// IniFile: an INI file read whole, held as lists of sections and keys, and written back whole.
//
// Reading: "[name]" opens a section (nothing before the first one counts); "key = value" fills it.
// The blank bytes are NUL, TAB, LF, CR, space, '#' and ';'; a '#' or ';' where a blank may stand starts a
// comment to the end of its line. A value in double quotes or apostrophes is kept exactly up to the
// same quote (the rest of its line is skipped); an unquoted one ends at a line end, ';' or '#' and
// loses its trailing spaces and tabs. A key whose value is empty or only a comment is not stored. A
// UTF-8 byte-order mark is skipped.
//
// Lists: every section and key read or added goes to the front of its list and lookups take the
// first match, so of two equal keys the later one in the file is found, and the text written lists
// sections and keys in the reverse of the order read, added ones first. Names compare exactly.
//
// Writing: "[name]" CR LF, then key="value" CR LF per key. Only a changed (dirty) INI with a file
// name is written to its file, through the save area's temporary-and-rename save.

#include <list>
#include <optional>
#include <string>
#include <string_view>

struct IniKey {
    std::string key;
    std::string value;
};

struct IniSection {
    std::string name;
    std::list<IniKey> keys;
};

class IniFile {
public:
    // An empty INI without a file name.
    IniFile() = default;
    // Reads the named file: from the save area when it is there, else from the bundle area. The name
    // is kept as given, so every read and write maps it anew. A missing file gives an empty INI.
    explicit IniFile(const char* fileName);

    // Parses the text in place of the file; such an INI is never written to a file.
    bool OpenFromString(std::string_view text);
    // The INI beside the game data, by its full path: read within its folder (no link in its place,
    // only a regular file, at most the options limit) and never written. None when it cannot be read.
    static std::optional<IniFile> LoadOptions(const char* path);

    const IniSection* FindSection(std::string_view section) const;
    // The first section of that name, then its first key of that name.
    const IniKey* FindKey(std::string_view section, std::string_view key) const;
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    const std::list<IniSection>& Sections() const { return m_sections; }

    // Marks the INI dirty. Section "SYSTEM_COMMAND" is a command channel: key "INI_FILE_FLUSH" with
    // value "NOW" writes the INI at once; nothing is stored there. False for a null section or key.
    bool SetValue(const char* section, const char* key, const char* value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

    // The whole INI as text; a dirty INI with a file name is also written to its file (and is clean
    // afterwards, whether the write succeeded or not).
    std::string Write();
    bool Dirty() const { return m_dirty; }

private:
    void Parse(std::string_view text);
    IniSection* MutableSection(std::string_view section);

    std::optional<std::string> m_fileName;
    std::list<IniSection> m_sections;
    bool m_dirty = false;
};
