#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonvale Player Ver.2.01"));
    // Stand-in for the main window until the window and its controls exist.
    QWidget window;
    window.setWindowTitle(QApplication::applicationName());
    window.setGeometry(194, 136, 503, 95);
    window.show();
    return app.exec();
}
