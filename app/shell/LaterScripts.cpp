/*
 * Defines an empty script for each name in QOR_LATER_SCRIPTS; an empty list defines none.
 */
#include "shell/LaterScripts.h"

#define QOR_EMPTY_SCRIPT(Name)                                                                                         \
    KRL_SCRIPT(Name) { }

QOR_LATER_SCRIPTS(QOR_EMPTY_SCRIPT)
