/*
 * Draws two audio debug views with the overlay's text and rectangle calls, one as a table of rows
 * and boxes, the other from rectangles and texts already laid out. Both run between
 * DebugOverlay_BeginDraw and DebugOverlay_EndDraw, where DebugOverlay_Draw calls them when their
 * flags are set.
 */
#include <climits>

#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Sound/AudioDebugView.h"

namespace {

constexpr float LEFT = 10.0f;
constexpr float TOP = 100.0f;
constexpr float LINE = 14.0f;
constexpr float BOX_WIDTH = 100.0f;
constexpr float BOX_PITCH = 105.0f;
constexpr float BOX_ID_OFFSET = 40.0f;
constexpr uint32_t OUTLINE = 0x0FF00000u;
constexpr uint32_t TITLE = 0xFFFFFFFFu;
constexpr uint32_t BOX_TEXT = 0xFFFF0000u;
constexpr uint32_t MARKER = 0xFFFF0000u;

}  // namespace

void AudioDebugView_Draw()
{
    const AudioDebugTable table = AudioDebugView_Rows();
    if (!table.hasContext)
        return;
    // Columns are sized by runs of the letter M in the debug font, so they follow the font rather
    // than fixed pixels.
    const float w3 = static_cast<float>(DebugOverlay_TextWidth("MMM", INT_MAX));
    const float w5 = static_cast<float>(DebugOverlay_TextWidth("MMMMM", INT_MAX));
    const float w8 = static_cast<float>(DebugOverlay_TextWidth("MMMMMMMM", INT_MAX));
    const float columns[7] = {LEFT, LEFT + w3, LEFT + 2 * w3, LEFT + 3 * w3, LEFT + 4 * w3, LEFT + 4 * w3 + w5,
        LEFT + 4 * w3 + w5 + 2 * w8};
    DebugOverlay_PrintOutlined(LEFT, TOP, OUTLINE, TITLE, "Audio Debug!");
    DebugOverlay_PrintOutlined(LEFT, TOP + LINE, OUTLINE, TITLE, "Active Sources");
    float y = TOP + 2 * LINE;
    for (const AudioDebugRow& row : table.rows) {
        for (int column = 0; column < 7; ++column)
            DebugOverlay_PrintOutlined(columns[column], y, OUTLINE, row.colour, row.columns[column].c_str());
        // Boxes start one w8 after the seventh column.
        float x = LEFT + 4 * w3 + w5 + 3 * w8;
        for (const AudioDebugBox& box : row.boxes) {
            DebugOverlay_DrawRect(x, y, BOX_WIDTH, LINE, row.colour);
            DebugOverlay_PrintOutlined(x + BOX_ID_OFFSET, y, 0, BOX_TEXT, std::to_string(box.id).c_str());
            if (box.marker >= 0.0f)
                DebugOverlay_DrawRect(x + box.marker * BOX_WIDTH, y, 1.0f, LINE, MARKER);
            x += BOX_PITCH;
        }
        y += LINE;
    }
}

void Audio_DrawSyncDebug()
{
    const AudioSyncDebugView view = AudioSyncDebugView_Build(DEBUG_OVERLAY_LINE_HEIGHT);
    // Depth testing is off, so drawing the rectangles first keeps the texts on top.
    for (const AudioDebugRect& rect : view.rects)
        DebugOverlay_DrawRect(rect.x, rect.y, rect.width, rect.height, rect.colour);
    for (const AudioDebugText& text : view.texts)
        DebugOverlay_PrintOutlined(text.x, text.y, 0xFF000000u, text.colour, text.text.c_str());
}
