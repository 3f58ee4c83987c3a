#pragma once
// The editor's commands, one row each: the script that runs it, the hotkey shown for it, the menu path
// it sits under ("" when no menu lists it) and its tooltip ("" for none). Menus, tooltips and the
// hotkey chain read this one table, so a command's texts live in one place.
//
//     X(Script, "Hotkey", "Menu path", "Tooltip")
//
// Rows are grouped by the part of the editor that owns the command.

// The project file, the tutorial and the undo history, as the menu bar lists them.
#define QOR_COMMANDS(X)                                                                                                \
    X(BtScrExportQorAs, "", "File/Save Project As...",                                                                 \
        "Save Project as#\nOpens a dialog to select a name and location to\nsave the current project in a .qor file.") \
    X(BtScrReloadTutorial, "", "Help/Reload tutorial", "")                                                             \
    X(Undo, "Ctrl+Z", "Edit/Undo [{Ctrl+Z}]", "Undo#\nReverts the last change made.")                                  \
    X(Redo, "Ctrl+Y", "Edit/Redo [{Ctrl+Y}]", "Redo#\nReapplies an undone change.")
