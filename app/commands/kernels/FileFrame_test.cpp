// The command frame's start folder and the dialog forms built from extension lists.

#include "commands/kernels/FileFrame.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::commands;

// A remembered folder rules out the fallback even when it is unusable: the last two cases end at
// home although "/fallback/" passes the folder test.
TEST(StartFolder, RememberedThenFallbackThenHome)
{
    // The predicate knows two folders, so no case depends on the disk.
    const auto onlyArt = [](const std::string& folder) { return folder == "/art/" || folder == "/fallback/"; };
    const struct {
        const char* name;
        std::optional<std::string> last;
        std::string fallback;
        std::string expected;
    } cases[] = {
        {"remembered", "/art/", "/fallback/", "/art/"},
        {"none remembered", std::nullopt, "/fallback/", "/fallback/"},
        {"the settings' first-start folder names none here", std::nullopt, "C:\\", "/home/u"},
        {"a removed folder", "/gone/", "/fallback/", "/home/u"},
        {"an empty text", "", "/fallback/", "/home/u"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartFolder(c.last, c.fallback, "/home/u", onlyArt), c.expected);
    }
}

TEST(OpenForm, OneEntryHoldsEveryExtension)
{
    // The heads end in "(" and "(." because the form adds only the closing parenthesis and the
    // dots between extensions.
    const OpenDialogForm oam = OpenForm("oamdmpbin", "Open a raw sprites data (", "raw spr data (.");
    EXPECT_EQ(oam.caption, "Open a raw sprites data (oam or dmp or bin) file");
    EXPECT_EQ(oam.filter, "raw spr data (.oam or .dmp or .bin)|*.oam;*.dmp;*.bin");

    // A lone extension is first and last at once, so it gets the closing text and no " or ".
    const OpenDialogForm single = OpenForm("dat", "C(", "F(.");
    EXPECT_EQ(single.caption, "C(dat) file");
    EXPECT_EQ(single.filter, "F(.dat)|*.dat");

    // Without a group even the closing parenthesis is left out, as it is added with the last
    // group.
    const OpenDialogForm empty = OpenForm("", "C", "F");
    EXPECT_EQ(empty.caption, "C");
    EXPECT_EQ(empty.filter, "F");

    // A short tail is no group.
    EXPECT_EQ(OpenForm("datpa", "C(", "F(.").filter, "F(.dat)|*.dat");
}

TEST(SaveForm, OneEntryPerExtensionAfterSelectOne)
{
    // Each extension stands twice, before the label and after its "*.", and no bar follows the
    // last one.
    EXPECT_EQ(SaveForm("oamdmpbin", " raw sprite data|*."),
        "Select one...||oam raw sprite data|*.oam|dmp raw sprite data|*.dmp|bin raw sprite data|*.bin");
    // The label appears only together with an extension, so an empty list leaves just the opening
    // entry.
    EXPECT_EQ(SaveForm("", " raw sprite data|*."), "Select one...||");
}

}  // namespace
