#pragma once
// The rules of the input boxes that hold settings: extension lists (three-character groups, one
// extension each) and the autosave interval (up to four digits read as minutes and seconds).
// Texts are UTF-8; lengths and groups count characters, as the script language does.

#include <string>
#include <string_view>

namespace qor::ui {

// Every character is one of the extension character set; the empty text is valid.
bool ExtensionListValid(std::string_view text);
// The complete three-character groups of the text; a last, incomplete group is not stored.
std::string ExtensionSetting(std::string_view text);
// The text with ", " between its groups, the incomplete last group included: "datpa" shows "dat, pa".
std::string ExtensionDisplay(std::string_view text);

struct IntervalReading {
    bool valid = false;   // the text held only ASCII digits
    std::string digits;   // the text without its leading zeros
    std::string display;  // "mm:ss", with " (off)" for zero
    int seconds = 0;      // minutes x 60 + seconds; the seconds are not carried into minutes
};
IntervalReading ReadInterval(std::string_view text);

// The text an interval field opens with. The minutes stop at 99 and the rest shows as seconds, so the
// four digits the field edits read back as the same value up to 6039 s (99:99); above that the
// field shows its largest value.
std::string IntervalOpeningText(int seconds);

}  // namespace qor::ui
