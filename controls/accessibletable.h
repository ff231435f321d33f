#pragma once

class QTableView;

namespace quorvane::controls {

// Gives the table view an accessible table of our own in place of Qt 6.4's: its header
// sections and cells are numbered as Qt numbers them in the view's own events; a cell, a
// header section or the corner of a table that is not on screen (a page of tabs not shown, a
// hidden header) reports itself hidden; and a number past the table's end, which a screen reader
// holding an older count may ask for, is no child, without a warning. Call it before anything
// asks for the view's accessible interface.
void UseAccessibleTable(QTableView* view);

}  // namespace quorvane::controls
