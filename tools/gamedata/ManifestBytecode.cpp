/*
 * Turns the manifest's bytecode list into code units that line up with the code table. Units are
 * first laid out for the whole table, then each entry finds its unit through resolveCode and fills
 * in its words and counts. Bad input leaves through Fail as a ManifestError carrying the field's
 * path.
 */
#include "ManifestBytecode.h"

#include <charconv>
#include <set>

namespace gamedata {

namespace {

// At most ten characters means at most eight digits, so the value fits 32 bits; stopping before
// the end reveals a character that is not hex, as in "0x12g4".
uint32_t ReadWord(const JsonValue& value)
{
    const std::string text = value.Text();
    const char* const digits = text.data() + 2;
    const char* const end = text.data() + text.size();
    uint32_t word = 0;
    const bool hex = text.size() > 2 && text.size() <= 10 && text.starts_with("0x");
    if (!hex || std::from_chars(digits, end, word, 16).ptr != end)
        value.Fail("\"" + text + "\" is no word: \"0x\" and one to eight hex digits");
    return word;
}

// Lowest byte first: 0x07520000 is appended as 00 00 52 07.
void AppendWord(std::vector<uint8_t>& bytes, uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(word >> shift));
}

uint16_t ReadCount(JsonFields& fields, const char* key)
{
    const std::optional<JsonValue> value = fields.Optional(key);
    return value ? static_cast<uint16_t>(value->Integer(0, UINT16_MAX)) : 0;
}

}  // namespace

std::vector<CodeEntry> ReadManifestBytecode(JsonFields& top, const std::vector<std::string>& code,
    const std::function<int32_t(const JsonValue& name)>& resolveCode)
{
    const std::vector<JsonValue> entries = top.Array("bytecode");
    // An empty list counts the same as an absent section.
    if (entries.empty())
        return {};
    std::vector<CodeEntry> units;
    for (const std::string& name : code)
        units.push_back(CodeEntry{.name = name});
    std::set<int32_t> given;
    for (const JsonValue& entry : entries) {
        JsonFields fields = entry.Object();
        const JsonValue name = fields.Required("code");
        const int32_t index = resolveCode(name);
        if (!given.insert(index).second)
            name.Fail("\"" + name.Text() + "\" is given bytecode twice");
        // The index is used directly, so resolveCode must return a position within code.
        CodeEntry& unit = units[static_cast<size_t>(index)];
        const JsonValue words = fields.Required("words");
        for (const JsonValue& word : words.Array())
            AppendWord(unit.bytecode, ReadWord(word));
        if (unit.bytecode.empty())
            words.Fail("a code unit's bytecode needs at least one word");
        unit.localsCount = ReadCount(fields, "locals");
        unit.argumentCount = ReadCount(fields, "arguments");
        fields.RefuseUnknown();
    }
    return units;
}

}  // namespace gamedata
