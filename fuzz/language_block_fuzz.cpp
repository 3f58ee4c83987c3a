// The language block's reader (Language_Load) over the bytes as the game data, the body at its start.
// A block that reads has every text inside the bytes and ended there, and as many texts per language
// as entry ids; one that does not leaves no language.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/GameData/GameDataView.h"
#include "Files/Language/Language.h"
#include "FuzzCheck.h"

namespace {

void CheckText(const std::vector<uint8_t>& bytes, const char* text)
{
    if (text == nullptr)
        return;
    const auto* at = reinterpret_cast<const uint8_t*>(text);
    FuzzCheck(at >= bytes.data() && at < bytes.data() + bytes.size());
    FuzzCheck(std::memchr(at, 0, static_cast<size_t>(bytes.data() + bytes.size() - at)) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    const bool read = Language_Load(GameDataView(bytes.data(), bytes.size()), 0);
    const LanguageTables& tables = Language_Tables();
    FuzzCheck(read || (tables.languages.empty() && tables.current == -1));
    FuzzCheck((tables.current == 0) == !tables.languages.empty());
    for (const char* id : tables.entryIds)
        CheckText(bytes, id);
    for (const Language& language : tables.languages) {
        FuzzCheck(language.entries.size() == tables.entryIds.size());
        CheckText(bytes, language.name);
        CheckText(bytes, language.region);
        for (const char* entry : language.entries)
            CheckText(bytes, entry);
    }
    return 0;
}
