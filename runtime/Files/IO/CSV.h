#pragma once
// Comma-separated text files read into a new grid of text cells: one grid row per non-empty line,
// one column per field of the first line.
//
// Lines end at CR or LF; a run of line-end characters ends one line, so empty lines are skipped, and
// the text ends at its first NUL. A quote character at the start of a line or right after a comma
// opens a quoted field, in which commas are kept; inside it a quote followed by a comma or by the
// line's end closes it. Every other quote character of a line is taken in turn as the first or the
// second of a pair: the first is dropped and the second kept, so two in a row give one. Fields past
// the first line's count are dropped; a shorter line leaves the rest of its row as created.

// A file is read up to the text limit of the sandbox, and makes a grid of at most this many cells
// (columns of the first line by lines); a bigger one is refused with a line on the debug output.
// Cells of up to three bytes share one string per text.

#include <cstdint>

class CDS_Grid;

inline constexpr int64_t CSV_CELL_LIMIT = int64_t{32} << 20;

// The file through the read order of the areas (save area first, then bundle area); a new grid's
// id, or -1 for a missing, empty or unreadable file.
int CSV_Load(const char* name);
// The same over text held in memory, which is split in place: size bytes followed by a NUL, as the
// file readers hand them over.
int CSV_LoadText(char* text, int size);
// Fills rows 0 .. lineCount - 1 of the grid from the lines, cutting them up in place; false when the
// grid does not exist.
bool CSV_FillGrid(char** lines, int lineCount, int columnCount, int grid);
// Stores the text as a string in the cell; nothing for a missing grid or text, or a cell outside.
void Grid_SetCellText(CDS_Grid* grid, int column, int row, const char* text);
