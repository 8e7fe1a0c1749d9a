// Stepping the track editor through the library's selected (marked) rows, and the state of its
// back and forward buttons (each enabled or not, switched on or off). Works on the library
// grid's marks; the editor loads the row it lands on. UI thread only.
#pragma once

namespace zv {

class SortGridCore;

struct StepButton {
    bool enabled = false;
    bool on = false;
    bool operator==(const StepButton&) const = default;
};

class SelectionStepper {
  public:
    // The grid whose marks are stepped through (the library grid); nullptr: none.
    void SetGrid(const SortGridCore* grid) { grid_ = grid; }

    int CurrentRow() const { return row_; }
    void SetCurrentRow(int row) { row_ = row; }
    const StepButton& Back() const { return back_; }
    const StepButton& Forward() const { return forward_; }

    // Activation: no current row, both buttons off. With more than one selected row the first
    // of them becomes current (true, the caller loads it) and forward is on; otherwise the
    // grid's current row does (`gridRow`, also true).
    bool Activate(int gridRow);
    // Folder mode: no row, both buttons off.
    void Reset();
    // The next / previous selected row becomes current; false when there is none (the
    // buttons may still change as described in the .cpp).
    bool StepForward();
    bool StepBack();

  private:
    const SortGridCore* grid_ = nullptr;
    int row_ = -1;
    StepButton back_, forward_;
};

}  // namespace zv
