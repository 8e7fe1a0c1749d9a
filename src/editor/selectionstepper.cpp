/*
 * Walks the grid's marked rows from row 1 to the last, keeping the current row and the back and
 * forward button states. Each successful step recomputes the button on its side from whether
 * another marked row lies beyond the new current row.
 */
#include "editor/selectionstepper.h"

#include "grid/sortgridcore.h"

namespace zv {

void SelectionStepper::Reset() {
    row_ = -1;
    back_ = forward_ = StepButton{};
}

bool SelectionStepper::Activate(int gridRow) {
    Reset();
    if (!grid_) return false;
    // With several marks, the first one is found by stepping forward from row -1.
    if (grid_->GetSelectRowCount() > 1) {
        forward_ = {true, true};
        return StepForward();
    }
    row_ = gridRow;
    return true;
}

bool SelectionStepper::StepForward() {
    if (!grid_) return false;
    if (row_ > 0 && !back_.enabled) back_ = {true, true};
    const int last = grid_->RowCount() - 1;
    int found = -1;
    // Example with rows 2 and 5 marked in a 7-row grid: from row -1 the scan starts at 1 and lands
    // on 2, and row 5 keeps forward on. The next step lands on 5, and since row 6 is unmarked,
    // forward turns off.
    for (int r = row_ + 1 < 1 ? 1 : row_ + 1; r <= last; ++r) {
        if (grid_->GetSelectRow(r)) {
            found = r;
            break;
        }
        if (r == last) forward_ = {};  // skipped the grid's last row: nothing further
    }
    if (found < 0) return false;
    row_ = found;
    bool more = false;
    for (int r = found + 1; r <= last && !more; ++r) more = grid_->GetSelectRow(r);
    forward_ = {more, more};
    return true;
}

bool SelectionStepper::StepBack() {
    if (!grid_) return false;
    if (!forward_.enabled) forward_ = {true, true};
    int found = -1;
    for (int r = row_ - 1; r >= 1; --r) {
        if (grid_->GetSelectRow(r)) {
            found = r;
            break;
        }
    }
    if (found < 0) {
        back_ = {};  // reached row 1 without a selected row
        return false;
    }
    row_ = found;
    bool more = false;
    for (int r = found - 1; r >= 1 && !more; --r) more = grid_->GetSelectRow(r);
    back_ = {more, more};
    return true;
}

}  // namespace zv
