/*
 * Lists the texture groups with their load status and draws that list as a two-column table
 * through the debug overlay. The drawing fetches the rows anew on each call, so the table follows
 * the current status.
 */
#include "Files/Graphics_API/Graphics_TextureGroupInfo.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"

namespace {

constexpr uint32_t OUTLINE = 0xFF000000u;
constexpr uint32_t TEXT = 0xFFFFFFFFu;
constexpr float LEFT = 10.0f;
constexpr float TOP = 100.0f;
constexpr int NAME_COLUMN_LEAST = 200;

const char* StatusText(int status)
{
    switch (status) {
    case 3:
        return "Fetched";
    case 2:
        return "Loaded";
    case 1:
        return "Loading";
    case 0:
        return "Unloaded";
    default:
        return "Unknown";
    }
}

}  // namespace

std::vector<TextureGroupInfoRow> GR_TextureGroup_Info_Rows()
{
    std::vector<TextureGroupInfoRow> rows;
    const std::vector<TextureGroup>& groups = TextureGroups();
    for (size_t index = 0; index < groups.size(); ++index) {
        // Searching backwards from position 0 can match only at the start, so this leaves out just
        // the groups whose names begin with the prefix.
        if (groups[index].name.rfind("__WZ__", 0) != 0)
            rows.push_back({groups[index].name, StatusText(GR_TextureGroup_Get_Status(static_cast<int>(index)))});
    }
    return rows;
}

void GR_TextureGroup_Draw_Info()
{
    int nameColumn = NAME_COLUMN_LEAST;
    // The width is measured over all groups, including those the rows leave out. If the widest
    // name takes 230, the column is 250 and the statuses start at 260.
    for (const TextureGroup& group : TextureGroups())
        nameColumn = std::max(nameColumn, DebugOverlay_TextWidth(group.name.c_str(), INT_MAX) + 20);
    const float statusX = static_cast<float>(nameColumn) + LEFT;
    DebugOverlay_PrintOutlined(LEFT, TOP, OUTLINE, TEXT, "Texture Group Info");
    float y = TOP + 2.0f * DEBUG_OVERLAY_LINE_HEIGHT;
    DebugOverlay_PrintOutlined(LEFT, y, OUTLINE, TEXT, "Name:");
    DebugOverlay_PrintOutlined(statusX, y, OUTLINE, TEXT, "Status:");
    for (const TextureGroupInfoRow& row : GR_TextureGroup_Info_Rows()) {
        // Stepping before printing puts the first row one line below the headings.
        y += DEBUG_OVERLAY_LINE_HEIGHT;
        DebugOverlay_PrintOutlined(LEFT, y, OUTLINE, TEXT, row.name.c_str());
        DebugOverlay_PrintOutlined(statusX, y, OUTLINE, TEXT, row.status.data());  // a literal, so ended
    }
}
