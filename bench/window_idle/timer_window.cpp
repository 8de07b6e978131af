// The peer of the idle-window benchmark: a bare Qt 6 window of the main
// window's size with a 100 ms timer that does nothing, the least a window
// with a ticking time display can do.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare with a timer"));
    window.setGeometry(194, 136, 503, 95);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start(100);
    window.show();
    return application.exec();
}
