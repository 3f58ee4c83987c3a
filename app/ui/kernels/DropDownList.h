#pragma once
// An option list under a header row: a press on the header opens it, any press or Enter closes it,
// the mouse moving over a row, the keys and the wheel choose an option. Every edge belongs to both
// sides: a point on a border is inside.

namespace qor::ui {

struct DropDownList {
    double left = 0, top = 0, right = 0, rowHeight = 0;
    int options = 0;
    int selection = 0;
    bool open = false;
    double mouseX = 0, mouseY = 0;  // where the hover last looked
};

// The top of option row `row`; row -1 is the header.
double DropDownRowTop(const DropDownList& list, int row);

// A left press anywhere: opens the closed list from its header row, closes the open list wherever.
void DropDownPress(DropDownList& list, double mouseX, double mouseY);
// The step's hover: a mouse that moved inside the open list picks the row under it, the lower row on
// a shared border; a mouse at rest keeps the keys' choice.
void DropDownHover(DropDownList& list, double mouseX, double mouseY);
// Up or Down, the wheel likewise: one row while open, no wrap.
void DropDownMove(DropDownList& list, int rows);
void DropDownEnter(DropDownList& list);

}  // namespace qor::ui
