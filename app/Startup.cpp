#include "app/Startup.h"

#include "media/output/SdlOutput.h"
#include "ui/ApplicationTitle.h"
#include "ui/platform/Palette.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include <csignal>
#include <cstdlib>

namespace app {

void prepareProcess()
{
    std::signal(SIGXFSZ, SIG_IGN);
    // The system's mixer shows the audio by the program's name and icon.
    media::identifyAudioOutput("Tonvale Player", "tonvale-player");
    // Qt 6 always scales by the screen's DPI unless told not to; the user's
    // own factors would scale as well.
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    unsetenv("QT_SCALE_FACTOR");
    unsetenv("QT_SCREEN_SCALE_FACTORS");
}

void prepareApplication(QApplication& application)
{
    QApplication::setApplicationName(QString::fromUtf8(ui::kApplicationTitle));
    // The installed desktop entry's base name: Wayland shows its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tonvale-player"));
    QFont::insertSubstitution(QString::fromUtf8("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(ui::lightPalette());
}

}  // namespace app
