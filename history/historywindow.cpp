#include "history/historywindow.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>
#include <set>

#include "controls/accessibletable.h"
#include "controls/captionbuttons.h"
#include "controls/skinnedframe.h"
#include "controls/skinnedpushbutton.h"
#include "history/constants.h"
#include "history/historystore.h"
#include "history/historytext.h"
#include "io/savefile.h"
#include "io/wholefile.h"
#include "platform/dialogs.h"

namespace quorvane::history {

namespace {

const QString kClearQuestion = QStringLiteral("确实要清空全部历史记录吗？");
const QString kSaveFailed = QStringLiteral("保存失败！");
const QString kCsvFilter = QStringLiteral("CSV 文件(*.csv)|*.csv|");

QString Text(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

enum ConstantColumn { kName, kSymbol, kValue, kUnit, kSource, kConstantColumns };

QByteArray EntriesCsv(std::span<const Entry> entries) {
    // The byte-order mark lets spreadsheet programs read the file as UTF-8.
    std::string csv(io::kUtf8ByteOrderMark);
    csv += CsvRecord({u"表达式", u"结果", u"时间"});
    for (const Entry& entry : entries) {
        const std::u16string expression = entry.expression.toStdU16String();
        const std::u16string result = entry.result.toStdU16String();
        const std::u16string time = TimeText(entry.time).toStdU16String();
        csv += CsvRecord({expression, result, time});
    }
    return QByteArray::fromStdString(csv);
}

}  // namespace

// The history entries as a table for the view: expression, result, time. Pages of entries are
// read as the view scrolls to them, so a long history opens and searches at once.
class EntryModel final : public QAbstractTableModel {
  public:
    static constexpr int kPage = 500;
    using Reader = std::function<std::vector<Entry>(std::int64_t before, int limit)>;

    using QAbstractTableModel::QAbstractTableModel;

    void Read(Reader reader) {
        beginResetModel();
        reader_ = std::move(reader);
        entries_ = reader_(std::numeric_limits<std::int64_t>::max(), kPage);
        more_ = entries_.size() == static_cast<std::size_t>(kPage);
        endResetModel();
    }
    const std::vector<Entry>& entries() const { return entries_; }

    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && more_;
    }
    void fetchMore(const QModelIndex& parent) override {
        if (!canFetchMore(parent)) return;
        std::vector<Entry> page = reader_(entries_.back().id, kPage);
        more_ = page.size() == static_cast<std::size_t>(kPage);
        if (page.empty()) return;
        const int first = static_cast<int>(entries_.size());
        beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
        entries_.insert(entries_.end(), page.begin(), page.end());
        endInsertRows();
    }
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        const Entry& entry = entries_[static_cast<std::size_t>(index.row())];
        switch (index.column()) {
            case 0:
                return entry.expression;
            case 1:
                // The exact form first, as the calculator's strip shows it beside the result.
                if (entry.exact.isEmpty()) return entry.result;
                return entry.exact + QStringLiteral(" ≈ ") + entry.result;
            default:
                return TimeText(entry.time);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* const kHeaders[] = {"表达式", "结果", "时间"};
        return QString::fromUtf8(kHeaders[section]);
    }

  private:
    Reader reader_;
    std::vector<Entry> entries_;
    bool more_ = false;
};

HistoryWindow::HistoryWindow(platform::Services& services, HistoryStore& store,
                             CalculatorEntry entry, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window),
      services_(services),
      dialogs_(services.dialogs.For(this)),
      store_(store),
      entry_(std::move(entry)) {
    setObjectName(QStringLiteral("frmothers"));
    BuildWindow();
    Reload();
}

HistoryWindow::~HistoryWindow() = default;

controls::SkinnedPushButton* HistoryWindow::Button(const char* name, const char* caption,
                                                   void (HistoryWindow::*click)()) {
    return controls::FitToCaption(controls::MakeButton(name, QString::fromUtf8(caption),
                                                       [this, click] { (this->*click)(); }));
}

QLineEdit* HistoryWindow::SearchBox(const char* name, const char* accessibleName,
                                    const char* placeholder) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromUtf8(name));
    box->setAccessibleName(QString::fromUtf8(accessibleName));
    box->setPlaceholderText(QString::fromUtf8(placeholder));
    box->setClearButtonEnabled(true);
    return box;
}

