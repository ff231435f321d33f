#pragma once

// The 代数 window's computations, each in a worker process of its own (`quorvane-cli algebra`
// or `matrix`): GiNaC cannot be interrupted and is not thread-safe, so a computation that takes
// too long is ended by ending its process, and the window never waits on it.

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

namespace quorvane::algebra {

class Worker : public QObject {
    Q_OBJECT

  public:
    // `program` is quorvane-cli; a computation running longer than `limitMs` is stopped.
    Worker(QString program, int limitMs, QObject* parent = nullptr);
    ~Worker() override;

    // Starts `program` with `arguments`; finished or failed follows once, later.
    void Start(const QStringList& arguments);
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Ends a running computation; failed("已停止计算") follows.
    void Stop();

  signals:
    // The result lines the program wrote.
    void finished(const QStringList& lines);
    // The program's message, or why it gave none.
    void failed(const QString& message);

  private:
    void Ended(int exitCode, QProcess::ExitStatus status);
    void End(const QString& message);

    QString program_;
    int limitMs_;
    QProcess process_;
    QTimer limit_;
    QString stopMessage_;
};

}  // namespace quorvane::algebra
