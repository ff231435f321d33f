#include "algebra/algebrawindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "algebra/worker.h"
#include "controls/skinnedframe.h"

namespace quorvane::algebra {

// One button of a tab: its objectName and caption, and the command line it runs.
struct AlgebraWindow::Operation {
    const char* name;
    const char* caption;
    int tab;                // 0 表达式, 1 复数, 2 矩阵
    const char* command;    // "algebra" or "matrix"
    const char* operation;  // the command's operation
};

namespace {

constexpr int kExpression = 0, kComplex = 1, kMatrix = 2;

constexpr AlgebraWindow::Operation kOperations[] = {
    {"btnSimplify", "化简", kExpression, "algebra", "simplify"},
    {"btnExpand", "展开", kExpression, "algebra", "expand"},
    {"btnFactor", "因式分解", kExpression, "algebra", "factor"},
    {"btnDiff", "求导", kExpression, "algebra", "diff"},
    {"btnSeries", "泰勒展开", kExpression, "algebra", "series"},
    {"btnEval", "求值", kExpression, "algebra", "eval"},
    {"btnSubst", "代入", kExpression, "algebra", "subst"},
    {"btnRect", "a+bi", kComplex, "algebra", "rect"},
    {"btnAbs", "|z|", kComplex, "algebra", "abs"},
    {"btnArg", "arg z", kComplex, "algebra", "arg"},
    {"btnConj", "共轭", kComplex, "algebra", "conj"},
    {"btnPolar", "r∠θ", kComplex, "algebra", "polar"},
    {"btnPower", "z^n", kComplex, "algebra", "pow"},
    {"btnRoots", "n 次方根", kComplex, "algebra", "roots"},
    {"btnMatrixAdd", "A+B", kMatrix, "matrix", "add"},
    {"btnMatrixSub", "A−B", kMatrix, "matrix", "sub"},
    {"btnMatrixMul", "A×B", kMatrix, "matrix", "mul"},
    {"btnMatrixScale", "kA", kMatrix, "matrix", "scale"},
    {"btnDet", "det A", kMatrix, "matrix", "det"},
    {"btnInverse", "A⁻¹", kMatrix, "matrix", "inv"},
    {"btnTranspose", "Aᵀ", kMatrix, "matrix", "transpose"},
    {"btnRank", "秩", kMatrix, "matrix", "rank"},
    {"btnMatrixPower", "A^n", kMatrix, "matrix", "pow"},
    {"btnSolve", "解 AX=B", kMatrix, "matrix", "solve"},
};

const AlgebraWindow::Operation* FindOperation(const QString& name) {
    for (const AlgebraWindow::Operation& operation : kOperations) {
        if (name == QLatin1String(operation.name)) return &operation;
    }
    return nullptr;
}

template <typename Widget>
Widget* Named(Widget* widget, const char* name, const QString& accessible) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(accessible);
    return widget;
}

// A label for `buddy`, so Alt and the screen reader find the box by it.
QLabel* LabelFor(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

AlgebraWindow::AlgebraWindow(platform::Services& services, QString worker, int limitMs,
                             QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window), services_(services) {
    setObjectName(QStringLiteral("frmalgebra"));
    setWindowTitle(QStringLiteral("代数"));
    worker_ = new Worker(std::move(worker), limitMs, this);
    connect(worker_, &Worker::finished, this, &AlgebraWindow::Show);
    connect(worker_, &Worker::failed, this, &AlgebraWindow::Fail);
    BuildWindow();
}

AlgebraWindow::~AlgebraWindow() = default;

bool AlgebraWindow::running() const {
    return worker_->running();
}

QString AlgebraWindow::resultText() const {
    return result_->text();
}

QString AlgebraWindow::statusText() const {
    return status_->text();
}

void AlgebraWindow::BuildWindow() {
    frame_ = new controls::SkinnedFrame(this);
    frame_->SetCaption(QStringLiteral("代数"));
    frame_->AddCloseButton([this] { close(); }, *worker_);
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 8, 10, 10);
    tabs_ = Named(new QTabWidget, "tabAlgebra", QStringLiteral("代数"));
    tabs_->addTab(ExpressionTab(), QStringLiteral("表达式"));
    tabs_->addTab(ComplexTab(), QStringLiteral("复数"));
    tabs_->addTab(MatrixTab(), QStringLiteral("矩阵"));
    layout->addWidget(tabs_);

    result_ = Named(new QLabel, "lblResult", QStringLiteral("结果"));
    result_->setTextFormat(Qt::RichText);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    result_->setWordWrap(true);
    result_->setMinimumHeight(60);
    result_->setFocusPolicy(Qt::StrongFocus);
    QFont font = result_->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    result_->setFont(font);
    layout->addWidget(LabelFor(QStringLiteral("结果："), result_));
    layout->addWidget(result_);
    status_ = Named(new QLabel, "lblStatus", QStringLiteral("状态"));
    layout->addWidget(status_);

    auto* copyRow = new QHBoxLayout;
    copy_ = Named(new QPushButton(QStringLiteral("复制结果")), "btnCopyResult",
                  QStringLiteral("复制结果"));
    copyEngine_ = Named(new QPushButton(QStringLiteral("复制为计算器表达式")), "btnCopyEngine",
                        QStringLiteral("复制为计算器表达式"));
    copy_->setEnabled(false);
    copyEngine_->setEnabled(false);
    connect(copy_, &QPushButton::clicked, this,
            [this] { services_.clipboard.SetText(plain_.join('\n')); });
    connect(copyEngine_, &QPushButton::clicked, this,
            [this] { services_.clipboard.SetText(engine_.join('\n')); });
    copyRow->addWidget(copy_);
    copyRow->addWidget(copyEngine_);
    copyRow->addStretch();
    layout->addLayout(copyRow);

    frame_->SetClient(client);
    resize(frame_->HostSizeFor(client->sizeHint().expandedTo(QSize(520, 380))));
}

QWidget* AlgebraWindow::Buttons(int tab) {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    int column = 0, row = 0;
    for (const Operation& operation : kOperations) {
        if (operation.tab != tab) continue;
        const QString caption = QString::fromUtf8(operation.caption);
        auto* button = Named(new QPushButton(caption), operation.name, caption);
        connect(button, &QPushButton::clicked, this,
                [this, name = QString::fromLatin1(operation.name)] { Run(name); });
        grid->addWidget(button, row, column);
        if (++column == 5) {
            column = 0;
            ++row;
        }
    }
    return box;
}

QWidget* AlgebraWindow::ExpressionTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    expression_ = Named(new QLineEdit, "txtExpression", QStringLiteral("表达式"));
    expression_->setPlaceholderText(QStringLiteral("例如 x^4-1、(x+1)(x-1)、sin(x)/x"));
    point_ = Named(new QLineEdit, "txtPoint", QStringLiteral("x 的值"));
    order_ = Named(new QSpinBox, "spnOrder", QStringLiteral("阶数"));
    order_->setRange(1, 50);
    order_->setValue(1);
    digits_ = Named(new QSpinBox, "spnDigits", QStringLiteral("有效数字位数"));
    digits_->setRange(0, 50);
    digits_->setSpecialValueText(QStringLiteral("精确"));
    grid->addWidget(LabelFor(QStringLiteral("表达式(&E)："), expression_), 0, 0);
    grid->addWidget(expression_, 0, 1, 1, 5);
    grid->addWidget(LabelFor(QStringLiteral("x =(&X)"), point_), 1, 0);
    grid->addWidget(point_, 1, 1);
    grid->addWidget(LabelFor(QStringLiteral("阶数(&O)："), order_), 1, 2);
    grid->addWidget(order_, 1, 3);
    grid->addWidget(LabelFor(QStringLiteral("位数(&D)："), digits_), 1, 4);
    grid->addWidget(digits_, 1, 5);
    grid->addWidget(Buttons(kExpression), 2, 0, 1, 6);
    connect(expression_, &QLineEdit::returnPressed, this,
            [this] { Run(QStringLiteral("btnSimplify")); });
    return page;
}

