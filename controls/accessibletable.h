#pragma once

class QComboBox;
class QTableView;

namespace quorvane::controls {

// Gives the table view an accessible table of our own in place of Qt 6.4's: its header
// sections and cells are numbered as Qt numbers them in the view's own events; a cell, a
// header section or the corner of a table that is not on screen (a page of tabs not shown, a
// hidden header) reports itself hidden; and a number past the table's end, which a screen reader
// holding an older count may ask for, is no child, without a warning. Call it before anything
// asks for the view's accessible interface.
void UseAccessibleTable(QTableView* view);

// Keeps the items of the box's list hidden to assistive technology while the list is closed:
// Qt 6.4 counts an item shown when it lies within its view, closed or not, so a screen reader
// would read the choices of a box on a page of tabs not shown as on screen. The view is given
// no size while its popup is closed; opening the popup lays it out again.
void KeepClosedListUnseen(QComboBox* box);

}  // namespace quorvane::controls
