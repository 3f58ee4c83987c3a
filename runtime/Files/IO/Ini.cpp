/*
 * Reads INI text into a list of sections with their keys, answers lookups from it, changes it and
 * writes it back as text. The bytes come from the save area, the bundle, an options file or a
 * string; IniParser cuts them up and Parse puts each section and key at the front of its list.
 * Lookups take the first match, so of two equal names the one read last is found. Changes stay in
 * memory and set m_dirty, and Write saves only when that is set and the INI still has a file name.
 */
#include "Files/IO/Ini.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/Sandbox.h"

namespace {

// A NUL byte counts as blank: as the start of a key it would swallow the sections after it.
bool IsBlank(char byte)
{
    return byte == '\0' || byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ' || byte == '#' || byte == ';';
}

bool IsLineEnd(char byte) { return byte == '\r' || byte == '\n'; }

// One pass over the text: the position, and the line ends passed so far.
class IniParser {
public:
    explicit IniParser(std::string_view text) : m_text(text)
    {
        // Skips a UTF-8 byte order mark. Left in place, it would stop SkipBlanks ahead of a
        // comment on the first line, and a '[' within that comment would be taken for a section.
        if (text.size() > 2 && text.substr(0, 3) == "\xEF\xBB\xBF")
            m_position = 3;
    }

    bool AtEnd() const { return m_position >= m_text.size(); }
    char Current() const { return m_text[m_position]; }

    // Skips blanks and comments; true when a comment was skipped.
    bool SkipBlanks()
    {
        bool comment = false;
        while (!AtEnd() && IsBlank(Current())) {
            // The comment's line end is left for the next pass, so that it is counted like any
            // other.
            if (Current() == '#' || Current() == ';') {
                comment = true;
                while (!AtEnd() && !IsLineEnd(Current()))
                    ++m_position;
                continue;
            }
            // A CR LF pair is one line end.
            if (Current() == '\n' || (Current() == '\r' && !NextIs('\n')))
                ++m_lines;
            ++m_position;
        }
        return comment;
    }

    // The name between the next '[' and the ']' after it; none when either is missing.
    std::optional<std::string> ParseSection()
    {
        // Leading comments go first, so a '[' inside one opens no section. Other text before the
        // bracket is passed over: "x [a]" gives "a". The name is taken as it stands, so "[ a ]"
        // keeps its spaces.
        SkipBlanks();
        const size_t open = m_text.find('[', m_position);
        const size_t close = open == std::string_view::npos ? open : m_text.find(']', open + 1);
        if (close == std::string_view::npos) {
            // Moving to the end makes the loop in Parse stop.
            m_position = m_text.size();
            return std::nullopt;
        }
        m_position = close + 1;
        return std::string(m_text.substr(open + 1, close - open - 1));
    }

    // None means that no key starts here, because of a '[', the end of the text or a missing '='.
    // Dropped means that a key was read but has no value.
    enum class KeyResult { None, Dropped, Parsed };

    // Writes to out->value only when it returns Parsed. After None the position is at a '[' or at
    // the end, which Parse relies on to make progress.
    KeyResult ParseKey(IniKey* out)
    {
        SkipBlanks();
        if (AtEnd() || Current() == '[')
            return KeyResult::None;
        const size_t equals = m_text.find('=', m_position);
        if (equals == std::string_view::npos) {
            m_position = m_text.size();
            return KeyResult::None;
        }
        size_t keyEnd = equals;
        while (keyEnd > m_position && IsBlank(m_text[keyEnd - 1]))
            --keyEnd;
        out->key = std::string(m_text.substr(m_position, keyEnd - m_position));
        m_position = equals + 1;
        // Compared after the blanks are skipped to notice a value that is not on the key's line.
        // For "a=\nb=1" the count rises by one, a is dropped, and the position is already at b.
        const int lines = m_lines;
        // A value on a later line, or only a comment, is no value: the key is not stored.
        if (SkipBlanks() || m_lines != lines || AtEnd())
            return KeyResult::Dropped;
        const char quote = Current();
        // Quotes keep ';', '#' and outer spaces in the value, and make an empty value possible:
        // a="" is stored, while a= is dropped. Without a closing quote the value ends with the
        // line.
        if (quote == '"' || quote == '\'') {
            const size_t start = ++m_position;
            while (!AtEnd() && Current() != quote && !IsLineEnd(Current()))
                ++m_position;
            out->value = std::string(m_text.substr(start, m_position - start));
            // The rest of the line is passed over, or it would be read as the start of the next
            // key.
            while (!AtEnd() && !IsLineEnd(Current()))
                ++m_position;
            return KeyResult::Parsed;
        }
        const size_t start = m_position;
        // Spaces inside the value stay and those at its end go: "a=b c ; note" gives "b c". The
        // comment is left for the next SkipBlanks.
        while (!AtEnd() && !IsLineEnd(Current()) && Current() != ';' && Current() != '#')
            ++m_position;
        size_t end = m_position;
        while (end > start && (m_text[end - 1] == ' ' || m_text[end - 1] == '\t'))
            --end;
        out->value = std::string(m_text.substr(start, end - start));
        return KeyResult::Parsed;
    }

private:
    bool NextIs(char byte) const { return m_position + 1 < m_text.size() && m_text[m_position + 1] == byte; }

