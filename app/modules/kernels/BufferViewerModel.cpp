/*
 * Works out the layout, scrolling, selection and digit entry of a hex and character view of a byte
 * buffer, without drawing or touching the buffer itself. The functions share one
 * BufferViewerModel: MouseClick sets its state from where the pointer is, and MouseHold then acts
 * on that state, clearing, starting or extending the selection or dragging the thumb. Changes to
 * selection, scroll position, size or font set refresh; RedrawDue paces the redraws, and Redrawn
 * clears the flag. PlanDump gives the positions to draw, and WriteVal hands the caller a byte to
 * write.
 */
#include "modules/kernels/BufferViewerModel.h"

#include <algorithm>
#include <cmath>

#include "document/kernels/Text.h"

namespace qor::modules {

namespace {

bool Inside(double px, double py, double left, double top, double right, double bottom)
{
    return px >= left && px <= right && py >= top && py <= bottom;
}

// The rows that do not fit in the view. 100 bytes in 16 columns make 7 rows, so a view of 10 rows
// gives -3: a negative range means the buffer fits with room to spare.
int ScrollRange(const BufferViewerModel& v) { return MaxRows(v) - Rows(v); }

// How far the thumb's top can move: from the first row to where the thumb's foot meets the foot of
// the last visible row.
double ThumbTravel(const BufferViewerModel& v) { return (Rows(v) - 1) * v.padVertical + v.charHeight - v.scrollHeight; }

struct Cell {
    int row = 0;
    int index = 0;
};

// Finds the cell under a point, given the grid's corner. Column 2 of visible row 1, with top row 3
// and 16 columns, is index 2 + (1 + 3) * 16 = 66. The index is capped at bufferSize, one past the
// last byte, where WriteSelection refuses to write.
Cell CellAt(const BufferViewerModel& v, double mx, double my, double left, double top)
{
    const int column = static_cast<int>(std::floor((mx - left) / v.padHorizontal));
    const int row = static_cast<int>(std::floor((my - top) / v.padVertical));
    return {row, std::min(column + (row + TopRow(v)) * Columns(v), v.bufferSize)};
}

bool OverViewer(const BufferViewerModel& v, double mx, double my)
{
    return Inside(mx, my, v.x, v.y, v.x + v.width, v.y + v.height);
}

void ClearSelection(BufferViewerModel& v)
{
    // MouseHold comes here on each call in state 0, so without this test an idle hold would keep
    // asking for redraws.
    if (v.selectionStart == -1)
        return;
    v.selectionStart = -1;
    v.selectionEnd = -1;
    v.refresh = true;
    v.currindex = 0;
}

void StartSelection(BufferViewerModel& v, double mx, double my)
{
    const int index = CellAt(v, mx, my, v.x + v.rowNameWidth, v.y + v.padVertical).index;
    v.selectionClick = v.selectionStart = v.selectionEnd = index;
    v.refresh = true;
    // Moves on to dragging, so the next hold extends this selection instead of starting a new one.
    v.state = 2;
    v.currindex = 0;
}

// The selection runs between the clicked cell and the pointer, in either direction: after a click
// on 20, dragging to 12 gives 12 to 20, and dragging to 30 gives 20 to 30.
void DragSelection(BufferViewerModel& v, double mx, double my)
{
    const double left = v.x + HexGridOffset(v), top = v.y + v.padVertical;
    if (!Inside(mx, my, left, top, left + (Columns(v) - 0.3) * v.padHorizontal, top + v.height - 1.5 * v.padVertical))
        return;
    const int row = CellAt(v, mx, my, left, top).row;
    if (row >= Rows(v) - 1)
        ScrollDown(v, v.scrollSensitivity, mx, my);
    else if (row == 0)
        ScrollUp(v, v.scrollSensitivity, mx, my);
    // Looked up again because the scrolling above may have changed the top row, and with it the
    // byte under the pointer.
    const int index = CellAt(v, mx, my, left, top).index;
    // Both tests skip a pointer that stays in its cell. Coming back from 30 to a click on 20 fails
    // the first, as the start is already 20, and the second then shrinks the selection to that one
    // cell.
    if (index <= v.selectionClick && v.selectionStart != index) {
        v.selectionStart = index;
        v.selectionEnd = v.selectionClick;
        v.refresh = true;
    } else if (index >= v.selectionClick && v.selectionEnd != index) {
        v.selectionStart = v.selectionClick;
        v.selectionEnd = index;
        v.refresh = true;
    }
}

void DragThumb(BufferViewerModel& v, double my)
{
    const double travel = ThumbTravel(v);
    // Half the thumb's height is taken off so that the thumb centres on the pointer. Without any
    // travel the fraction is 0, which also avoids dividing by zero.
    double fraction = travel > 0 ? (my - v.scrollHeight / 2 - v.y - v.padVertical) / travel : 0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    const int range = ScrollRange(v);
    // A buffer that fits has nothing to scroll: the view stays at its first row, so no shown byte
    // gets a negative index.
    if (range < 0)
        fraction = 0;
    // The second condition lets a buffer that fits through once more if its top row is not yet 0,
    // so that it is put back.
    if (fraction == v.scrollAmount && (range >= 0 || v.topRow == 0))
        return;
    v.scrollAmount = fraction;
    // The top row keeps its fraction, and TopRow rounds it down: 0.26 of a range of 40 is 10.4,
    // shown as row 10.
    v.topRow = range < 0 ? 0 : fraction * range;
    v.refresh = true;
}

std::optional<ByteWrite> WriteSelection(BufferViewerModel& v, int value)
{
    if (v.selectionStart == -1)
        return std::nullopt;
    // Successive writes advance from the start of the selection: with a start of 16 they go to 16,
    // then 17. A new or cleared selection sets the step back to 0.
    const int offset = v.selectionStart + v.currindex;
    ++v.currindex;
    if (offset < 0 || offset >= v.bufferSize)
        return std::nullopt;
    return ByteWrite{offset, value};
}

}  // namespace

BufferViewerModel MakeBufferViewer(double x, double y, double width, double height, double charWidth, double charHeight)
{
    BufferViewerModel v;
    v.charWidth = charWidth;
    v.charHeight = charHeight;
    SetPosition(v, x, y);
    SetSize(v, width, height);
    return v;
}

// Each byte needs a hex cell and a character, so both widths count. A width of 600 less 80 for
// names and 20 for the bar leaves 500, and 500 / (24 + 8) gives 15 columns.
int Columns(const BufferViewerModel& v)
{
    return static_cast<int>(std::floor((v.width - v.rowNameWidth - v.scrollWidth) / (v.padHorizontal + v.charWidth)));
}

// One row's height is taken off for the column names: a height of 200 with rows of 16 gives 11.
int Rows(const BufferViewerModel& v)
{
    return static_cast<int>(std::floor((v.height - v.padVertical) / v.padVertical));
}

int MaxRows(const BufferViewerModel& v)
{
    const int columns = Columns(v);
    // Rounds up so that a partly filled last row counts: (100 + 15) / 16 is 7. A view too narrow
    // for a column gives 0 instead of a division by zero.
    return columns > 0 ? (v.bufferSize + columns - 1) / columns : 0;
}

int TopRow(const BufferViewerModel& v) { return static_cast<int>(std::floor(v.topRow)); }

double HexGridOffset(const BufferViewerModel& v) { return v.rowNameWidth; }

double CharGridOffset(const BufferViewerModel& v) { return HexGridOffset(v) + Columns(v) * v.padHorizontal; }

// Like the other offsets, this is measured from the viewer's left edge, so hit tests add v.x. One
// character's width separates the bar from the text.
double ScrollBarOffset(const BufferViewerModel& v) { return CharGridOffset(v) + (Columns(v) + 1) * v.charWidth; }

double ThumbTop(const BufferViewerModel& v) { return v.padVertical + v.scrollAmount * ThumbTravel(v); }

bool ThumbActive(const BufferViewerModel& v) { return MaxRows(v) > Rows(v); }

CellShade HexCellShade(const BufferViewerModel& v, int index, int tell)
{
    // Both ends are included, and the selection wins over the tell. With no selection both ends
    // are -1, which matches no real index.
    if (v.selectionStart <= index && index <= v.selectionEnd)
        return CellShade::Selection;
    return index == tell ? CellShade::Tell : CellShade::Plain;
}

// Gives the two low hex digits: 171 is 10 * 16 + 11, so "AB". The value must not be negative,
// since the remainder would then index before the table.
std::string HexText(int value)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    return {DIGITS[(value / 16) % 16], DIGITS[value % 16]};
}

