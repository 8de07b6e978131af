#include "app/CloseRequests.h"
#include "app/Startup.h"
#include "desktop/MprisLink.h"
#include "media/LibraryPreload.h"
#include "ui/Player1.h"
#include "ui/platform/CommandLine.h"
#include "ui/platform/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    app::prepareProcess();
    QApplication application(argc, argv);
    app::prepareApplication(application);
    ui::setProgramArguments(argc, argv);  // what the application object left of them
    ui::QtDialogs dialogs;
    ui::TForm1 Form1(dialogs);
    app::CloseRequests closeRequests(Form1);
    Form1.show();
    // Once the window is up: the session bus and the media libraries need not delay it.
    desktop::MprisLink mpris(Form1);
    media::preloadMediaLibraries();
    application.exec();
    return 0;
}