    std::string_view m_text;
    size_t m_position = 0;
    int m_lines = 0;
};

// Gives the first entry with exactly this name, case included, or the list's end. A template so
// that constant and changeable lists share it.
template <typename List, typename Name>
auto FindNamed(List& list, std::string_view name, Name nameOf)
{
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        if (nameOf(*entry) == name)
            return entry;
    }
    return list.end();
}

std::string_view SectionName(const IniSection& section) { return section.name; }
std::string_view KeyName(const IniKey& key) { return key.key; }

}  // namespace

IniFile::IniFile(const char* fileName) : m_fileName(fileName != nullptr ? fileName : "")
{
    int size = 0;
    // A saved file hides the bundled one of the same name, even when it cannot be read. When
    // neither exists, the INI starts empty but keeps its name, so a later Write can create the
    // file.
    const bool saved = LoadSave_SaveFileExists(fileName);
    char* bytes = saved ? LoadSave_ReadSaveFile(fileName, &size, SANDBOX_TEXT_LIMIT)
                        : LoadSave_ReadBundleFile(fileName, &size, SANDBOX_TEXT_LIMIT);
    // A file that is there but could not be read whole must not be replaced by the few keys a
    // write adds: such an INI keeps no name.
    if (bytes == nullptr && (saved || LoadSave_BundleFileExists(fileName))) {
        std::fprintf(stderr, "Error! '%s' could not be read; it is not written over.\n", m_fileName->c_str());
        m_fileName.reset();
    }
    if (bytes == nullptr)
        return;
    Parse(std::string_view(bytes, static_cast<size_t>(size)));
    // Can go now, since Parse copied every name and value into strings of its own.
    MEM_FREE(bytes);
}

// Replaces the sections but leaves the file name and m_dirty alone. Text without a section gives
// an empty INI and still returns true.
bool IniFile::OpenFromString(std::string_view text)
{
    m_sections.clear();
    Parse(text);
    return true;
}