std::string CharText(int value)
{
    if (value <= 0)
        return ".";
    return document::CharacterOfByte(static_cast<uint8_t>(value));
}

std::string RowNameText(int offset)
{
    const std::string digits = std::to_string(offset);
    // The length is tested first because 8 - size is unsigned and would wrap to a huge count for a
    // longer number.
    return digits.size() >= 8 ? digits : std::string(8 - digits.size(), ' ') + digits;
}

DumpPlan PlanDump(const BufferViewerModel& v)
{
    DumpPlan plan;
    const int columns = Columns(v), rows = Rows(v), top = TopRow(v);
    plan.thumbX1 = ScrollBarOffset(v);
    plan.thumbY1 = ThumbTop(v);
    plan.thumbX2 = plan.thumbX1 + v.scrollWidth;
    plan.thumbY2 = plan.thumbY1 + v.scrollHeight;
    for (int i = 0; i < columns; ++i)
        plan.columnNames.push_back({HexGridOffset(v) + i * v.padHorizontal, 0, i});
    // The index runs on across rows and stops at the buffer's end: 100 bytes in 16 columns leave
    // 96 to 99 in the last row. Row names are still planned for the empty rows below.
    int index = top * columns;
    for (int j = 0; j < rows; ++j) {
        const double y = (j + 1) * v.padVertical;
        plan.rowNames.push_back({0, y, (top + j) * columns});
        for (int i = 0; i < columns && index < v.bufferSize; ++i, ++index)
            plan.cells.push_back(
                {HexGridOffset(v) + i * v.padHorizontal, CharGridOffset(v) + i * v.charWidth, y, index});
    }
    return plan;
}

