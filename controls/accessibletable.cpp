#include "controls/accessibletable.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

namespace quorvane::controls {

namespace {

constexpr char kOwnTable[] = "quorvaneAccessibleTable";

// Where a child stands in the numbering Qt's item views use in their events: row 0 holds the
// column headers, column 0 the row headers, the corner at 0.
struct Place {
    int row;
    int column;
};

int ColumnCount(const QTableView* view) {
    return view->model() != nullptr ? view->model()->columnCount(view->rootIndex()) : 0;
}

int RowCount(const QTableView* view) {
    return view->model() != nullptr ? view->model()->rowCount(view->rootIndex()) : 0;
}

int Number(const QTableView* view, Place place) {
    return place.row * (ColumnCount(view) + 1) + place.column;
}

// Whether the view itself is on screen: a view on a page of tabs not shown is not.
bool Shown(const QTableView* view) {
    return view != nullptr && view->isVisible();
}

class AccessibleTableView;

// What every child of the table has in common: the view it belongs to and its table.
class TablePart : public QAccessibleInterface {
  public:
    explicit TablePart(QTableView* view) : view_(view) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return view_ != nullptr ? QAccessible::queryAccessibleInterface(view_)->window() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return view_ != nullptr ? QAccessible::queryAccessibleInterface(view_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

  protected:
    QPointer<QTableView> view_;
};

// One cell: its text, its place, and whether it is shown, selected and current.
class AccessibleCell final : public TablePart,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface {
  public:
    AccessibleCell(QTableView* view, const QModelIndex& index) : TablePart(view), index_(index) {}

    bool isValid() const override { return view_ != nullptr && index_.isValid(); }
    bool Holds(const QModelIndex& index) const { return index_ == QPersistentModelIndex(index); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name || t == QAccessible::Value)
            return index_.data(Qt::AccessibleTextRole).toString().isEmpty()
                       ? index_.data(Qt::DisplayRole).toString()
                       : index_.data(Qt::AccessibleTextRole).toString();
        if (t == QAccessible::Description)
            return index_.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    QRect rect() const override {
        if (!isValid() || !Shown(view_)) return {};
        const QRect shown = view_->visualRect(index_);
        return QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QRect shown = view_->visualRect(index_);
        if (!Shown(view_) || !view_->viewport()->rect().intersects(shown)) {
            state.invisible = true;
            state.offscreen = true;
        }
        state.selectable = view_->selectionMode() != QAbstractItemView::NoSelection;
        state.selected = isSelected();
        state.focusable = true;
        state.focused = !state.invisible && view_->hasFocus() && view_->currentIndex() == index_;
        return state;
    }

    bool isSelected() const override {
        return isValid() && view_->selectionModel() != nullptr &&
               view_->selectionModel()->isSelected(index_);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return index_.column(); }
    int rowIndex() const override { return index_.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& action) override {
        if (action != toggleAction() || !isValid() || view_->selectionModel() == nullptr) return;
        const auto rows = view_->selectionBehavior() == QAbstractItemView::SelectRows
                              ? QItemSelectionModel::Rows
                              : QItemSelectionModel::NoUpdate;
        view_->selectionModel()->select(index_, QItemSelectionModel::Toggle | rows);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPersistentModelIndex index_;
};

// A header section, or the corner where the two headers meet (section -1).
class AccessibleHeader final : public TablePart {
  public:
    AccessibleHeader(QTableView* view, Qt::Orientation orientation, int section)
        : TablePart(view), orientation_(orientation), section_(section) {}

