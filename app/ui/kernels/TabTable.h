#pragma once
// The module tabs, one row per tab slot in slot order (slot i shows module i + 1): caption, command
// script by name, tooltip ("" for none) and when the slot gets a tab: ALWAYS, NEVER, NOT_PUBLIC (only
// outside the release build) or DEBUG (while debugging is on at set-up).

#define QOR_TABS(TAB)                                                                                                  \
    TAB("Background (NAM)", BtScrModuleNam,                                                                            \
        "Background Module (Nametables)#\nNametables are how the NES arranges\nthe background tiles to be displayed "  \
        "on the screen.\n\nUse this module to edit the background nametables.\nYou may edit nametables 0, 1, 2 or "    \
        "3.\n\nUse the TAB hotkey to alternate\nbetween the NAM and OAM modules.",                                     \
        ALWAYS)                                                                                                        \
    TAB("Sprites", BtScrModuleOam,                                                                                     \
        "Sprites Module (Object Attribute Memory)#\nIn the OAM module you can edit the\nsimple on-screen sprites. "    \
        "This is RAW data\nfor the sprites layer. The sprites data\nis shown on the OAM Picker on the bottom "         \
        "right.\n\nUse the TAB hotkey to alternate\nbetween the NAM and OAM modules.",                                 \
        ALWAYS)                                                                                                        \
    TAB("Tiles (CHR)", BtScrModuleChr,                                                                                 \
        "Tiles Module#\nTiles are also known as CHR (short for CHaRacter)\nin NES terminology. This module "           \
        "offers\nbasic CHR pages view and some CHR fill functions.",                                                   \
        ALWAYS)                                                                                                        \
    TAB("Palette", BtScrModulePal,                                                                                     \
        "Color Look up Table Module#\nAllows you to edit the NES' system palette.\nNote that the NES' system palette " \
        "is not configurable,\nbut this feature is included for general pixel art purposes.\nChanges are not saved.",  \
        ALWAYS)                                                                                                        \
    TAB("Mtt", BtScrModuleMtt,                                                                                         \
        "Metatiles Module#\nHere you can create tile combinations to be used on maps.\nWhen placing a metatile on a "  \
        "map or nametable only the tiles are placed.",                                                                 \
        NOT_PUBLIC)                                                                                                    \
    TAB("Map", BtScrModuleMap, "Map Module#\nCreate levels here using tiles or metatiles.", NOT_PUBLIC)                \
    TAB("Mts", BtScrDefault, "", NEVER)                                                                                \
    TAB("Ani", BtScrDefault, "", NEVER)                                                                                \
    TAB("Obj", BtScrDefault, "", NEVER)                                                                                \
    TAB("Cut", BtScrDefault, "", NEVER)                                                                                \
    TAB("Screen", BtScrDefault, "", NEVER)                                                                             \
    TAB("Prev", BtScrModulePrev, "Prev Module#\nView the four nametables side by side.", ALWAYS)                       \
    TAB("Debug", BtScrModuleDebug, "", DEBUG)                                                                          \
    TAB("Hex", BtScrModuleHex, "", DEBUG)
