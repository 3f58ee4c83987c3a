// The tutorial project's text description as its build tool reads it (ParseDescription): a
// description is either refused with a message naming a line, or within the screen's bounds, with
// no cell written twice and each character but the space listed once, at most a page of tiles.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "FuzzCheck.h"
#include "TutorialProject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qor::nes;
    std::string error;
    const std::optional<tutorialproject::Description> description
        = tutorialproject::ParseDescription(std::string_view(reinterpret_cast<const char*>(data), size), error);
    FuzzCheck(description.has_value() == error.empty());
    if (!description) {
        FuzzCheck(error.starts_with("line "));
        return 0;
    }
    FuzzCheck(!description->name.empty());
    FuzzCheck(std::ranges::all_of(description->palette, [](uint8_t colour) { return colour <= 0x3F; }));
    std::set<int> cells;
    std::set<uint32_t> written;
    for (const tutorialproject::TextLine& text : description->texts) {
        FuzzCheck(text.column >= 0 && text.row >= 0 && text.row < NAMETABLE_ROWS);
        FuzzCheck(!text.codes.empty() && text.column + text.codes.size() <= static_cast<size_t>(NAMETABLE_COLUMNS));
        FuzzCheck(text.subpalette >= 0 && text.subpalette < BACKGROUND_SUBPALETTES);
        for (size_t at = 0; at < text.codes.size(); ++at) {
            FuzzCheck(cells.insert(NametableCell(text.column + static_cast<int>(at), text.row)).second);
            if (text.codes[at] != ' ')
                written.insert(text.codes[at]);
        }
    }
    std::set<uint32_t> listed;
    for (const tutorialproject::Character& character : description->characters)
        FuzzCheck(listed.insert(character.code).second);
    FuzzCheck(listed == written && listed.size() < static_cast<size_t>(PAGE_TILES));
    return 0;
}
