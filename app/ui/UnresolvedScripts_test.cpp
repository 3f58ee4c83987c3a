// The names of commands still to come: the list of them against the tables that name them, and the
// menus against the command table's menu paths, both ways.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "commands/Commands.h"
#include "harness/AppHarness.h"
#include "shell/LaterScripts.h"
#include "shell/UnresolvedScripts.h"
#include "ui/Ui.h"
#include "ui/kernels/ButtonDefinitionTable.h"
#include "ui/kernels/ExtraTable.h"
#include "ui/kernels/MenuTable.h"
#include "ui/kernels/TabTable.h"

namespace {

using UnresolvedScripts = AppHarness;

// The names become a set, so the order of the list and a name given twice make no difference to
// the comparisons.
std::set<std::string> Unresolved()
{
#define QOR_UNRESOLVED_NAME(Name) #Name,
    return {QOR_UNRESOLVED_SCRIPTS(QOR_UNRESOLVED_NAME)};
#undef QOR_UNRESOLVED_NAME
}

// Every command script the interface's tables name.
std::set<std::string> TableNames()
{
    // One script may serve several buttons, tabs or menu entries; the set keeps it once.
    std::set<std::string> names;
// Takes the place of the title and group rows, which name no script.
#define QOR_SKIP(...)
#define QOR_DEFINITION_NAME(With, Name, Script, ...) names.insert(#Script);
    QOR_BUTTON_DEFINITIONS(QOR_SKIP, QOR_DEFINITION_NAME, QOR_DEFINITION_NAME, QOR_DEFINITION_NAME, )
#define QOR_ENTRY_NAME(Caption, Script, Tip) names.insert(#Script);
    QOR_MENUS(QOR_SKIP, QOR_ENTRY_NAME)
#define QOR_TAB_NAME(Caption, Script, Tip, Available) names.insert(#Script);
    QOR_TABS(QOR_TAB_NAME)
#define QOR_HANDLE_NAME(Sprite, Script) names.insert(#Script);
    QOR_HANDLE_BUTTONS(QOR_HANDLE_NAME)
#define QOR_TYPE_NAME(Step, Limit) names.insert(#Step);
    QOR_INPUT_BOX_TYPES(QOR_TYPE_NAME)
#undef QOR_SKIP
#undef QOR_DEFINITION_NAME
#undef QOR_ENTRY_NAME
#undef QOR_TAB_NAME
#undef QOR_HANDLE_NAME
#undef QOR_TYPE_NAME
    return names;
}

// Used both for a menu entry and for a row of the command table, so the two sides can be compared
// field by field under the same path.
struct Command {
    std::string script, tooltip;
};

// The menu entries by path, "Title/Caption".
std::map<std::string, Command> MenuEntries()
{
    std::map<std::string, Command> entries;
    // Carries the current menu from a title row to the entries after it, so the table's order
    // matters: the title "File" followed by a caption "X" gives the key "File/X". A caption
    // repeated under one title would overwrite the earlier entry.
    std::string title;
#define QOR_MENU_TITLE(Title) title = Title;
#define QOR_MENU_ENTRY(Caption, Script, Tip) entries[title + "/" + Caption] = {#Script, Tip};
    QOR_MENUS(QOR_MENU_TITLE, QOR_MENU_ENTRY)
#undef QOR_MENU_TITLE
#undef QOR_MENU_ENTRY
    return entries;
}

// Holds the list to the tables in both directions: a name without a script that is not listed
// fails, and so does a listed name that has since got its script.
TEST_F(UnresolvedScripts, TheListHoldsExactlyTheTablesNamesWithNoScriptYet)
{
    ExpectCleanRun(RunInFrame([] {
        const double inert = krl::asset_get_index("BtScrDefault").Real();
        std::set<std::string> inertNames;
        // BtScrDefault itself is left out, because a table may name it on purpose and it would
        // otherwise count as a command still to come.
        for (const std::string& name : TableNames())
            if (name != "BtScrDefault" && qor::ui::CommandScript(name.c_str()) == inert)
                inertNames.insert(name);
        EXPECT_EQ(inertNames, Unresolved());
        // The stand-ins among the later scripts exist, yet count as still to come.
#define QOR_EXPECT_STAND_IN(Name)                                                                                      \
    EXPECT_GE(krl::asset_get_index(#Name).Real(), 0);                                                                  \
    EXPECT_EQ(qor::ui::CommandScript(#Name), inert);
        QOR_LATER_SCRIPTS(QOR_EXPECT_STAND_IN)
#undef QOR_EXPECT_STAND_IN
        EXPECT_EQ(qor::ui::CommandScript("NoSuchScriptAnywhere"), inert);
    }));
}

// The first loop looks up each menu entry in the command table, the second each command with a
// menu path among the entries. One loop alone would miss what exists on the other side only.
TEST_F(UnresolvedScripts, TheMenusAndTheCommandTableAgreeBothWays)
{
    const std::set<std::string> unresolved = Unresolved();
    const std::map<std::string, Command> entries = MenuEntries();
    std::map<std::string, Command> rows;
// A command with an empty menu path appears in no menu and is left out of the comparison.
#define QOR_MENU_ROW(Script, Hotkey, Menu, Tip)                                                                        \
    if (*(Menu) != '\0')                                                                                               \
        rows[Menu] = {#Script, Tip};
    QOR_COMMANDS(QOR_MENU_ROW)
#undef QOR_MENU_ROW
    for (const auto& [path, entry] : entries) {
        // An entry whose command is still to come is not required to have a command row.
        if (unresolved.contains(entry.script))
            continue;
        const auto row = rows.find(path);
        // Stops the test here, since the lines below read through the iterator and must not do so
        // at the end of the map.
        ASSERT_NE(row, rows.end()) << path << " has no command row";
        EXPECT_EQ(row->second.script, entry.script) << path;
        EXPECT_EQ(row->second.tooltip, entry.tooltip) << path;
    }
    for (const auto& [path, row] : rows) {
        const auto entry = entries.find(path);
        ASSERT_NE(entry, entries.end()) << path << " is in no menu";
        // The tooltip is not compared again: the first loop has done so for the entries whose
        // scripts are resolved.
        EXPECT_EQ(entry->second.script, row.script) << path;
    }
}

}  // namespace