bool SetSize(BufferViewerModel& v, double width, double height)
{
    if (width == v.width && height == v.height)
        return false;
    v.width = width;
    v.height = height;
    v.refresh = true;
    return true;
}

void SetPosition(BufferViewerModel& v, double x, double y)
{
    v.x = x;
    v.y = y;
}

void SetFont(BufferViewerModel& v, double charWidth, double charHeight)
{
    v.charWidth = charWidth;
    v.charHeight = charHeight;
    v.refresh = true;
}

// Passing the buffer already held changes nothing, its size included, so the scroll position
// survives repeated calls. The hasBuffer test lets the first buffer in whatever its value is.
void SetBuffer(BufferViewerModel& v, double buffer, int size)
{
    if (v.hasBuffer && v.buffer == buffer)
        return;
    v.topRow = 0;
    v.hasBuffer = true;
    v.buffer = buffer;
    v.bufferSize = std::max(size, 0);
    v.refresh = true;
}

bool RedrawDue(BufferViewerModel& v)
{
    if (!v.refresh)
        return false;
    // The counter moves only while a refresh is pending. With a rate of 3 a redraw is due at
    // counts 0, 3 and 6, and the flag stays set until Redrawn is called.
    const int c = v.counter++;
    return c % std::max(v.rate, 1) == 0;
}

void Redrawn(BufferViewerModel& v) { v.refresh = false; }

void ScrollUp(BufferViewerModel& v, double amount, double mx, double my)
{
    if (!v.hasBuffer || !OverViewer(v, mx, my) || v.topRow <= 0)
        return;
    v.topRow = std::max(0.0, v.topRow - v.scrollStep * amount);
    const int range = ScrollRange(v);
    v.scrollAmount = range > 0 ? v.topRow / range : 0;
    v.refresh = true;
}

void ScrollDown(BufferViewerModel& v, double amount, double mx, double my)
{
    if (!v.hasBuffer || !OverViewer(v, mx, my))
        return;
    const int range = ScrollRange(v);
    // For a buffer that fits with room to spare the range is negative, so a top row of 0 already
    // returns here.
    if (v.topRow > range)
        return;
    v.topRow = std::min(v.topRow + v.scrollStep * amount, static_cast<double>(range));
    // A buffer of exactly one view's rows has a range of 0: the thumb stays at the top.
    v.scrollAmount = range > 0 ? v.topRow / range : 0;
    v.refresh = true;
}

void MouseClick(BufferViewerModel& v, double mx, double my)
{
    if (!v.hasBuffer)
        return;
    const double left = v.x + HexGridOffset(v), top = v.y + v.padVertical;
    const double thumbLeft = v.x + ScrollBarOffset(v), thumbTop = v.y + ThumbTop(v);
    // The area ends two characters into the last hex column, so a click on the character text is
    // not in it and falls through to state 0, which clears the selection.
    if (Inside(mx, my, left, top, left + (Columns(v) - 1) * v.padHorizontal + 2 * v.charWidth,
            top + v.height - 1.5 * v.padVertical))
        v.state = 1;
    else if (Inside(mx, my, thumbLeft, thumbTop, thumbLeft + v.scrollWidth, thumbTop + v.scrollHeight))
        v.state = 3;
    else
        v.state = 0;
}

void MouseHold(BufferViewerModel& v, double mx, double my)
{
    if (!v.hasBuffer)
        return;
    switch (v.state) {
    case 0:
        ClearSelection(v);
        break;
    case 1:
        StartSelection(v, mx, my);
        break;
    case 2:
        DragSelection(v, mx, my);
        break;
    case 3:
        DragThumb(v, my);
        break;
    default:
        break;
    }
}

std::optional<ByteWrite> WriteVal(BufferViewerModel& v, int digit)
{
    // The first digit is only held, with -1 meaning none. The second completes the byte: 10 then
    // 11 gives 171. The held digit is dropped even if nothing could be written.
    if (v.partialinput == -1) {
        v.partialinput = digit;
        return std::nullopt;
    }
    const std::optional<ByteWrite> write = WriteSelection(v, v.partialinput * 16 + digit);
    v.refresh = true;
    v.partialinput = -1;
    return write;
}

}  // namespace qor::modules
