// The peer of the program's start-up: a bare QMainWindow with one label, started as the program
// starts (QApplication, the window shown) and ended as `quorvane --check` ends, once the event loop
// has run.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Quorvane")));
    window.show();
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
