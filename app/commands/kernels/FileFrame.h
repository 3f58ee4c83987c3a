#pragma once
// The import and export commands' frame: the folder a dialog starts in, and the caption and filter
// built from an extension list (whole groups of three characters, each an extension without its dot).

#include <functional>
#include <optional>
#include <string>

namespace qor::commands {

// The remembered folder, or the fallback when none is remembered; one that is not a folder here
// (the settings' first-start "C:\", a folder since removed) becomes home.
std::string StartFolder(const std::optional<std::string>& last, const std::string& fallback, const std::string& home,
    const std::function<bool(const std::string&)>& isFolder);

struct OpenDialogForm {
    std::string caption;
    std::string filter;
};

// The open dialog's caption and its one filter entry from the heads C and F:
// C + "oam or dmp or bin) file" and F + "oam or .dmp or .bin)|*.oam;*.dmp;*.bin".
// An empty list leaves both at their heads.
OpenDialogForm OpenForm(const std::string& list, const std::string& captionHead, const std::string& filterHead);

// The save dialog's filter: "Select one...||" and one entry per extension, labelled by T (which
// ends in "|*."): "oam" + T + "oam|dmp" + T + "dmp".
std::string SaveForm(const std::string& list, const std::string& label);

}  // namespace qor::commands
