/*
 * Chooses a dialog's start folder and builds the dialog texts, asking the caller's predicate about
 * folders instead of the disk. Both forms cut the extension list into groups first and then join
 * them, with the last group closing the text.
 */
#include "commands/kernels/FileFrame.h"

#include <vector>

namespace qor::commands {

namespace {

constexpr size_t GROUP = 3;

// The list's whole groups; a short tail is not one.
std::vector<std::string> Groups(const std::string& list)
{
    std::vector<std::string> groups;
    // With "datpa" the second group would need six characters of five, so only "dat" is taken.
    for (size_t at = 0; at + GROUP <= list.size(); at += GROUP)
        groups.push_back(list.substr(at, GROUP));
    return groups;
}

}  // namespace

std::string StartFolder(const std::optional<std::string>& last, const std::string& fallback, const std::string& home,
    const std::function<bool(const std::string&)>& isFolder)
{
    // An empty remembered text still counts as remembered, so it leads to home and not to the
    // fallback.
    const std::string& folder = last ? *last : fallback;
    return !folder.empty() && isFolder(folder) ? folder : home;
}

OpenDialogForm OpenForm(const std::string& list, const std::string& captionHead, const std::string& filterHead)
{
    const std::vector<std::string> groups = Groups(list);
    OpenDialogForm form{captionHead, filterHead};
    std::string patterns;
    for (size_t index = 0; index < groups.size(); ++index) {
        const bool last = index + 1 == groups.size();
        form.filter += groups[index];
        form.caption += groups[index];
        patterns += groups[index];
        form.caption += last ? ") file" : " or ";
        // The filter head brings the first extension's dot, so each separator carries the dot of
        // the next one.
        form.filter += last ? ")|*." : " or .";
        if (!last)
            patterns += ";*.";
    }
    // The patterns are collected apart because they must follow the complete label.
    form.filter += patterns;
    return form;
}

std::string SaveForm(const std::string& list, const std::string& label)
{
    const std::vector<std::string> groups = Groups(list);
    std::string filter = "Select one...||";
    for (size_t index = 0; index < groups.size(); ++index) {
        filter += groups[index] + label + groups[index];
        if (index + 1 < groups.size())
            filter += "|";
    }
    return filter;
}

}  // namespace qor::commands
