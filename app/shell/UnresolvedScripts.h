#pragma once
// The commands that the interface's tables name but that no part has written yet (or that are still
// stand-ins in LaterScripts.h): their buttons, switches, menu entries and tabs run BtScrDefault and
// stay inert until then. A part that writes one takes its name off this list and adds its row to
// commands/Commands.h; a test checks the list against the tables.

#define QOR_UNRESOLVED_SCRIPTS(X)                                                                                      \
    X(BtScrOutlineToggle)
