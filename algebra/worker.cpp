#include "algebra/worker.h"

namespace quorvane::algebra {

Worker::Worker(QString program, int limitMs, QObject* parent)
    : QObject(parent), program_(std::move(program)), limitMs_(limitMs) {
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this,
            [this] { End(QStringLiteral("计算时间超过 %1 秒，已停止").arg(limitMs_ / 1000.0)); });
    connect(&process_, &QProcess::finished, this, &Worker::Ended);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            limit_.stop();
            emit failed(QStringLiteral("无法启动计算程序 %1").arg(program_));
        }
    });
}

Worker::~Worker() {
    // A computation left running ends with the window.
    process_.disconnect(this);
    if (running()) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

void Worker::Start(const QStringList& arguments) {
    if (running()) Stop();
    stopMessage_.clear();
    process_.start(program_, arguments);
    limit_.start(limitMs_);
}

void Worker::Stop() {
    End(QStringLiteral("已停止计算"));
}

void Worker::End(const QString& message) {
    if (!running()) return;
    stopMessage_ = message;
    process_.kill();
}

void Worker::Ended(int exitCode, QProcess::ExitStatus status) {
    limit_.stop();
    if (!stopMessage_.isEmpty()) {
        emit failed(stopMessage_);
        return;
    }
    const QString out = QString::fromUtf8(process_.readAllStandardOutput());
    const QString err = QString::fromUtf8(process_.readAllStandardError()).trimmed();
    if (status != QProcess::NormalExit) {
        emit failed(QStringLiteral("计算程序意外结束"));
    } else if (exitCode != 0) {
        emit failed(err.isEmpty() ? QStringLiteral("无法计算这个表达式") : err.section('\n', 0, 0));
    } else {
        QStringList lines = out.split('\n');
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        emit finished(lines);
    }
}

}  // namespace quorvane::algebra