QWidget* AlgebraWindow::ComplexTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    complex_ = Named(new QLineEdit, "txtComplex", QStringLiteral("复数"));
    complex_->setPlaceholderText(QStringLiteral("例如 3+4i、(1+2i)/(3-i)、2∠30°"));
    power_ = Named(new QLineEdit(QStringLiteral("2")), "txtPowerN", QStringLiteral("n"));
    degrees_ = Named(new QCheckBox(QStringLiteral("角度用度(&G)")), "chkDegrees",
                     QStringLiteral("角度用度"));
    grid->addWidget(LabelFor(QStringLiteral("z =(&Z)"), complex_), 0, 0);
    grid->addWidget(complex_, 0, 1, 1, 3);
    grid->addWidget(LabelFor(QStringLiteral("n =(&N)"), power_), 1, 0);
    grid->addWidget(power_, 1, 1);
    grid->addWidget(degrees_, 1, 2);
    grid->addWidget(Buttons(kComplex), 2, 0, 1, 4);
    connect(complex_, &QLineEdit::returnPressed, this, [this] { Run(QStringLiteral("btnRect")); });
    return page;
}

QWidget* AlgebraWindow::MatrixTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    matrixA_ = Named(new QPlainTextEdit, "txtMatrixA", QStringLiteral("矩阵 A"));
    matrixB_ = Named(new QPlainTextEdit, "txtMatrixB", QStringLiteral("矩阵 B"));
    for (QPlainTextEdit* box : {matrixA_, matrixB_}) {
        box->setPlaceholderText(QStringLiteral("每行一行，元素用空格分开，如\n1 2\n3 4"));
        box->setTabChangesFocus(true);
    }
    scalar_ = Named(new QLineEdit(QStringLiteral("2")), "txtScalar", QStringLiteral("k 或 n"));
    grid->addWidget(LabelFor(QStringLiteral("A(&A)："), matrixA_), 0, 0);
    grid->addWidget(matrixA_, 1, 0);
    grid->addWidget(LabelFor(QStringLiteral("B(&B)："), matrixB_), 0, 1);
    grid->addWidget(matrixB_, 1, 1);
    auto* scalarRow = new QHBoxLayout;
    scalarRow->addWidget(LabelFor(QStringLiteral("k 或 n(&K)："), scalar_));
    scalarRow->addWidget(scalar_);
    scalarRow->addStretch();
    grid->addLayout(scalarRow, 2, 0, 1, 2);
    grid->addWidget(Buttons(kMatrix), 3, 0, 1, 2);
    return page;
}

