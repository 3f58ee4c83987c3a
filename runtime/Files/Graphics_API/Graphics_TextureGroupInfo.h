#pragma once
// The debug overlay's texture-group table, shown while texturegroup_set_mode's debug switch is on:
// every group of the game's own (not the runtime's "__WZ__" groups) with its load status.

#include <string>
#include <string_view>
#include <vector>

struct TextureGroupInfoRow {
    std::string name;
    std::string_view status;  // "Fetched", "Loaded", "Loading", "Unloaded" or "Unknown": compared by text
    bool operator==(const TextureGroupInfoRow&) const = default;
};

// The table's rows in group order.
std::vector<TextureGroupInfoRow> GR_TextureGroup_Info_Rows();
// Draws the table with the overlay's outlined text: the title at (10, 100), the "Name:" and
// "Status:" headings two lines below, then a row per group; the name column is as wide as the widest
// group name plus 20, at least 200.
void GR_TextureGroup_Draw_Info();
