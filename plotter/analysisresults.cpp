#include "plotter/analysisresults.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "platform/services.h"

namespace quorvane::plotter {

AnalysisResults::AnalysisResults(platform::Clipboard& clipboard, QWidget* parent)
    : QDialog(parent), clipboard_(clipboard) {
    setObjectName(QStringLiteral("frmanalysis"));
    setWindowTitle(QStringLiteral("分析结果"));
    setAccessibleName(QStringLiteral("分析结果"));
    resize(420, 220);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstAnalysis"));
    list_->setAccessibleName(QStringLiteral("分析结果，单击一行复制"));
    list_->setToolTip(QStringLiteral("单击一行复制到剪贴板"));
    const auto copy = [this](QListWidgetItem* item) {
        if (item != nullptr) clipboard_.SetText(item->data(Qt::UserRole).toString());
    };
    connect(list_, &QListWidget::itemClicked, this, copy);
    connect(list_, &QListWidget::itemActivated, this, copy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
}

void AnalysisResults::ShowLines(const QStringList& lines, const QStringList& copied,
                                const QColor& colour) {
    list_->clear();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto* item = new QListWidgetItem(lines[i], list_);
        item->setData(Qt::UserRole, i < copied.size() ? copied[i] : lines[i]);
        if (colour.isValid()) item->setForeground(colour);
    }
    if (!isVisible()) show();
}

QStringList AnalysisResults::Lines() const {
    QStringList lines;
    for (int i = 0; i < list_->count(); ++i)
        lines << list_->item(i)->text();
    return lines;
}

}  // namespace quorvane::plotter
