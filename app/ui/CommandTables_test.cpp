// The commands the interface's tables name: every one has its script, and the menus agree with the
// command table's menu paths, both ways.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "ui/Ui.h"
#include "ui/kernels/ButtonDefinitionTable.h"
#include "ui/kernels/ExtraTable.h"
#include "ui/kernels/MenuTable.h"
#include "ui/kernels/TabTable.h"

namespace {

using CommandTables = AppHarness;

// Every command script the interface's tables name.
std::set<std::string> TableNames()
{
    std::set<std::string> names;
// Takes whatever a row holds and expands to nothing, which drops the row kinds that name no
// script.
#define QOR_SKIP(...)
// The script's name is only turned into a string here, so a name without a script still compiles
// and is caught by the test at run time.
#define QOR_DEFINITION_NAME(With, Name, Script, ...) names.insert(#Script);
    QOR_BUTTON_DEFINITIONS(QOR_SKIP, QOR_DEFINITION_NAME, QOR_DEFINITION_NAME, QOR_DEFINITION_NAME, )
#define QOR_ENTRY_NAME(Caption, Script) names.insert(#Script);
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

// The menu entries' scripts by path, "Title/Caption".
std::map<std::string, std::string> MenuEntries()
{
    std::map<std::string, std::string> entries;
    // Carried from a title row to the entry rows after it, so the table must list each title
    // before its entries.
    std::string title;
#define QOR_MENU_TITLE(Title) title = Title;
#define QOR_MENU_ENTRY(Caption, Script) entries[title + "/" + Caption] = #Script;
    QOR_MENUS(QOR_MENU_TITLE, QOR_MENU_ENTRY)
#undef QOR_MENU_TITLE
#undef QOR_MENU_ENTRY
    return entries;
}

TEST_F(CommandTables, EveryScriptTheTablesNameIsWritten)
{
    ExpectCleanRun(RunInFrame([] {
        // CommandScript falls back to this script for a name it cannot find, so a missing command
        // shows up as an equal index. BtScrDefault itself would always be equal and is left out of
        // the loop.
        const double inert = krl::asset_get_index("BtScrDefault").Real();
        for (const std::string& name : TableNames())
            if (name != "BtScrDefault") {
                EXPECT_NE(qor::ui::CommandScript(name.c_str()), inert) << name;
            }
        // Proves the fallback that the loop above relies on.
        EXPECT_EQ(qor::ui::CommandScript("NoSuchScriptAnywhere"), inert);
    }));
}

TEST_F(CommandTables, TheMenusAndTheCommandTableAgreeBothWays)
{
    const std::map<std::string, std::string> entries = MenuEntries();
    std::map<std::string, std::string> rows;
// An empty menu path marks a command that is in no menu. Should two rows share a path, the later
// one replaces the earlier.
#define QOR_MENU_ROW(Script, Hotkey, Menu, Tip)                                                                        \
    if (*(Menu) != '\0')                                                                                               \
        rows[Menu] = #Script;
    QOR_COMMANDS(QOR_MENU_ROW)
#undef QOR_MENU_ROW
    for (const auto& [path, entry] : entries) {
        const auto row = rows.find(path);
        // This has to stop the test, since the next line reads through the iterator.
        ASSERT_NE(row, rows.end()) << path << " has no command row";
        EXPECT_EQ(row->second, entry) << path;
    }
    // The first pass finds entries without a command row; only this one finds rows whose path
    // leads to no entry.
    for (const auto& [path, row] : rows) {
        const auto entry = entries.find(path);
        ASSERT_NE(entry, entries.end()) << path << " is in no menu";
        EXPECT_EQ(entry->second, row) << path;
    }
}

}  // namespace
