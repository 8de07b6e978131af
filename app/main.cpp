#include "app/Startup.h"
#include "ui/Player1.h"
#include "ui/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    app::prepareProcess();
    QApplication application(argc, argv);
    app::prepareApplication(application);
    ui::QtDialogs dialogs;
    ui::TForm1 Form1(dialogs);
    Form1.show();
    application.exec();
    return 0;
}
