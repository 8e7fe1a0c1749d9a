// The OK and Cancel row at the foot of the small password windows.
#pragma once

class QDialog;
class QPushButton;
class QVBoxLayout;

namespace zv {

// Adds the row to `layout`: OK is the default button, Cancel rejects the dialog.
void AddOkCancelRow(QDialog* dialog, QVBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel);

}  // namespace zv
