#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace quorvane::testing {

// Collects what Qt warns about while it is alive (warnings and worse; debug and info notes pass
// through), so a test can fail on a warning its window caused. One at a time.
class QtWarnings {
  public:
    QtWarnings() : previous_(qInstallMessageHandler(Collect)) { Collected().clear(); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    QStringList Take() {
        QStringList taken;
        taken.swap(Collected());
        return taken;
    }

  private:
    static QStringList& Collected() {
        static QStringList collected;
        return collected;
    }
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg || type == QtCriticalMsg) Collected().append(message);
    }

    QtMessageHandler previous_;
};

}  // namespace quorvane::testing
