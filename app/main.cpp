#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort with a long platform-plugin report; one line says it better.
bool HasDisplay() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs(
            "quorvane: 找不到图形显示（DISPLAY 与 WAYLAND_DISPLAY "
            "均未设置），无法打开计算器窗口。\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorvane-计算器"));
    window.resize(360, 420);
    window.show();
    return QApplication::exec();
}
