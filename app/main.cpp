#include "app/CloseRequests.h"
#include "app/Options.h"
#include "app/Startup.h"
#include "app/WindowSystem.h"
#include "desktop/HandOff.h"
#include "desktop/MprisLink.h"
#include "desktop/RequestQueue.h"
#include "media/libraries/LibraryPreload.h"
#include "media/output/SdlOutput.h"
#include "ui/MediaKeys.h"
#include "ui/form/Player1.h"
#include "ui/platform/QtDialogs.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> argumentsOf(int argc, char* argv[])
{
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

// Where "--" stands, argc when it does not: the toolkit sees only the
// arguments before it, as it would take its own options after it as well.
int endOfOptions(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--") return i;
    }
    return argc;
}

}  // namespace

int main(int argc, char* argv[])
{
    switch (app::askedFor(argumentsOf(argc, argv))) {
    case app::Asked::Help: std::fputs(app::usageText().c_str(), stdout); return 0;
    case app::Asked::Version: std::fputs(app::versionText().c_str(), stdout); return 0;
    case app::Asked::Run: break;
    }
    const int end = endOfOptions(argc, argv);
    if (!app::choosePlatform(end, argv)) return 1;
    app::prepareProcess();
    const desktop::PlatformData launch = desktop::launchActivation();
    int toolkitArgc = end;
    QApplication application(toolkitArgc, argv);
    app::prepareApplication(application);
    // What the application object left of the arguments, then "--" and the rest.
    std::vector<std::string> left = argumentsOf(toolkitArgc, argv);
    left.insert(left.end(), argv + end, argv + argc);
    const app::FileArguments given = app::fileArguments(left);
    if (given.unknownOption) {
        std::fputs(app::unknownOptionText(*given.unknownOption).c_str(), stderr);
        return 2;
    }
    ui::QtDialogs dialogs;
    // The files after the toolkit's options and the player's own are taken out.
    ui::TForm1 Form1(dialogs, media::openSdlOutput, given.files);
    // Before the window shows: a player that runs already takes the files.
    desktop::RequestQueue requests(Form1);
    const desktop::HandOffService handOff(requests);
    if (handOff.name() == desktop::HandOffService::Name::Taken &&
        desktop::handFilesOver(QDBusConnection::sessionBus(), given.files, launch))
        return 0;
    app::CloseRequests closeRequests(Form1);
    const ui::MediaKeys mediaKeys(Form1);
    Form1.show();
    if (closeRequests.quitting()) return 0;  // told to end during the first showing
    // Once the window is up: MPRIS and the media libraries need not delay it.
    desktop::MprisLink mpris(Form1, requests);
    media::preloadMediaLibraries();
    application.exec();
    return 0;
}
