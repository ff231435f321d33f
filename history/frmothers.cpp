#include "history/frmothers.h"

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

#include "controls/xp_canvas.h"
#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "history/constants.h"
#include "history/historystore.h"
#include "history/historytext.h"
#include "platform/dialogs.h"
#include "platform/savefile.h"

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
    std::string csv(kUtf8Mark);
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
                return entry.result;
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

frmothers::frmothers(platform::Services& services, HistoryStore& store, CalculatorEntry entry,
                     QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window),
      services_(services),
      dialogs_(services.dialogs.For(this)),
      store_(store),
      entry_(std::move(entry)) {
    setObjectName(QStringLiteral("frmothers"));
    BuildWindow();
    Reload();
}

frmothers::~frmothers() = default;

controls::xpcmdbutton* frmothers::Button(const char* name, const char* caption,
                                         void (frmothers::*click)()) {
    return controls::FitToCaption(controls::MakeButton(name, QString::fromUtf8(caption),
                                                       [this, click] { (this->*click)(); }));
}

void frmothers::BuildWindow() {
    frame_ = new controls::xp_canvas(this);
    frame_->SetCaption(QStringLiteral("杂项功能"));
    closeButton_ = frame_->AddCloseButton([this] { close(); });

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 8, 10, 10);
    pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("pages"));
    pages->setAccessibleName(QStringLiteral("杂项功能"));
    pages->addTab(BuildHistoryPage(), QStringLiteral("历史记录"));
    pages->addTab(BuildConstantsPage(), QStringLiteral("常数"));
    layout->addWidget(pages);

    setMinimumSize(frame_->HostSizeFor(client->minimumSizeHint()));
    resize(frame_->HostSizeFor(client->sizeHint().expandedTo(QSize(640, 400))));
    frame_->SetClient(client);
    historySearch->setFocus();
}

QWidget* frmothers::BuildHistoryPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    historySearch = new QLineEdit;
    historySearch->setObjectName(QStringLiteral("historySearch"));
    historySearch->setAccessibleName(QStringLiteral("搜索历史记录"));
    historySearch->setPlaceholderText(QStringLiteral("搜索表达式或结果"));
    historySearch->setClearButtonEnabled(true);
    connect(historySearch, &QLineEdit::textChanged, this, &frmothers::Reload);

    historyModel = new EntryModel(this);
    historyList = new QTableView;
    historyList->setObjectName(QStringLiteral("historyList"));
    historyList->setAccessibleName(QStringLiteral("历史记录"));
    historyList->setModel(historyModel);
    historyList->setSelectionBehavior(QAbstractItemView::SelectRows);
    historyList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    historyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    historyList->setWordWrap(false);
    // Fixed row heights and column widths: ten thousand rows lay out without measuring each.
    historyList->verticalHeader()->hide();
    historyList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    historyList->verticalHeader()->setDefaultSectionSize(historyList->fontMetrics().height() + 8);
    historyList->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    historyList->horizontalHeader()->setStretchLastSection(true);
    historyList->setColumnWidth(0, 240);
    historyList->setColumnWidth(1, 160);
    historyList->installEventFilter(this);
    connect(historyList, &QTableView::clicked, this,
            [this](const QModelIndex& index) { PutEntry(index.row(), false); });
    connect(historyList, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { PutEntry(index.row(), true); });
    connect(historyList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { btndelete->SetEnabled(historyList->selectionModel()->hasSelection()); });

    btndelete = Button("btndelete", "删 除", &frmothers::RemoveSelected);
    btnclear = Button("btnclear", "清 空", &frmothers::ClearAll);
    btnexport = Button("btnexport", "导 出", &frmothers::Export);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (controls::xpcmdbutton* button : {btndelete, btnclear, btnexport})
        buttons->addWidget(button);

    layout->addWidget(historySearch);
    layout->addWidget(historyList, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* frmothers::BuildConstantsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    constantSearch = new QLineEdit;
    constantSearch->setObjectName(QStringLiteral("constantSearch"));
    constantSearch->setAccessibleName(QStringLiteral("搜索常数"));
    constantSearch->setPlaceholderText(QStringLiteral("搜索名称或符号"));
    constantSearch->setClearButtonEnabled(true);
    connect(constantSearch, &QLineEdit::textChanged, this, &frmothers::FilterConstants);

    const std::span<const Constant> constants = Constants();
    constantList = new QTableWidget(static_cast<int>(constants.size()), kConstantColumns);
    constantList->setObjectName(QStringLiteral("constantList"));
    constantList->setAccessibleName(QStringLiteral("常数"));
    constantList->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("符号"),
                                             QStringLiteral("数值"), QStringLiteral("单位"),
                                             QStringLiteral("来源")});
    constantList->setSelectionBehavior(QAbstractItemView::SelectRows);
    constantList->setSelectionMode(QAbstractItemView::SingleSelection);
    constantList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    constantList->verticalHeader()->hide();
    constantList->verticalHeader()->setDefaultSectionSize(constantList->fontMetrics().height() + 8);
    constantList->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < constantList->rowCount(); ++row) {
        const Constant& constant = constants[static_cast<std::size_t>(row)];
        const QString texts[kConstantColumns] = {Text(constant.name), Text(constant.symbol),
                                                 Text(constant.value), Text(constant.unit),
                                                 Text(SourceText(constant.source))};
        for (int column = 0; column < kConstantColumns; ++column)
            constantList->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    constantList->resizeColumnsToContents();
    constantList->installEventFilter(this);
    connect(constantList, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { InsertConstant(row); });

    layout->addWidget(constantSearch);
    layout->addWidget(constantList, 1);
    return page;
}