    bool isValid() const override { return view_ != nullptr; }
    bool Is(Qt::Orientation orientation, int section) const {
        return orientation_ == orientation && section_ == section;
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid() || section_ < 0 || view_->model() == nullptr || t != QAccessible::Name)
            return {};
        return view_->model()->headerData(section_, orientation_).toString();
    }
    QRect rect() const override {
        const QHeaderView* header = Header();
        if (header == nullptr || !header->isVisible() || section_ < 0) return {};
        const int start = header->sectionViewportPosition(section_);
        const int size = header->sectionSize(section_);
        const QRect shown = orientation_ == Qt::Horizontal ? QRect(start, 0, size, header->height())
                                                           : QRect(0, start, header->width(), size);
        return QRect(header->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override {
        if (section_ < 0) return QAccessible::Pane;
        return orientation_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        const QHeaderView* header = Header();
        // The corner is there only where both headers are.
        const bool shown = header != nullptr && header->isVisible() &&
                           (section_ >= 0 || (view_->horizontalHeader()->isVisible() &&
                                              view_->verticalHeader()->isVisible()));
        state.invisible = !shown;
        return state;
    }

  private:
    QHeaderView* Header() const {
        if (view_ == nullptr) return nullptr;
        return orientation_ == Qt::Horizontal || section_ < 0 ? view_->horizontalHeader()
                                                              : view_->verticalHeader();
    }

    Qt::Orientation orientation_;
    int section_;
};

class AccessibleTableView final : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit AccessibleTableView(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~AccessibleTableView() override { Forget(); }

    QTableView* View() const { return static_cast<QTableView*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override {
        const int columns = ColumnCount(View());
        return columns == 0 ? 0 : (RowCount(View()) + 1) * (columns + 1);
    }

    QAccessibleInterface* child(int number) const override {
        const int columns = ColumnCount(View()) + 1;
        if (number < 0 || number >= childCount()) return nullptr;
        const Place place{number / columns, number % columns};
        const QModelIndex index =
            place.row > 0 && place.column > 0
                ? View()->model()->index(place.row - 1, place.column - 1, View()->rootIndex())
                : QModelIndex();
        if (const auto cached = children_.constFind(number); cached != children_.constEnd()) {
            QAccessibleInterface* known = QAccessible::accessibleInterface(cached.value());
            if (known != nullptr && Stands(known, place, index)) return known;
            // Rows came or went since: what stood here is another child now.
            QAccessible::deleteAccessibleInterface(cached.value());
            children_.remove(number);
        }
        QAccessibleInterface* made = nullptr;
        if (place.row == 0 && place.column == 0) {
            made = new AccessibleHeader(View(), Qt::Horizontal, -1);
        } else if (place.row == 0) {
            made = new AccessibleHeader(View(), Qt::Horizontal, place.column - 1);
        } else if (place.column == 0) {
            made = new AccessibleHeader(View(), Qt::Vertical, place.row - 1);
        } else {
            made = new AccessibleCell(View(), index);
        }
        children_.insert(number, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = children_.constBegin(); it != children_.constEnd(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = View()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = View()->indexAt(at);
        if (!index.isValid()) return nullptr;
        return child(Number(View(), {index.row() + 1, index.column() + 1}));
    }

    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = View()->currentIndex();
        if (!View()->hasFocus() || !current.isValid()) return nullptr;
        return child(Number(View(), {current.row() + 1, current.column() + 1}));
    }

    // The table interface.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        return child(Number(View(), {row + 1, column + 1}));
    }
    int selectedCellCount() const override { return static_cast<int>(Selected().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : Selected())
            cells.append(cellAt(index.row(), index.column()));
        return cells;
    }
    QString columnDescription(int column) const override {
        return View()->model() != nullptr
                   ? View()->model()->headerData(column, Qt::Horizontal).toString()
                   : QString();
    }
    QString rowDescription(int row) const override {
        return View()->model() != nullptr
                   ? View()->model()->headerData(row, Qt::Vertical).toString()
                   : QString();
    }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return ColumnCount(View()); }
    int rowCount() const override { return RowCount(View()); }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        if (View()->selectionModel() == nullptr) return columns;
        for (const QModelIndex& index : View()->selectionModel()->selectedColumns())
            columns.append(index.column());
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (View()->selectionModel() == nullptr) return rows;
        for (const QModelIndex& index : View()->selectionModel()->selectedRows())
            rows.append(index.row());
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return View()->selectionModel() != nullptr &&
               View()->selectionModel()->isColumnSelected(column, View()->rootIndex());
    }
    bool isRowSelected(int row) const override {
        return View()->selectionModel() != nullptr &&
               View()->selectionModel()->isRowSelected(row, View()->rootIndex());
    }
    bool selectRow(int row) override { return Select(row, -1, QItemSelectionModel::Select); }
    bool selectColumn(int column) override {
        return Select(-1, column, QItemSelectionModel::Select);
    }
    bool unselectRow(int row) override { return Select(row, -1, QItemSelectionModel::Deselect); }
    bool unselectColumn(int column) override {
        return Select(-1, column, QItemSelectionModel::Deselect);
    }
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        // Moved children are found out when asked for; a new model keeps none of them.
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset) Forget();
    }

  private:
    static bool Stands(QAccessibleInterface* known, Place place, const QModelIndex& index) {
        if (place.row > 0 && place.column > 0) {
            const auto* cell = dynamic_cast<const AccessibleCell*>(known);
            return cell != nullptr && cell->isValid() && cell->Holds(index);
        }
        const auto* header = dynamic_cast<const AccessibleHeader*>(known);
        if (header == nullptr) return false;
        if (place.row == 0) return header->Is(Qt::Horizontal, place.column - 1);
        return header->Is(Qt::Vertical, place.row - 1);
    }

    QModelIndexList Selected() const {
        return View()->selectionModel() != nullptr ? View()->selectionModel()->selectedIndexes()
                                                   : QModelIndexList();
    }

    bool Select(int row, int column, QItemSelectionModel::SelectionFlag how) {
        QItemSelectionModel* selection = View()->selectionModel();
        if (selection == nullptr || View()->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        const QModelIndex index =
            View()->model()->index(std::max(row, 0), std::max(column, 0), View()->rootIndex());
        if (!index.isValid()) return false;
        selection->select(
            index, how | (row >= 0 ? QItemSelectionModel::Rows : QItemSelectionModel::Columns));
        return true;
    }

    void Forget() {
        for (const QAccessible::Id id : std::as_const(children_))
            QAccessible::deleteAccessibleInterface(id);
        children_.clear();
    }

    mutable QMap<int, QAccessible::Id> children_;
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
    auto* view = qobject_cast<QTableView*>(object);
    if (view == nullptr || !view->property(kOwnTable).toBool()) return nullptr;
    return new AccessibleTableView(view);
}

}  // namespace

void UseAccessibleTable(QTableView* view) {
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleFor);
        return true;
    }();
    (void)installed;
    view->setProperty(kOwnTable, true);
}

namespace {

// Watches the popup of a combo box and takes its view's size away each time it closes.
class ClosedListWatcher final : public QObject {
  public:
    ClosedListWatcher(QAbstractItemView* view, QObject* parent) : QObject(parent), view_(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && view_ != nullptr) view_->resize(0, 0);
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QAbstractItemView> view_;
};

}  // namespace

void KeepClosedListUnseen(QComboBox* box) {
    QAbstractItemView* view = box->view();
    QWidget* popup = view->parentWidget();
    if (popup == nullptr) return;
    popup->installEventFilter(new ClosedListWatcher(view, box));
    if (!popup->isVisible()) view->resize(0, 0);
}

}  // namespace quorvane::controls