void HistoryWindow::BuildWindow() {
    frame_ = new controls::SkinnedFrame(this);
    frame_->SetCaption(QStringLiteral("杂项功能"));
    closeButton_ = frame_->AddCloseButton([this] { close(); });

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 8, 10, 10);
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->setAccessibleName(QStringLiteral("杂项功能"));
    pages_->addTab(BuildHistoryPage(), QStringLiteral("历史记录"));
    pages_->addTab(BuildConstantsPage(), QStringLiteral("常数"));
    layout->addWidget(pages_);

    setMinimumSize(frame_->HostSizeFor(client->minimumSizeHint()));
    resize(frame_->HostSizeFor(client->sizeHint().expandedTo(QSize(640, 400))));
    frame_->SetClient(client);
    historySearch_->setFocus();
}

QWidget* HistoryWindow::BuildHistoryPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    historySearch_ = SearchBox("historySearch", "搜索历史记录", "搜索表达式或结果");
    connect(historySearch_, &QLineEdit::textChanged, this, &HistoryWindow::Reload);

    historyModel_ = new EntryModel(this);
    historyList_ = new QTableView;
    controls::UseAccessibleTable(historyList_);
    historyList_->setObjectName(QStringLiteral("historyList"));
    historyList_->setAccessibleName(QStringLiteral("历史记录"));
    historyList_->setModel(historyModel_);
    historyList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    historyList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    historyList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    historyList_->setWordWrap(false);
    // Fixed row heights and column widths: ten thousand rows lay out without measuring each.
    historyList_->verticalHeader()->hide();
    historyList_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    historyList_->verticalHeader()->setDefaultSectionSize(historyList_->fontMetrics().height() + 8);
    historyList_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    historyList_->horizontalHeader()->setStretchLastSection(true);
    historyList_->setColumnWidth(0, 240);
    historyList_->setColumnWidth(1, 160);
    historyList_->installEventFilter(this);
    connect(historyList_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { PutEntry(index.row(), false); });
    connect(historyList_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { PutEntry(index.row(), true); });
    connect(historyList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { deleteButton_->SetEnabled(historyList_->selectionModel()->hasSelection()); });

    deleteButton_ = Button("btndelete", "删 除", &HistoryWindow::RemoveSelected);
    clearButton_ = Button("btnclear", "清 空", &HistoryWindow::ClearAll);
    exportButton_ = Button("btnexport", "导 出", &HistoryWindow::Export);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (controls::SkinnedPushButton* button : {deleteButton_, clearButton_, exportButton_})
        buttons->addWidget(button);

    layout->addWidget(historySearch_);
    layout->addWidget(historyList_, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* HistoryWindow::BuildConstantsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    constantSearch_ = SearchBox("constantSearch", "搜索常数", "搜索名称或符号");
    connect(constantSearch_, &QLineEdit::textChanged, this, &HistoryWindow::FilterConstants);

    const std::span<const Constant> constants = Constants();
    constantList_ = new QTableWidget(static_cast<int>(constants.size()), kConstantColumns);
    controls::UseAccessibleTable(constantList_);
    constantList_->setObjectName(QStringLiteral("constantList"));
    constantList_->setAccessibleName(QStringLiteral("常数"));
    constantList_->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("符号"),
                                              QStringLiteral("数值"), QStringLiteral("单位"),
                                              QStringLiteral("来源")});
    constantList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    constantList_->setSelectionMode(QAbstractItemView::SingleSelection);
    constantList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    constantList_->verticalHeader()->hide();
    constantList_->verticalHeader()->setDefaultSectionSize(constantList_->fontMetrics().height() +
                                                           8);
    constantList_->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < constantList_->rowCount(); ++row) {
        const Constant& constant = constants[static_cast<std::size_t>(row)];
        const QString texts[kConstantColumns] = {Text(constant.name), Text(constant.symbol),
                                                 Text(constant.value), Text(constant.unit),
                                                 Text(SourceText(constant.source))};
        for (int column = 0; column < kConstantColumns; ++column)
            constantList_->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    constantList_->resizeColumnsToContents();
    constantList_->installEventFilter(this);
    connect(constantList_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { InsertConstant(row); });

    layout->addWidget(constantSearch_);
    layout->addWidget(constantList_, 1);
    return page;
}