void frmothers::Reload() {
    const bool enabled = store_.enabled();
    shownRevision_ = store_.Revision();
    // Only the store, which outlives the window: the view may still scroll while it is taken down.
    historyModel->Read(
        [&store = store_, search = historySearch->text()](std::int64_t before, int limit) {
            return store.Entries(search, before, limit);
        });
    btndelete->SetEnabled(false);
    btnclear->SetEnabled(enabled);
    btnexport->SetEnabled(enabled);
}

void frmothers::PutEntry(int row, bool result) {
    const std::vector<Entry>& entries = historyModel->entries();
    if (row < 0 || row >= static_cast<int>(entries.size()) || !entry_.put) return;
    const Entry& chosen = entries[static_cast<std::size_t>(row)];
    entry_.put(result ? chosen.result : chosen.expression);
}

void frmothers::InsertConstant(int row) {
    if (row < 0 || row >= constantList->rowCount() || !entry_.insert) return;
    entry_.insert(constantList->item(row, kValue)->text());
}

void frmothers::FilterConstants(const QString& search) {
    for (int row = 0; row < constantList->rowCount(); ++row) {
        bool found = search.isEmpty();
        for (int column : {kName, kSymbol, kUnit}) {
            found = found ||
                    constantList->item(row, column)->text().contains(search, Qt::CaseInsensitive);
        }
        constantList->setRowHidden(row, !found);
    }
}

void frmothers::RemoveSelected() {
    if (!btndelete->isEnabled()) return;
    std::set<int> rows;
    for (const QModelIndex& index : historyList->selectionModel()->selectedRows())
        rows.insert(index.row());
    std::vector<std::int64_t> ids;
    for (int row : rows)
        ids.push_back(historyModel->entries()[static_cast<std::size_t>(row)].id);
    store_.Remove(ids);
    Reload();
}

void frmothers::ClearAll() {
    if (!btnclear->isEnabled() || !dialogs_->AskYesNo(kClearQuestion)) return;
    store_.Clear();
    Reload();
}

void frmothers::Export() {
    if (!btnexport->isEnabled()) return;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const std::optional<QString> path =
        dialogs_->SaveFile(QDir(documents).filePath(QStringLiteral("历史记录.csv")), kCsvFilter);
    if (!path) return;
    // Every entry the list stands for, also those not yet scrolled to.
    const QByteArray csv = EntriesCsv(store_.Entries(historySearch->text()));
    if (!platform::SaveWholeFile(*path, csv)) dialogs_->ShowMessage(kSaveFailed);
}

bool frmothers::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == historyList || watched == constantList)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == historyList && enter) {
            PutEntry(historyList->currentIndex().row(), true);
            return true;
        }
        if (watched == historyList && key == Qt::Key_Delete) {
            RemoveSelected();
            return true;
        }
        if (watched == constantList && enter) {
            InsertConstant(constantList->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmothers::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Entries appended meanwhile, here or by another running copy, show when the window comes back;
// without any, the list keeps its place and selection.
void frmothers::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        store_.Revision() != shownRevision_) {
        Reload();
    }
    QWidget::changeEvent(event);
}

}  // namespace quorvane::history