std::optional<IniFile> IniFile::LoadOptions(const char* path)
{
    const std::string text = path;
    const size_t cut = text.rfind('/');
    // Without a slash, cut is npos and cut + 1 wraps to 0, so "a.ini" opens "a.ini" in ".". With
    // one, "x/a.ini" opens "a.ini" in "x/".
    const std::string folder = cut == std::string::npos ? "." : text.substr(0, cut + 1);
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer, and O_NOCTTY keeps a
    // terminal from becoming the process's controlling one.
    const int descriptor = Sandbox_OpenIn(folder, text.substr(cut + 1), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        return std::nullopt;
    int size = 0;
    char* bytes = Sandbox_ReadWholeFile(descriptor, path, SANDBOX_OPTIONS_LIMIT, &size);
    close(descriptor);
    if (bytes == nullptr)
        return std::nullopt;
    IniFile file;
    file.OpenFromString(std::string_view(bytes, static_cast<size_t>(size)));
    MEM_FREE(bytes);
    return file;
}

// Adds to the sections already there. Keys before the first section are not stored, and an
// unclosed '[' ends the reading but keeps what was read so far.
void IniFile::Parse(std::string_view text)
{
    IniParser parser(text);
    std::optional<std::string> first = parser.ParseSection();
    if (!first)
        return;
    m_sections.push_front(IniSection{*first, {}});
    IniSection* current = &m_sections.front();
    while (!parser.AtEnd()) {
        IniKey key;
        const IniParser::KeyResult parsed = parser.ParseKey(&key);
        if (parsed == IniParser::KeyResult::Parsed)
            current->keys.push_front(std::move(key));
        if (parsed != IniParser::KeyResult::None || parser.AtEnd() || parser.Current() != '[')
            continue;
        std::optional<std::string> next = parser.ParseSection();
        if (!next)
            return;
        m_sections.push_front(IniSection{*next, {}});
        // Keys go to the section just added, so the pointer has to move along with each push.
        current = &m_sections.front();
    }
}

const IniSection* IniFile::FindSection(std::string_view section) const
{
    const auto found = FindNamed(m_sections, section, SectionName);
    return found != m_sections.end() ? &*found : nullptr;
}

const IniKey* IniFile::FindKey(std::string_view section, std::string_view key) const
{
    const IniSection* found = FindSection(section);
    if (found == nullptr)
        return nullptr;
    const auto entry = FindNamed(found->keys, key, KeyName);
    return entry != found->keys.end() ? &*entry : nullptr;
}

// The view points into the stored value, so it must not be used after that key is changed or
// deleted.
std::optional<std::string_view> IniFile::Find(std::string_view section, std::string_view key) const
{
    const IniKey* found = FindKey(section, key);
    return found != nullptr ? std::optional<std::string_view>(found->value) : std::nullopt;
}

IniSection* IniFile::MutableSection(std::string_view section)
{
    const auto found = FindNamed(m_sections, section, SectionName);
    return found != m_sections.end() ? &*found : nullptr;
}

bool IniFile::SetValue(const char* section, const char* key, const char* value)
{
    // Set before the command check, so that a flush passes the m_dirty test in Write even when
    // nothing else has changed.
    m_dirty = true;
    // This section name is a command and is never stored. Only INI_FILE_FLUSH with NOW writes, but
    // every key under it returns true.
    if (section != nullptr && std::string_view(section) == "SYSTEM_COMMAND") {
        if (key != nullptr && value != nullptr && std::string_view(key) == "INI_FILE_FLUSH"
            && std::string_view(value) == "NOW")
            Write();
        return true;
    }
    if (section == nullptr || key == nullptr)
        return false;
    IniSection* target = MutableSection(section);
    if (target == nullptr) {
        m_sections.push_front(IniSection{section, {}});
        target = &m_sections.front();
    }
    auto entry = FindNamed(target->keys, key, KeyName);
    if (entry == target->keys.end()) {
        target->keys.push_front(IniKey{key, {}});
        entry = target->keys.begin();
    }
    // A null value is stored as an empty one; it does not delete the key.
    entry->value = value != nullptr ? value : "";
    return true;
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    IniSection* target = MutableSection(section);
    if (target == nullptr)
        return false;
    const auto entry = FindNamed(target->keys, key, KeyName);
    if (entry == target->keys.end())
        return false;
    target->keys.erase(entry);
    // Set only after a real removal, so a failed delete causes no write.
    m_dirty = true;
    return true;
}

bool IniFile::DeleteSection(std::string_view section)
{
    const auto found = FindNamed(m_sections, section, SectionName);
    if (found == m_sections.end())
        return false;
    m_sections.erase(found);
    m_dirty = true;
    return true;
}

// Returns the text whether or not it is saved. Sections and keys come out from the front of their
// lists, so a file read as [a] [b] is written as [b] [a]. Comments are lost, since the parser does
// not store them.
std::string IniFile::Write()
{
    std::string text;
    for (const IniSection& section : m_sections) {
        text += "[" + section.name + "]\r\n";
        // The quotes let an empty value be read back as a value; bare, the key would be dropped.
        for (const IniKey& key : section.keys)
            text += key.key + "=\"" + key.value + "\"\r\n";
    }
    if (m_dirty && m_fileName) {
        LoadSave_WriteSaveFile(m_fileName->c_str(), text.data(), static_cast<int>(text.size()));
        m_dirty = false;
    }
    return text;
}