void HistoryWindow::Reload() {
    const bool enabled = store_.enabled();
    shownRevision_ = store_.Revision();
    // Only the store, which outlives the window: the view may still scroll while it is taken down.
    historyModel_->Read(
        [&store = store_, search = historySearch_->text()](std::int64_t before, int limit) {
            return store.Entries(search, before, limit);
        });
    deleteButton_->SetEnabled(false);
    clearButton_->SetEnabled(enabled && store_.writable());
    exportButton_->SetEnabled(enabled);
}

void HistoryWindow::PutEntry(int row, bool result) {
    const std::vector<Entry>& entries = historyModel_->entries();
    if (row < 0 || row >= static_cast<int>(entries.size()) || !entry_.put) return;
    const Entry& chosen = entries[static_cast<std::size_t>(row)];
    entry_.put(result ? chosen.result : chosen.expression);
}

void HistoryWindow::InsertConstant(int row) {
    if (row < 0 || row >= constantList_->rowCount() || !entry_.insert) return;
    entry_.insert(constantList_->item(row, kValue)->text());
}

void HistoryWindow::FilterConstants(const QString& search) {
    for (int row = 0; row < constantList_->rowCount(); ++row) {
        bool found = search.isEmpty();
        for (int column : {kName, kSymbol, kUnit}) {
            found = found ||
                    constantList_->item(row, column)->text().contains(search, Qt::CaseInsensitive);
        }
        constantList_->setRowHidden(row, !found);
    }
}

void HistoryWindow::RemoveSelected() {
    if (!deleteButton_->isEnabled()) return;
    std::set<int> rows;
    for (const QModelIndex& index : historyList_->selectionModel()->selectedRows())
        rows.insert(index.row());
    std::vector<std::int64_t> ids;
    ids.reserve(rows.size());
    for (int row : rows)
        ids.push_back(historyModel_->entries()[static_cast<std::size_t>(row)].id);
    store_.Remove(ids);
    Reload();
}

void HistoryWindow::ClearAll() {
    if (!clearButton_->isEnabled() || !dialogs_->AskYesNo(kClearQuestion)) return;
    store_.Clear();
    Reload();
}

void HistoryWindow::Export() {
    if (!exportButton_->isEnabled()) return;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const std::optional<QString> path = dialogs_->SaveFile(
        services_.folders->StartPath(QDir(documents).filePath(QStringLiteral("历史记录.csv"))),
        kCsvFilter);
    if (!path) return;
    services_.folders->Chosen(*path);
    // Every entry the list stands for, also those not yet scrolled to.
    const QByteArray csv = EntriesCsv(store_.Entries(historySearch_->text()));
    if (!io::SaveWholeFile(*path, csv)) dialogs_->ShowMessage(kSaveFailed);
}

bool HistoryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == historyList_ || watched == constantList_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == historyList_ && enter) {
            PutEntry(historyList_->currentIndex().row(), true);
            return true;
        }
        if (watched == historyList_ && key == Qt::Key_Delete) {
            RemoveSelected();
            return true;
        }
        if (watched == constantList_ && enter) {
            InsertConstant(constantList_->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HistoryWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Entries appended meanwhile, here or by another running copy, show when the window comes back;
// without any, the list keeps its place and selection.
void HistoryWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        store_.Revision() != shownRevision_) {
        Reload();
    }
    QWidget::changeEvent(event);
}

}  // namespace quorvane::history
