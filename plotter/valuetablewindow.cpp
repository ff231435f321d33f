#include "plotter/valuetablewindow.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "engine/numbertext.h"
#include "platform/qtext.h"
#include "platform/services.h"

namespace quorvane::plotter {

// The rows as a model: a table of 32767 rows needs no widget per cell.
class ValueTableModel final : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<TableRow> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    const std::vector<TableRow>& Rows() const { return rows_; }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return {};
        const TableRow& row = rows_[static_cast<std::size_t>(index.row())];
        return platform::ToQString(index.column() == 0 ? FormatDouble(row.x) : row.yText);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return section == 0 ? QStringLiteral("x") : QStringLiteral("f(x)");
    }

  private:
    std::vector<TableRow> rows_;
};

ValueTableWindow::ValueTableWindow(platform::Clipboard& clipboard, QWidget* parent)
    : QDialog(parent), clipboard_(clipboard) {
    setObjectName(QStringLiteral("frmvaluetable"));
    setWindowTitle(QStringLiteral("数值表"));
    setAccessibleName(QStringLiteral("数值表"));
    resize(360, 420);

    model_ = new ValueTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("tblValues"));
    table_->setAccessibleName(QStringLiteral("x 与 f(x) 的数值表"));
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    copy_ = new QPushButton(QStringLiteral("复制全部"), this);
    copy_->setObjectName(QStringLiteral("cmdCopyTable"));
    copy_->setAccessibleName(QStringLiteral("复制全部"));
    copy_->setToolTip(QStringLiteral("以制表符分隔的文本复制整个数值表"));
    connect(copy_, &QPushButton::clicked, this, &ValueTableWindow::CopyAll);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(copy_);
}

ValueTableWindow::~ValueTableWindow() = default;

void ValueTableWindow::ShowRows(const QString& expression, std::vector<TableRow> rows) {
    setWindowTitle(QStringLiteral("数值表 y=%1").arg(expression));
    model_->SetRows(std::move(rows));
    table_->resizeColumnToContents(0);
    show();
    raise();
    activateWindow();
    table_->setFocus();
}

const std::vector<TableRow>& ValueTableWindow::Rows() const {
    return model_->Rows();
}

void ValueTableWindow::CopyAll() {
    clipboard_.SetText(platform::ToQString(TableText(model_->Rows())));
}

}  // namespace quorvane::plotter
