// The peer of the start-up benchmark: a bare Qt 6 window of the main
// window's size that shows and waits to be ended.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setGeometry(194, 136, 503, 95);
    window.show();
    return application.exec();
}
