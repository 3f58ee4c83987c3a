#pragma once
// A hex and character dump of one byte buffer: its state, geometry, cell colours, the hit areas and
// the mouse, wheel and typing rules. The shell draws the plan into a cached surface and pokes the
// writes it is handed; nothing here touches a buffer.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shell/kernels/KeyCodes.h"

namespace qor::modules {

struct BufferViewerModel {
    bool hasBuffer = false;
    double buffer = -1;  // the shown buffer's id, as the shell names it
    int bufferSize = 0;
    double x = 0;
    double y = 0;
    double width = 1;
    double height = 1;
    int rate = 1;
    int counter = 0;
    bool refresh = false;
    double topRow = 0;  // may hold a fraction; the dump starts at its floor
    double charWidth = 0;
    double charHeight = 0;
    double rowNameWidth = 40;
    double padHorizontal = 10;
    double padVertical = 10;
    double scrollWidth = 8;
    double scrollHeight = 32;
    double scrollAmount = 0;
    double scrollStep = 1;
    double scrollSensitivity = 0.03;
    int state = 0;  // what the held button does: 0 clear, 1 start a selection, 2 drag it, 3 the thumb
    int selectionClick = -1;
    int selectionStart = -1;
    int selectionEnd = -1;
    int partialinput = -1;  // a typed high digit waiting for its low one
    int currindex = 0;      // from the selection's start, the next byte typing writes
};

// A new viewer of the given place and size whose font's "A" measures charWidth x charHeight.
BufferViewerModel MakeBufferViewer(
    double x, double y, double width, double height, double charWidth, double charHeight);

// ---- Geometry, in the viewer's own pixels ----
int Columns(const BufferViewerModel& v);
int Rows(const BufferViewerModel& v);
int MaxRows(const BufferViewerModel& v);
int TopRow(const BufferViewerModel& v);
double HexGridOffset(const BufferViewerModel& v);
double CharGridOffset(const BufferViewerModel& v);
double ScrollBarOffset(const BufferViewerModel& v);
double ThumbTop(const BufferViewerModel& v);
bool ThumbActive(const BufferViewerModel& v);  // more rows than are shown

inline constexpr int DEACTIVATED_COLOUR = 0x404040;
inline constexpr int TELL_COLOUR = 0xFF0000;

enum class CellShade { Selection, Tell, Plain };
// `tell` is the buffer's seek position.
CellShade HexCellShade(const BufferViewerModel& v, int index, int tell);

std::string HexText(int value);
std::string CharText(int value);  // the character of that code (Latin-1 as UTF-8); 0 reads "."
std::string RowNameText(int offset);

// Everything one redraw draws, placed.
struct DumpCell {
    double hexX = 0;
    double charX = 0;
    double y = 0;
    int index = 0;
};
struct DumpLabel {
    double x = 0;
    double y = 0;
    int value = 0;
};
struct DumpPlan {
    std::vector<DumpLabel> columnNames;
    std::vector<DumpLabel> rowNames;  // value: the row's first offset
    std::vector<DumpCell> cells;
    double thumbX1 = 0, thumbY1 = 0, thumbX2 = 0, thumbY2 = 0;
};
DumpPlan PlanDump(const BufferViewerModel& v);

// ---- Changes of size, place, font and buffer ----
bool SetSize(BufferViewerModel& v, double width, double height);  // true: resize the surface
void SetPosition(BufferViewerModel& v, double x, double y);
void SetFont(BufferViewerModel& v, double charWidth, double charHeight);
void SetBuffer(BufferViewerModel& v, double buffer, int size);
// Called by each draw: true when the surface is to be redrawn now; the shell then calls Redrawn.
bool RedrawDue(BufferViewerModel& v);
void Redrawn(BufferViewerModel& v);

// ---- Input; (mx, my) in the window's pixels ----
void ScrollUp(BufferViewerModel& v, double amount, double mx, double my);
void ScrollDown(BufferViewerModel& v, double amount, double mx, double my);
void MouseClick(BufferViewerModel& v, double mx, double my);
void MouseHold(BufferViewerModel& v, double mx, double my);

struct ByteWrite {
    int offset = 0;
    int value = 0;
};
// One typed digit (0-15); a completed pair inside the buffer comes back to be written.
std::optional<ByteWrite> WriteVal(BufferViewerModel& v, int digit);

// ---- The host's keys ----
inline constexpr int PAGE_ROWS = 16;
// The digit keys in the order they are tried, and the value each gives.
struct DigitKey {
    int key;
    int value;
};
inline constexpr std::array<DigitKey, 16> DIGIT_KEYS{
    {{key::DIGIT_0, 0}, {key::DIGIT_0 + 1, 1}, {key::DIGIT_0 + 2, 2}, {key::DIGIT_0 + 3, 3}, {key::DIGIT_0 + 4, 4},
        {key::DIGIT_0 + 5, 5}, {key::DIGIT_0 + 6, 6}, {key::DIGIT_0 + 7, 7}, {key::DIGIT_0 + 8, 8},
        {key::DIGIT_0 + 9, 9}, {key::A, 10}, {key::B, 11}, {key::C, 12}, {key::D, 13}, {key::E, 14}, {key::F, 15}}};

// The value of the first digit key for which `down(key)` holds, or -1.
template <class Down>
int FirstDigit(Down down)
{
    for (const DigitKey& d : DIGIT_KEYS)
        if (down(d.key))
            return d.value;
    return -1;
}

}  // namespace qor::modules
