/*
 * Works on a list that the caller owns and passes to each call: presses and Enter change only its
 * open flag, while hovering and moving change the selection and need the list open.
 */
#include "ui/kernels/DropDownList.h"

namespace qor::ui {

double DropDownRowTop(const DropDownList& list, int row) { return list.top + list.rowHeight * (row + 1); }

void DropDownPress(DropDownList& list, double mouseX, double mouseY)
{
    if (list.open) {
        list.open = false;
        return;
    }
    list.open = mouseX >= list.left && mouseX <= list.right && mouseY >= list.top && mouseY <= DropDownRowTop(list, 0);
}

void DropDownHover(DropDownList& list, double mouseX, double mouseY)
{
    if (!list.open || mouseX < list.left || mouseX > list.right || mouseY < list.top
        || mouseY > DropDownRowTop(list, list.options))
        return;
    if (mouseX == list.mouseX && mouseY == list.mouseY)
        return;
    list.mouseX = mouseX;
    list.mouseY = mouseY;
    // The loop runs on after a match, so on a shared border the later row overwrites the earlier.
    for (int row = 0; row < list.options; ++row)
        if (mouseY >= DropDownRowTop(list, row) && mouseY <= DropDownRowTop(list, row + 1))
            list.selection = row;
}

void DropDownMove(DropDownList& list, int rows)
{
    if (!list.open)
        return;
    const int moved = list.selection + rows;
    // A step past either end is dropped whole, not clamped.
    if (moved >= 0 && moved <= list.options - 1)
        list.selection = moved;
}

void DropDownEnter(DropDownList& list) { list.open = false; }

}  // namespace qor::ui