QStringList AlgebraWindow::Arguments(const Operation& operation) const {
    const QString op = QString::fromLatin1(operation.operation);
    QStringList arguments{QString::fromLatin1(operation.command), op, QStringLiteral("--form"),
                          QStringLiteral("all")};
    if (operation.tab == kExpression) {
        const QString point = point_->text().trimmed();
        if (op == QLatin1String("diff") || op == QLatin1String("series")) {
            arguments << QStringLiteral("--order") << QString::number(order_->value());
            if (!point.isEmpty()) arguments << QStringLiteral("--at") << point;
        }
        if (op == QLatin1String("eval") && digits_->value() > 0)
            arguments << QStringLiteral("--digits") << QString::number(digits_->value());
        arguments << QStringLiteral("--") << expression_->text();
        if (op == QLatin1String("subst")) arguments << QStringLiteral("x=") + point;
        return arguments;
    }
    if (operation.tab == kComplex) {
        if (degrees_->isChecked()) arguments << QStringLiteral("--degrees");
        arguments << QStringLiteral("--") << complex_->text();
        if (op == QLatin1String("pow") || op == QLatin1String("roots"))
            arguments << power_->text().trimmed();
        return arguments;
    }
    arguments << QStringLiteral("--");
    if (op == QLatin1String("scale")) arguments << scalar_->text();
    arguments << matrixA_->toPlainText();
    if (op == QLatin1String("pow")) arguments << scalar_->text().trimmed();
    if (op == QLatin1String("add") || op == QLatin1String("sub") || op == QLatin1String("mul") ||
        op == QLatin1String("solve")) {
        arguments << matrixB_->toPlainText();
    }
    return arguments;
}

void AlgebraWindow::Run(const QString& name) {
    const Operation* operation = FindOperation(name);
    if (operation == nullptr) return;
    status_->setText(QStringLiteral("正在计算…（Esc 停止）"));
    worker_->Start(Arguments(*operation));
}

void AlgebraWindow::Show(const QStringList& lines) {
    // Each line is the result in the notation, in rich text and in the engine's syntax,
    // separated by TABs; a line without them (r∠θ, a rank) is all three.
    plain_.clear();
    engine_.clear();
    QStringList rich;
    bool engine = true;
    for (const QString& line : lines) {
        const QStringList forms = line.split('\t');
        plain_ << forms.value(0);
        rich << (forms.size() > 1 ? forms[1] : forms[0].toHtmlEscaped());
        const QString engineForm = forms.size() > 2 ? forms[2] : QString();
        engine = engine && !engineForm.isEmpty();
        engine_ << engineForm;
    }
    result_->setText(rich.join(QStringLiteral("<br>")));
    // What a screen reader says: the result in the notation, not the markup.
    result_->setAccessibleDescription(plain_.join(QStringLiteral("；")));
    status_->clear();
    copy_->setEnabled(!plain_.isEmpty());
    copyEngine_->setEnabled(engine && !engine_.isEmpty());
}

void AlgebraWindow::Fail(const QString& message) {
    status_->setText(message);
}

}  // namespace quorvane::algebra
